/*
 * Applies a long run of random edits to a batch node and to a simple model of the same tree, then
 * compares the two. Each step adds, removes or reorders a sprite in both, or draws a frame and
 * checks descendants, atlas indices and quads against the model. The order is compared only after
 * a frame, because the engine sorts and rewrites its quads then. Sprites carry a number in their
 * colour, so a quad left in the wrong slot is noticed even when the lists agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "SpriteTestKit.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteBatchNode.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureAtlas.h"

using namespace engine2d;

namespace {

// Fixed, so that a failing step can be reproduced by running the test again.
const unsigned int kSeed = 20240607;
const int kSteps = 600;
// Five values for many sprites make ties frequent, which is where arrival order decides, and both
// signs occur.
const int kLowestZ = -2;
const int kHighestZ = 2;

// What the batch node's atlas order should be, kept apart from the engine: each parent's
// children in the order a stable sort by z leaves them, where a newly added or reordered
// child counts as the latest arrival.
class TreeModel
{
public:
    // A null parent stands for the batch node itself, here and in drawOrder().
    void add(CCSprite* parent, CCSprite* sprite, int z)
    {
        m_children[parent].push_back(sprite);
        m_parent[sprite] = parent;
        m_z[sprite] = z;
        m_live.push_back(sprite);
    }

    void reorder(CCSprite* sprite, int z)
    {
        // An unchanged z is no reorder: the sprite keeps its place among its equals instead of
        // becoming the latest arrival.
        if (m_z[sprite] == z)
        {
            return;
        }
        std::vector<CCSprite*>& siblings = m_children[m_parent[sprite]];
        siblings.erase(std::find(siblings.begin(), siblings.end(), sprite));
        siblings.push_back(sprite);
        m_z[sprite] = z;
    }

    void remove(CCSprite* sprite)
    {
        std::vector<CCSprite*>& siblings = m_children[m_parent[sprite]];
        siblings.erase(std::find(siblings.begin(), siblings.end(), sprite));
        // Comes last, as it erases the parent entry that was needed above to find the siblings. It
        // does not touch the parent's list itself.
        forget(sprite);
    }

    // Must run before drawOrder(), which expects negative children ahead of the others in each
    // list.
    void sort()
    {
        for (auto& entry : m_children)
        {
            std::stable_sort(entry.second.begin(), entry.second.end(),
                             [this](CCSprite* a, CCSprite* b) { return m_z[a] < m_z[b]; });
        }
    }

    // Depth first: a sprite after its negative-z children's subtrees, before the others'.
    std::vector<CCSprite*> drawOrder()
    {
        std::vector<CCSprite*> order;
        for (CCSprite* child : m_children[nullptr])
        {
            appendSubtree(child, &order);
        }
        return order;
    }

    // In the order they were added, so that a seeded choice picks the same sprite each run.
    const std::vector<CCSprite*>& sprites() const { return m_live; }

    CCSprite* parentOf(CCSprite* sprite) { return m_parent[sprite]; }

private:
    // Puts the sprite just before its first child with z of 0 or more. Children with z -2, 0 and 1
    // give: subtree of -2, the sprite, subtree of 0, subtree of 1. With no such child the sprite
    // comes last.
    void appendSubtree(CCSprite* sprite, std::vector<CCSprite*>* order)
    {
        bool placed = false;
        for (CCSprite* child : m_children[sprite])
        {
            if (!placed && m_z[child] >= 0)
            {
                order->push_back(sprite);
                placed = true;
            }
            appendSubtree(child, order);
        }
        if (!placed)
        {
            order->push_back(sprite);
        }
    }

    void forget(CCSprite* sprite)
    {
        // Erasing a child's entries leaves this list valid, because a std::map keeps references to
        // its other elements. The sprite's own entry may go only after the loop.
        for (CCSprite* child : m_children[sprite])
        {
            forget(child);
        }
        m_children.erase(sprite);
        m_parent.erase(sprite);
        m_z.erase(sprite);
        m_live.erase(std::find(m_live.begin(), m_live.end(), sprite));
    }

    std::map<CCSprite*, std::vector<CCSprite*>> m_children;
    std::map<CCSprite*, CCSprite*> m_parent;
    std::map<CCSprite*, int> m_z;
    std::vector<CCSprite*> m_live;
};

class SpriteBatchOrderPropertyTest : public spritekit::GLTest
{
protected:
    // Each sprite carries its number in the colour of its quad.
    CCSprite* numberedSprite()
    {
        // Numbers start at 1 and are split over two colour bytes: 300 becomes red 44 and green 1,
        // and numberInQuad() rebuilds 44 + 256 = 300. Each step makes at most one sprite, so 600
        // steps stay well within 16 bits.
        const unsigned int number = ++m_lastNumber;
        CCSprite* sprite = CCSprite::createWithTexture(m_texture, CCRect(0, 0, 1, 1));
        sprite->setColor(ccc3(static_cast<GLubyte>(number & 0xFF), static_cast<GLubyte>(number >> 8), 0));
        // A new sprite may get the address of a freed one; the assignment then replaces the old
        // number.
        m_numbers[sprite] = number;
        return sprite;
    }

    static unsigned int numberInQuad(const ccV3F_C4B_T2F_Quad& quad)
    {
        return quad.bl.colors.r | (quad.bl.colors.g << 8);
    }

    // A failed ASSERT leaves only this helper, so the test itself carries on with the next step.
    void expectAtlasMatches(TreeModel& model, int step)
    {
        model.sort();
        const std::vector<CCSprite*> expected = model.drawOrder();
        CCArray* descendants = m_batch->getDescendants();
        CCTextureAtlas* atlas = m_batch->getTextureAtlas();
        // The sizes are compared first, so that the loop cannot read past the end of either list.
        ASSERT_EQ(expected.size(), descendants->count()) << "step " << step;
        ASSERT_EQ(expected.size(), atlas->getTotalQuads()) << "step " << step;
        for (unsigned int i = 0; i < expected.size(); i++)
        {
            ASSERT_EQ(expected[i], descendants->objectAtIndex(i)) << "step " << step << ", slot " << i;
            ASSERT_EQ(i, expected[i]->getAtlasIndex()) << "step " << step;
            ASSERT_EQ(m_numbers[expected[i]], numberInQuad(atlas->getQuads()[i])) << "step " << step;
        }
    }

    int randomZ(std::mt19937& random) { return std::uniform_int_distribution<int>(kLowestZ, kHighestZ)(random); }

    CCTexture2D* m_texture = nullptr;
    CCSpriteBatchNode* m_batch = nullptr;
    std::map<CCSprite*, unsigned int> m_numbers;
    unsigned int m_lastNumber = 0;
};

TEST_F(SpriteBatchOrderPropertyTest, AtlasOrderFollowsTheTreeThroughRandomEdits)
{
    m_texture = spritekit::createPatternTexture();
    // Starts with room for 4 quads, so that the atlas also has to grow during the edits.
    m_batch = CCSpriteBatchNode::createWithTexture(m_texture, 4);
    TreeModel model;
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> chooseAction(0, 99);

    for (int step = 0; step < kSteps; step++)
    {
        const std::vector<CCSprite*> sprites = model.sprites();
        const int action = chooseAction(random);
        CCSprite* someSprite =
            sprites.empty() ? nullptr
                            : sprites[std::uniform_int_distribution<size_t>(0, sprites.size() - 1)(random)];
        // Of 100 draws, 30 add to the batch, 25 add below a sprite, 15 remove, 20 reorder and 10
        // draw and compare. With no sprite to pick, the step always adds.
        if (action < 30 || !someSprite)
        {
            CCSprite* sprite = numberedSprite();
            const int z = randomZ(random);
            m_batch->addChild(sprite, z);
            model.add(nullptr, sprite, z);
        }
        else if (action < 55)
        {
            CCSprite* sprite = numberedSprite();
            const int z = randomZ(random);
            someSprite->addChild(sprite, z);
            model.add(someSprite, sprite, z);
        }
        else if (action < 70)
        {
            CCSprite* parent = model.parentOf(someSprite);
            (parent ? static_cast<CCNode*>(parent) : m_batch)->removeChild(someSprite, true);
            // The engine may have destroyed the sprite by now. The model only compares and looks
            // up the pointer and never follows it.
            model.remove(someSprite);
        }
        else if (action < 90)
        {
            CCSprite* parent = model.parentOf(someSprite);
            const int z = randomZ(random);
            (parent ? static_cast<CCNode*>(parent) : m_batch)->reorderChild(someSprite, z);
            model.reorder(someSprite, z);
        }
        else
        {
            // A frame: sorting restores the order, drawing rewrites every dirty quad.
            spritekit::drawFrame(m_batch);
            expectAtlasMatches(model, step);
        }
    }
    // Covers the edits made since the last frame that the random steps happened to draw.
    spritekit::drawFrame(m_batch);
    expectAtlasMatches(model, kSteps);
}

} // namespace

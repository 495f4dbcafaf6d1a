/*
 * Tests how a particle batch node shares one texture atlas among its child systems. Each child
 * owns a run of quads as long as its total particle count, and the runs lie end to end in child
 * order, so adding, removing or reordering a child moves the quads of others. Layout tests stamp a
 * mark into a child's quads and look for it at the child's atlas index afterwards. Later tests
 * step real particles, comparing the quads they write and the pixels they draw, and the last group
 * covers blending, textures and refused arguments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "AssertCatcher.h"
#include "CCDirector.h"
#include "LogCapture.h"
#include "ParticleTestKit.h"
#include "SpriteTestKit.h"
#include "particle_nodes/CCParticleBatchNode.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureAtlas.h"

using namespace engine2d;

namespace {

const testkit::RGBA kBackground = {0, 0, 0, 255};
const testkit::RGBA kRed = {255, 0, 0, 255};

// A quad system whose particle records the test can read.
class OpenSystem : public CCParticleSystemQuad
{
public:
    // Records from getParticleCount() onwards are not live, yet their atlasIndex still counts:
    // together all records name every slot of the range once.
    tCCParticle* particles() { return m_pParticles; }
};

class ParticleBatch : public spritekit::GLTest
{
protected:
    void SetUp() override
    {
        spritekit::GLTest::SetUp();
        // A skip inside the base SetUp ends that function alone, so it is asked for here before
        // anything that needs GL is made.
        if (!IsSkipped())
        {
            texture = particlekit::straightTexture(2, 2);
            batch = CCParticleBatchNode::createWithTexture(texture, 50);
        }
    }

    CCParticleSystemQuad* system(unsigned int total)
    {
        CCParticleSystemQuad* made = particlekit::stillQuadSystem(total);
        // The batch takes systems on its own texture only, so the helper sets it and the tests can
        // add the result straight away.
        made->setTexture(texture);
        return made;
    }

    OpenSystem* openSystem(unsigned int total)
    {
        // Made with new because the subclass is needed for its particles() accessor; autorelease()
        // then gives it the same ownership as the systems from system().
        OpenSystem* made = new OpenSystem();
        made->initWithTotalParticles(total);
        made->autorelease();
        // Ten seconds is far longer than the 0.1 second steps of the tests, so a particle dies
        // only where a test shortens its time.
        made->setLife(10);
        made->setStartSize(2);
        made->setEndSize(kCCParticleStartSizeEqualToEndSize);
        made->setStartColor({1, 0, 0, 1});
        made->setEndColor({1, 0, 0, 1});
        made->setPositionType(kCCPositionTypeGrouped);
        made->setTexture(texture);
        return made;
    }

    // Ask again after each change to the batch: when the atlas grows, its quads may move and an
    // older pointer would be stale.
    ccV3F_C4B_T2F_Quad* quads() { return batch->getTextureAtlas()->getQuads(); }

    // Writes the mark into every quad of the system's range, so moves of the range show.
    void mark(CCParticleSystem* child, GLubyte id)
    {
        // One byte, the red of the bottom left vertex, is enough to follow a quad. Stepping the
        // system would write real colours over it, so marks are meant for tests that only
        // rearrange children.
        for (unsigned int i = 0; i < child->getTotalParticles(); i++)
        {
            quads()[child->getAtlasIndex() + i].bl.colors.r = id;
        }
    }

    bool rangeHolds(CCParticleSystem* child, GLubyte id)
    {
        // A system with no particles has an empty range and holds any mark, which the random test
        // relies on.
        for (unsigned int i = 0; i < child->getTotalParticles(); i++)
        {
            if (quads()[child->getAtlasIndex() + i].bl.colors.r != id)
            {
                return false;
            }
        }
        return true;
    }

    std::vector<CCParticleSystem*> children()
    {
        std::vector<CCParticleSystem*> result;
        for (unsigned int i = 0; i < batch->getChildrenCount(); i++)
        {
            // The cast holds because the batch refuses children that are not particle systems.
            result.push_back(static_cast<CCParticleSystem*>(batch->getChildren()->objectAtIndex(i)));
        }
        return result;
    }

    std::vector<unsigned int> atlasIndexes()
    {
        std::vector<unsigned int> result;
        for (CCParticleSystem* child : children())
        {
            result.push_back(child->getAtlasIndex());
        }
        return result;
    }

    CCTexture2D* texture = nullptr;
    CCParticleBatchNode* batch = nullptr;
};

// --- the atlas layout -------------------------------------------------------------------

TEST_F(ParticleBatch, ChildrenTakeRangesInZOrderAfterTheirEquals)
{
    CCParticleSystemQuad* a = system(10);
    CCParticleSystemQuad* b = system(20);
    CCParticleSystemQuad* c = system(5);
    batch->addChild(a, 0);
    batch->addChild(b, 0);
    mark(a, 1);
    mark(b, 2);
    // The newcomer has the lowest z and goes in front with 5 quads, so a moves from 0 to 5 and b
    // from 10 to 15, making 35 quads in all.
    batch->addChild(c, -1);
    EXPECT_EQ((std::vector<CCParticleSystem*>{c, a, b}), children());
    EXPECT_EQ((std::vector<unsigned int>{0, 5, 15}), atlasIndexes());
    EXPECT_EQ(35u, batch->getTextureAtlas()->getTotalQuads());
    EXPECT_TRUE(rangeHolds(a, 1)) << "the quads already present moved up";
    EXPECT_TRUE(rangeHolds(b, 2));
    EXPECT_EQ(batch, a->getBatchNode());
    EXPECT_EQ(nullptr, a->getQuads()) << "a batched system keeps no quads of its own";
}

TEST_F(ParticleBatch, AnInsertBeforeATailOfItsOwnLengthMovesTheTail)
{
    CCParticleSystemQuad* a = system(4);
    CCParticleSystemQuad* b = system(4);
    batch->addChild(a, 0);
    batch->addChild(b, 2);
    mark(b, 2);
    CCParticleSystemQuad* c = system(4);
    // The new block takes quads 4 to 7 and pushes b from there to 8 to 11. Old and new place of
    // the tail touch without overlapping, the boundary case of the move.
    batch->addChild(c, 1);
    EXPECT_EQ((std::vector<unsigned int>{0, 4, 8}), atlasIndexes());
    EXPECT_TRUE(rangeHolds(b, 2));
}

TEST_F(ParticleBatch, TheAtlasGrowsToExactlyWhatIsNeeded)
{
    CCParticleBatchNode* full = CCParticleBatchNode::createWithTexture(texture, 500);
    full->addChild(system(495));
    testkit::LogCapture log;
    // 495 + 10 = 505 quads do not fit into 500, and the atlas grows to that sum with nothing to
    // spare.
    full->addChild(system(10));
    EXPECT_TRUE(log.contains("Engine2d: CCParticleBatchNode: resizing TextureAtlas capacity from [500] to [505]."));
    EXPECT_EQ(505u, full->getTextureAtlas()->getCapacity());
}

TEST_F(ParticleBatch, RemovingAChildGivesItsRangeBackAndItsOwnBuffers)
{
    CCParticleSystemQuad* a = system(10);
    CCParticleSystemQuad* b = system(20);
    CCParticleSystemQuad* c = system(5);
    batch->addChild(a);
    batch->addChild(b);
    batch->addChild(c);
    mark(c, 3);
    // Removal drops the batch's reference, and b is still examined afterwards.
    b->retain();
    batch->removeChild(b, true);
    EXPECT_EQ((std::vector<CCParticleSystem*>{a, c}), children());
    // With the 20 quads of b gone, c slides from 30 down to 10 and the total falls from 35 to 15.
    EXPECT_EQ(10u, c->getAtlasIndex());
    EXPECT_TRUE(rangeHolds(c, 3));
    EXPECT_EQ(15u, batch->getTextureAtlas()->getTotalQuads());
    EXPECT_EQ(nullptr, b->getBatchNode());
    ASSERT_NE(nullptr, b->getQuads());
    EXPECT_EQ(texture, b->getTexture());
    // Quad 19 is the last of b's 20, so the rebuilt buffer must be set up to its very end.
    EXPECT_FLOAT_EQ(1, b->getQuads()[19].tr.texCoords.u) << "the whole texture again";
    b->release();
}

struct ReorderCase
{
    const char* name;
    int child;  // 0 A (z 0, 10), 1 B (z 0, 20), 2 C (z 5, 5)
    int z;
    // Both lists follow the expected child order: order holds positions in the test's systems
    // array, and indexes the first quad of each of those systems.
    std::vector<int> order;
    std::vector<unsigned int> indexes;
};

class ParticleBatchReorder : public ParticleBatch, public ::testing::WithParamInterface<ReorderCase>
{
};

TEST_P(ParticleBatchReorder, MovesTheChildsBlockToItsNewPlace)
{
    const ReorderCase& c = GetParam();
    // The three lengths differ, so a block moved by the wrong child's length would show. Before
    // the reorder the ranges start at 0, 10 and 30.
    CCParticleSystemQuad* systems[] = {system(10), system(20), system(5)};
    const int zs[] = {0, 0, 5};
    for (int i = 0; i < 3; i++)
    {
        batch->addChild(systems[i], zs[i]);
        mark(systems[i], static_cast<GLubyte>(i + 1));
    }
    batch->getTextureAtlas()->setDirty(false);
    batch->reorderChild(systems[c.child], c.z);

    std::vector<CCParticleSystem*> expected;
    for (int i : c.order)
    {
        expected.push_back(systems[i]);
    }
    EXPECT_EQ(expected, children());
    EXPECT_EQ(c.indexes, atlasIndexes());
    EXPECT_EQ(c.z, systems[c.child]->getZOrder());
    for (int i = 0; i < 3; i++)
    {
        EXPECT_TRUE(rangeHolds(systems[i], static_cast<GLubyte>(i + 1))) << "child " << i;
    }
}

// In the first case A goes from z 0 to 3, behind B but still before C: B starts at 0, A at 20 and
// C at 30. In the last, B goes to z 2 and stays between its neighbours, so its z changes and no
// quad moves. The names become test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleBatchReorder,
    ::testing::Values(ReorderCase{"ForwardPastItsEquals", 0, 3, {1, 0, 2}, {0, 20, 30}},
                      ReorderCase{"BackToTheFront", 2, -1, {2, 0, 1}, {0, 5, 15}},
                      ReorderCase{"ToTheEnd", 0, 9, {1, 2, 0}, {0, 20, 25}},
                      ReorderCase{"WithinItsPlace", 1, 2, {0, 1, 2}, {0, 10, 30}}),
    [](const ::testing::TestParamInfo<ReorderCase>& info) { return std::string(info.param.name); });

TEST_F(ParticleBatch, ReorderingToTheSameZChangesNothing)
{
    CCParticleSystemQuad* a = system(10);
    batch->addChild(a, 0);
    batch->addChild(system(5), 0);
    // Adding children marks the atlas for upload. With the flag cleared, it can be set again only
    // by the reorder under test.
    batch->getTextureAtlas()->setDirty(false);
    batch->reorderChild(a, 0);
    EXPECT_FALSE(batch->getTextureAtlas()->isDirty());
    EXPECT_EQ(0u, a->getAtlasIndex());
}

TEST_F(ParticleBatch, RangesStayConsistentThroughRandomChanges)
{
    // A fixed seed replays the same 300 steps on each run, so a step number in a failure message
    // can be found again.
    std::mt19937 random(20261214);
    std::vector<CCParticleSystemQuad*> pool;
    for (int i = 0; i < 8; i++)
    {
        // Totals run from 0 to 8, so systems that take up no quads are mixed in. Each is retained
        // because it leaves the batch and returns many times.
        CCParticleSystemQuad* made = system(random() % 9);
        made->retain();
        pool.push_back(made);
    }
    // The expected order: stable by z, a newcomer after its equals.
    std::vector<std::pair<CCParticleSystemQuad*, int>> model;
    auto placeInModel = [&model](CCParticleSystemQuad* child, int z) {
        // The first entry with a greater z marks the place, or the end if there is none: z 0 put
        // into -1, 0, 0, 2 lands just before the 2.
        auto at = std::find_if(model.begin(), model.end(), [z](const auto& entry) { return entry.second > z; });
        model.insert(at, {child, z});
    };
    auto markOf = [&pool](CCParticleSystem* child) {
        // The place in the pool plus one gives marks 1 to 8; 0 is left out because an untouched
        // quad could hold it.
        return static_cast<GLubyte>(std::find(pool.begin(), pool.end(), child) - pool.begin() + 1);
    };

    for (int step = 0; step < 300; step++)
    {
        CCParticleSystemQuad* chosen = pool[random() % pool.size()];
        const int z = static_cast<int>(random() % 5) - 2;
        auto inModel = std::find_if(model.begin(), model.end(), [chosen](const auto& e) { return e.first == chosen; });
        // A system outside the batch is added. One inside is removed on 0 and otherwise reordered,
        // unless it drew the z it already has; such a step changes nothing but is still checked.
        const unsigned int action = random() % 3;
        if (inModel == model.end())
        {
            batch->addChild(chosen, z);
            placeInModel(chosen, z);
            mark(chosen, markOf(chosen));
        }
        else if (action == 0)
        {
            batch->removeChild(chosen, true);
            model.erase(inModel);
            // A system without particles need not have a buffer, so it is exempt.
            if (chosen->getTotalParticles() > 0)
            {
                ASSERT_NE(nullptr, chosen->getQuads()) << "own quads again";
            }
        }
        else if (inModel->second != z)
        {
            batch->reorderChild(chosen, z);
            // The old entry goes before the new one is placed, since inserting could invalidate
            // the iterator and the child must not be counted among its own equals.
            model.erase(inModel);
            placeInModel(chosen, z);
        }

        // Ranges have no gaps, so a child must start at the sum of the totals before it, and the
        // final sum must be the atlas's quad count.
        unsigned int expectedIndex = 0;
        ASSERT_EQ(model.size(), batch->getChildrenCount()) << "step " << step;
        for (size_t i = 0; i < model.size(); i++)
        {
            CCParticleSystem* child = children()[i];
            ASSERT_EQ(model[i].first, child) << "step " << step << ", child " << i;
            ASSERT_EQ(expectedIndex, child->getAtlasIndex()) << "step " << step;
            ASSERT_TRUE(rangeHolds(child, markOf(child))) << "step " << step << ", child " << i;
            expectedIndex += child->getTotalParticles();
        }
        ASSERT_EQ(expectedIndex, batch->getTextureAtlas()->getTotalQuads()) << "step " << step;
    }
    batch->removeAllChildrenWithCleanup(true);
    for (CCParticleSystemQuad* made : pool)
    {
        EXPECT_EQ(nullptr, made->getBatchNode());
        made->release();
    }
    EXPECT_EQ(0u, batch->getTextureAtlas()->getTotalQuads());
}

// --- particles in the batch -------------------------------------------------------------

TEST_F(ParticleBatch, ADyingParticleHidesItsQuadAndTheSlotsKeepTheirRange)
{
    OpenSystem* child = openSystem(4);
    // Three quads in front give the child a range starting at 3, so a slot used without adding the
    // atlas index would hit the wrong quad.
    batch->addChild(system(3));
    batch->addChild(child);
    for (int i = 0; i < 3; i++)
    {
        child->addParticle();
    }
    // Less time than the 0.1 step leaves, so this particle dies in the update and two of three
    // live on.
    child->particles()[0].timeToLive = 0.05f;
    child->setSourcePosition(ccp(1, 1));
    child->update(0.1f);
    ASSERT_EQ(2u, child->getParticleCount());

    // With two alive, record 2 is the first past the live ones and carries the slot that the dead
    // particle gave up.
    const unsigned int hidden = child->particles()[2].atlasIndex;
    const ccV3F_C4B_T2F_Quad& quad = quads()[child->getAtlasIndex() + hidden];
    for (const ccV3F_C4B_T2F* vertex : {&quad.bl, &quad.br, &quad.tl, &quad.tr})
    {
        // Four corners on one point enclose no area, so the quad stays in the range but draws
        // nothing.
        EXPECT_FLOAT_EQ(0, vertex->vertices.x);
        EXPECT_FLOAT_EQ(0, vertex->vertices.y);
    }
    std::set<unsigned int> slots;
    for (unsigned int i = 0; i < child->getTotalParticles(); i++)
    {
        slots.insert(child->particles()[i].atlasIndex);
    }
    // Slots may change places between records, but none may be lost or held twice, or two later
    // particles would share a quad.
    EXPECT_EQ((std::set<unsigned int>{0, 1, 2, 3}), slots);
}

TEST_F(ParticleBatch, ASystemDrawsTheSameInAndOutOfTheBatch)
{
    OpenSystem* child = openSystem(1);
    child->setPosition(ccp(4, 4));
    child->addParticle();
    CCNode* root = CCNode::create();
    root->addChild(child);
    auto expectParticleAtItsPlace = [this](const char* where) {
        // A particle of size 2 centred on (4, 4) covers pixels 3 and 4 on both axes; 5 and 2 lie
        // just outside.
        EXPECT_EQ(kRed, spritekit::pointColour(gl, 3, 3)) << where;
        EXPECT_EQ(kRed, spritekit::pointColour(gl, 4, 4)) << where;
        EXPECT_EQ(kBackground, spritekit::pointColour(gl, 5, 4)) << where;
        EXPECT_EQ(kBackground, spritekit::pointColour(gl, 2, 3)) << where;
    };
    child->update(0.1f);
    spritekit::drawFrame(root);
    expectParticleAtItsPlace("alone");

    // Neither parent holds the system between removal and the next add, so the test does. The last
    // add below makes root an owner again before the release.
    child->retain();
    root->removeChild(child, false);
    batch->addChild(child);
    // Changing parent also changes the buffer that holds the quads, so a step is needed to write
    // the particle there before drawing.
    child->update(0.1f);
    spritekit::drawFrame(batch);
    expectParticleAtItsPlace("batched");

    batch->removeChild(child, false);
    root->addChild(child);
    child->release();
    child->update(0.1f);
    spritekit::drawFrame(root);
    expectParticleAtItsPlace("alone again");
}

// A batched step writes its quads without asking the renderer hook for each particle; what it
// writes, and that the atlas is marked for upload only when a quad was written, must be as the
// hook has it.
TEST_F(ParticleBatch, TheStepWritesEachQuadAsTheRendererHookDoes)
{
    OpenSystem* child = openSystem(3);
    batch->addChild(system(2));
    batch->addChild(child);
    // Fractional and negative positions, a spin and a partly transparent colour that opacity
    // scales all feed into the quad, so a term left out of the step would alter its bytes.
    child->setPosition(ccp(7.5f, -3.25f));
    child->setStartSpin(30);
    child->setEndSpin(-80);
    child->setStartColor({1, 0.5f, 0.25f, 0.6f});
    child->setOpacityModifyRGB(true);
    batch->getTextureAtlas()->setDirty(false);
    child->update(0.1f);
    EXPECT_FALSE(batch->getTextureAtlas()->isDirty()) << "no live particle, no quad written";

    for (int i = 0; i < 3; i++)
    {
        // The three particles start at (0, 1), (2.5, 0) and (5, -1), so a quad written to the
        // wrong slot cannot pass for its neighbour.
        child->setSourcePosition(ccp(i * 2.5f, 1 - i));
        child->addParticle();
    }
    child->update(0.1f);
    EXPECT_TRUE(batch->getTextureAtlas()->isDirty());
    ccV3F_C4B_T2F_Quad* range = &quads()[child->getAtlasIndex()];
    // A copy is needed because the hook writes into the same range. The wipe that follows keeps
    // the step's values from passing as the hook's.
    const std::vector<ccV3F_C4B_T2F_Quad> stepped(range, range + 3);
    for (ccV3F_C4B_T2F_Quad* quad = range; quad != range + 3; quad++)
    {
        for (ccV3F_C4B_T2F* vertex : {&quad->bl, &quad->br, &quad->tl, &quad->tr})
        {
            vertex->vertices.x = vertex->vertices.y = 0;
            vertex->colors = {0, 0, 0, 0};
        }
    }
    for (unsigned int i = 0; i < child->getParticleCount(); i++)
    {
        tCCParticle& particle = child->particles()[i];
        // Quads in a batch are in the batch's space, so the system's position is added to that of
        // the particle before the hook is called.
        child->updateQuadWithParticle(&particle, particle.pos + child->getPosition());
    }
    for (unsigned int i = 0; i < 3; i++)
    {
        // The comparison is byte for byte: a result that is merely close counts as a difference.
        EXPECT_EQ(0, std::memcmp(&stepped[i], &range[i], sizeof(ccV3F_C4B_T2F_Quad))) << "quad " << i;
    }
}

TEST_F(ParticleBatch, NothingIsDrawnWhenEmptyOrInvisible)
{
    // The counter is global and keeps running, so the test compares differences. The empty and the
    // hidden frame add nothing, and the visible one adds a single draw.
    const unsigned int drawsBefore = g_uNumberOfDraws;
    spritekit::drawFrame(batch);
    batch->addChild(system(2));
    batch->setVisible(false);
    spritekit::drawFrame(batch);
    EXPECT_EQ(drawsBefore, g_uNumberOfDraws);
    batch->setVisible(true);
    spritekit::drawFrame(batch);
    EXPECT_EQ(drawsBefore + 1, g_uNumberOfDraws);
}

TEST_F(ParticleBatch, ABatchedSystemKeepsItsTotal)
{
    CCParticleSystemQuad* child = system(10);
    batch->addChild(child);
    testkit::LogCapture log;
    // Growing would run into the next child's range and shrinking would leave a gap, so both calls
    // must leave the total at 10.
    child->setTotalParticles(20);
    child->setTotalParticles(5);
    EXPECT_EQ(10u, child->getTotalParticles());
    EXPECT_TRUE(log.contains("Engine2d: CCParticleSystemQuad: a batched system keeps its 10 particles"));
}

// --- blending, textures and the caller's contract ---------------------------------------

TEST_F(ParticleBatch, TheFirstChildSetsTheBlendFunctionAndOthersMustMatch)
{
    // This pair differs from the child's, which shows that the first child's blend function
    // replaces whatever the batch had.
    batch->setBlendFunc({GL_ONE, GL_ONE});
    CCParticleSystemQuad* first = system(2);
    batch->addChild(first);
    EXPECT_EQ(static_cast<GLenum>(GL_SRC_ALPHA), batch->getBlendFunc().src);
    EXPECT_EQ(static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA), batch->getBlendFunc().dst);

    CCParticleSystemQuad* additive = system(2);
    additive->setBlendAdditive(true);
    EXPECT_ENGINE_ASSERT(batch->addChild(additive), "Can't add a PaticleSystem that uses a different blending function");
    // A batch is drawn with one blend function, so a child may not change its own while it belongs
    // to the batch.
    EXPECT_ENGINE_ASSERT(first->setBlendFunc({GL_ONE, GL_ONE}),
                         "Can't change blending functions when the particle is being batched");
}

TEST_F(ParticleBatch, OnlyParticleSystemsOnTheSameTextureAreTaken)
{
    EXPECT_ENGINE_ASSERT(batch->addChild(CCSprite::createWithTexture(texture)),
                         "CCParticleBatchNode only supports CCQuadParticleSystems as children");
    CCParticleSystemQuad* other = particlekit::stillQuadSystem(2);
    // The texture has the same size and kind as the batch's but is another object, and that is
    // enough for a refusal.
    other->setTexture(particlekit::straightTexture(2, 2));
    EXPECT_ENGINE_ASSERT(batch->addChild(other), "CCParticleSystem is not using the same texture id");
    EXPECT_ENGINE_ASSERT(batch->addChild(particlekit::stillQuadSystem(2)),
                         "CCParticleSystem is not using the same texture id");
}

TEST_F(ParticleBatch, AStraightTextureChangesOnlyTheDefaultBlendPair)
{
    CCParticleBatchNode* node = CCParticleBatchNode::createWithTexture(particlekit::premultipliedTexture(2));
    EXPECT_EQ(static_cast<GLenum>(GL_ONE), node->getBlendFunc().src);
    node->setTexture(particlekit::straightTexture(2, 2));
    EXPECT_EQ(static_cast<GLenum>(GL_SRC_ALPHA), node->getBlendFunc().src);
    EXPECT_EQ(static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA), node->getBlendFunc().dst);
    // This pair was chosen by the caller and is not the premultiplied default, so the next
    // straight texture must leave it alone.
    node->setBlendFunc({GL_SRC_ALPHA, GL_ONE});
    node->setTexture(particlekit::straightTexture(2, 2));
    EXPECT_EQ(static_cast<GLenum>(GL_ONE), node->getBlendFunc().dst);
}

TEST_F(ParticleBatch, ANewAtlasIsHeldAndTheOldOneLetGo)
{
    CCTextureAtlas* old = batch->getTextureAtlas();
    // This reference keeps the old atlas readable after the batch lets go. The counts are taken
    // afterwards, so the differences of one below are the batch's own reference moving across.
    old->retain();
    const unsigned int oldReferences = old->retainCount();
    CCTextureAtlas* atlas = CCTextureAtlas::createWithTexture(texture, 4);
    const unsigned int newReferences = atlas->retainCount();
    batch->setTextureAtlas(atlas);
    EXPECT_EQ(atlas, batch->getTextureAtlas());
    EXPECT_EQ(newReferences + 1, atlas->retainCount());
    EXPECT_EQ(oldReferences - 1, old->retainCount());
    old->release();
}

TEST_F(ParticleBatch, WithoutATextureThereIsNoBatchNode)
{
    testkit::LogCapture log;
    // Failure to load is reported by a null result and a log line, so callers have to test the
    // pointer before adding children.
    EXPECT_EQ(nullptr, CCParticleBatchNode::create("no_such_image.png"));
    EXPECT_EQ(nullptr, CCParticleBatchNode::createWithTexture(nullptr));
    EXPECT_TRUE(log.contains("Engine2d: CCParticleBatchNode: Could not open file: no_such_image.png"));
}

} // namespace

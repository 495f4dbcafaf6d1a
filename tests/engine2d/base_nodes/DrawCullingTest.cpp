#include <gtest/gtest.h>

#include <vector>

#include "CCDirector.h"
#include "DirectorWindow.h"
#include "EngineReset.h"
#include "HeadlessGL.h"
#include "base_nodes/CCDrawCulling.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "misc_nodes/CCClippingNode.h"
#include "platform/CCGLDispatch.h"
#include "platform/linux/CCDirectorCaller.h"
#include "sprite_nodes/CCSprite.h"
#include "textures/CCTexture2D.h"

using namespace engine2d;

namespace {

const int kSide = 64;
const int kCoverTag = 7;
const int kBackgroundTag = 8;

CCTexture2D* checkerTexture()
{
    std::vector<unsigned char> pixels;
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            const unsigned char on = (x + y) % 2 == 0 ? 255 : 40;
            pixels.insert(pixels.end(), {on, 80, static_cast<unsigned char>(255 - on), 200});
        }
    }
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, 4, 4, CCSize(4, 4));
    texture->autorelease();
    return texture;
}

// An opaque picture of 4 x 4 texels.
CCTexture2D* opaqueTexture()
{
    std::vector<unsigned char> pixels;
    for (int i = 0; i < 16; ++i)
    {
        pixels.insert(pixels.end(), {static_cast<unsigned char>(16 * i), 120, 200});
    }
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGB888, 4, 4, CCSize(4, 4));
    texture->autorelease();
    return texture;
}

// A group drawn by a colour layer and a sprite, 12 points square, its corner at `position`.
CCNode* group(const CCPoint& position, float rotation)
{
    CCNode* node = CCNode::create();
    node->setPosition(position);
    node->setRotation(rotation);
    CCLayerColor* layer = CCLayerColor::create(ccc4(30, 200, 90, 160), 12, 12);
    node->addChild(layer);
    CCSprite* sprite = CCSprite::createWithTexture(checkerTexture());
    sprite->setScale(2.0f);
    sprite->setPosition(CCPoint(6, 6));
    node->addChild(sprite);
    return node;
}

// Counts the draws it is asked for; a class of its own, so nothing can bound it.
class CountingNode : public CCNode
{
public:
    void draw() override { ++draws; }
    int draws = 0;
};

class DrawCullingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_HEADLESS_GL(gl);
        testkit::showDirectorOn(kSide, kSide);
    }

    void TearDown() override
    {
        CCDrawCulling::setEnabled(true);
        if (gl.ready())
        {
            testkit::purgeEngine();
            CCDirectorCaller::destroy();
        }
    }

    std::vector<unsigned char> drawn(CCNode* root, bool culling)
    {
        CCDrawCulling::setEnabled(culling);
        glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        const unsigned int drawsBefore = g_uNumberOfDraws;
        root->visit();
        lastDraws = g_uNumberOfDraws - drawsBefore;
        std::vector<unsigned char> pixels(static_cast<size_t>(kSide * kSide * 4));
        glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    testkit::HeadlessGL gl{kSide, kSide};
    unsigned int lastDraws = 0;
};

struct Placement
{
    const char* name;
    CCPoint position;
    float rotation;
    float parentScale;
    bool culled;
};

// Edges are checked at a quarter of a pixel: a group touching the screen by less than a
// pixel centre still draws, one wholly past an edge is passed over.
const Placement kPlacements[] = {
    {"inside", CCPoint(20, 20), 0, 1, false},
    {"over the left edge", CCPoint(-11.75f, 20), 0, 1, false},
    {"past the left edge", CCPoint(-12.25f, 20), 0, 1, true},
    {"past the right edge", CCPoint(64.25f, 20), 0, 1, true},
    {"over the top edge", CCPoint(20, 63.75f), 0, 1, false},
    {"past the bottom edge", CCPoint(20, -12.5f), 0, 1, true},
    {"turned across the corner", CCPoint(-8, -8), 45, 1, false},
    {"turned past the right edge", CCPoint(80, 30), 45, 1, true},
    {"scaled out of the screen", CCPoint(40, 10), 0, 2, true},
    {"scaled down into the screen", CCPoint(100, 10), 0, 0.5f, false},
};

TEST_F(DrawCullingTest, SubtreesPastTheScreenAreNotDrawnAndNoPixelChanges)
{
    for (const Placement& p : kPlacements)
    {
        SCOPED_TRACE(p.name);
        CCNode* root = CCNode::create();
        root->setScale(p.parentScale);
        root->addChild(group(p.position, p.rotation));
        root->addChild(group(CCPoint(30, 30), 0));
        const std::vector<unsigned char> unculled = drawn(root, false);
        const unsigned int unculledDraws = lastDraws;
        EXPECT_EQ(unculled, drawn(root, true));
        if (p.culled)
        {
            EXPECT_LT(lastDraws, unculledDraws);
        }
        else
        {
            EXPECT_EQ(lastDraws, unculledDraws);
        }
    }
}

// A child passed over while a later sibling is drawn must keep its place among siblings of
// its z order when it comes into view after the children were sorted again.
TEST_F(DrawCullingTest, PassedOverChildrenKeepTheirDrawingOrder)
{
    std::vector<unsigned char> frames[2];
    for (bool culling : {false, true})
    {
        CCNode* root = CCNode::create();
        CCLayerColor* hidden = CCLayerColor::create(ccc4(255, 0, 0, 255), 20, 20);
        hidden->setPosition(CCPoint(-40, 10));
        root->addChild(hidden);
        root->addChild(CCLayerColor::create(ccc4(0, 0, 255, 255), 20, 20));
        drawn(root, culling);
        root->addChild(CCNode::create());
        hidden->setPosition(CCPoint(0, 0));
        frames[culling ? 1 : 0] = drawn(root, culling);
    }
    EXPECT_EQ(frames[0], frames[1]);
    EXPECT_EQ(testkit::RGBA({0, 0, 255, 255}), gl.pixel(5, 5));
}

TEST_F(DrawCullingTest, NodesThatCannotBeBoundedAreAlwaysVisited)
{
    CCNode* root = CCNode::create();
    CountingNode* counting = new CountingNode();
    counting->autorelease();
    counting->setPosition(CCPoint(-500, -500));
    root->addChild(counting);
    CCNode* plain = CCNode::create();
    plain->setPosition(CCPoint(-500, -500));
    plain->addChild(CCLayerColor::create(ccc4(255, 0, 0, 255), 5, 5));
    root->addChild(plain);

    drawn(root, true);

    EXPECT_EQ(1, counting->draws);
    EXPECT_EQ(0u, lastDraws);
}

struct CoverCase
{
    const char* name;
    CCSize size;
    float rotation;
    GLubyte opacity;
    // Put inside a stencil clip, which could keep it from covering.
    bool clipped;
    bool coversScreen;
};

// A full-screen background and a translucent sprite, then the picture in a container, then a
// strip on top of it.
CCNode* coveredScene(const CoverCase& c)
{
    CCNode* root = CCNode::create();
    root->addChild(CCLayerColor::create(ccc4(200, 0, 0, 255), kSide, kSide), 0, kBackgroundTag);
    root->addChild(group(CCPoint(10, 10), 0));
    CCSprite* picture = CCSprite::createWithTexture(opaqueTexture());
    picture->setScaleX(c.size.width / 4.0f);
    picture->setScaleY(c.size.height / 4.0f);
    picture->setRotation(c.rotation);
    picture->setOpacity(c.opacity);
    picture->setPosition(CCPoint(kSide / 2.0f, kSide / 2.0f));
    CCNode* container = CCNode::create();
    container->addChild(picture);
    if (c.clipped)
    {
        CCClippingNode* clip = CCClippingNode::create(CCLayerColor::create(ccc4(255, 255, 255, 255), kSide, kSide));
        clip->addChild(container);
        root->addChild(clip, 0, kCoverTag);
    }
    else
    {
        root->addChild(container, 0, kCoverTag);
    }
    root->addChild(CCLayerColor::create(ccc4(0, 255, 0, 255), 20, 6));
    return root;
}

TEST_F(DrawCullingTest, NothingIsDrawnUnderAnOpaquePictureCoveringTheScreen)
{
    const CoverCase cases[] = {
        {"covering the screen", CCSize(kSide, kSide), 0, 255, false, true},
        {"half a pixel short on each side", CCSize(kSide - 1, kSide), 0, 255, false, false},
        {"translucent", CCSize(kSide, kSide), 0, 254, false, false},
        {"turned and large enough", CCSize(3 * kSide, 3 * kSide), 10, 255, false, true},
        {"turned, leaving corners", CCSize(kSide, kSide), 10, 255, false, false},
        {"inside a clip", CCSize(kSide, kSide), 0, 255, true, false},
    };
    for (const CoverCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCNode* root = coveredScene(c);
        const std::vector<unsigned char> uncovered = drawn(root, false);
        const unsigned int uncoveredDraws = lastDraws;
        EXPECT_EQ(uncovered, drawn(root, true));
        // Background, translucent group (layer and sprite), picture, strip, and the stencil.
        EXPECT_EQ(c.clipped ? 6u : 5u, uncoveredDraws);
        EXPECT_EQ(c.coversScreen ? 2u : uncoveredDraws, lastDraws);
    }
}

// A colour layer of a class of its own: nothing can bound it, so it is visited even when
// covered.
class OwnLayer : public CCLayerColor
{
};

// What the picture covers is passed over, not forgotten: once children are sorted again, the
// covered ones keep their order among those that were visited.
TEST_F(DrawCullingTest, DrawingOrderUnderACoverComesOutAsIfDrawn)
{
    std::vector<unsigned char> frames[2];
    for (bool culling : {false, true})
    {
        const CoverCase fullScreen = {"", CCSize(kSide, kSide), 0, 255, false, true};
        CCNode* root = coveredScene(fullScreen);
        root->addChild(CCLayerColor::create(ccc4(255, 0, 255, 255), 20, 20), -1);
        OwnLayer* visited = new OwnLayer();
        visited->initWithColor(ccc4(0, 255, 255, 255), 20, 20);
        visited->autorelease();
        root->addChild(visited, -1);
        drawn(root, culling);
        root->addChild(CCNode::create(), -1);
        root->getChildByTag(kCoverTag)->setVisible(false);
        root->getChildByTag(kBackgroundTag)->setVisible(false);
        frames[culling ? 1 : 0] = drawn(root, culling);
    }
    EXPECT_EQ(frames[0], frames[1]);
    EXPECT_EQ(testkit::RGBA({0, 255, 255, 255}), gl.pixel(3, 15));
}

} // namespace

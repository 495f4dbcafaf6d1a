/*
 * Draws small scenes through CCClippingNode on a headless surface and checks the pixels, the GL
 * calls and state, the log, the enter and exit events and the retain counts. Most drawing tests
 * follow one path: build a stencil shape, hand it to a clip node, add a red layer as its child,
 * visit the tree over opaque black and read pixels back, so red means drawn and black means
 * clipped. The fixture owns the GL surface and must show the director on it before nodes are made.
 * The case without a stencil buffer runs in a child process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "DirectorWindow.h"
#include "EngineReset.h"
#include "GLCallRecorder.h"
#include "HeadlessGL.h"
#include "LogCapture.h"
#include "draw_nodes/CCDrawNode.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "misc_nodes/CCClippingNode.h"
#include "platform/CCGLDispatch.h"
#include "platform/linux/CCDirectorCaller.h"
#include "platform/linux/CCHeadlessSurface.h"
#include "shaders/CCGLProgram.h"
#include "shaders/CCShaderCache.h"
#include "shaders/ccGLStateCache.h"
#include "sprite_nodes/CCSprite.h"
#include "textures/CCTexture2D.h"

using namespace engine2d;

namespace {

const int kSide = 64;
const testkit::RGBA kRed = {255, 0, 0, 255};
const testkit::RGBA kBlack = {0, 0, 0, 255};
const ccColor4F kWhite = {1, 1, 1, 1};
const ccColor4F kClear = {0, 0, 0, 0};

// An empty or reversed rectangle adds nothing, which lets callers compute edges without checking
// them: stencilWithoutStrip(0) passes 0 to 0 for its left part, and level 7 passes 64 to 64 for
// its right part.
void addRect(CCDrawNode* node, float x0, float y0, float x1, float y1)
{
    if (x1 <= x0 || y1 <= y0)
    {
        return;
    }
    // The corners run clockwise from the lower left. The border width is 0, so the shape ends
    // exactly at its given edges and the pixel checks near them hold.
    CCPoint corners[] = {CCPoint(x0, y0), CCPoint(x0, y1), CCPoint(x1, y1), CCPoint(x1, y0)};
    node->drawPolygon(corners, 4, kWhite, 0, kClear);
}

CCDrawNode* rectStencil(float x0, float y0, float x1, float y1)
{
    CCDrawNode* node = CCDrawNode::create();
    addRect(node, x0, y0, x1, y1);
    return node;
}

// Opaque red over the whole surface, from the origin of whatever holds it.
CCLayerColor* redLayer()
{
    return CCLayerColor::create(ccc4(255, 0, 0, 255), kSide, kSide);
}

// Visits the node directly, with no running scene. The colour is cleared to opaque black, so an
// undrawn pixel equals kBlack, alpha included. The stencil is cleared too, so bits left by an
// earlier loop pass cannot leak into the next frame.
void drawFrame(CCNode* root)
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    root->visit();
}

// Clipping on a 64 x 64 headless surface with an 8-bit stencil, one pixel a point.
class ClippingNodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_HEADLESS_GL(gl);
        testkit::showDirectorOn(kSide, kSide);
    }

    void TearDown() override
    {
        // GoogleTest runs TearDown even if SetUp returned early, so the engine is torn down only
        // when the surface came up.
        if (gl.ready())
        {
            testkit::purgeEngine();
            CCDirectorCaller::destroy();
        }
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the GL context still
    // exists while purgeEngine runs.
    testkit::HeadlessGL gl{kSide, kSide};
};

// Coordinates count from the lower left corner of the surface, as the node positions do.
struct ExpectedPixel
{
    int x;
    int y;
    testkit::RGBA colour;
};

void expectPixels(testkit::HeadlessGL& gl, const std::vector<ExpectedPixel>& expected)
{
    for (const ExpectedPixel& p : expected)
    {
        EXPECT_EQ(p.colour, gl.pixel(p.x, p.y)) << "at (" << p.x << ", " << p.y << ")";
    }
}

// The rectangle sits off centre vertically, so a flipped result would fail: mirrored, it would
// span y 24 to 48, which would hide (17, 17) and show (32, 44). Inverting swaps the two expected
// colours and leaves the sample points as they are.
TEST_F(ClippingNodeTest, ChildrenShowInsideTheStencilOrOutsideWhenInverted)
{
    for (bool inverted : {false, true})
    {
        SCOPED_TRACE(inverted ? "inverted" : "inside");
        CCClippingNode* clip = CCClippingNode::create(rectStencil(16, 16, 48, 40));
        clip->setInverted(inverted);
        clip->addChild(redLayer());
        drawFrame(clip);

        const testkit::RGBA inside = inverted ? kBlack : kRed;
        const testkit::RGBA outside = inverted ? kRed : kBlack;
        expectPixels(gl, {{32, 28, inside}, {17, 17, inside}, {46, 38, inside}, {8, 8, outside},
                          {32, 44, outside}, {50, 28, outside}, {60, 60, outside}});
    }
}

struct StencilCase
{
    const char* name;
    bool hasStencil;
    bool inverted;
};

// A hidden stencil has to behave like a missing one. Both mark no pixels, so the normal clip lets
// nothing through and the inverted clip lets everything through.
TEST_F(ClippingNodeTest, MissingOrHiddenStencilShowsAllWhenInvertedAndNothingOtherwise)
{
    const StencilCase cases[] = {
        {"no stencil", false, false},
        {"no stencil, inverted", false, true},
        {"hidden stencil", true, false},
        {"hidden stencil, inverted", true, true},
    };
    for (const StencilCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCClippingNode* clip = CCClippingNode::create();
        if (c.hasStencil)
        {
            // The rectangle covers the sample point (32, 32) but not the two others, so a stencil
            // that was drawn in spite of being hidden would give mixed colours and fail.
            CCDrawNode* stencil = rectStencil(16, 16, 48, 48);
            stencil->setVisible(false);
            clip->setStencil(stencil);
        }
        clip->setInverted(c.inverted);
        clip->addChild(redLayer());
        drawFrame(clip);

        const testkit::RGBA everywhere = c.inverted ? kRed : kBlack;
        expectPixels(gl, {{32, 32, everywhere}, {4, 4, everywhere}, {60, 60, everywhere}});
    }
}

// A sprite of two texels, opaque on the left and a quarter opaque on the right, stretched
// over (16, 24) to (48, 40).
CCSprite* halfFaintSprite()
{
    // Two RGBA texels that differ only in alpha, 255 and 64. The faint one works out at 64 / 255,
    // about 0.25, which lies between the thresholds 0.05 and 0.5 used below.
    const unsigned char texels[] = {255, 255, 255, 255, 255, 255, 255, 64};
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithData(texels, kCCTexture2DPixelFormat_RGBA8888, 2, 1, CCSize(2, 1));
    // Nearest sampling keeps the step from opaque to faint sharp at x = 32. Linear filtering would
    // blend the alphas across the stretched sprite and blur which pixels pass a threshold.
    texture->setAliasTexParameters();
    texture->autorelease();
    CCSprite* sprite = CCSprite::createWithTexture(texture);
    // The sprite is 2 x 1 points, so scaling by 16 gives 32 x 16 around its centre.
    sprite->setScale(16);
    sprite->setPosition(CCPoint(32, 32));
    return sprite;
}

struct ThresholdCase
{
    const char* name;
    float threshold;
    // Whether the right half, with alpha about 0.25, still lets the child show.
    bool faintHalfCounts;
};

// At a threshold of 1 the alpha is not tested, so the whole sprite quad counts as stencil. Below 1
// a fragment counts only if its alpha is above the threshold: 0.25 fails against 0.5 and passes
// against 0.05.
TEST_F(ClippingNodeTest, AlphaThresholdDropsFaintStencilFragments)
{
    const ThresholdCase cases[] = {
        {"no alpha test", 1.0f, true},
        {"threshold 0.5", 0.5f, false},
        {"threshold 0.05", 0.05f, true},
    };
    for (const ThresholdCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCSprite* stencil = halfFaintSprite();
        CCClippingNode* clip = CCClippingNode::create(stencil);
        clip->setAlphaThreshold(c.threshold);
        clip->addChild(redLayer());
        drawFrame(clip);

        // In order: the opaque half, the faint half, left of the sprite and above it.
        expectPixels(gl, {{24, 32, kRed}, {40, 32, c.faintHalfCounts ? kRed : kBlack}, {8, 32, kBlack},
                          {32, 44, kBlack}});
        // A threshold below 1 makes the visit put the alpha test program on the stencil, and the
        // program is still there afterwards.
        if (c.threshold < 1.0f)
        {
            EXPECT_EQ(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColorAlphaTest),
                      stencil->getShaderProgram());
        }
    }
}

// Level k lets everything through except the strip 8k <= x < 8k + 8 of the lower half, so
// each strip shows whether its own stencil bit clipped.
CCDrawNode* stencilWithoutStrip(int level)
{
    CCDrawNode* node = CCDrawNode::create();
    // Level 3 starts its strip at 24, so its stencil is made of 0 to 24 and 32 to 64 in the lower
    // half, plus the whole upper half.
    const float stripStart = 8.0f * level;
    addRect(node, 0, 0, stripStart, 32);
    addRect(node, stripStart + 8, 0, kSide, 32);
    addRect(node, 0, 32, kSide, kSide);
    return node;
}

// Nests eight clip nodes, one for each bit of the 8-bit stencil, and puts a ninth inside them. The
// ninth has no bit left, so it logs a message and draws its child without its own shape, while the
// eight around it still clip.
TEST_F(ClippingNodeTest, EightLevelsNestAndTheNinthDrawsUnclippedWithinThem)
{
    CCClippingNode* outermost = nullptr;
    CCNode* holder = nullptr;
    for (int level = 0; level < 8; ++level)
    {
        CCClippingNode* clip = CCClippingNode::create(stencilWithoutStrip(level));
        // The holder is null only in the first pass, where the node becomes the root. Later nodes
        // go inside the one made before.
        if (holder)
        {
            holder->addChild(clip);
        }
        else
        {
            outermost = clip;
        }
        holder = clip;
    }
    CCClippingNode* ninth = CCClippingNode::create(rectStencil(40, 40, 48, 48));
    ninth->addChild(redLayer());
    holder->addChild(ninth);

    testkit::LogCapture log;
    testkit::GLCallRecorder recorder;
    drawFrame(outermost);

    std::vector<double> equalRefs;
    // The arguments are function, reference and mask. A level passes where its own bit and those
    // of the levels around it are set, so the references grow as 1, 1 + 2 = 3, 3 + 4 = 7 and so on
    // up to 255. Just the first eight GL_EQUAL calls are compared.
    for (const testkit::GLCall& call : recorder.callsNamed("StencilFunc"))
    {
        if (call.args[0] == GL_EQUAL && equalRefs.size() < 8)
        {
            equalRefs.push_back(call.args[1]);
        }
    }
    EXPECT_EQ((std::vector<double>{1, 3, 7, 15, 31, 63, 127, 255}), equalRefs);
    EXPECT_EQ((std::vector<std::string>{"Engine2d: Nesting more than 8 stencils is not supported. Everything will be "
                                        "drawn without stencil for this node and its childs."}),
              log.lines());
    // Samples the middle of each strip: level 2 gives x = 20, inside 16 to 24, where no other
    // level has its gap. Red there would mean that this level's bit did not clip. At y = 50 every
    // level lets the child through, and red outside 40 to 48 also shows that the ninth node's
    // rectangle is ignored.
    for (int level = 0; level < 8; ++level)
    {
        EXPECT_EQ(kBlack, gl.pixel(8 * level + 4, 16)) << "strip of level " << level;
        EXPECT_EQ(kRed, gl.pixel(8 * level + 4, 50)) << "above the strip of level " << level;
    }

    // The nesting message must not come back on each frame, so a second draw of the same tree logs
    // nothing.
    log.clear();
    drawFrame(outermost);
    EXPECT_TRUE(log.lines().empty());
}

// The parent shifts the stencil from x 0 to 16 over to 16 to 32. The layer's offset of -16 cancels
// that shift, so red would cover the whole surface and the black pixels come from the clip alone.
TEST_F(ClippingNodeTest, ClipShapeMovesWithTheNode)
{
    CCNode* parent = CCNode::create();
    parent->setPosition(CCPoint(16, 0));
    CCClippingNode* clip = CCClippingNode::create(rectStencil(0, 0, 16, 16));
    parent->addChild(clip);
    CCLayerColor* layer = redLayer();
    layer->setPosition(CCPoint(-16, 0));
    clip->addChild(layer);
    drawFrame(parent);

    expectPixels(gl, {{24, 8, kRed}, {8, 8, kBlack}, {40, 8, kBlack}, {24, 24, kBlack}});
}

// The sample (8, 8) lies left of and below the parent's origin at (16, 16), so the inverted clip
// must open the whole surface and not just the area that begins at the node's origin.
TEST_F(ClippingNodeTest, InvertedClipUnderAMovedAndScaledParentKeepsItsPixels)
{
    CCNode* parent = CCNode::create();
    parent->setPosition(CCPoint(16, 16));
    parent->setScale(2);
    CCClippingNode* clip = CCClippingNode::create(rectStencil(0, 0, 8, 8));
    clip->setInverted(true);
    parent->addChild(clip);
    CCLayerColor* layer = redLayer();
    // Scaled by 2 and moved by 16, -8 lands on 16 - 8 * 2 = 0, so the enlarged layer covers the
    // surface from its corner.
    layer->setPosition(CCPoint(-8, -8));
    clip->addChild(layer);
    drawFrame(parent);

    // The hole is the stencil in the parent's space: (16, 16) to (32, 32) on the surface.
    expectPixels(gl, {{24, 24, kBlack}, {8, 8, kRed}, {8, 56, kRed}, {56, 8, kRed}, {40, 40, kRed}});
}

// The GL state that a visit has to leave as it found it. The stencil queries report the front
// face.
struct StencilState
{
    GLboolean testEnabled;
    GLboolean depthWriteMask;
    GLint writeMask;
    GLint func;
    GLint ref;
    GLint valueMask;
    GLint fail;
    GLint passDepthFail;
    GLint passDepthPass;
    GLint clearValue;

    bool operator==(const StencilState& o) const
    {
        return clearValue == o.clearValue && testEnabled == o.testEnabled
               && depthWriteMask == o.depthWriteMask && writeMask == o.writeMask
               && func == o.func && ref == o.ref && valueMask == o.valueMask && fail == o.fail
               && passDepthFail == o.passDepthFail && passDepthPass == o.passDepthPass;
    }
};

StencilState readStencilState()
{
    StencilState s;
    s.testEnabled = glIsEnabled(GL_STENCIL_TEST);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthWriteMask);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &s.writeMask);
    glGetIntegerv(GL_STENCIL_FUNC, &s.func);
    glGetIntegerv(GL_STENCIL_REF, &s.ref);
    glGetIntegerv(GL_STENCIL_VALUE_MASK, &s.valueMask);
    glGetIntegerv(GL_STENCIL_FAIL, &s.fail);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &s.passDepthFail);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &s.passDepthPass);
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &s.clearValue);
    return s;
}

// Sets values that differ from the GL defaults, so a visit that merely reset the state would be
// caught as well as one that left its own values behind.
TEST_F(ClippingNodeTest, StencilAndDepthStateAreRestoredAfterVisit)
{
    for (bool enabledBefore : {false, true})
    {
        SCOPED_TRACE(enabledBefore ? "stencil test on before" : "stencil test off before");
        if (enabledBefore)
        {
            glEnable(GL_STENCIL_TEST);
        }
        else
        {
            glDisable(GL_STENCIL_TEST);
        }
        glStencilMask(0xA5);
        glStencilFunc(GL_LEQUAL, 3, 0x0F);
        glStencilOp(GL_INCR, GL_DECR, GL_INVERT);
        // The depth mask switches together with the stencil test, so both of its values are tried.
        glDepthMask(enabledBefore ? GL_TRUE : GL_FALSE);
        glClearStencil(0x3C);
        const StencilState before = readStencilState();

        for (bool inverted : {false, true})
        {
            CCClippingNode* clip = CCClippingNode::create(rectStencil(16, 16, 48, 48));
            clip->setInverted(inverted);
            clip->addChild(redLayer());
            // Both passes compare with the same snapshot, taken before the first, so state lost by
            // the normal clip would also show in the inverted one.
            clip->visit();
            EXPECT_TRUE(before == readStencilState());
        }
    }
    // Puts back the GL defaults by hand, as the values set above came from this test and a visit
    // restores them.
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDepthMask(GL_TRUE);
    glClearStencil(0);
}

// Shared by the probes, so that the events of different nodes land in one list in the order they
// happen. A test using it has to clear it first.
std::vector<std::string> s_events;

// Notes each enter and exit event under its name.
class EventProbe : public CCNode
{
public:
    // Autoreleases itself, so a probe made with new can be handed over like a node from create().
    explicit EventProbe(const char* name) : m_name(name) { autorelease(); }
    // The note is written before the base call, so a node's own event comes before those of its
    // children. The base calls are still needed, as isRunning() depends on them.
    void onEnter() override { note("enter"); CCNode::onEnter(); }
    void onEnterTransitionDidFinish() override { note("entered"); CCNode::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { note("exiting"); CCNode::onExitTransitionDidStart(); }
    void onExit() override { note("exit"); CCNode::onExit(); }

private:
    void note(const char* event) { s_events.push_back(m_name + " " + event); }
    std::string m_name;
};

// Sends the four events by hand, without a scene. The children enter before the stencil, and on
// the way out the stencil goes first.
TEST_F(ClippingNodeTest, StencilFollowsTheNodeInAndLeadsItOut)
{
    s_events.clear();
    EventProbe* stencil = new EventProbe("stencil");
    CCClippingNode* clip = CCClippingNode::create(stencil);
    clip->addChild(new EventProbe("child"));

    clip->onEnter();
    clip->onEnterTransitionDidFinish();
    EXPECT_TRUE(stencil->isRunning());
    clip->onExitTransitionDidStart();
    clip->onExit();

    EXPECT_FALSE(stencil->isRunning());
    EXPECT_EQ((std::vector<std::string>{"child enter", "stencil enter", "child entered", "stencil entered",
                                        "stencil exiting", "child exiting", "stencil exit", "child exit"}),
              s_events);
    s_events.clear();
}

TEST_F(ClippingNodeTest, StencilIsHeldUntilReplacedOrTheNodeGoes)
{
    CCNode* first = CCNode::create();
    CCNode* second = CCNode::create();
    // Made with new and not autoreleased, so the release() below destroys it at once and the count
    // can be checked right after.
    CCClippingNode* clip = new CCClippingNode();
    clip->init(first);
    // One reference comes from create(), still waiting for the autorelease pool, and one from the
    // clip node.
    EXPECT_EQ(2u, first->retainCount());
    EXPECT_EQ(1.0f, clip->getAlphaThreshold());
    EXPECT_FALSE(clip->isInverted());

    clip->setStencil(second);
    // Setting the same stencil again must not add a reference, or the count below would be 3.
    clip->setStencil(second);
    EXPECT_EQ(1u, first->retainCount());
    EXPECT_EQ(2u, second->retainCount());
    EXPECT_EQ(second, clip->getStencil());

    clip->release();
    EXPECT_EQ(1u, second->retainCount());
}

// The stencil bits are read once a process, so the surface without a stencil buffer gets a
// process of its own. Exit codes: 0 unclipped with the log line, 1 no line, 2 clipped.
int clipWithoutStencilBuffer()
{
    CCSurfaceConfig config;
    config.widthInPixels = kSide;
    config.heightInPixels = kSide;
    config.contentScaleFactor = 1.0f;
    config.pixelFormat = kCCSurfacePixelFormatRGBA8888;
    // Asks for a surface with no depth or stencil bits.
    config.depthFormat = 0;
    std::unique_ptr<CCHeadlessSurface> surface(CCHeadlessSurface::create(config));
    // The state cache may still describe another context, so it is dropped before anything draws
    // on the new surface.
    ccGLInvalidateStateCache();
    testkit::showDirectorOn(kSide, kSide);

    // Has to start before the clip node is created, because the message is expected by the time
    // create() returns.
    testkit::LogCapture log;
    CCClippingNode* clip = CCClippingNode::create(rectStencil(16, 16, 48, 48));
    clip->addChild(redLayer());
    if (!log.contains("Engine2d: Stencil buffer is not enabled."))
    {
        return 1;
    }
    drawFrame(clip);
    const std::vector<unsigned char> pixels = surface->readPixels();
    // The first pixel is a corner, outside the rectangle from 16 to 48, so it is red only when
    // nothing was clipped. The two bytes read are red and green.
    return pixels[0] == 255 && pixels[1] == 0 ? 0 : 2;
}

TEST(ClippingNodeWithoutStencilTest, LogsOnceAndDrawsEverythingUnclipped)
{
    testkit::HeadlessGL probe;
    REQUIRE_HEADLESS_GL(probe);
    // The statement runs in a child process, and its return value becomes the exit code. _Exit
    // ends that process without running static destructors or exit handlers.
    EXPECT_EXIT(std::_Exit(clipWithoutStencilBuffer()), ::testing::ExitedWithCode(0), "");
}

} // namespace

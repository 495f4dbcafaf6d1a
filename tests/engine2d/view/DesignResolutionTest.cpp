/*
 * Checks how a view maps a 640 x 960 design area onto frames of other shapes, and how point
 * rectangles become GL pixel calls. A parameterized test compares a table of expected scales,
 * viewports and visible areas with what the view reports, while a plain fixture covers refused
 * arguments and truncation. Both need the same order: attach the shared view to the director, set
 * the frame size, then the design resolution. View and director are process-wide, so teardown
 * purges the engine between tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "AssertCatcher.h"
#include "CCDirector.h"
#include "EngineReset.h"
#include "GLCallRecorder.h"
#include "HeadlessGL.h"
#include "platform/linux/CCDirectorCaller.h"
#include "platform/linux/CCEGLView.h"

using namespace engine2d;

namespace {

// Covers the table's pixel values, which are rounded to two or three decimals: 85.33 stands for
// 85.3333.
const float kTolerance = 0.01f;

struct PolicyCase
{
    const char* name;
    float frameWidth;
    float frameHeight;
    ResolutionPolicy policy;
    float scaleX;
    float scaleY;
    CCSize designSize;
    CCRect viewPort;
    // Visible size and origin are in design points. Under kResolutionNoBorder the phone draws
    // 757.33 pixels across a 640 pixel frame, so 58.67 hang off the left, which is 58.67 / 1.18333
    // = 49.58 points.
    CCSize visibleSize;
    CCPoint visibleOrigin;
};

// Lets GoogleTest print a failing row by name instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& os, const PolicyCase& c)
{
    return os << c.name;
}

// The game's design resolution against a tall phone and a tablet under every policy.
const PolicyCase kCases[] = {
    {"PhoneKeepWidth", 640, 1136, kResolutionKeepWidth, 1.0f, 1.0f, CCSize(640, 1136),
     CCRect(0, 0, 640, 1136), CCSize(640, 1136), CCPoint(0, 0)},
    {"PhoneKeepHeight", 640, 1136, kResolutionKeepHeight, 1.18333f, 1.18333f, CCSize(541, 960),
     CCRect(-0.092f, 0, 640.18f, 1136), CCSize(541, 960), CCPoint(0, 0)},
    {"PhoneExactFit", 640, 1136, kResolutionExactFit, 1.0f, 1.18333f, CCSize(640, 960),
     CCRect(0, 0, 640, 1136), CCSize(640, 960), CCPoint(0, 0)},
    {"PhoneShowAll", 640, 1136, kResolutionShowAll, 1.0f, 1.0f, CCSize(640, 960),
     CCRect(0, 88, 640, 960), CCSize(640, 960), CCPoint(0, 0)},
    {"PhoneNoBorder", 640, 1136, kResolutionNoBorder, 1.18333f, 1.18333f, CCSize(640, 960),
     CCRect(-58.67f, 0, 757.33f, 1136), CCSize(540.85f, 960), CCPoint(49.58f, 0)},
    {"TabletKeepWidth", 1536, 2048, kResolutionKeepWidth, 2.4f, 2.4f, CCSize(640, 854),
     CCRect(0, -0.8f, 1536, 2049.6f), CCSize(640, 854), CCPoint(0, 0)},
    {"TabletKeepHeight", 1536, 2048, kResolutionKeepHeight, 2.13333f, 2.13333f, CCSize(720, 960),
     CCRect(0, 0, 1536, 2048), CCSize(720, 960), CCPoint(0, 0)},
    {"TabletExactFit", 1536, 2048, kResolutionExactFit, 2.4f, 2.13333f, CCSize(640, 960),
     CCRect(0, 0, 1536, 2048), CCSize(640, 960), CCPoint(0, 0)},
    {"TabletShowAll", 1536, 2048, kResolutionShowAll, 2.13333f, 2.13333f, CCSize(640, 960),
     CCRect(85.33f, 0, 1365.33f, 2048), CCSize(640, 960), CCPoint(0, 0)},
    {"TabletNoBorder", 1536, 2048, kResolutionNoBorder, 2.4f, 2.4f, CCSize(640, 960),
     CCRect(0, -128, 1536, 2304), CCSize(640, 853.33f), CCPoint(0, 53.33f)},
};

// The shared view on a headless surface, attached to the director, as the application
// sets it up before choosing its design resolution.
class ViewFixture
{
protected:
    void attach()
    {
        view = CCEGLView::sharedOpenGLView();
        CCDirector::sharedDirector()->setOpenGLView(view);
    }

    void detach()
    {
        testkit::purgeEngine();
        CCDirectorCaller::destroy();
    }

    testkit::HeadlessGL gl{64, 64};
    CCEGLView* view = nullptr;
};

class DesignResolutionTest : public ::testing::TestWithParam<PolicyCase>, protected ViewFixture
{
protected:
    void SetUp() override
    {
        REQUIRE_HEADLESS_GL(gl);
        attach();
    }
    void TearDown() override { detach(); }
};

void expectRect(const CCRect& expected, const CCRect& actual)
{
    EXPECT_NEAR(expected.origin.x, actual.origin.x, kTolerance);
    EXPECT_NEAR(expected.origin.y, actual.origin.y, kTolerance);
    EXPECT_NEAR(expected.size.width, actual.size.width, kTolerance);
    EXPECT_NEAR(expected.size.height, actual.size.height, kTolerance);
}

TEST_P(DesignResolutionTest, PolicyGivesScalesViewportAndVisibleArea)
{
    const PolicyCase& c = GetParam();
    view->setFrameSize(c.frameWidth, c.frameHeight);
    view->setDesignResolutionSize(640, 960, c.policy);

    EXPECT_NEAR(c.scaleX, view->getScaleX(), 1e-4f);
    EXPECT_NEAR(c.scaleY, view->getScaleY(), 1e-4f);
    EXPECT_TRUE(c.designSize.equals(view->getDesignResolutionSize()));
    expectRect(c.viewPort, view->getViewPortRect());
    EXPECT_NEAR(c.visibleSize.width, view->getVisibleSize().width, kTolerance);
    EXPECT_NEAR(c.visibleSize.height, view->getVisibleSize().height, kTolerance);
    EXPECT_NEAR(c.visibleOrigin.x, view->getVisibleOrigin().x, kTolerance);
    EXPECT_NEAR(c.visibleOrigin.y, view->getVisibleOrigin().y, kTolerance);
    EXPECT_TRUE(c.designSize.equals(CCDirector::sharedDirector()->getWinSize()))
        << "the director lays out in the (possibly widened) design size";
}

// GoogleTest appends the row name to the test name, so it must be unique and hold just letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Policies, DesignResolutionTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PolicyCase>& info) { return std::string(info.param.name); });

class ViewGeometryTest : public ::testing::Test, protected ViewFixture
{
protected:
    void SetUp() override
    {
        REQUIRE_HEADLESS_GL(gl);
        attach();
    }
    void TearDown() override { detach(); }
};

// The zero width and the zero height each come with a different policy than the valid call before
// them, so a policy stored ahead of the size check would show up.
TEST_F(ViewGeometryTest, ZeroSideChangesNothingNotEvenThePolicy)
{
    view->setFrameSize(640, 1136);
    view->setDesignResolutionSize(640, 960, kResolutionShowAll);

    view->setDesignResolutionSize(0, 960, kResolutionNoBorder);
    view->setDesignResolutionSize(640, 0, kResolutionKeepWidth);

    EXPECT_TRUE(CCSize(640, 960).equals(view->getDesignResolutionSize()));
    expectRect(CCRect(0, 88, 640, 960), view->getViewPortRect());
    EXPECT_TRUE(CCPointZero.equals(view->getVisibleOrigin())) << "still ShowAll, not NoBorder";
}

TEST_F(ViewGeometryTest, UnknownPolicyIsAnAssertion)
{
    EXPECT_ENGINE_ASSERT(view->setDesignResolutionSize(640, 960, kResolutionUnKnown), "should set resolutionPolicy");
}

// Frame and design size match, so the scale is 1 and the border 0, and truncation alone can change
// an argument: 40.99 must reach GL as 40, not 41.
TEST_F(ViewGeometryTest, ScissorAndViewportTruncateToWholePixels)
{
    view->setFrameSize(640, 960);
    view->setDesignResolutionSize(640, 960, kResolutionExactFit);
    // Starting the recorder after the resolution is set keeps the setup's GL calls out of the
    // counts.
    testkit::GLCallRecorder recorder;

    view->setScissorInPoints(10.9f, 20.7f, 30.5f, 40.99f);
    view->setViewPortInPoints(0.6f, 1.5f, 100.9f, 50.2f);

    ASSERT_EQ(1u, recorder.count("Scissor"));
    EXPECT_EQ((std::vector<double>{10, 20, 30, 40}), recorder.callsNamed("Scissor")[0].args);
    ASSERT_EQ(1u, recorder.count("Viewport"));
    EXPECT_EQ((std::vector<double>{0, 1, 100, 50}), recorder.callsNamed("Viewport")[0].args);
}

TEST_F(ViewGeometryTest, ScissorBoxGoesThroughTheScaleAndBorderAndBack)
{
    view->setFrameSize(1536, 2048);
    view->setDesignResolutionSize(640, 960, kResolutionShowAll);
    testkit::GLCallRecorder recorder;

    view->setScissorInPoints(10, 20, 100, 50);
    ASSERT_EQ(1u, recorder.count("Scissor"));
    EXPECT_EQ((std::vector<double>{106, 42, 213, 106}), recorder.callsNamed("Scissor")[0].args);

    expectRect(CCRect(9.69f, 19.69f, 99.84f, 49.69f), view->getScissorRect());
}

} // namespace

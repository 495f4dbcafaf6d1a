// The harness's own operations on a small screen of its own: what later screen tests
// rely on when a wait or a tap fails.
#include <string>

#include "Editor/GUI/Layout.h"
#include "actions/CCCallFunc.h"
#include "actions/CCDelayTime.h"
#include "actions/CCSequence.h"
#include "Editor/GUI/UILayer.h"
#include "Editor/GUI/UITextField.h"
#include "ScreenHarness.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

using namespace engine2d;
using engine2d::extension::Layout;
using engine2d::extension::UILayer;
using engine2d::extension::UITextField;

namespace {

const ccColor3B kPanelColour = {200, 40, 40};

// Counts the releases a widget reports, and shows a widget when called.
class ReleaseCounter : public CCObject
{
public:
    void onRelease(CCObject*) { ++releases; }
    void show() { shown->setVisible(true); }
    int releases = 0;
    Layout* shown = nullptr;
};

// A modal layer in front of everything, claiming every touch as the game's pop-ups do.
class SwallowingLayer : public CCLayer
{
public:
    static SwallowingLayer* create()
    {
        SwallowingLayer* layer = new SwallowingLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }

    bool init() override
    {
        CCLayer::init();
        setTouchMode(kCCTouchesOneByOne);
        setTouchPriority(-200);
        setTouchEnabled(true);
        return true;
    }

    bool ccTouchBegan(CCTouch*, CCEvent*) override { return true; }
};

class ScreenHarnessTest : public screentest::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        scene = CCScene::create();
        layer = UILayer::create();
        scene->addChild(layer);
        button = Layout::create();
        button->setName("btn_go");
        button->setSize(CCSize(200, 100));
        button->setPosition(CCPoint(100, 100));
        button->setTouchEnabled(true);
        button->setBackGroundColorType(engine2d::extension::LAYOUT_COLOR_SOLID);
        button->setBackGroundColor(kPanelColour);
        button->setReleaseListener(&counter, callfuncO_selector(ReleaseCounter::onRelease));
        layer->addWidget(button);
        show(scene);
    }

    CCScene* scene = nullptr;
    UILayer* layer = nullptr;
    Layout* button = nullptr;
    ReleaseCounter counter;
};

TEST_F(ScreenHarnessTest, TapReachesTheWidgetThroughTheDispatcher)
{
    ASSERT_TRUE(waitFor("btn_go"));
    ASSERT_TRUE(tap("btn_go"));
    EXPECT_EQ(1, counter.releases);
}

TEST_F(ScreenHarnessTest, TapOnACoveredButtonFailsNamingIt)
{
    scene->addChild(SwallowingLayer::create(), 10);
    step();
    const ::testing::AssertionResult result = tap("btn_go");
    EXPECT_FALSE(result);
    EXPECT_NE(std::string::npos, std::string(result.message()).find("\"btn_go\": it is covered"));
    EXPECT_EQ(0, counter.releases);
}

TEST_F(ScreenHarnessTest, TapOnAHiddenOrDisabledButtonFailsNamingIt)
{
    button->setEnabled(false);
    ::testing::AssertionResult result = tap("btn_go");
    EXPECT_NE(std::string::npos, std::string(result.message()).find("\"btn_go\": it is disabled"));
    button->setEnabled(true);
    layer->setVisible(false);
    result = tap("btn_go");
    EXPECT_NE(std::string::npos, std::string(result.message()).find("\"btn_go\": no visible widget"));
    EXPECT_EQ(0, counter.releases);
}

TEST_F(ScreenHarnessTest, WaitForAMissingNameFailsInTimeNamingIt)
{
    screentest::Limits limits;
    limits.frames = 30;
    limits.seconds = 0.0;
    const double before = clock().now();
    const ::testing::AssertionResult result = waitFor("btn_nowhere", limits);
    EXPECT_FALSE(result);
    EXPECT_NE(std::string::npos, std::string(result.message()).find("the widget \"btn_nowhere\" did not come"));
    EXPECT_NEAR(30.0 / 60.0, clock().now() - before, 1e-6);
}

TEST_F(ScreenHarnessTest, WaitForSeesAWidgetShownOnALaterFrame)
{
    button->setVisible(false);
    counter.shown = button;
    scene->runAction(CCSequence::create(CCDelayTime::create(0.5f),
                                        CCCallFunc::create(&counter, callfunc_selector(ReleaseCounter::show)), nullptr));
    EXPECT_EQ(nullptr, widget("btn_go"));
    const double before = clock().now();
    ASSERT_TRUE(waitFor("btn_go"));
    EXPECT_GE(clock().now() - before, 0.5);
}

TEST_F(ScreenHarnessTest, ScreenshotHoldsTheDrawnFrame)
{
    const screentest::ScreenFrame frame = screenshot(writable().pathOf("frame.png"));
    EXPECT_TRUE(frame.isNotUniform());
    EXPECT_TRUE(frame.rectHasColour(110, 110, 180, 80, {kPanelColour.r, kPanelColour.g, kPanelColour.b, 255}));
    EXPECT_TRUE(frame.rectHasColour(400, 400, 50, 50, {0, 0, 0, 255}));
    EXPECT_TRUE(writable().exists("frame.png"));
    layer->setVisible(false);
    EXPECT_FALSE(screenshot(writable().pathOf("black.png")).isNotUniform());
}

TEST_F(ScreenHarnessTest, TypeGoesIntoTheTextFieldATapFocused)
{
    UITextField* field = UITextField::create();
    field->setName("txt_name");
    field->setTouchEnabled(true);
    field->setPlaceHolder("name");
    field->setTouchSize(CCSize(200, 40));
    field->setPosition(CCPoint(320, 600));
    layer->addWidget(field);
    step();
    ASSERT_TRUE(tap("txt_name"));
    step();
    ASSERT_TRUE(type("hero"));
    EXPECT_EQ("hero", std::string(field->getStringValue()));
}

TEST_F(ScreenHarnessTest, TypeWithoutAFocusedEditBoxFails)
{
    const ::testing::AssertionResult result = type("hello");
    EXPECT_NE(std::string::npos, std::string(result.message()).find("no edit box has the keyboard"));
}

} // namespace

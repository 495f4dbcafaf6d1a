// The harness's own operations on a small screen of its own: what later screen tests
// rely on when a wait or a tap fails.
#include <algorithm>
#include <string>

#include "Common/Helper.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "actions/CCCallFunc.h"
#include "actions/CCDelayTime.h"
#include "actions/CCSequence.h"
#include "Editor/GUI/RectClippingNode.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILayer.h"
#include "Editor/GUI/UIScrollView.h"
#include "Editor/GUI/UITextField.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/SLayer/shared/ShareMarquee.h"
#include "LabelReading.h"
#include "ReadableScreen.h"
#include "ScreenHarness.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

using namespace engine2d;
using engine2d::extension::CCScrollView;
using engine2d::extension::Layout;
using engine2d::extension::RectClippingNode;
using engine2d::extension::UIButton;
using engine2d::extension::UIImageView;
using engine2d::extension::UILabel;
using engine2d::extension::UILayer;
using engine2d::extension::UIScrollView;
using engine2d::extension::UITextField;
using engine2d::extension::UIWidget;

namespace {

const ccColor3B kPanelColour = {200, 40, 40};
const char kLabelFont[] = "迷你简粗圆";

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

CCLabelTTF* placedLabel(CCNode* parent, const char* text, const CCPoint& at, const ccColor3B& colour)
{
    CCLabelTTF* label = CCLabelTTF::create(text, kLabelFont, 20);
    label->setPosition(at);
    label->setColor(colour);
    parent->addChild(label, 2);
    return label;
}

std::vector<std::string> faultsAbout(const std::vector<std::string>& faults, const std::string& text)
{
    std::vector<std::string> found;
    for (const std::string& fault : faults)
    {
        if (fault.find("\"" + text + "\"") != std::string::npos)
        {
            found.push_back(fault);
        }
    }
    return found;
}

TEST_F(ScreenHarnessTest, LabelReadingNamesEveryTextAPlayerCannotRead)
{
    const ccColor3B white = {255, 255, 255};
    const ccColor3B black = {0, 0, 0};
    scene->addChild(CCLayerColor::create(ccc4(245, 236, 210, 255), 640, 300), 1);
    placedLabel(scene, "白字", CCPoint(320, 250), white);
    placedLabel(scene, "黑字", CCPoint(320, 150), black);
    placedLabel(scene, "也是黑字", CCPoint(330, 155), black);
    placedLabel(scene, "出界的黑字", CCPoint(630, 50), black);
    placedLabel(scene, "清楚", CCPoint(320, 500), white);
    placedLabel(scene, "屏外待入的字", CCPoint(320, 2000), black);
    step();
    const screentest::ScreenFrame frame = screenshot(writable().pathOf("labels.png"));
    const std::vector<std::string> faults =
        screentest::LabelReading(scene, frame, frameUnderLabels()).faults("labels.png");

    const std::vector<std::string> faint = faultsAbout(faults, "白字");
    ASSERT_EQ(1u, faint.size()) << ::testing::PrintToString(faults);
    EXPECT_NE(std::string::npos, faint[0].find("labels.png: \"白字\" at ")) << faint[0];
    EXPECT_NE(std::string::npos, faint[0].find("(text #ffffff on #f5ecd2, 20 px high), needs 4.5:1")) << faint[0];
    ASSERT_EQ(1u, faultsAbout(faults, "也是黑字").size()) << ::testing::PrintToString(faults);
    EXPECT_NE(std::string::npos, faultsAbout(faults, "也是黑字")[0].find(" overlap by ")) << faults[0];
    ASSERT_EQ(1u, faultsAbout(faults, "出界的黑字").size()) << ::testing::PrintToString(faults);
    EXPECT_NE(std::string::npos, faultsAbout(faults, "出界的黑字")[0].find("runs off the screen of (0, 0)-(640, 960)"));
    EXPECT_TRUE(faultsAbout(faults, "清楚").empty()) << ::testing::PrintToString(faults);
    EXPECT_TRUE(faultsAbout(faults, "屏外待入的字").empty()) << ::testing::PrintToString(faults);
}

// A note on an opaque plate laid over part of a row's text: the row's text is named as
// partly hidden, and its contrast is judged by what shows of it, not by the note's letters on
// the plate. A text wholly under a pop-up's panel is out of sight, not a fault.
TEST_F(ScreenHarnessTest, LabelReadingNamesATextPartlyUnderAPictureAndJudgesItByWhatShows)
{
    scene->addChild(CCLayerColor::create(ccc4(245, 236, 210, 255), 640, 300), 1);
    placedLabel(scene, "一行被遮住一半的黑字", CCPoint(320, 150), {0, 0, 0});
    CCLayerColor* plate = CCLayerColor::create(ccc4(32, 24, 16, 255), 160, 40);
    plate->setPosition(CCPoint(330, 130));
    scene->addChild(plate, 3);
    placedLabel(scene, "注意", CCPoint(410, 150), {255, 236, 139})->setZOrder(4);
    placedLabel(scene, "弹窗下的字", CCPoint(320, 600), {255, 255, 255});
    CCLayerColor* popUp = CCLayerColor::create(ccc4(32, 24, 16, 255), 400, 200);
    popUp->setPosition(CCPoint(120, 500));
    scene->addChild(popUp, 5);
    step();
    const screentest::ScreenFrame frame = screenshot(writable().pathOf("covered.png"));
    const std::vector<std::string> faults =
        screentest::LabelReading(scene, frame, frameUnderLabels()).faults("covered.png");

    ASSERT_EQ(1u, faults.size()) << ::testing::PrintToString(faults);
    EXPECT_NE(std::string::npos,
              faults[0].find("\"一行被遮住一半的黑字\" at (220, 138)-(420, 162) lies partly under a picture at "
                             "(330, 130)-(490, 170)"))
        << faults[0];
}

// A text belongs inside the panel it is placed on, and a number or a term in 【】 reads only
// when its lines keep it whole.
TEST_F(ScreenHarnessTest, LabelReadingHoldsATextInsideItsPanelAndItsNumbersOnOneLine)
{
    CCLayerColor* panel = CCLayerColor::create(ccc4(245, 236, 210, 255), 300, 300);
    panel->setPosition(CCPoint(100, 300));
    scene->addChild(panel, 1);
    placedLabel(panel, "在板上的字", CCPoint(150, 250), {0, 0, 0});
    placedLabel(panel, "一段跑出板子右边的说明文字", CCPoint(280, 200), {0, 0, 0});
    CCLabelTTF* clock = CCLabelTTF::create("23:59:35后免费", kLabelFont, 20, CCSize(60, 0), kCCTextAlignmentLeft);
    clock->setColor({0, 0, 0});
    clock->setPosition(CCPoint(150, 130));
    panel->addChild(clock);
    CCLabelTTF* guide = CCLabelTTF::create("点击【闯关】继续", kLabelFont, 20, CCSize(90, 0), kCCTextAlignmentLeft);
    guide->setColor({0, 0, 0});
    guide->setPosition(CCPoint(150, 60));
    panel->addChild(guide);
    step();
    const screentest::ScreenFrame frame = screenshot(writable().pathOf("panel.png"));
    const std::vector<std::string> faults =
        screentest::LabelReading(scene, frame, frameUnderLabels()).faults("panel.png");

    EXPECT_TRUE(faultsAbout(faults, "在板上的字").empty()) << ::testing::PrintToString(faults);
    EXPECT_TRUE(faultsAbout(faults, "点击【闯关】继续").empty()) << ::testing::PrintToString(faults);
    const std::vector<std::string> outside = faultsAbout(faults, "一段跑出板子右边的说明文字");
    ASSERT_EQ(1u, outside.size()) << ::testing::PrintToString(faults);
    EXPECT_NE(std::string::npos, outside[0].find(" runs out of its panel at (100, 300)-(400, 600)")) << outside[0];
    const std::vector<std::string> split = faultsAbout(faults, "23:59:35后免费");
    ASSERT_EQ(1u, split.size()) << ::testing::PrintToString(faults);
    EXPECT_NE(std::string::npos, split[0].find(" splits \"23:59 / :35\" over two lines")) << split[0];
}

// A tall text box with its one line at the top, over a button drawn later at the box's
// foot, reads whole: the button's title is not the text's letters. And a pop-up's title
// lies on the pop-up's background, drawn beside it in the pop-up, not on a band of the
// screen beneath that the background hides.
TEST_F(ScreenHarnessTest, LabelReadingJudgesATextByItsOwnLettersOnWhatItLiesOn)
{
    CCLayerColor* panel = CCLayerColor::create(ccc4(245, 236, 210, 255), 600, 160);
    panel->setPosition(CCPoint(20, 280));
    scene->addChild(panel, 1);
    CCLabelTTF* note = CCLabelTTF::create("顶端的一行说明", kLabelFont, 20, CCSize(400, 120), kCCTextAlignmentCenter,
                                          kCCVerticalTextAlignmentTop);
    note->setColor({0, 0, 0});
    note->setPosition(CCPoint(300, 80));
    panel->addChild(note, 2);
    CCLayerColor* plate = CCLayerColor::create(ccc4(32, 24, 16, 255), 160, 40);
    plate->setPosition(CCPoint(220, 30));
    panel->addChild(plate, 3);
    placedLabel(panel, "按钮", CCPoint(300, 50), {255, 255, 255})->setZOrder(4);

    CCLayerColor* band = CCLayerColor::create(ccc4(200, 200, 200, 255), 640, 70);
    band->setPosition(CCPoint(0, 760));
    scene->addChild(band, 1);
    CCNode* popUp = CCNode::create();
    scene->addChild(popUp, 6);
    CCNode* background = CCNode::create();
    popUp->addChild(background, 0);
    CCLayerColor* backdrop = CCLayerColor::create(ccc4(245, 236, 210, 255), 600, 300);
    backdrop->setPosition(CCPoint(20, 620));
    background->addChild(backdrop);
    placedLabel(popUp, "弹窗标题", CCPoint(320, 828), {0, 0, 0});
    step();
    const screentest::ScreenFrame frame = screenshot(writable().pathOf("own.png"));
    const std::vector<std::string> faults =
        screentest::LabelReading(scene, frame, frameUnderLabels()).faults("own.png");

    EXPECT_TRUE(faultsAbout(faults, "顶端的一行说明").empty()) << ::testing::PrintToString(faults);
    EXPECT_TRUE(faultsAbout(faults, "弹窗标题").empty()) << ::testing::PrintToString(faults);
}

// A notice marquee's window, rolling its line through as the shared marquee does.
class MarqueeWindow : public CCNode, public ShareMarquee
{
public:
    static MarqueeWindow* create()
    {
        MarqueeWindow* window = new MarqueeWindow();
        window->init();
        window->autorelease();
        return window;
    }

    SceneBase* GetCurrentSceneBase() override { return nullptr; }
    void SetCurrentSceneBase(SceneBase*) override {}
    void PushContent(const char*) override {}
    void update() override {}
};

// What holds a text of the edge table: a card or medal drawn on the screen, a sheet whose
// clip is the screen's, a list the player scrolls (an editor scroll view or the stage list's
// scroll view) or a marquee's window.
enum class Holder
{
    kCard,
    kScreenSheet,
    kListRow,
    kStageList,
    kMarquee
};

struct EdgeCase
{
    const char* text;
    Holder holder;
    // The card, or the clip of the sheet, list or window.
    CCRect area;
    // The text's middle, from the area's lower left corner.
    CCPoint at;
    ccColor3B colour;
    bool cut;
};

const ccColor3B kInk = {0, 0, 0};
const ccColor3B kPaper = {255, 255, 255};
const int kEdgeFontSize = 16;

UILabel* rowLabel(const EdgeCase& row)
{
    UILabel* label = UILabel::create();
    label->setFontName(kLabelFont);
    label->setFontSize(kEdgeFontSize);
    label->setText(row.text);
    label->setColor(row.colour);
    label->setPosition(row.at);
    return label;
}

void placeCard(CCNode* scene, const EdgeCase& row)
{
    CCLayerColor* panel = CCLayerColor::create(ccc4(245, 236, 210, 255), row.area.size.width, row.area.size.height);
    panel->setPosition(row.area.origin);
    scene->addChild(panel, 1);
    placedLabel(panel, row.text, row.at, row.colour)->setFontSize(kEdgeFontSize);
}

void placeOnSheet(UILayer* front, const EdgeCase& row)
{
    Layout* sheet = Layout::create();
    sheet->setSize(row.area.size);
    sheet->setPosition(row.area.origin);
    sheet->setClippingEnabled(true);
    front->addWidget(sheet);
    sheet->addChild(rowLabel(row));
}

void placeInList(UILayer* front, const EdgeCase& row)
{
    UIScrollView* list = UIScrollView::create();
    list->setDirection(engine2d::extension::SCROLLVIEW_DIR_HORIZONTAL);
    list->setSize(row.area.size);
    list->setInnerContainerSize(CCSize(2 * row.area.size.width, row.area.size.height));
    list->setPosition(row.area.origin);
    front->addWidget(list);
    list->addChild(rowLabel(row));
}

void placeInStageList(UILayer* front, const EdgeCase& row)
{
    CCLayer* stages = CCLayer::create();
    stages->setContentSize(CCSize(2 * row.area.size.width, row.area.size.height));
    CCScrollView* list = CCScrollView::create(row.area.size, stages);
    list->setDirection(engine2d::extension::kCCScrollViewDirectionHorizontal);
    list->setClippingToBounds(true);
    list->setPosition(row.area.origin);
    front->addChild(list);
    placedLabel(stages, row.text, row.at, row.colour)->setFontSize(kEdgeFontSize);
}

void placeInMarquee(UILayer* front, const EdgeCase& row)
{
    MarqueeWindow* marquee = MarqueeWindow::create();
    front->addChild(marquee);
    RectClippingNode* window = RectClippingNode::create();
    window->setClippingSize(row.area.size);
    window->setClippingEnabled(true);
    window->setPosition(row.area.origin);
    marquee->addChild(window);
    placedLabel(window, row.text, row.at, row.colour)->setFontSize(kEdgeFontSize);
}

// A card or a medal that reaches past the screen's edge is cut there, however well its texts
// sit on it; one laid flush with the edge, or a band across the whole screen, is not. So is a
// text whose box runs on past a clip at the screen's edge (a sheet's clip as large as the
// screen), though the part that shows lies inside it; a list's row scrolled half out of its
// view and a marquee's line rolling in are not. A hint whose letters run over the edge of a
// tab covers the tab; a caption laid wholly on a button names it.
TEST_F(ScreenHarnessTest, LabelReadingNamesAPanelCutByTheScreenAndATextOverAButtonsEdge)
{
    const CCRect screen(0, 0, 640, 960);
    const EdgeCase rows[] = {
        {"左边出屏的卡片", Holder::kCard, CCRect(-2, 500, 150, 120), CCPoint(75, 60), kInk, true},
        {"出屏奖章", Holder::kCard, CCRect(545, 660, 100, 100), CCPoint(50, 50), kInk, true},
        {"贴边奖章", Holder::kCard, CCRect(540, 780, 100, 100), CCPoint(50, 50), kInk, false},
        {"贴着左边的标题牌", Holder::kCard, CCRect(0, 400, 240, 64), CCPoint(120, 32), kInk, false},
        {"屏里的卡片", Holder::kCard, CCRect(200, 500, 150, 120), CCPoint(75, 60), kInk, false},
        {"横贯全屏的条", Holder::kCard, CCRect(0, 900, 640, 60), CCPoint(320, 30), kInk, false},
        {"从底边升起的面板", Holder::kCard, CCRect(8, -11, 624, 120), CCPoint(312, 60), kInk, false},
        {"屏宽裁切下跑出右边的说明", Holder::kScreenSheet, screen, CCPoint(600, 240), kPaper, true},
        {"裁切出左边的字", Holder::kScreenSheet, screen, CCPoint(30, 360), kPaper, true},
        {"顶边裁切的字", Holder::kScreenSheet, screen, CCPoint(100, 958), kInk, true},
        {"屏宽裁切下的说明", Holder::kScreenSheet, screen, CCPoint(420, 240), kPaper, false},
        {"滚出一半的列表行", Holder::kListRow, CCRect(0, 130, 640, 40), CCPoint(600, 20), kPaper, false},
        {"关卡列表里滚出一半的行", Holder::kStageList, CCRect(0, 180, 640, 40), CCPoint(600, 20), kPaper, false},
        {"跑马灯里正在滚入的公告", Holder::kMarquee, CCRect(0, 340, 640, 40), CCPoint(620, 20), kPaper, false},
    };
    UILayer* front = UILayer::create();
    scene->addChild(front, 3);
    for (const EdgeCase& row : rows)
    {
        switch (row.holder)
        {
        case Holder::kCard: placeCard(scene, row); break;
        case Holder::kScreenSheet: placeOnSheet(front, row); break;
        case Holder::kListRow: placeInList(front, row); break;
        case Holder::kStageList: placeInStageList(front, row); break;
        case Holder::kMarquee: placeInMarquee(front, row); break;
        }
    }
    for (const CCPoint& at : {CCPoint(120, 300), CCPoint(420, 300)})
    {
        UIButton* tab = UIButton::create();
        tab->setName("tab");
        tab->loadTextures("res/SJ8.png", "res/SJ8.png", "");
        tab->setScale9Enabled(true);
        tab->setSize(CCSize(160, 60));
        tab->setPosition(at);
        layer->addWidget(tab);
    }
    CCLabelTTF* hint = placedLabel(layer, "压住页签下沿的提示", CCPoint(140, 272), {255, 255, 255});
    hint->setZOrder(10);
    placedLabel(layer, "页签", CCPoint(420, 300), {255, 255, 255})->setZOrder(10);
    step();
    const screentest::ScreenFrame frame = screenshot(writable().pathOf("edges.png"));
    const std::vector<std::string> faults =
        screentest::LabelReading(scene, frame, frameUnderLabels()).faults("edges.png");

    for (const EdgeCase& row : rows)
    {
        const std::vector<std::string> about = faultsAbout(faults, row.text);
        ASSERT_EQ(row.cut ? 1u : 0u, about.size()) << row.text << ": " << ::testing::PrintToString(faults);
        if (row.cut)
        {
            EXPECT_NE(std::string::npos, about[0].find(" cut by the screen's edge")) << about[0];
        }
    }
    const std::vector<std::string> over = faultsAbout(faults, "压住页签下沿的提示");
    ASSERT_EQ(1u, over.size()) << ::testing::PrintToString(faults);
    EXPECT_NE(std::string::npos, over[0].find(" reaches over the button \"tab\" at (40, 270)-(200, 330)")) << over[0];
    EXPECT_TRUE(faultsAbout(faults, "页签").empty()) << ::testing::PrintToString(faults);
}

// A text whose letters meet the screen's side reads as cut by the window's frame, so does a
// caption whose button meets it, and a caption that fills its button from side to side reads
// as squeezed into it; each with room, or
// rolling through a marquee, reads whole.
struct MarginCase
{
    const char* text;
    CCPoint at;
    float buttonWidth; // 0: no button under the text
    const char* fault; // empty: reads whole
};

TEST_F(ScreenHarnessTest, LabelReadingKeepsLettersClearOfTheScreensAndTheirButtonsSides)
{
    const MarginCase rows[] = {
        {"贴左边的名字", CCPoint(62, 700), 0, " touches the screen's left edge"},
        {"贴右边的名字", CCPoint(578, 640), 0, " touches the screen's right edge"},
        {"留着边的名字", CCPoint(320, 580), 0, ""},
        {"挤满按钮的标题", CCPoint(200, 400), 148, " runs nearly edge to edge in the button"},
        {"按钮里宽松的标题", CCPoint(460, 400), 220, ""},
        {"贴边的钮", CCPoint(572, 200), 120, " on the button \"贴边的钮\" at (512, 172)-(632, 228), 8 px from it"},
    };
    scene->addChild(CCLayerColor::create(ccc4(32, 24, 16, 255), 640, 960), -1);
    for (const MarginCase& row : rows)
    {
        if (row.buttonWidth > 0)
        {
            UIButton* button = UIButton::create();
            button->setName(row.text);
            button->loadTextures("res/SJ8.png", "res/SJ8.png", "");
            button->setScale9Enabled(true);
            button->setSize(CCSize(row.buttonWidth, 56));
            button->setPosition(row.at);
            button->setTouchEnabled(true);
            layer->addWidget(button);
        }
        placedLabel(layer, row.text, row.at, {255, 255, 255})->setZOrder(10);
    }
    CCNode* marquee = MarqueeWindow::create();
    scene->addChild(marquee, 3);
    placedLabel(marquee, "跑马灯里贴边的公告", CCPoint(540, 300), {255, 255, 255});
    step();
    const screentest::ScreenFrame frame = screenshot(writable().pathOf("margins.png"));
    const std::vector<std::string> faults =
        screentest::LabelReading(scene, frame, frameUnderLabels()).faults("margins.png");

    for (const MarginCase& row : rows)
    {
        std::vector<std::string> about;
        for (const std::string& fault : faultsAbout(faults, row.text))
        {
            if (fault.find(" touches the screen's ") != std::string::npos
                || fault.find(" edge to edge ") != std::string::npos)
            {
                about.push_back(fault);
            }
        }
        ASSERT_EQ(*row.fault ? 1u : 0u, about.size()) << row.text << ": " << ::testing::PrintToString(faults);
        if (*row.fault)
        {
            EXPECT_NE(std::string::npos, about[0].find(row.fault)) << about[0];
        }
    }
    EXPECT_TRUE(faultsAbout(faults, "跑马灯里贴边的公告").empty()) << ::testing::PrintToString(faults);
}

// What a dialog's title and button stand on: an image view laid out as its board, with or
// without its picture, a plain panel that only places them, or a sheet across the screen.
enum class Board
{
    kImageWithoutPicture,
    kImageWithPicture,
    kPlainPanel,
    kSheetWithoutPicture
};

struct BoardCase
{
    const char* title;
    const char* button;
    Board board;
    CCRect area;
    bool floats;
};

UIWidget* boardOf(const BoardCase& row)
{
    if (row.board == Board::kPlainPanel)
    {
        Layout* panel = Layout::create();
        panel->setSize(row.area.size);
        panel->setPosition(row.area.origin);
        return panel;
    }
    UIImageView* image = UIImageView::create();
    if (row.board == Board::kImageWithPicture)
    {
        image->loadTexture("res/Gy113.png");
    }
    image->ignoreContentAdaptWithSize(false);
    image->setSize(row.area.size);
    image->setPosition(CCPoint(row.area.getMidX(), row.area.getMidY()));
    return image;
}

// The title and the button in the board's own space: the title near the top, the button
// under it, both about the middle of a centred image or of a panel's lower left corner.
void fillBoard(UIWidget* board, const BoardCase& row)
{
    const bool centred = row.board != Board::kPlainPanel;
    const CCPoint middle = centred ? CCPoint(0, 0) : CCPoint(row.area.size.width / 2, row.area.size.height / 2);
    UILabel* title = UILabel::create();
    title->setFontName(kLabelFont);
    title->setFontSize(kEdgeFontSize);
    title->setText(row.title);
    title->setColor(kInk);
    title->setPosition(CCPoint(middle.x, middle.y + 40));
    board->addChild(title);
    UIButton* button = UIButton::create();
    button->setName(row.button);
    button->loadTextures("res/SJ8.png", "res/SJ8.png", "");
    button->setScale9Enabled(true);
    button->setSize(CCSize(120, 48));
    button->setTitleText(row.button);
    button->setTitleFontName(kLabelFont);
    button->setTitleFontSize(kEdgeFontSize);
    button->setTitleColor(kPaper);
    button->setPosition(CCPoint(middle.x, middle.y - 30));
    board->addChild(button);
}

// A dialog's title and button titles lie on its board: a board image with no picture draws
// nothing and they float over the screen beneath. A plain panel only places its widgets, and a
// sheet across the screen lays them over the screen's backdrop.
TEST_F(ScreenHarnessTest, LabelReadingNamesATextOnADialogBoardThatDrawsNothing)
{
    const BoardCase rows[] = {
        {"无图的对话框", "无图关闭", Board::kImageWithoutPicture, CCRect(20, 640, 280, 200), true},
        {"有图的对话框", "有图关闭", Board::kImageWithPicture, CCRect(340, 640, 280, 200), false},
        {"只作排布的面板", "面板关闭", Board::kPlainPanel, CCRect(20, 400, 280, 200), false},
        {"横贯全屏的页面", "页面关闭", Board::kSheetWithoutPicture, CCRect(0, 120, 640, 200), false},
    };
    scene->addChild(CCLayerColor::create(ccc4(245, 236, 210, 255), 640, 960), -1);
    for (const BoardCase& row : rows)
    {
        UIWidget* board = boardOf(row);
        layer->addWidget(board);
        fillBoard(board, row);
    }
    step();
    const screentest::ScreenFrame frame = screenshot(writable().pathOf("boards.png"));
    const std::vector<std::string> faults =
        screentest::LabelReading(scene, frame, frameUnderLabels()).faults("boards.png");

    const auto floatingFaults = [&faults](const char* text) {
        std::vector<std::string> floating;
        for (const std::string& fault : faultsAbout(faults, text))
        {
            if (fault.find(", which draws nothing") != std::string::npos)
            {
                floating.push_back(fault);
            }
        }
        return floating;
    };
    for (const BoardCase& row : rows)
    {
        for (const char* text : {row.title, row.button})
        {
            ASSERT_EQ(row.floats ? 1u : 0u, floatingFaults(text).size())
                << text << ": " << ::testing::PrintToString(faults);
        }
    }
    EXPECT_NE(std::string::npos, floatingFaults("无图的对话框")[0].find(" at (20, 640)-(300, 840), which draws"))
        << ::testing::PrintToString(faults);
}

// A button that takes touches in a grey face reads as one that does not; grey is for a
// button the screen has turned off.
TEST_F(ScreenHarnessTest, ButtonCheckNamesAnEnabledButtonInTheGreyLook)
{
    struct Case
    {
        const char* name;
        const char* picture;
        bool enabled;
        bool named;
    };
    const Case cases[] = {
        {"btn_grey_on", "Gy127.png", true, true},
        {"btn_grey_off", "Gy127.png", false, false},
        {"btn_red_on", "Gy126.png", true, false},
        {"btn_box_to_tick_on", "Gy61.png", true, false},
    };
    float x = 80;
    for (const Case& c : cases)
    {
        UIButton* made = UIButton::create();
        made->setName(c.name);
        made->loadTextures(Helper::imagePath(c.picture), Helper::imagePath(c.picture), "");
        made->setPosition(CCPoint(x, 700));
        made->setTouchEnabled(c.enabled);
        made->setBright(c.enabled);
        layer->addWidget(made);
        x += 150;
    }
    step();
    const std::vector<std::string> named = screentest::enabledButtonsLookingDisabled(scene);
    for (const Case& c : cases)
    {
        const bool found = std::any_of(named.begin(), named.end(), [&c](const std::string& fault) {
            return fault.rfind(std::string(c.name) + " ", 0) == 0;
        });
        EXPECT_EQ(c.named, found) << c.name << " in " << ::testing::PrintToString(named);
    }
}

TEST(LabelReadingContrast, FollowsTheWebAccessibilityFormula)
{
    struct Case
    {
        testkit::RGBA a;
        testkit::RGBA b;
        double ratio;
    };
    const Case cases[] = {{{255, 255, 255, 255}, {0, 0, 0, 255}, 21.0},
                          {{0, 0, 0, 255}, {255, 255, 255, 255}, 21.0},
                          {{128, 128, 128, 255}, {128, 128, 128, 255}, 1.0},
                          {{255, 255, 255, 255}, {118, 118, 118, 255}, 4.54},
                          {{255, 255, 255, 255}, {245, 236, 210, 255}, 1.18}};
    for (const Case& c : cases)
    {
        EXPECT_NEAR(c.ratio, screentest::LabelReading::contrastRatio(c.a, c.b), 0.01);
    }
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

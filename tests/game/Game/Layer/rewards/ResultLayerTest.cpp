// The reward result panel over the sample layouts: which view a list of rewards gets, what
// the views show, where the left button leads and how touches pass through it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCDirector.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UIScrollView.h"
#include "Game/Layer/rewards/ResultLayer.h"
#include "Game/Layer/rewards/RewardLayouts.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/Scene/SceneMgr.h"
#include "LogCapture.h"
#include "RewardPanelFixture.h"
#include "network/DataContainer.h"
#include "network/RewardPanel.h"
#include "touch_dispatcher/CCTouch.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

constexpr int kZOrder = 20;

// The type is the reward's id, such as 6001. Values that the panel must refuse, like a count of
// -4, can be written here too, since nothing is checked before setData().
struct Reward
{
    int type;
    int num;
    int level;
};

struct ViewCase
{
    const char* name;
    std::vector<Reward> rewards;
    bool lian;
    // Null: no view, and the panel leaves the screen.
    const char* layout;
    // Compared only when a layout is expected, so the 0 in the rows without a view has no meaning.
    int viewKind;
    // The left button's title key; null where the view has no left button.
    const char* leftTitle;
};

// GoogleTest prints the parameter through this operator, so a failing row shows its name.
std::ostream& operator<<(std::ostream& out, const ViewCase& c)
{
    return out << c.name;
}

class ResultLayerTest : public RewardPanelFixture
{
protected:
    // Makes the panel directly and hands over the rewards before showOn(), then runs one frame so
    // that the view can be examined. The rewards share the id string u1; the tests tell them apart
    // by type, count and level.
    ResultLayer* show(const std::vector<Reward>& rewards, bool lian = false)
    {
        ResultLayer* panel = new ResultLayer(lian);
        for (const Reward& reward : rewards)
        {
            panel->setData(reward.type, "u1", reward.num, reward.level);
        }
        panel->showOn(CCDirector::sharedDirector()->getRunningScene(), kZOrder);
        frame();
        return panel;
    }
    // Null when the panel has no view. items() passes the result on unchecked, so it is meant for
    // panels whose view is a list.
    UIWidget* root(ResultLayer* panel) { return panel->innerLayer() ? panel->innerLayer()->getRootLayout() : nullptr; }
    UIWidget* items(ResultLayer* panel) { return widgetIn(root(panel), RewardLayouts::kListItems); }
    // The list's image view of the picture.
    static UIImageView* imageIn(UIWidget* list, const std::string& picture)
    {
        // The list must already have a child array, as the pointer is not tested. Only direct
        // children are compared, by full texture name including the res/ prefix; the first match
        // is returned, or null if there is none.
        CCArray* children = list->getChildren();
        for (unsigned int i = 0; i < children->count(); ++i)
        {
            UIImageView* image = dynamic_cast<UIImageView*>(static_cast<UIWidget*>(children->objectAtIndex(i)));
            if (image && picture == image->getTextureName())
            {
                return image;
            }
        }
        return nullptr;
    }
};

class ResultLayerViews : public ResultLayerTest, public ::testing::WithParamInterface<ViewCase>
{
};

TEST_P(ResultLayerViews, TheRewardsChooseLayoutViewAndLeftTitle)
{
    const ViewCase& c = GetParam();
    ResultLayer* panel = show(c.rewards, c.lian);
    // A second frame after the one in show(), so that a panel with nothing to show has had time to
    // leave the scene.
    frame();
    if (!c.layout)
    {
        EXPECT_EQ(0, childrenAtZ(kZOrder)) << "a panel with nothing to show stays on screen";
        return;
    }
    ASSERT_EQ(1, childrenAtZ(kZOrder));
    EXPECT_EQ(c.viewKind, panel->viewKind());
    ASSERT_NE(nullptr, panel->innerLayer());
    EXPECT_EQ(RewardLayouts::pathOf(c.layout), panel->innerLayer()->getLayoutFile());
    if (c.leftTitle)
    {
        // Only cards and sheets carry a title key in the table. The list rows leave it null and do
        // not get here, so whatever is not a card can be taken as a sheet.
        const char* left = c.viewKind == ResultLayer::kItemCard ? RewardLayouts::kCardLeft : RewardLayouts::kSheetLeft;
        EXPECT_EQ(text(c.leftTitle), titleOf(root(panel), left));
    }
}

// The number of usable rewards matters as much as their kind. One soul is a card but two are a
// list, and silver is a list even alone. In the last row three of four rewards are dropped, and
// the remaining 2003 gets its sheet as if it had come alone. The repeat-fight flag turns a single
// prop into a summary.
INSTANTIATE_TEST_SUITE_P(
    Table, ResultLayerViews,
    ::testing::Values(
        ViewCase{"SilverAloneIsAList", {{21001, 500, 0}}, false, RewardLayouts::kList, ResultLayer::kRewardList, nullptr},
        ViewCase{"PresentAloneHasNoView", {{22001, 1, 3}}, false, nullptr, 0, nullptr},
        ViewCase{"HeroTabPropIsACard", {{6072, 1, 0}}, false, RewardLayouts::kCard, ResultLayer::kItemCard, "A2"},
        ViewCase{"HeroSoulIsACard", {{31, 5, 0}}, false, RewardLayouts::kCard, ResultLayer::kItemCard, "A532"},
        ViewCase{"FragmentIsACard", {{9001, 1, 0}}, false, RewardLayouts::kCard, ResultLayer::kItemCard, "A366"},
        ViewCase{"SkillIsASheet", {{1003, 1, 0}}, false, RewardLayouts::kSheet, ResultLayer::kSkillOrEquipSheet, "A532"},
        ViewCase{"WeaponIsASheet", {{2003, 1, 0}}, false, RewardLayouts::kSheet, ResultLayer::kSkillOrEquipSheet, "A80"},
        ViewCase{"TwoSoulsAreAList", {{31, 1, 0}, {32, 1, 0}}, false, RewardLayouts::kList, ResultLayer::kRewardList,
                 nullptr},
        ViewCase{"RepeatFightsAreASummary", {{6001, 1, 0}}, true, RewardLayouts::kList, ResultLayer::kLianView, nullptr},
        ViewCase{"AKindWithoutAViewHasNone", {{7001, 1, 0}}, false, nullptr, 0, nullptr},
        ViewCase{"NothingHasNoView", {}, false, nullptr, 0, nullptr},
        ViewCase{"BadRewardsAreSkippedAndTheRestShown", {{2999, 1, 0}, {6001, -4, 0}, {99999, 1, 0}, {2003, 1, 0}},
                 false, RewardLayouts::kSheet, ResultLayer::kSkillOrEquipSheet, "A80"}),
    [](const ::testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

// The lookup needs only the id, so the panel is neither given rewards nor shown. Neighbouring ids
// can differ: 21001 and 21002 have a picture, 21003 has none.
TEST_F(ResultLayerTest, ImagesByIdFollowTheTable)
{
    const struct
    {
        int id;
        const char* image;
    } table[] = {{31, "TX31.png"},         {1003, "JN1003.png"},     {2003, "ZB2003.png"},   {5001, "ZB5001.png"},
                 {6001, "XHP6001x.png"},   {9001, "JN1022.png"},     {21001, "XHP6116x.png"}, {21002, "XHP6117x.png"},
                 {22001, "Tx_248.png"},    {7001, nullptr},          {21003, nullptr},       {23001, nullptr}};
    ResultLayer* panel = new ResultLayer(false);
    for (const auto& row : table)
    {
        const char* image = panel->getImageById(row.id);
        // Null is turned into a word on both sides, because building a std::string from a null
        // pointer is undefined, and a missing picture then reads clearly in a failure.
        EXPECT_EQ(row.image ? std::string(row.image) : "(none)", image ? std::string(image) : "(none)") << row.id;
    }
}

// Each entry is judged by itself, not by its id: 6001 with a count of -4 is dropped while 6001
// with 2 is kept. Five entries leave two, and two make a list.
TEST_F(ResultLayerTest, EachBadRewardIsReportedOnce)
{
    testkit::LogCapture log;
    ResultLayer* panel = show({{2999, 1, 0}, {6001, -4, 0}, {99999, 1, 0}, {6001, 2, 0}, {6002, 1, 0}});
    EXPECT_EQ(1, log.countContaining("ResultLayer: reward 2999 x 1 skipped: an unknown id"));
    EXPECT_EQ(1, log.countContaining("ResultLayer: reward 6001 x -4 skipped: a negative count"));
    EXPECT_EQ(1, log.countContaining("ResultLayer: reward 99999 x 1 skipped: a kind without a view"));
    ASSERT_EQ(2u, panel->rewards().size());
    EXPECT_EQ(ResultLayer::kRewardList, panel->viewKind());
}

TEST_F(ResultLayerTest, SilverListShowsItsStarFrameAndPictureAtFullSize)
{
    ResultLayer* panel = show({{21001, 500, 0}});
    UIWidget* list = items(panel);
    ASSERT_NE(nullptr, list);
    const std::vector<std::string> shown = pictures(list);
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ("res/S_wk9.png", shown[0]);
    EXPECT_EQ("res/XHP6116x.png", shown[1]);
    // Child 1 is the picture, drawn over the frame at child 0. Silver keeps the scale of 1.0,
    // where a present's picture is shrunk to 0.8.
    EXPECT_FLOAT_EQ(1.0f, static_cast<UIWidget*>(list->getChildren()->objectAtIndex(1))->getScale());
    const std::vector<std::string> texts = labelTexts(list);
    // Not sorted, so the order counts: the name, the text of A117, then the amount.
    EXPECT_EQ((std::vector<std::string>{text("A76"), text("A117"), "500"}), texts);
}

// A soul in a list is named as a soul, so ten of them do not read as ten heroes.
TEST_F(ResultLayerTest, SoulsInAListAreNamedAsSouls)
{
    // The silver is there to force a list, since a soul alone would get a card. The labels follow
    // the order in which the rewards were given.
    ResultLayer* panel = show({{4, 10, 0}, {21001, 500, 0}});
    UIWidget* list = items(panel);
    ASSERT_NE(nullptr, list);
    const std::string soul = CDataManager::Instance()->GetNameByID(4) + text("A101");
    EXPECT_EQ((std::vector<std::string>{soul, text("A117"), "10", text("A76"), text("A117"), "500"}),
              labelTexts(list));
}

TEST_F(ResultLayerTest, APresentInAListHasItsFrameBadgeAndSmallerPicture)
{
    // A present alone has no view in this panel, so a prop goes with it to bring up the list.
    ResultLayer* panel = show({{6001, 1, 0}, {22001, 1, 7}});
    UIWidget* list = items(panel);
    ASSERT_NE(nullptr, list);
    UIImageView* frame = imageIn(list, "res/S_wk13.png");
    UIImageView* picture = imageIn(list, "res/Tx_248.png");
    ASSERT_NE(nullptr, frame);
    ASSERT_NE(nullptr, picture);
    // The badge is a label inside the frame, so it is read from the frame's own children and not
    // from the list.
    EXPECT_EQ((std::vector<std::string>{"7"}), labelTexts(frame)) << "the present's level as its badge";
    EXPECT_FLOAT_EQ(0.8f, picture->getScale());
    // The frame has to lie above the picture. Both are direct children of the list, so their z
    // orders and positions can be compared as they stand.
    EXPECT_GT(frame->getZOrder(), picture->getZOrder());
    EXPECT_FLOAT_EQ(frame->getPosition().y, picture->getPosition().y);
}

TEST_F(ResultLayerTest, APropCardShowsTheOwnedCount)
{
    // Added before the panel is shown. The card then gives the 7 already owned, not the 1 of the
    // reward and not their sum.
    addProp(6001, 7);
    ResultLayer* panel = show({{6001, 1, 0}});
    EXPECT_EQ("7", std::string(static_cast<UILabel*>(widgetIn(root(panel), RewardLayouts::kCardNumber))->getStringValue()));
    EXPECT_FALSE(widgetIn(root(panel), RewardLayouts::kCardUse)->isVisible());
}

TEST_F(ResultLayerTest, LeftButtonLeadsToTheScreenOfTheReward)
{
    // Both possible screens are registered, so a wrong route shows up as the wrong scene state.
    registerPlaceholders({SS_Wujiang, SS_BaoGuo});
    ResultLayer* panel = show({{6072, 1, 0}});
    tapWidget(widgetIn(root(panel), RewardLayouts::kCardLeft));
    frames(3);
    EXPECT_EQ(SS_Wujiang, SceneMgr::getInstance()->GetCurrentSceneState());
    // The route also stores a type of 2 in DataContainer. The prop 6001 in the next test goes to
    // the bag instead, so the destination depends on the id and not only on being a prop.
    EXPECT_EQ(2, DataContainer::getInstance()->getWuJiangType());
}

TEST_F(ResultLayerTest, AnotherPropLeadsToTheBag)
{
    registerPlaceholders({SS_Wujiang, SS_BaoGuo});
    ResultLayer* panel = show({{6001, 1, 0}});
    tapWidget(widgetIn(root(panel), RewardLayouts::kCardLeft));
    frames(3);
    EXPECT_EQ(SS_BaoGuo, SceneMgr::getInstance()->GetCurrentSceneState());
}

// The outer panel refuses the touch and yet changes its own priority while doing so, from
// kOuterPriority to kTouchedPriority. That is why the first priority is checked before the touch.
// The inner view keeps its priority throughout.
TEST_F(ResultLayerTest, TouchesPassBesideTheButtonsAndTheOuterPriorityDrops)
{
    ResultLayer* panel = new ResultLayer(false);
    EXPECT_EQ(ResultLayer::kOuterPriority, panel->getTouchPriority());
    panel->setData(6001, "", 1, 0);
    panel->showOn(CCDirector::sharedDirector()->getRunningScene(), kZOrder);
    frame();
    ASSERT_NE(nullptr, panel->innerLayer());
    EXPECT_EQ(ResultLayer::kInnerPriority, panel->innerLayer()->getTouchPriority());
    CCTouch beside;
    beside.setTouchInfo(0, 5.0f, 5.0f);
    EXPECT_FALSE(panel->ccTouchBegan(&beside, nullptr));
    EXPECT_EQ(ResultLayer::kTouchedPriority, panel->getTouchPriority());
    EXPECT_FALSE(panel->innerLayer()->ccTouchBegan(&beside, nullptr)) << "the view claims a touch beside its buttons";
    EXPECT_EQ(ResultLayer::kInnerPriority, panel->innerLayer()->getTouchPriority());
}

TEST_F(ResultLayerTest, ClosingLeavesTheScreenAndMovesTheGuide)
{
    // A starting value to measure from: closing adds one, so 40 becomes 41.
    GuideLayer::m_current_index = 40;
    ResultLayer* panel = show({{2003, 1, 0}});
    tapWidget(widgetIn(root(panel), RewardLayouts::kSheetClose));
    frame();
    EXPECT_EQ(0, childrenAtZ(kZOrder));
    EXPECT_EQ(41, GuideLayer::m_current_index);
}

// Goes through the RewardPanel interface alone after install(): create() must give a ResultLayer,
// and setData() and showOn() must work on it through the base pointer.
TEST_F(ResultLayerTest, TheInstalledMakerGivesThisPanel)
{
    ResultLayer::install();
    RewardPanel* panel = RewardPanel::create();
    EXPECT_NE(nullptr, dynamic_cast<ResultLayer*>(panel));
    panel->setData(21002, "", 30, 0);
    panel->showOn(CCDirector::sharedDirector()->getRunningScene(), kZOrder);
    frame();
    EXPECT_EQ(1, childrenAtZ(kZOrder));
}

TEST_F(ResultLayerTest, TheSheetShowsTheItemValueAndCardOfItsStar)
{
    ResultLayer* panel = show({{2003, 1, 0}});
    UIWidget* sheet = root(panel);
    EXPECT_STREQ("res/KP03_2.png", static_cast<UIImageView*>(widgetIn(sheet, "img_back"))->getTextureName());
    EXPECT_STREQ("res/KP03_1.png", static_cast<UIImageView*>(widgetIn(sheet, "img_border"))->getTextureName());
    EXPECT_FALSE(widgetIn(sheet, "image_content")->isVisible()) << "the big frame is a skill's";
    EXPECT_STREQ("res/KP11.png", static_cast<UIImageView*>(widgetIn(sheet, "item_sign"))->getTextureName());
    // A position of 0 means that the text starts with the plus sign and a space. The amount itself
    // is not checked, and a text without the sign fails as well.
    EXPECT_EQ(0u, std::string(static_cast<UILabel*>(widgetIn(sheet, "LabelAddNum"))->getStringValue()).find("+ "));
    EXPECT_EQ(text("A292"), titleOf(sheet, RewardLayouts::kSheetRight));
    EXPECT_FALSE(widgetIn(sheet, "PanelMess")->isVisible());
}

// Two fights of stage 2 take the silver from 50 to 50 + 100 * 2 = 250, already when the panel is
// shown. The hero is added with 10, above the 6 that earns nothing in the campaign panel's
// summary, and still gains here.
TEST_F(ResultLayerTest, RepeatFightSummaryRaisesSilverWithoutTheLevelCap)
{
    DataContainer* state = DataContainer::getInstance();
    state->setPassMaxLv(0);
    state->setPassLv(2);
    state->setLianNum(2);
    PlayerRecord::GetSingletonPtr()->setCoinNum(50);
    addHero(31, 10);
    ResultLayer* panel = show({{6001, 1, 0}}, true);
    EXPECT_EQ(50 + 100 * 2, PlayerRecord::GetSingletonPtr()->getCoinNum());
    const std::vector<std::string> texts = labelTexts(items(panel));
    int heroLines = 0;
    for (const std::string& line : texts)
    {
        // Counts a label once however many heroes it names, so the total is the number of rounds
        // with a gain: 2 for two fights.
        heroLines += line.find("+10,") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(2, heroLines) << "every hero gains the stage's experience in the summary of this panel";
}

} // namespace

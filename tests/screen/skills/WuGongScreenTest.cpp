// Martial arts, reached from the hub, against the stand-in whose veteran holds a few spare
// skills.
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "FormFields.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Skill.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/Scene/skills/SC_WuGong.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/SceneState.h"
#include "Game/Scene/skills/SkillFeedBoard.h"
#include "NodeScreenRect.h"
#include "ScreenHarness.h"
#include "ShownWidget.h"
#include "SpareSkillWorld.h"
#include "cocoa/CCArray.h"
#include "network/Client.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Drives the skill list and its upgrade view through the running game against a local server, then
// checks both what the screen shows and what the server received. Each test first enters through
// the hub, finds a row by skill id, and opens it with the row's choose button. From there it picks
// chips on the feed board or leaves again. The list and the upgrade view belong to one scene
// object, so a test keeps its pointer across the switch. The player record ties the steps
// together: it gives the row numbers, and the server's reply shows up in it.
const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
// Past the guide, so that no announcement covers the hub.
const int kNoAnnouncements = 14;

class WuGongScreenTest : public screentest::ScreenTest
{
protected:
    // As the tests below use this world, k5 is the skill to upgrade, k1 is equipped and so not
    // offered, k2 and k3 feed without a question, and k4 brings up the question first.
    std::string worldText() const override { return testkit::spareSkillWorld(STANDIN_WORLD_FILE); }

    // With a guide step, the guide expects that step when the hub's button is tapped.
    void enterMartialArtsFromTheHub(int guideStep = -1)
    {
        // The ASSERT macros return from the function they stand in, so this helper has to be void;
        // a failure here ends the helper, not the test that called it.
        ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
        PlayerRecord::GetSingletonPtr()->setNewbie(kNoAnnouncements);
        for (const char* list : {"/cards", "/skills"})
        {
            // The replies come later, which is why the wait below looks for the target skill in
            // the record before the hub's button is tapped.
            Client::getInstance()->send(list, CCHttpRequest::kHttpGet, nullptr);
        }
        SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
        ASSERT_TRUE(waitForScene(SS_Main));
        ASSERT_TRUE(waitUntil([] { return SkillFeedBoard::heldSkill(testkit::kSpareTarget.id) != nullptr; },
                              "the veteran's spare skills"));
        step(2);
        // The default of -1 leaves the guide's step as it was. A given step is set once the hub
        // has settled, right before the tap that reads it.
        if (guideStep >= 0)
        {
            GuideLayer::m_current_index = guideStep;
        }
        ASSERT_TRUE(tap("bt_koujue"));
        ASSERT_TRUE(waitForScene(SS_WuGong));
        // Reaching the scene does not mean the list is complete. With five rows the wait ends when
        // the cursor stands at 6 or more; looking for a row's button earlier could find none.
        ASSERT_TRUE(waitUntil([this] { return scene()->getCursor() > scene()->getRowCount(); }, "every row"));
    }

    // Null while a scene of another class is running, so it is usable once the wait for SS_WuGong
    // has succeeded.
    static SC_WuGong* scene() { return dynamic_cast<SC_WuGong*>(CCDirector::sharedDirector()->getRunningScene()); }

    // A skill's index in the player's record doubles as its row number in the list, and
    // chooseButton takes it as such. The result is -1 when the record does not hold the id.
    static int rowOf(const std::string& uniqueId)
    {
        PlayerRecord* record = PlayerRecord::GetSingletonPtr();
        for (int i = 0; i < record->GetSkillNum(); ++i)
        {
            if (record->GetSkillByIndex(i)->getUniqueId() == uniqueId)
            {
                return i;
            }
        }
        return -1;
    }

    // The choose button of a list row: the button child of the row's background.
    static UIButton* chooseButton(int row)
    {
        // Two levels are walked: the container's children are the row backgrounds, and their
        // children are the parts of a row. The null tests in the loop conditions cover a node
        // without a child array.
        CCArray* rows = scene()->getListPanel()->getInnerContainer()->getChildren();
        for (unsigned int i = 0; rows && i < rows->count(); ++i)
        {
            CCArray* parts = static_cast<UIWidget*>(rows->objectAtIndex(i))->getChildren();
            for (unsigned int j = 0; parts && j < parts->count(); ++j)
            {
                UIButton* button = dynamic_cast<UIButton*>(static_cast<UIWidget*>(parts->objectAtIndex(j)));
                // The button's tag carries the row number, so the match does not depend on the
                // order in which the rows were added to the container.
                if (button && button->getTag() == row)
                {
                    return button;
                }
            }
        }
        return nullptr;
    }

    // Compares a label's whole text, and looks at the row's direct children without going deeper.
    static bool rowShows(UIWidget* row, const std::string& shown)
    {
        CCArray* parts = row->getChildren();
        for (unsigned int i = 0; parts && i < parts->count(); ++i)
        {
            UILabel* label = dynamic_cast<UILabel*>(static_cast<UIWidget*>(parts->objectAtIndex(i)));
            if (label && shown == label->getStringValue())
            {
                return true;
            }
        }
        return false;
    }

    // Touches the centre of the widget's rectangle on the screen, then runs one frame so that the
    // tap has taken effect when the caller checks the result.
    void tapWidget(UIWidget* target)
    {
        const CCRect rect = screenRect(target);
        tapAt(CCPoint(rect.getMidX(), rect.getMidY()));
        step();
    }

    // Searches the left side, then the right, and gives null when the skill is offered on neither.
    // The pointer leads into the board's own chips, so the tests ask again before each tap instead
    // of keeping it.
    const SkillFeedBoard::Chip* chipOf(const char* uniqueId)
    {
        for (bool left : {true, false})
        {
            for (const SkillFeedBoard::Chip& chip : scene()->board().chips(left))
            {
                if (chip.uniqueId == uniqueId)
                {
                    return &chip;
                }
            }
        }
        return nullptr;
    }
};

TEST_F(WuGongScreenTest, TheVeteranOpensASkillFeedsTwoOthersAndReturnsToTheListAtTheNewLevel)
{
    enterMartialArtsFromTheHub();
    SC_WuGong* shown = scene();
    ASSERT_EQ(4 + 1, shown->getRowCount());
    EXPECT_TRUE(readableScreenshot("wugong_list.png").isNotUniform());
    const int target = rowOf(testkit::kSpareTarget.id);
    ASSERT_NE(nullptr, chooseButton(target));
    tapWidget(chooseButton(target));
    ASSERT_EQ(SC_WuGong::kUpgradeView, shown->getView());
    ASSERT_EQ(2u, shown->board().chips(false).size());
    EXPECT_FLOAT_EQ(SC_WuGong::kChipColumn, shown->board().chips(false)[1].cell->getPosition().x);
    EXPECT_EQ(nullptr, chipOf(testkit::kSpareTarget.id)) << "the target is offered to itself";
    EXPECT_EQ(nullptr, chipOf("k1")) << "an equipped skill is offered";
    // k4 is left out on purpose: with it among the fed skills, btn_Sure would open the question
    // instead of sending the request.
    for (const char* fed : {"k2", "k3"})
    {
        ASSERT_NE(nullptr, chipOf(fed)) << fed;
        tapWidget(chipOf(fed)->frame);
    }
    EXPECT_FLOAT_EQ(550.0f, shown->runningTotal());
    EXPECT_TRUE(readableScreenshot("wugong_upgrade.png").isNotUniform());
    ASSERT_TRUE(tap("btn_Sure"));
    // The wait reads the level through this one pointer, so it relies on the reply changing the
    // held Skill in place rather than putting a new object in the record.
    Skill* upgraded = SkillFeedBoard::heldSkill(testkit::kSpareTarget.id);
    ASSERT_TRUE(waitUntil([&] { return upgraded->getLevel() == 7; }, "the upgraded level"));
    const std::vector<standin::ReceivedRequest> sent = requests("POST", "/skills/k5");
    ASSERT_EQ(1u, sent.size());
    standin::FormFields fields;
    ASSERT_TRUE(fields.decode(sent[0].body));
    // The update travels as a POST whose form field names the real method.
    EXPECT_EQ("put", fields.value("_method"));
    // The comparison includes the order, which is the order of the taps. The outer parentheses
    // keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ((std::vector<std::string>{"k2", "k3"}), fields.arrays().at("skills"));
    // No further wait stands here: the fed skills must have left the record by the time the new
    // level can be read.
    EXPECT_EQ(nullptr, SkillFeedBoard::heldSkill("k2"));
    EXPECT_EQ(nullptr, SkillFeedBoard::heldSkill("k3"));
    ASSERT_TRUE(tap("btn_Exit"));
    ASSERT_EQ(SC_WuGong::kListView, shown->getView());
    // Leaving the upgrade view builds the list again, so the rows need the same wait as on entry.
    // Feeding two of the five skills leaves three.
    ASSERT_TRUE(waitUntil([&] { return shown->getCursor() > shown->getRowCount(); }, "the rebuilt rows"));
    EXPECT_EQ(2 + 1, shown->getRowCount());
    // The row is looked up afresh, since taking k2 and k3 out of the record can shift the indices
    // and the earlier number may no longer fit.
    UIButton* back = chooseButton(rowOf(testkit::kSpareTarget.id));
    ASSERT_NE(nullptr, back);
    EXPECT_TRUE(rowShows(back->getParent(), text("A591") + "7")) << "the row does not show the new level";
}

// A skill of four stars or more among the fed ones is asked about first, on a dialog that
// holds its question and buttons.
TEST_F(WuGongScreenTest, FeedingAFourStarSkillAsksOnADialogThatHoldsItsText)
{
    enterMartialArtsFromTheHub();
    SC_WuGong* shown = scene();
    tapWidget(chooseButton(rowOf(testkit::kSpareTarget.id)));
    ASSERT_EQ(SC_WuGong::kUpgradeView, shown->getView());
    ASSERT_NE(nullptr, chipOf("k4"));
    tapWidget(chipOf("k4")->frame);
    // Choosing the chip already marks the feed as needing a question; the dialog itself opens when
    // btn_Sure is tapped.
    ASSERT_TRUE(shown->needsConfirmation());
    ASSERT_TRUE(tap("btn_Sure"));
    ASSERT_TRUE(shown->isAsking());
    step(2);
    EXPECT_TRUE(readableScreenshot("wugong_confirm.png").isNotUniform());
    // The dialog is still unanswered, so nothing may have been posted.
    EXPECT_TRUE(requests("POST", "/skills/k5").empty());
}

TEST_F(WuGongScreenTest, BackFromTheUpgradeViewTheListScrollsToTheSkillLastOpened)
{
    enterMartialArtsFromTheHub();
    SC_WuGong* shown = scene();
    // Five rows are longer than the panel; the second row's place is within its bounds.
    ASSERT_EQ(5, shown->getRowCount());
    const int row = rowOf(testkit::kSpareTarget.id);
    // The expected offset below depends on this index, so a change in the record's order shows up
    // here first.
    ASSERT_EQ(1, row);
    tapWidget(chooseButton(row));
    ASSERT_EQ(SC_WuGong::kUpgradeView, shown->getView());
    ASSERT_TRUE(tap("btn_Exit"));
    step(2);
    // For row 1 of five this is 500 - 130 * 4 = -20. The same formula gives -150 for row 0 and 110
    // for row 2.
    EXPECT_FLOAT_EQ(500.0f - 130.0f * (5 - row), shown->getListPanel()->getInnerContainerPosition().y);
}

// The level arrow the screen puts above the bar's level, and the chosen skill's frame, lie on
// the upgrade board, off each other, clear of the title tab that straddles the board's top
// edge and of every text the screen shows.
TEST_F(WuGongScreenTest, TheUpgradeViewsArrowAndSkillFrameLieOnTheBoardClearOfItsTitleAndTexts)
{
    enterMartialArtsFromTheHub();
    SC_WuGong* shown = scene();
    tapWidget(chooseButton(rowOf(testkit::kSpareTarget.id)));
    ASSERT_EQ(SC_WuGong::kUpgradeView, shown->getView());
    step(2);
    UIWidget* level = widget("txt_level");
    ASSERT_NE(nullptr, level);
    // The arrow is the one picture beside the label that the layout does not name.
    const std::string kUnnamed = "default";
    UIWidget* arrow = nullptr;
    CCArray* siblings = level->getParent()->getChildren();
    for (unsigned int i = 0; siblings && i < siblings->count(); ++i)
    {
        UIWidget* sibling = static_cast<UIWidget*>(siblings->objectAtIndex(i));
        // The loop runs on to the end, so the last match counts. Another unnamed picture added
        // beside txt_level could change which one is measured.
        if (dynamic_cast<UIImageView*>(sibling) && std::string(sibling->getName()) == kUnnamed)
        {
            arrow = sibling;
        }
    }
    ASSERT_NE(nullptr, arrow) << "no level arrow beside the bar's level";
    const CCRect board = testkit::nodeScreenRect(widget("kj_bg")->getVirtualRenderer());
    const CCRect title = testkit::nodeScreenRect(widget("KouJue_Title")->getVirtualRenderer());
    const CCRect frame = testkit::nodeScreenRect(widget("Skill_Frame")->getVirtualRenderer());
    const CCRect arrowRect = testkit::nodeScreenRect(arrow->getVirtualRenderer());
    // A picture without any width could pass the overlap checks below without showing anything.
    ASSERT_GT(arrowRect.size.width, 0.0f);
    for (const std::pair<const char*, CCRect>& part : {std::make_pair("the arrow", arrowRect),
                                                       std::make_pair("the skill frame", frame)})
    {
        // Both rectangles are upright, so two opposite corners inside the board put the whole part
        // inside it.
        EXPECT_TRUE(board.containsPoint(part.second.origin) &&
                    board.containsPoint(CCPoint(part.second.getMaxX(), part.second.getMaxY())))
            << part.first << " leaves the board";
        EXPECT_FALSE(part.second.intersectsRect(title)) << part.first << " lies under the title";
        // The walk starts at the running scene, so texts outside the upgrade board count too,
        // while labels that are not shown are passed over.
        screentest::forEachLayoutWidget(CCDirector::sharedDirector()->getRunningScene(), [&](UIWidget* text) {
            if (dynamic_cast<UILabel*>(text) && screentest::widgetShown(text))
            {
                EXPECT_FALSE(part.second.intersectsRect(testkit::nodeScreenRect(text->getVirtualRenderer())))
                    << part.first << " lies on the text " << text->getName() << " \""
                    << static_cast<UILabel*>(text)->getStringValue() << "\"";
            }
        });
    }
    EXPECT_FALSE(arrowRect.intersectsRect(frame)) << "the arrow lies on the skill frame";
}

TEST_F(WuGongScreenTest, TheGuideMovesOnOnlyFromTheRightPanel)
{
    enterMartialArtsFromTheHub(43);
    SC_WuGong* shown = scene();
    EXPECT_TRUE(GuideLayer::getInstance()->isShowing()) << "the entry did not start step 43";
    // From here to OnTouchOk the handlers are called directly and no frame runs in between, so
    // each change of the guide's step comes from the one call before it.
    shown->OnTouchSelect(chooseButton(rowOf(testkit::kSpareTarget.id)));
    ASSERT_EQ(SC_WuGong::kUpgradeView, shown->getView());
    EXPECT_EQ(44, GuideLayer::m_current_index);
    ASSERT_NE(nullptr, chipOf("k4"));
    shown->OnTouchDragLeft(chipOf("k4")->frame);
    EXPECT_EQ(44, GuideLayer::m_current_index) << "the left panel moved the guide";
    // The left pick does count as a fed skill, although it leaves the guide at 44.
    EXPECT_TRUE(shown->needsConfirmation());
    shown->OnTouchDragRight(chipOf("k2")->frame);
    EXPECT_EQ(45, GuideLayer::m_current_index);
    shown->OnTouchOk(nullptr);
    // The guide moves to 46 as soon as OK is pressed, though the question is still open and
    // nothing has been sent.
    EXPECT_EQ(46, GuideLayer::m_current_index);
    EXPECT_TRUE(shown->isAsking()) << "a star-4 feed went out unasked";
    step(2);
    EXPECT_TRUE(requests("POST", "/skills/k5").empty());
    // Answers the question with yes, which lets the request go out; k4 stays in the record until
    // the reply takes it.
    shown->HintSure(nullptr);
    ASSERT_TRUE(waitUntil([] { return SkillFeedBoard::heldSkill("k4") == nullptr; }, "the fed skills taken"));
    EXPECT_TRUE(GuideLayer::getInstance()->isShowing()) << "the reply did not start step 46";
    // The guide layer is one shared instance, so the step shown by this test is closed before it
    // ends.
    GuideLayer::getInstance()->close(46);
}

} // namespace

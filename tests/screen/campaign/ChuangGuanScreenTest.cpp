// The campaign entered from the hub with a player logged in at the local stand-in: the
// stage list, the detail panel, fights and their follow-ups, repeat fights, the daily count
// and wait resets and the chapter drink. Requests are compared with what the stand-in got.
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/SceneBase.h"
#include "Common/ShellHooks.h"
#include "Common/TSprite.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/Alert.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/ToastLayer.h"
#include "Game/Layer/BuyTiZhanlayer.h"
#include "Game/Layer/rewards/ChuangGuanGift.h"
#include "Game/Layer/rewards/RewardLayouts.h"
#include "Game/Scene/campaign/CampaignHooks.h"
#include "Common/Helper.h"
#include "Game/Record/CDataManager.h"
#include "PicturePixel.h"
#include "PngWriter.h"
#include "Game/SLayer/FightResult.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/PlayerUpgradeLayer.h"
#include "FigureTitle.h"
#include "LabelSearch.h"
#include "NodeScreenRect.h"
#include "draw_nodes/CCDrawNode.h"
#include "Game/Fight/FightScene.h"
#include "Game/Scene/campaign/SC_ChuangGuan.h"
#include "Game/Scene/role/StoryLayer.h"
#include "Game/Scene/role/TalkLayer.h"
#include "Game/Scene/SceneMgr.h"
#include "EmptyScene.h"
#include "PicturesOver.h"
#include "RoadSigns.h"
#include "ScreenHarness.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemSprite.h"
#include "platform/linux/CCEGLView.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "sprite_nodes/CCSprite.h"
#include "support/user_default/CCUserDefault.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// The gold of the sample pictures' captions, such as the result's stars.
const resgen::Rgba kStarGold = {255, 210, 90, 255};
const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
const char kCampaigner[] = "campaign@example.com";
const char kCampaignerPassword[] = "campaign123";
const char kCampaignerId[] = "1005";
const char kWeary[] = "stamina@example.com";
const char kWearyPassword[] = "stamina123";
const char kWearyId[] = "1013";
const char kVeteranId[] = "1001";
// The level of the veteran's 刘备 before any fight.
const int kVeteranLeaderLevel = 12;
const char kCollector[] = "rewards@example.com";
const char kCollectorPassword[] = "rewards123";
const char kCollectorId[] = "1006";
// The stage whose fight grants a reward of every kind.
const int kEveryKindStage = 5;
// Past the guide, but the announcements (which cover the hub) do not show.
const int kPastGuide = 14;
// The progress that shows every stage of the first chapter.
const int kBeforeTheLastStage = 5;
// A new player before the first campaign fight, and the guide's step over its button.
const int kFirstFightNewbieStep = 2;
// This goes into GuideLayer::m_current_index, while kFirstFightNewbieStep goes into the player's
// record. The two values are equal here, but they drive separate counters and must not be swapped
// or merged.
const int kFirstFightGuideStep = 2;
// The OK button of a two-button alert on the 640 by 960 screen.
const CCPoint kAlertOk(215.0f, 390.0f);
// The level-up panel grows in for half a second.
const int kLevelUpGrowFrames = 40;
// Enough for a stored battle to play to its end.
const screentest::Limits kWholeFight{6000, 120.0};

// Stars are told from the button's other children by their place and class: a sprite at z-order 2.
// Any other sprite put on a fight button at that z-order would be counted too. A button without
// children gives 0.
int starsOn(CCNode* button)
{
    int stars = 0;
    CCArray* children = button->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
        stars += child->getZOrder() == 2 && dynamic_cast<CCSprite*>(child) ? 1 : 0;
    }
    return stars;
}

// Uses the same test as starsOn and returns the first match in child order. It gives null when
// there is no star, so check starsOn before using the result.
CCNode* firstStarOn(CCNode* button)
{
    CCArray* children = button->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
        if (child->getZOrder() == 2 && dynamic_cast<CCSprite*>(child))
        {
            return child;
        }
    }
    return nullptr;
}

// The point is in the screen space that tapAt takes. It holds only until the node moves, so ask
// for it after scrolling, not before.
CCPoint centreOnScreen(CCNode* node)
{
    const CCRect rect = screentest::screenRectOf(node);
    return CCPoint(rect.getMidX(), rect.getMidY());
}

// The stage's icon frame on its row: the sprite child that holds a picture of its own.
CCSprite* iconFrameOn(CCNode* row)
{
    CCArray* children = row->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        CCSprite* frame = dynamic_cast<CCSprite*>(children->objectAtIndex(i));
        // A CCLabelTTF is a CCSprite as well, so the first cast alone would accept the row's
        // texts. Sprites without children are passed over because the icon frame is known by the
        // picture it holds.
        if (frame && !dynamic_cast<CCLabelTTF*>(frame) && frame->getChildrenCount() > 0)
        {
            return frame;
        }
    }
    return nullptr;
}

// Where the node's own box lies in the row's space.
CCRect boxOnRow(CCNode* node, CCNode* row)
{
    // Two opposite corners go from the node's space through the world into the row's space, so
    // scales and anchors between the two are counted. This bounds the node only while nothing on
    // the way is rotated. For a node of 80 by 80 scaled by 0.5 on an unscaled row, the box comes
    // out 40 by 40.
    const CCSize& size = node->getContentSize();
    const CCPoint low = row->convertToNodeSpace(node->convertToWorldSpace(CCPointZero));
    const CCPoint high = row->convertToNodeSpace(node->convertToWorldSpace(CCPoint(size.width, size.height)));
    return CCRect(low.x, low.y, high.x - low.x, high.y - low.y);
}

class ChuangGuanScreenTest : public screentest::ScreenTest
{
protected:
    // The hooks are static and some tests fill them with lambdas that capture locals by reference.
    // Those locals are gone once the test body returns, so the hooks are reset before the base
    // class tears down and before another test can call them.
    void TearDown() override
    {
        ShellHooks::reset();
        CampaignHooks::reset();
        screentest::ScreenTest::TearDown();
    }

    // The text of the shown label of that name, or a note that none is shown.
    std::string shownLabel(const char* name)
    {
        UILabel* label = dynamic_cast<UILabel*>(widget(name));
        // A missing label gives a text with its name, so the comparison in the test fails with a
        // readable message in place of a null access.
        return label ? label->getStringValue() : std::string("<no label ") + name + ">";
    }

    // The guide step is set after the launch, so a test that wants the guide has to set its own
    // step after this call. As in the other void helpers, a failed ASSERT returns from the helper
    // only; the test body goes on unless the call is wrapped in ASSERT_NO_FATAL_FAILURE.
    void logIn(const char* email, const char* password)
    {
        ASSERT_TRUE(launchLoggedIn(email, password));
        PlayerRecord::GetSingletonPtr()->setNewbie(kPastGuide);
    }

    // The campaign scene with its first list built from the index reply.
    void enterCampaign()
    {
        SceneMgr::getInstance()->changeSceneTo(SS_ChuangGuan, false);
        ASSERT_TRUE(waitForScene(SS_ChuangGuan));
        // The running scene alone is not enough: the shown chapter stays negative until the list
        // is built from the reply, and before that there are no rows to look up or tap.
        ASSERT_TRUE(waitUntil([&] { return campaign()->getShownChapter() >= 0; }, "the campaign index"));
        step(2);
    }

    // Null while another scene runs, for example during a fight. The cast is made anew on each
    // call, so the helpers built on it follow the scene that is running now.
    SC_ChuangGuan* campaign() { return dynamic_cast<SC_ChuangGuan*>(CCDirector::sharedDirector()->getRunningScene()); }

    // The campaign's children of the class.
    template <class Kind>
    int childrenOfKind()
    {
        // Counts direct children only. The result is also 0 when the campaign is not the running
        // scene, so a test expecting 0 should know that the campaign is up.
        int found = 0;
        CCArray* children = campaign() ? campaign()->getChildren() : nullptr;
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            found += dynamic_cast<Kind*>(static_cast<CCNode*>(children->objectAtIndex(i))) ? 1 : 0;
        }
        return found;
    }

    // The campaign's reward panel, while it is on screen.
    ChuangGuanGift* stageGift()
    {
        // Null both when the campaign is not running and when it has no reward panel. A panel
        // nested deeper than the scene's own children would not be found.
        SC_ChuangGuan* scene = campaign();
        CCArray* children = scene ? scene->getChildren() : nullptr;
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            if (ChuangGuanGift* gift = dynamic_cast<ChuangGuanGift*>(static_cast<CCNode*>(children->objectAtIndex(i))))
            {
                return gift;
            }
        }
        return nullptr;
    }

    // Searches the running scene whatever its class, unlike stageGift, and needs one to be
    // running. Null means no level-up panel among its direct children.
    static PlayerUpgradeLayer* levelUpPanel()
    {
        CCArray* children = CCDirector::sharedDirector()->getRunningScene()->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            if (auto* panel = dynamic_cast<PlayerUpgradeLayer*>(static_cast<CCNode*>(children->objectAtIndex(i))))
            {
                return panel;
            }
        }
        return nullptr;
    }

    // Waits for the reward's view of the layout, lets its pop-in end and keeps a picture.
    // The level-up panel, once grown in, holds its texts on its background, and its reward
    // figures show past the celebration over it.
    void checkLevelUpPanel()
    {
        step(kLevelUpGrowFrames);
        // The panel's background is reached as the parent of one of its labels, so the panel has
        // to be up already: wait for txt_hero_num before calling this. The rectangle is read after
        // the growth, since the scale changes it until then.
        UIWidget* background = widget("txt_hero_num")->getParent();
        ASSERT_NE(nullptr, background);
        const CCRect panel = screenRect(background);
        // Inside this loop the variable hides the text() lookup of the fixture, which is why the
        // currency names are looked up only after the loop.
        for (const char* text :
             {"txt_tip", "txt_hero_num", "txt_hero_level", "txt_equip_level", "txt_reward", "txt_jinbi", "txt_yuanbao"})
        {
            UIWidget* label = widget(text);
            ASSERT_NE(nullptr, label) << text;
            const CCRect rect = screenRect(label);
            // A label lies inside when its lower left and upper right corners both do, since both
            // boxes are upright rectangles. The message gives the panel's place and size, so a
            // failure can be read without the picture.
            EXPECT_TRUE(panel.containsPoint(rect.origin)
                        && panel.containsPoint(CCPoint(rect.getMaxX(), rect.getMaxY())))
                << text << " lies outside the panel at " << panel.origin.x << "," << panel.origin.y << " "
                << panel.size.width << "x" << panel.size.height;
        }
        // The reward's two figures say which currency each is.
        PlayerUpgradeLayer* upgrade = levelUpPanel();
        ASSERT_NE(nullptr, upgrade);
        EXPECT_EQ("", screentest::figureTitleFault(upgrade->getPanel(), "txt_jinbi", text("A76")));
        EXPECT_EQ("", screentest::figureTitleFault(upgrade->getPanel(), "txt_yuanbao", text("A75")));
        readableScreenshot("player_upgrade.png");
    }

    ::testing::AssertionResult rewardShows(const char* layout, const char* close, const std::string& picture)
    {
        ::testing::AssertionResult shown = waitFor(close);
        // The failed wait is handed back as it is, so its own message reaches the ASSERT in the
        // test, at the line that asked for this reward.
        if (!shown)
        {
            return shown;
        }
        // The close button alone does not prove which view is up, so the panel is asked for its
        // layout as well. It is looked up after the wait because the panel appears only when its
        // turn in the follow-ups comes.
        if (stageGift() == nullptr || stageGift()->currentLayout() != layout)
        {
            return ::testing::AssertionFailure() << "the reward panel does not show " << layout;
        }
        // These frames let the pop-in end. A picture taken earlier would show the view at a
        // passing size.
        step(40);
        const screentest::ScreenFrame frame = screenshot(picture);
        // A frame of one single colour fails here, which catches a view that exists in the node
        // tree but draws nothing.
        return frame.isNotUniform();
    }

    // The result's first star: the gold of its picture in its middle.
    ::testing::AssertionResult showsItsFirstStar(const screentest::ScreenFrame& frame)
    {
        UIWidget* star = widget(FightResult::kStarWidgets[0]);
        if (star == nullptr)
        {
            return ::testing::AssertionFailure() << "no first star";
        }
        const resgen::Rgba colour = kStarGold;
        const CCRect rect = screenRect(star);
        // A square of 4 by 4 pixels round the star's middle is looked at: with the middle at (100,
        // 200) it starts at (98, 198). The middle is used because the star's edges blend with what
        // lies behind them.
        return frame.rectHasColour(static_cast<int>(rect.getMidX()) - 2, static_cast<int>(rect.getMidY()) - 2, 4, 4,
                                   {colour.r, colour.g, colour.b, 255}, 18);
    }

    // Scrolls the row of the stage into the view and taps its fight button.
    void tapFight(int stageId)
    {
        // There is no button for a stage that the list does not show, so a hidden stage fails here
        // with its number. The button's grandparent is the row.
        CCMenuItemSprite* button = campaign()->getFightButton(stageId);
        ASSERT_NE(nullptr, button) << "stage " << stageId << " has no row";
        showRow(button->getParent()->getParent());
        // The button's centre is measured after the row has been scrolled. Taken before, it would
        // point to where the button used to be.
        tapAt(centreOnScreen(button));
    }

    // Moves the list so that the row's middle is in the middle of the view.
    void showRow(CCNode* row)
    {
        // The list is shifted by the gap between the view's middle and the row's. With the view's
        // middle at y 480 and the row's at 300, the offset grows by 180 and the row rises to 480.
        // The move is not animated, so positions can be read right after it. The horizontal offset
        // is kept.
        CCScrollView* view = campaign()->getScrollView();
        const CCPoint rowCentre = centreOnScreen(row);
        const CCRect visible = view->getViewRect();
        const CCPoint offset = view->getContentOffset();
        view->setContentOffset(CCPoint(offset.x, offset.y + visible.getMidY() - rowCentre.y), false);
        step();
    }

    // Null when the stage has no row. The pointer belongs to the present list, so take it again
    // after anything that rebuilds the rows, such as addLevel.
    TSprite* rowOfStage(int stageId)
    {
        CCMenuItemSprite* button = campaign()->getFightButton(stageId);
        return button ? dynamic_cast<TSprite*>(button->getParent()->getParent()) : nullptr;
    }

    // Taps the row beside its icon, away from the fight button.
    void tapRow(int stageId)
    {
        // A tap on a row toggles its detail: it opens a closed one, closes an open one, and closes
        // the detail of another row. The state before the call therefore decides what the call
        // does. The point is given in the row's space and turned into a screen point after the
        // scroll.
        TSprite* row = rowOfStage(stageId);
        ASSERT_NE(nullptr, row);
        showRow(row);
        tapAt(row->convertToWorldSpace(CCPoint(150.0f, row->getContentSize().height / 2)));
        step();
    }

    // Opens the stage's detail and scrolls it into the view.
    void openDetail(int stageId)
    {
        // The stage's detail must be closed beforehand, since the tap would otherwise close it and
        // the lookup by tag would fail. The detail hangs under the row, and centring it brings its
        // own buttons within reach of a tap.
        tapRow(stageId);
        TSprite* row = rowOfStage(stageId);
        ASSERT_NE(nullptr, row);
        CCNode* detail = row->getChildByTag(SC_ChuangGuan::kDetailTag);
        ASSERT_NE(nullptr, detail);
        showRow(detail);
    }

    // The fight scene comes up; it is ended at once and the campaign is back.
    void skipFight()
    {
        // The fight scene must have come up before it can be ended, so this first wait also proves
        // that the fight was started. The playback is cut short by fightOver(), and the two frames
        // at the end give the campaign time to handle its return.
        ASSERT_TRUE(waitForScene(SS_Fight));
        if (FightScene* fight = dynamic_cast<FightScene*>(CCDirector::sharedDirector()->getRunningScene()))
        {
            fight->fightOver();
        }
        ASSERT_TRUE(waitForScene(SS_ChuangGuan));
        step(2);
    }

    // The fight opens each of the player's heroes with the life the line-up shows for it.
    static void expectTheFightFieldsTheLineUpsLife()
    {
        // Needs the fight scene to be the running one, so call it between the scene's arrival and
        // its end. The check for at least one soldier keeps the loop from passing without having
        // compared anything.
        const FightScene* fight = dynamic_cast<FightScene*>(CCDirector::sharedDirector()->getRunningScene());
        ASSERT_NE(nullptr, fight);
        ASSERT_GT(fight->getReport().attack().soldiers_size(), 0);
        for (const game::BattleSoldier& soldier : fight->getReport().attack().soldiers())
        {
            // Soldiers in the report and heroes in the record are matched by card type. The life
            // is compared as text, since the line-up holds it as a string and the report as a
            // number.
            Hero* hero = PlayerRecord::GetSingletonPtr()->getHeroByType(soldier.card_type());
            ASSERT_NE(nullptr, hero) << soldier.card_type();
            hero->ConvertToString();
            EXPECT_EQ(hero->GetLifeText(), std::to_string(soldier.blood())) << hero->GetHeroName();
        }
    }

    standin::Player player(const char* id)
    {
        // The world is copied on each call, so the result is a snapshot: call again after a
        // request to see its effect. An id that is not found gives a default Player, whose numbers
        // are 0 and whose texts are empty.
        const standin::PlayerWorld world = server().world();
        for (const standin::Player& entry : world.players())
        {
            if (entry.profile().id() == id)
            {
                return entry;
            }
        }
        return standin::Player();
    }

};

// --- the list --------------------------------------------------------------------------

struct ListCase
{
    // One state of progress and the list it must give. taskType is the last stage cleared, with 0
    // for none; shown holds the expected stages out of 2 to 6; disabled is the one stage that is
    // listed but cannot be fought yet, with 0 when there is none. The name becomes the end of the
    // test's name.
    const char* name;
    int taskType;
    std::vector<int> shown;
    int disabled;
};

class ChuangGuanList : public ChuangGuanScreenTest, public ::testing::WithParamInterface<ListCase>
{
};

TEST_P(ChuangGuanList, ShowsClearedPlayableAndOneMore)
{
    logIn(kCampaigner, kCampaignerPassword);
    // The progress is set on the client before the scene is entered, because the list is built
    // from it on entry.
    PlayerRecord::GetSingletonPtr()->setTaskType(GetParam().taskType);
    enterCampaign();
    SC_ChuangGuan* scene = campaign();
    std::vector<int> shown;
    // A button exists exactly for the stages that have a row, so looking up 2 to 6 tells which of
    // them the list shows.
    for (int stage = 2; stage <= 6; ++stage)
    {
        if (scene->getFightButton(stage))
        {
            shown.push_back(stage);
        }
    }
    EXPECT_EQ(GetParam().shown, shown);
    for (int stage : shown)
    {
        // Every shown stage but one must be enabled. With disabled at 0 no stage equals it, so all
        // of them have to be.
        EXPECT_EQ(stage != GetParam().disabled, scene->getFightButton(stage)->isEnabled()) << "stage " << stage;
    }
    EXPECT_EQ(0, scene->getShownChapter());
}

// With nothing cleared, stage 2 is playable and 3 is shown locked. With progress 3, stages 2 and 3
// are cleared, 4 is playable and 5 is locked. With progress 5, stage 6 is playable and is the
// chapter's last, so there is no locked one to show.
INSTANTIATE_TEST_SUITE_P(Progress, ChuangGuanList,
                         ::testing::Values(ListCase{"NoneCleared", 0, {2, 3}, 3},
                                           ListCase{"TwoCleared", 3, {2, 3, 4, 5}, 5},
                                           ListCase{"BeforeTheLastStage", 5, {2, 3, 4, 5, 6}, 0}),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST_F(ChuangGuanScreenTest, ClearedStageWithoutEntryHasThreeStarsAndRankOneOneCentredStar)
{
    logIn(kCampaigner, kCampaignerPassword);
    enterCampaign();
    // The entries from the index reply are dropped and only stage 3 gets one, with rank 1. The
    // rows still show the old stars until addLevel builds them again, so the buttons are looked up
    // after that call.
    DataContainer::getInstance()->clearTaskAll();
    DataContainer::getInstance()->addTask(3, 1);
    campaign()->addLevel();
    // The account's progress is 5, so stage 2 counts as cleared even with its entry gone, and then
    // shows the full three stars. Stage 6 has no entry either but is not cleared, so it must show
    // none.
    EXPECT_EQ(3, starsOn(campaign()->getFightButton(2)));
    CCNode* button = campaign()->getFightButton(3);
    ASSERT_EQ(1, starsOn(button));
    // The star's position is in the button's own space, so half the button's width is its centre
    // line.
    EXPECT_FLOAT_EQ(button->getContentSize().width * 0.5f, firstStarOn(button)->getPositionX());
    EXPECT_EQ(0, starsOn(campaign()->getFightButton(6))) << "not cleared yet";
}

// A cleared stage's stars stand over its fight button, clear of it: a star on the button's face
// reads as a badge pressed into the button and hides its top edge.
TEST_F(ChuangGuanScreenTest, AClearedStagesStarsStandClearAboveItsFightButton)
{
    // The gold that fills the sample star picture.
    const testkit::RGBA kStarFill = {255, 200, 40, 255};
    // Height of the strip above the button in which the star's colour is looked for.
    const float kAbove = 40.0f;
    logIn(kCampaigner, kCampaignerPassword);
    PlayerRecord::GetSingletonPtr()->setTaskType(kBeforeTheLastStage);
    enterCampaign();
    CCNode* button = campaign()->getFightButton(2);
    // Without this check, a button with no star would meet the second half of the test, that no
    // star colour lies on its face.
    ASSERT_GT(starsOn(button), 0);
    const screentest::ScreenFrame frame = screenshot("campaign_stage_stars.png");
    const CCRect face = testkit::nodeScreenRect(button);
    // Gives the part of the rectangle's pixels that have the star's fill colour, from 0 for none
    // upward. The rectangle is in screen space with y growing upward, so the strip over the button
    // starts at the face's largest y.
    const auto share = [&](const CCRect& rect) {
        return frame.shareOf(static_cast<int>(rect.getMinX()), static_cast<int>(rect.getMinY()),
                             static_cast<int>(rect.size.width), static_cast<int>(rect.size.height), kStarFill);
    };
    EXPECT_GT(share(CCRect(face.getMinX(), face.getMaxY(), face.size.width, kAbove)), 0.0)
        << "no star shows over the button";
    EXPECT_EQ(0.0, share(face)) << "a star lies on the button's face";
}

// Each stage's icon and the frame of its star lie whole on the stage's row, none cut by its
// lower edge.
TEST_F(ChuangGuanScreenTest, EachStagesIconLiesWholeOnItsRow)
{
    logIn(kCampaigner, kCampaignerPassword);
    PlayerRecord::GetSingletonPtr()->setTaskType(kBeforeTheLastStage);
    enterCampaign();
    // Stages without a framed icon are skipped. The count makes sure at the end that at least one
    // was measured, as the test would otherwise pass on a list with no icons at all.
    int framed = 0;
    for (int stage = 2; stage <= 6; ++stage)
    {
        TSprite* row = rowOfStage(stage);
        ASSERT_NE(nullptr, row) << "stage " << stage;
        CCSprite* frame = iconFrameOn(row);
        if (!frame)
        {
            continue;
        }
        ++framed;
        const CCRect onRow(0, 0, row->getContentSize().width, row->getContentSize().height);
        // The frame and each of its direct children are measured one by one, because a child may
        // reach beyond its parent's box. All boxes are turned into the row's space, where the row
        // spans from 0 to its width and height.
        std::vector<CCNode*> parts{frame};
        for (unsigned int i = 0; i < frame->getChildrenCount(); ++i)
        {
            parts.push_back(static_cast<CCNode*>(frame->getChildren()->objectAtIndex(i)));
        }
        for (CCNode* part : parts)
        {
            const CCRect box = boxOnRow(part, row);
            EXPECT_TRUE(box.getMinY() >= onRow.getMinY() && box.getMaxY() <= onRow.getMaxY() &&
                        box.getMinX() >= onRow.getMinX() && box.getMaxX() <= onRow.getMaxX())
                << "stage " << stage << ": a part of its icon spans y " << box.getMinY() << " to " << box.getMaxY();
        }
    }
    EXPECT_GT(framed, 0);
}

TEST_F(ChuangGuanScreenTest, NextChapterOpensOnlyAfterTheLastStage)
{
    logIn(kCampaigner, kCampaignerPassword);
    enterCampaign();
    EXPECT_EQ(0, campaign()->getFurthestChapter());
    PlayerRecord::GetSingletonPtr()->setTaskType(6);
    // Setting the progress changes the record only. The chapters are worked out again by this
    // call: at progress 5 the furthest chapter is 0, and at 6, the last stage of the first
    // chapter, it becomes 1.
    campaign()->addMaixLevel();
    EXPECT_EQ(1, campaign()->getFurthestChapter());
}

// --- the detail ------------------------------------------------------------------------

TEST_F(ChuangGuanScreenTest, DetailPushesTheRowsBelowAndAnotherRowClosesIt)
{
    logIn(kCampaigner, kCampaignerPassword);
    enterCampaign();
    SC_ChuangGuan* scene = campaign();
    // The names count rows from one: stage 2 is the first row, so stage 4 is the third. The
    // pointers and starting heights are used to the end of the test, which relies on a detail
    // moving the rows without building them again.
    TSprite* third = rowOfStage(4);
    TSprite* fourth = rowOfStage(5);
    const float thirdY = third->getPositionY();
    const float fourthY = fourth->getPositionY();
    const float rowNodeY = scene->getRowNode()->getPositionY();
    tapRow(3);
    // Open rows are numbered from 0, so stage 3 is row 1 and stage 5 is row 3; -1 means that none
    // is open.
    ASSERT_EQ(1, scene->getOpenRow());
    EXPECT_EQ(3, scene->getOpenStage());
    // The detail is 220 high and overlaps its row by 20, which leaves 200 of growth. The rows
    // below sink by 200 within the row node while the node itself rises by 200, so in the content
    // the lower rows stay put and the open row with those above it goes up.
    const float grow = 220.0f - 20.0f;
    EXPECT_FLOAT_EQ(thirdY - grow, third->getPositionY());
    EXPECT_FLOAT_EQ(fourthY - grow, fourth->getPositionY());
    EXPECT_FLOAT_EQ(rowNodeY + grow, scene->getRowNode()->getPositionY());
    EXPECT_TRUE(readableScreenshot("campaign_detail.png").isNotUniform());

    tapRow(5);
    EXPECT_EQ(3, scene->getOpenRow());
    EXPECT_EQ(nullptr, rowOfStage(3)->getChildByTag(SC_ChuangGuan::kDetailTag)) << "the first detail closed";
    EXPECT_FLOAT_EQ(thirdY, third->getPositionY());
    EXPECT_FLOAT_EQ(fourthY, fourth->getPositionY()) << "above the open row";
    // The node stands one growth above its start, not two: the first detail's share was taken back
    // before the second one was added.
    EXPECT_FLOAT_EQ(rowNodeY + grow, scene->getRowNode()->getPositionY());

    // A second tap on the same row closes its detail and brings the node back to its first height.
    tapRow(5);
    EXPECT_EQ(-1, scene->getOpenRow());
    EXPECT_FLOAT_EQ(rowNodeY, scene->getRowNode()->getPositionY());
}

TEST_F(ChuangGuanScreenTest, OpeningADetailMovesTheOffsetByItsHeightLessTwenty)
{
    logIn(kCampaigner, kCampaignerPassword);
    enterCampaign();
    SC_ChuangGuan* scene = campaign();
    TSprite* row = rowOfStage(2);
    // The row is scrolled first and the offset read afterwards. The tap is then made directly and
    // not through tapRow, since that scrolls again after the reading and could change the offset
    // being compared.
    showRow(row);
    const float offsetY = scene->getScrollView()->getContentOffset().y;
    const float height = scene->getScrollView()->getContentSize().height;
    tapAt(row->convertToWorldSpace(CCPoint(150.0f, row->getContentSize().height / 2)));
    step();
    // The content gets 200 taller, which is 220 less the overlap of 20, and the offset drops by
    // the same 200. The extra height thus goes below, and what stood above the detail keeps its
    // place on the screen.
    EXPECT_FLOAT_EQ(offsetY - 200.0f, scene->getScrollView()->getContentOffset().y);
    EXPECT_FLOAT_EQ(height + 200.0f, scene->getScrollView()->getContentSize().height);
}

// --- fights ----------------------------------------------------------------------------

// Where a new player taps on the first fight's guide: the lit button's middle, the middle of
// the guide's circle, the button's corner away from the circle.
struct GuidedTapCase
{
    const char* name;
    // Works out the tap from the lit button's rectangle and the middle of the circle, both as
    // found on the screen at the moment of the tap, so the cases hold wherever the list puts the
    // button.
    std::function<CCPoint(const CCRect& button, const CCPoint& hole)> point;
};

// Lets the test framework print the case by its name; a struct without a printer would be shown as
// raw bytes. It has to stay in the struct's own namespace to be found.
void PrintTo(const GuidedTapCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChuangGuanGuidedTap : public ChuangGuanScreenTest, public ::testing::WithParamInterface<GuidedTapCase>
{
protected:
    // The guide's step is static and would carry over into the next test, where a guide could come
    // up and cover the screen. It is set back even when the test body stops at a failed ASSERT.
    void TearDown() override
    {
        GuideLayer::m_current_index = 0;
        ChuangGuanScreenTest::TearDown();
    }
};

// The guide's first campaign step points at the first stage's fight button: a tap anywhere on
// that button starts the fight, and so does a tap in the middle of the circle.
TEST_P(ChuangGuanGuidedTap, StartsTheFirstFight)
{
    logIn(kCampaigner, kCampaignerPassword);
    // These three values come after logIn, which puts the player past the guide, and before
    // enterCampaign, since the guide and the list are set up on entering. Progress 0 makes stage 2
    // the playable one.
    PlayerRecord::GetSingletonPtr()->setNewbie(kFirstFightNewbieStep);
    PlayerRecord::GetSingletonPtr()->setTaskType(0);
    GuideLayer::m_current_index = kFirstFightGuideStep;
    enterCampaign();
    ASSERT_NE(nullptr, screentest::shownGuide()) << "no guide over the first fight";
    CCMenuItemSprite* button = campaign()->getFightButton(2);
    ASSERT_NE(nullptr, button);
    tapAt(GetParam().point(screentest::screenRectOf(button), screentest::shownGuide()->getHole()->getPosition()));
    // The tap goes through the guide to the button beneath. Exactly one request with stage 2 shows
    // that the tap started this fight, and only once.
    ASSERT_TRUE(waitUntil([&] { return requests("POST", "/tasks").size() == 1; }, "the fight request"));
    EXPECT_EQ("task_type=2&", requests("POST", "/tasks")[0].body);
    skipFight();
}

INSTANTIATE_TEST_SUITE_P(
    Points, ChuangGuanGuidedTap,
    ::testing::Values(GuidedTapCase{"ButtonMiddle", [](const CCRect& button, const CCPoint&) {
                                        return CCPoint(button.getMidX(), button.getMidY());
                                    }},
                      GuidedTapCase{"CircleMiddle", [](const CCRect&, const CCPoint& hole) { return hole; }},
                      GuidedTapCase{"FarCorner", [](const CCRect& button, const CCPoint& hole) {
                                        // Picks the side opposite the circle, 4 units in from the
                                        // edge so that the tap still hits the button. With a
                                        // button from 400 to 500 and the circle at 470, the circle
                                        // is right of the middle at 450, so x becomes 404. The
                                        // height is chosen in the same way.
                                        const float x = hole.x > button.getMidX() ? button.getMinX() + 4 : button.getMaxX() - 4;
                                        const float y = hole.y > button.getMidY() ? button.getMinY() + 4 : button.getMaxY() - 4;
                                        return CCPoint(x, y);
                                    }}),
    [](const ::testing::TestParamInfo<GuidedTapCase>& info) { return std::string(info.param.name); });

// The guide's campaign steps point at a stage's fight button; their bubble lies beside that
// stage's row, never over its name or its button nor over the stage won before it, on the
// sample screen, in the 501 by 752 window's slightly taller one and on a tall screen.
TEST_F(ChuangGuanScreenTest, TheGuidesBubbleLeavesThePointedRowClear)
{
    struct Case
    {
        // The guide's step, the last stage cleared and the height of the design screen, whose
        // width stays 640 in all cases. The window of 501 by 752 scales to 752 * 640 / 501, about
        // 960.6 high.
        int guideStep;
        int taskType;
        float screenHeight;
    };
    const int kStagesOfTheFirstChapter = 10;
    logIn(kCampaigner, kCampaignerPassword);
    for (const Case& c : {Case{kFirstFightGuideStep, 0, 960.0f}, Case{12, 1, 960.0f}, Case{12, 1, 752.0f * 640.0f / 501.0f},
                          Case{12, 1, 1136.0f}, Case{kFirstFightGuideStep, 0, 1136.0f}})
    {
        SCOPED_TRACE(testing::Message() << "step " << c.guideStep << " on a screen " << c.screenHeight << " high");
        CCEGLView::sharedOpenGLView()->setDesignResolutionSize(640.0f, c.screenHeight, kResolutionExactFit);
        // A guide left from the previous case is closed before the step is changed, so the one
        // found later was made for this case.
        GuideLayer::getInstance()->forceClose();
        GuideLayer::m_current_index = c.guideStep;
        PlayerRecord::GetSingletonPtr()->setTaskType(c.taskType);
        // Out of the campaign and back, so it builds its rows for this screen.
        SceneMgr::getInstance()->changeSceneTo(SS_TuJian, false);
        ASSERT_TRUE(waitForScene(SS_TuJian));
        enterCampaign();
        GuideLayer* guide = screentest::shownGuide();
        ASSERT_NE(nullptr, guide) << "no guide over the stages";
        const CCPoint hole = guide->getHole()->getPosition();
        // The pointed stage is not written into the cases but found as the first one whose button
        // contains the circle's middle. 0 stands for not found and also ends the search as soon as
        // it is replaced.
        int pointedStage = 0;
        for (int stage = 1; stage <= kStagesOfTheFirstChapter && pointedStage == 0; ++stage)
        {
            CCMenuItemSprite* button = campaign()->getFightButton(stage);
            pointedStage = button && screentest::screenRectOf(button).containsPoint(hole) ? stage : 0;
        }
        ASSERT_NE(0, pointedStage) << "the hole is off every fight button";
        const CCRect bubble = screentest::screenRectOf(guide->getBubble());
        // The pointed stage's row, and the row of the stage won before it when there is one.
        for (const int stage : {pointedStage, pointedStage - 1})
        {
            CCMenuItemSprite* button = campaign()->getFightButton(stage);
            if (!button)
            {
                continue;
            }
            const CCRect row = screentest::screenRectOf(button->getParent()->getParent());
            EXPECT_FALSE(bubble.intersectsRect(row))
                << "the bubble (" << bubble.getMinY() << " to " << bubble.getMaxY() << ") covers stage " << stage
                << "'s row (" << row.getMinY() << " to " << row.getMaxY() << ")";
        }
        // Moving the bubble clear of the rows must not push it off the screen, so its lower and
        // upper edges are checked against the height of this case.
        EXPECT_GE(bubble.getMinY(), 0.0f);
        EXPECT_LE(bubble.getMaxY(), c.screenHeight);
        screenshot("guide_step_" + std::to_string(c.guideStep) + "_" + std::to_string(static_cast<int>(c.screenHeight)) +
                   ".png");
    }
    // This fixture's TearDown does not touch the guide, so the test closes it and sets the static
    // step back itself.
    GuideLayer::getInstance()->forceClose();
    GuideLayer::m_current_index = 0;
}

TEST_F(ChuangGuanScreenTest, FightSendsExactlyTheStageAndCostsStamina)
{
    logIn(kCampaigner, kCampaignerPassword);
    enterCampaign();
    tapFight(4);
    ASSERT_TRUE(waitUntil([&] { return requests("POST", "/tasks").size() == 1; }, "the fight request"));
    // The whole body is compared, so an extra parameter would fail as well. A repeat series, in
    // contrast, adds a type to the same request.
    EXPECT_EQ("task_type=4&", requests("POST", "/tasks")[0].body);
    skipFight();
    // Counted again after the return, to show that coming back from the fight does not send it a
    // second time.
    EXPECT_EQ(1u, requests("POST", "/tasks").size());
    EXPECT_EQ(29, player(kCampaignerId).profile().strength());
    EXPECT_EQ(5, PlayerRecord::GetSingletonPtr()->getTaskType()) << "a replay is no progress";
}

TEST_F(ChuangGuanScreenTest, WithoutStaminaThePriceIsAskedAndTheBuyDialogOrTheToastFollows)
{
    logIn(kCampaigner, kCampaignerPassword);
    enterCampaign();
    PlayerRecord::GetSingletonPtr()->setFightPowerNum(0);
    tapFight(4);
    ASSERT_TRUE(waitFor("shurBtn")) << "the stamina dialog";
    EXPECT_EQ(1u, requests("GET", "/strengths/need").size());
    EXPECT_TRUE(requests("POST", "/tasks").empty());
    // The first dialog is closed before the second reply is given, as the count of dialogs at the
    // end has to start from none.
    ASSERT_TRUE(tap("closeBtn"));
    step(2);

    // A price reply with three of three refills already bought, given straight to the client
    // without a request. It has to end in a toast and not in another dialog.
    game::m_strengths_need spent;
    spent.set_num(30);
    spent.set_need_gold(20);
    spent.set_count(3);
    spent.set_max_count(3);
    spent.set_upgrade_level(0);
    spent.set_upgrade_max(0);
    inject(ReplyEvent::kStrengthsNeed, &spent);
    ASSERT_NE(nullptr, ToastLayer::m_instance);
    EXPECT_EQ(0, childrenOfKind<BuyTiZhanlayer>()) << "no dialog when today's refills are used up";
}

TEST_F(ChuangGuanScreenTest, StaminaBoughtInTheDialogLetsTheFightGo)
{
    logIn(kCampaigner, kCampaignerPassword);
    enterCampaign();
    PlayerRecord::GetSingletonPtr()->setFightPowerNum(0);
    tapFight(4);
    ASSERT_TRUE(waitFor("shurBtn")) << "the stamina dialog";
    // The dialog names what it sells and shows what the purchase brings and costs.
    EXPECT_EQ("购买体力", shownLabel("Label_title"));
    EXPECT_EQ("10", shownLabel("hufu_num"));
    EXPECT_EQ("20", shownLabel("yuanbao_need"));
    const int worldStamina = player(kCampaignerId).profile().strength();
    ASSERT_TRUE(tap("shurBtn"));
    ASSERT_TRUE(waitUntil([&] { return childrenOfKind<BuyTiZhanlayer>() == 0; }, "the dialog closed on the reply"));
    EXPECT_EQ(1u, requests("POST", "/strengths").size());
    EXPECT_EQ("use_gold=1&", requests("POST", "/strengths")[0].body);
    EXPECT_EQ(10, PlayerRecord::GetSingletonPtr()->getFightPowerNum());
    EXPECT_EQ(worldStamina + 10, player(kCampaignerId).profile().strength());
    EXPECT_EQ(480, PlayerRecord::GetSingletonPtr()->getGoldNum());
    EXPECT_EQ(480, player(kCampaignerId).profile().gold());
    EXPECT_EQ(2, player(kCampaignerId).strengths_bought());
    // The same stage is tapped again because the purchase does not start the fight by itself.
    tapFight(4);
    ASSERT_TRUE(waitUntil([&] { return requests("POST", "/tasks").size() == 1; }, "the fight request"));
}

TEST_F(ChuangGuanScreenTest, ThePlayerOutOfStaminaReachesTheRefillThroughTapsAndFightsAfterIt)
{
    logIn(kWeary, kWearyPassword);
    ASSERT_EQ(0, PlayerRecord::GetSingletonPtr()->getFightPowerNum()) << "the world's tired player";
    // The test goes by way of the hub and its button instead of enterCampaign, so the whole path
    // is made of taps. The waits that follow are the ones enterCampaign makes.
    SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
    ASSERT_TRUE(waitForScene(SS_Main));
    step(2);
    ASSERT_TRUE(tap("btn_chuangguan"));
    ASSERT_TRUE(waitForScene(SS_ChuangGuan));
    ASSERT_TRUE(waitUntil([&] { return campaign()->getShownChapter() >= 0; }, "the campaign index"));
    step(2);
    tapFight(5);
    ASSERT_TRUE(waitFor("shurBtn")) << "the stamina dialog";
    EXPECT_TRUE(requests("POST", "/tasks").empty());
    ASSERT_TRUE(tap("shurBtn"));
    ASSERT_TRUE(waitUntil([&] { return requests("POST", "/strengths").size() == 1; }, "the refill"));
    // The dialog closes on the reply, and while it is up it would lie over the fight button, so
    // the next tap waits for it to be gone.
    ASSERT_TRUE(waitUntil([&] { return childrenOfKind<BuyTiZhanlayer>() == 0; }, "the dialog closed on the reply"));
    EXPECT_EQ(480, player(kWearyId).profile().gold());
    EXPECT_LT(0, player(kWearyId).profile().strength());
    tapFight(5);
    EXPECT_TRUE(waitUntil([&] { return requests("POST", "/tasks").size() == 1; }, "the fight request"));
}

TEST_F(ChuangGuanScreenTest, FullDailyCountOffersTheResetWhichRemovesTheCounterForGold)
{
    logIn(kCampaigner, kCampaignerPassword);
    // Stage 103 belongs to the second chapter, which has index 1, so the campaign opens there. The
    // stage's fights for the day are already used up in this account.
    PlayerRecord::GetSingletonPtr()->setTaskType(103);
    enterCampaign();
    ASSERT_EQ(1, campaign()->getShownChapter());
    tapFight(103);
    step();
    ASSERT_NE(nullptr, xe::Alert::getAlertLayer());
    EXPECT_TRUE(testkit::showsText(xe::Alert::getAlertLayer(), text("A468")));
    // The fight must not be sent while the question is open; only the reset request follows after
    // OK.
    EXPECT_TRUE(requests("POST", "/tasks").empty());
    tapAt(kAlertOk);
    // The reset costs 30, from 500 to 470. The client's gold changes on the reply, which makes it
    // a sign that the reply has been handled and that the counter and the stamp can be checked.
    ASSERT_TRUE(waitUntil([&] { return PlayerRecord::GetSingletonPtr()->getGoldNum() == 470; }, "the reset reply"));
    ASSERT_EQ(1u, requests("POST", "/tasks/nowait").size());
    // The daily reset names its stage and has type 0. The wait is cleared through the same path
    // with type 1 and no stage.
    EXPECT_EQ("task_type=103&type=0&", requests("POST", "/tasks/nowait")[0].body);
    EXPECT_EQ(0, campaign()->getCoutnterNum(103));
    EXPECT_EQ(nullptr, campaign()->getFightButton(103)->getChildByTag(SC_ChuangGuan::kStampTag));
    EXPECT_EQ(470, player(kCampaignerId).profile().gold());
}

struct RepeatCase
{
    const char* name;
    // Fights of the stage already made today, and the number of repeats the client must then book.
    int today;
    int booked;
};

class ChuangGuanRepeat : public ChuangGuanScreenTest, public ::testing::WithParamInterface<RepeatCase>
{
};

TEST_P(ChuangGuanRepeat, BooksWhatIsLeftUpToTen)
{
    logIn(kCampaigner, kCampaignerPassword);
    PlayerRecord::GetSingletonPtr()->setTaskType(103);
    enterCampaign();
    // The counter is changed before the detail is opened. With 0 nothing is written, so that case
    // runs on the stage's untouched entry.
    if (GetParam().today > 0)
    {
        DataContainer::getInstance()->changeTaskCounter(102, GetParam().today, 1);
    }
    openDetail(102);
    ASSERT_TRUE(tap("bt_lianzhan"));
    // Read straight after the tap, before the reply can change the number.
    EXPECT_EQ(GetParam().booked, DataContainer::getInstance()->getLianNum());
    ASSERT_TRUE(waitUntil([&] { return requests("POST", "/tasks").size() == 1; }, "the repeat request"));
    EXPECT_EQ("task_type=102&type=1&", requests("POST", "/tasks")[0].body);
    // The index is asked for once on entering the campaign and once more after the series, which
    // makes two.
    ASSERT_TRUE(waitUntil([&] { return requests("GET", "/tasks").size() == 2; }, "the index after it"));
    EXPECT_TRUE(campaign()->getRepeatFlag());
}

// The number booked is what is left of the day's 99, but never more than 10: 99 - 95 gives 4,
// while 99 - 0 is cut to 10.
INSTANTIATE_TEST_SUITE_P(Counts, ChuangGuanRepeat,
                         ::testing::Values(RepeatCase{"NinetyFiveOfNinetyNine", 95, 4},
                                           RepeatCase{"NoneOfNinetyNine", 0, 10}),
                         [](const ::testing::TestParamInfo<RepeatCase>& info) { return std::string(info.param.name); });

TEST_F(ChuangGuanScreenTest, WaitAfterARepeatSeriesIsClearedOnlyFromVipSix)
{
    logIn(kCampaigner, kCampaignerPassword);
    // No reward panel is made, so nothing covers the campaign after the series and the test can go
    // on to the wait.
    CampaignHooks::makeStageGift = [](bool) -> CCNode* { return nullptr; };
    PlayerRecord::GetSingletonPtr()->setTaskType(103);
    enterCampaign();
    openDetail(102);
    ASSERT_TRUE(tap("bt_lianzhan"));
    ASSERT_TRUE(waitUntil([&] { return campaign()->getWaitSeconds() > 0; }, "the wait of the series"));
    step(2);
    // The wait is running before the button can be used again, so both are waited for: the handler
    // called below is given this button.
    ASSERT_TRUE(waitUntil([&] { return campaign()->getRepeatButton() && campaign()->getRepeatButton()->isTouchEnabled(); },
                          "the repeat button back"));

    PlayerRecord::GetSingletonPtr()->setVipLevel(5);
    // The handler is called directly. At VIP level 5 it must end in a message and send nothing.
    campaign()->onBtnLianzhanClick(campaign()->getRepeatButton());
    ASSERT_NE(nullptr, MessageLayer::m_instance);
    EXPECT_EQ(text("A426"), MessageLayer::m_instance->getLabel()->getStringValue());
    // The message is taken off and its static pointer cleared by hand, so the next step neither
    // finds nor reuses the old one.
    MessageLayer::m_instance->removeFromParent();
    MessageLayer::m_instance = nullptr;
    EXPECT_TRUE(requests("POST", "/tasks/nowait").empty());

    PlayerRecord::GetSingletonPtr()->setVipLevel(6);
    const int gold = PlayerRecord::GetSingletonPtr()->getGoldNum();
    campaign()->onBtnLianzhanClick(campaign()->getRepeatButton());
    std::string clearCost = text("A427");
    // The two characters of %d are replaced by the price, which gives the sentence as the alert
    // shows it.
    clearCost.replace(clearCost.find("%d"), 2, "50");
    EXPECT_TRUE(testkit::showsText(xe::Alert::getAlertLayer(), clearCost));
    tapAt(kAlertOk);
    // The wait falls to 0 only once the reply has been handled, so the gold can be compared after
    // it. The price is 50 from the amount read just before the click.
    ASSERT_TRUE(waitUntil([&] { return campaign()->getWaitSeconds() == 0; }, "the wait-clear reply"));
    ASSERT_EQ(1u, requests("POST", "/tasks/nowait").size());
    EXPECT_EQ("type=1&", requests("POST", "/tasks/nowait")[0].body);
    EXPECT_EQ(gold - 50, PlayerRecord::GetSingletonPtr()->getGoldNum());
}

TEST_F(ChuangGuanScreenTest, FirstClearOfTheLastStageOpensTheChapterAndRunsTheFollowUpsInOrder)
{
    logIn(kCampaigner, kCampaignerPassword);
    // The lists record what the hooks are asked for, in order. They are captured by reference, so
    // they have to outlive every call made in this test.
    std::vector<int> stories;
    ShellHooks::startStoryStep = [&](int step) { stories.push_back(step); };
    std::vector<std::string> panels;
    // The hooks note the panel and return null, so none comes up. No panel is then there to be
    // closed, and the test moves the queue on by hand.
    CampaignHooks::makeFightResult = [&]() -> CCNode* {
        panels.push_back("result");
        return nullptr;
    };
    CampaignHooks::makeStageGift = [&](bool repeat) -> CCNode* {
        panels.push_back(repeat ? "repeat gift" : "gift");
        return nullptr;
    };
    std::vector<int> events;
    enterCampaign();
    tapFight(6);
    skipFight();
    SC_ChuangGuan* scene = campaign();
    EXPECT_EQ(6, PlayerRecord::GetSingletonPtr()->getTaskType());
    EXPECT_TRUE(scene->isStoryPending());
    EXPECT_EQ(10001, scene->getStoryStep());
    // The new chapter is open but not shown: the furthest is 1, while the campaign stays on
    // chapter 0 until the player changes it.
    EXPECT_EQ(1, scene->getFurthestChapter());
    EXPECT_EQ(0, scene->getShownChapter());
    const ccColor3B current = scene->getChapterLabels()[0]->getColor();
    const ccColor3B opened = scene->getChapterLabels()[1]->getColor();
    EXPECT_EQ(255, current.r);
    EXPECT_EQ(104, opened.r) << "chapter 0 stays highlighted";
    // Only the result has been asked for so far. The reward must wait for its event in the queue.
    EXPECT_EQ(std::vector<std::string>{"result"}, panels);

    // The result panel closes: the queue runs one event at a time.
    DataContainer* state = DataContainer::getInstance();
    // Each getTestId() takes the next event from the queue, and 0 means that it is empty. The id
    // is sent on before the next is taken, as the game does when a panel closes. The loop stops
    // after the story, so the state in between can be checked.
    for (int id = state->getTestId(); id != 0; id = state->getTestId())
    {
        events.push_back(id);
        MessageCenter::getInstance()->pushMessage(id, nullptr);
        if (id == GameEvent::kShowStageStory)
        {
            break;
        }
    }
    EXPECT_EQ(std::vector<int>{10001}, stories) << "the story shows in place of the next event";
    EXPECT_FALSE(scene->isStoryPending());
    // Takes up the rest of the queue where the first loop left it. The reward is asked for only
    // here, after the story.
    for (int id = state->getTestId(); id != 0; id = state->getTestId())
    {
        events.push_back(id);
        MessageCenter::getInstance()->pushMessage(id, nullptr);
    }
    EXPECT_EQ((std::vector<int>{GameEvent::kShowStageStory, GameEvent::kShowFightRewards}), events);
    EXPECT_EQ((std::vector<std::string>{"result", "gift"}), panels);
    EXPECT_EQ(6, player(kCampaignerId).profile().task_type());
}

TEST_F(ChuangGuanScreenTest, ThreeStarReplayOfALowerChapterMakesItsDrinkWhichIsTakenWithItsChapter)
{
    logIn(kCampaigner, kCampaignerPassword);
    CampaignHooks::makeFightResult = []() -> CCNode* { return nullptr; };
    CampaignHooks::makeStageGift = [](bool) -> CCNode* { return nullptr; };
    enterCampaign();
    // The last stage is cleared first, which opens the next chapter and makes the first one a
    // lower chapter. The replay of stage 2 then brings the chapter's last missing stars.
    tapFight(6);
    skipFight();
    ASSERT_TRUE(DataContainer::getInstance()->getTaskDrink().empty()) << "stage 2 is still below three stars";
    tapFight(2);
    skipFight();
    const std::vector<taskDrink> drinks = DataContainer::getInstance()->getTaskDrink();
    ASSERT_EQ(1u, drinks.size());
    // The drink counts chapters from 1, as does the request below, while getDriankNum takes the
    // index from 0. Both mean the first chapter here.
    EXPECT_EQ(1, drinks[0].stage);
    EXPECT_EQ(10, drinks[0].num);
    EXPECT_EQ(10, campaign()->getDriankNum(0));

    // The drink row of chapter 0.
    SC_ChuangGuan* scene = campaign();
    // The list is built again so that it includes the drink's row, which is found under tag 5.
    scene->addLevel();
    CCNode* drinkRow = scene->getRowNode()->getChildByTag(5);
    ASSERT_NE(nullptr, drinkRow);
    showRow(drinkRow);
    // The point is (411, 30) in the row's space, turned into a screen point after the row has been
    // scrolled into view.
    tapAt(drinkRow->convertToWorldSpace(CCPoint(600.0f - 129.0f - 60.0f, 30.0f)));
    ASSERT_TRUE(waitUntil([&] { return requests("POST", "/tasks/drink").size() == 1; }, "the drink request"));
    EXPECT_EQ("stage=1&", requests("POST", "/tasks/drink")[0].body);
    ASSERT_TRUE(waitUntil([&] { return DataContainer::getInstance()->getTaskDrink().empty(); }, "the drink reply"));
    // The row is gone without another addLevel from the test, so the reply itself has to update
    // the list.
    EXPECT_EQ(nullptr, scene->getRowNode()->getChildByTag(5));
    // 30 at the start, less one for each of the two fights, plus the 10 of the drink, makes 38.
    EXPECT_EQ(30 - 2 + 10, player(kCampaignerId).profile().strength());
}

TEST_F(ChuangGuanScreenTest, WaitingRenownQueuesItsEventBetweenTheStoryAndTheReward)
{
    logIn(kCampaigner, kCampaignerPassword);
    CampaignHooks::makeFightResult = []() -> CCNode* { return nullptr; };
    enterCampaign();
    DataContainer* state = DataContainer::getInstance();
    // The queue is emptied and the renown flag set before the reply comes in, since the reply
    // fills the queue according to the state it finds.
    state->clearTest();
    state->setRenown(true);
    // A won fight with one gift, built by hand and given to the client without a request.
    game::m_tasks_create reply;
    reply.mutable_battle()->set_rank(1);
    game::Gift* gift = reply.add_gifts();
    gift->set_id("g");
    gift->set_gift_type(6001);
    gift->set_num(1);
    gift->set_level(1);
    inject(ReplyEvent::kTasksCreate, &reply);
    std::vector<int> queued;
    // The queue is only emptied here and no event is sent on, so nothing is shown. Comparing the
    // whole list checks both which events were queued and their order.
    for (int id = state->getTestId(); id != 0; id = state->getTestId())
    {
        queued.push_back(id);
    }
    EXPECT_EQ((std::vector<int>{176, 179, 175}), queued);
    // The reply also brings up the fight scene, so the test leaves it before it ends.
    skipFight();
}

// A chapter's talk opens over the campaign at the bottom of the screen, where the tab bar
// stands: its box and words must stay in front of the tab buttons.
TEST_F(ChuangGuanScreenTest, AChapterTalkStandsAboveTheTabBar)
{
    logIn(kCampaigner, kCampaignerPassword);
    enterCampaign();
    // Here the hook is called and not replaced, so the real talk opens.
    ShellHooks::startStoryStep(TalkLayer::kFirstChapterStory);
    ASSERT_NE(nullptr, StoryLayer::m_instance);
    TalkLayer* talk = StoryLayer::m_instance->getTalkLayer();
    ASSERT_NE(nullptr, talk);
    step(2);
    CCNode* scene = CCDirector::sharedDirector()->getRunningScene();
    const CCRect box = screenRect(talk->getBox());
    // Two points near the box's lower edge, where the tab buttons would cover it first, and one in
    // its middle. The small distances from the edge keep the points inside the box.
    for (const CCPoint& point : {CCPoint(box.getMinX() + 30, box.getMinY() + 15), CCPoint(box.getMidX(), box.getMinY() + 15),
                                 CCPoint(box.getMidX(), box.getMidY())})
    {
        EXPECT_EQ(0u, screentest::picturesOver(scene, talk->getBox()->getRenderer(), point).size())
            << "the talk box lies under a picture at (" << point.x << ", " << point.y << ")";
    }
}

// --- end to end ------------------------------------------------------------------------

TEST_F(ChuangGuanScreenTest, FromTheHubAStageIsFoughtToItsEndAndTheNextOneOpens)
{
    logIn(kVeteran, kVeteranPassword);
    // The player's heroes, as the login's list requests bring them.
    Client::getInstance()->send("/cards", engine2d::extension::CCHttpRequest::kHttpGet, nullptr);
    ASSERT_TRUE(waitUntil([] { return PlayerRecord::GetSingletonPtr()->GetHero(0) != nullptr; }, "the player's heroes"));
    SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
    ASSERT_TRUE(waitForScene(SS_Main));
    step(2);
    ASSERT_TRUE(tap("btn_chuangguan"));
    ASSERT_TRUE(waitForScene(SS_ChuangGuan));
    ASSERT_TRUE(waitUntil([&] { return campaign()->getShownChapter() >= 0; }, "the campaign index"));
    step(2);
    // Stage 5 is listed but locked before the fight, so its being enabled at the end is the result
    // of winning stage 4.
    ASSERT_FALSE(campaign()->getFightButton(5)->isEnabled());
    tapFight(4);
    ASSERT_TRUE(waitForScene(SS_Fight));
    // Has to run while the fight scene is up, before the long wait for its end. It needs the
    // heroes that were requested above.
    expectTheFightFieldsTheLineUpsLife();
    ASSERT_TRUE(waitForScene(SS_ChuangGuan, kWholeFight)) << "the playback pops itself";
    ASSERT_TRUE(waitFor(FightResult::kCloseButton));
    step(10);
    const screentest::ScreenFrame result = readableScreenshot("fight_result.png");
    EXPECT_TRUE(result.isNotUniform());
    EXPECT_TRUE(showsItsFirstStar(result));
    // A won fight's little experience moves each hero by the level its experience gives at
    // its star, never past three times the player's level: at star 1 it would reach the top level.
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    Hero* liuBei = record->getHeroByType(1);
    ASSERT_NE(nullptr, liuBei);
    // The stored level is the lower bound: if the experience gives less than 12 the hero stays at
    // 12, and if it gives more he rises to that level.
    EXPECT_EQ(std::max(kVeteranLeaderLevel, Helper::getHeroLevelByExp(liuBei->GetExp(), liuBei->GetStar())), liuBei->GetLevel());
    // GetHero returns null past the last hero, which ends the loop.
    for (unsigned int i = 0; record->GetHero(i) != nullptr; ++i)
    {
        EXPECT_LE(record->GetHero(i)->GetLevel(), 3 * record->getLevel()) << record->GetHero(i)->GetHeroName();
    }
    // From here the panels come one at a time, each after the one before it is closed: the result,
    // the level reached, the card and the fragment. Waiting for each close button before tapping
    // it keeps the order checked.
    ASSERT_TRUE(tap(FightResult::kCloseButton));
    // A fight's experience passes the veteran's level: the level reached shows first.
    ASSERT_TRUE(waitFor("txt_hero_num"));
    ASSERT_TRUE(tap("btn_close"));
    step(2);
    // The stage reward follows: the card of the hero soul, then the fragment's card.
    ASSERT_TRUE(waitFor(RewardLayouts::kCardClose)) << "the stage reward follows";
    ASSERT_TRUE(tap(RewardLayouts::kCardClose));
    ASSERT_TRUE(waitFor(RewardLayouts::kFragmentClose));
    ASSERT_TRUE(tap(RewardLayouts::kFragmentClose));
    step(2);
    EXPECT_EQ(nullptr, stageGift());
    SC_ChuangGuan* scene = campaign();
    ASSERT_NE(nullptr, scene);
    EXPECT_TRUE(scene->getFightButton(5)->isEnabled()) << "the next stage is playable";
    EXPECT_NE(nullptr, scene->getFightButton(6)) << "and the one after it shown";
    const standin::Player veteran = player(kVeteranId);
    EXPECT_EQ(4, veteran.profile().task_type());
    EXPECT_EQ(29, veteran.profile().strength());
    EXPECT_EQ(4, PlayerRecord::GetSingletonPtr()->getTaskType());
}

TEST_F(ChuangGuanScreenTest, AFightGrantingEveryKindShowsCardsAndSheetsOneAfterAnother)
{
    logIn(kCollector, kCollectorPassword);
    // The player's props, as the login's list requests bring them.
    Client::getInstance()->request_props_list();
    // The props must be there before the fight, because the prop card shows the amount owned with
    // the grant added.
    ASSERT_TRUE(waitUntil([] { return PlayerRecord::GetSingletonPtr()->getConsumableByType(6001) != nullptr; },
                          "the player's props"));
    enterCampaign();
    tapFight(kEveryKindStage);
    ASSERT_TRUE(waitForScene(SS_Fight));
    ASSERT_TRUE(waitForScene(SS_ChuangGuan, kWholeFight)) << "the playback pops itself";
    ASSERT_TRUE(waitFor(FightResult::kCloseButton));
    ASSERT_TRUE(tap(FightResult::kCloseButton));
    // The fight raises the collector's level: the level reached shows before the rewards.
    ASSERT_TRUE(waitFor("txt_hero_num"));
    ASSERT_NO_FATAL_FAILURE(checkLevelUpPanel());
    ASSERT_TRUE(tap("btn_close"));

    ASSERT_TRUE(rewardShows(RewardLayouts::kCard, RewardLayouts::kCardClose, "reward_soul_card.png"));
    // The rewards cover the campaign: a stage's row tapped beside the card opens nothing.
    tapRow(kEveryKindStage);
    EXPECT_EQ(nullptr, rowOfStage(kEveryKindStage)->getChildByTag(SC_ChuangGuan::kDetailTag));
    ASSERT_TRUE(tap(RewardLayouts::kCardClose));
    // The five sheets share one layout and one close button, so the array's order is the order in
    // which they are expected, and each is closed before the next is waited for. The frame after
    // each tap lets the closed sheet go before the same button is looked for again.
    const char* const sheets[] = {"reward_skill_sheet.png", "reward_weapon_sheet.png", "reward_armour_sheet.png",
                                  "reward_mount_sheet.png", "reward_ornament_sheet.png"};
    for (const char* sheet : sheets)
    {
        ASSERT_TRUE(rewardShows(RewardLayouts::kSheet, RewardLayouts::kSheetClose, sheet));
        ASSERT_TRUE(tap(RewardLayouts::kSheetClose));
        step();
    }
    ASSERT_TRUE(rewardShows(RewardLayouts::kCard, RewardLayouts::kCardClose, "reward_prop_card.png"));
    // The prop card shows what the player owns now, the grant included.
    UILabel* owned = dynamic_cast<UILabel*>(widget(RewardLayouts::kCardNumber));
    ASSERT_NE(nullptr, owned);
    EXPECT_STREQ("5", owned->getStringValue());
    const screentest::ScreenFrame card = readableScreenshot("reward_prop_card.png");
    const CCRect frameRect = screenRect(widget(RewardLayouts::kCardFrame));
    // The frame's picture depends on the prop's star, so its name is looked up from the prop's id
    // and not written here.
    const char* frameName = Helper::getFrameNameByStar(CDataManager::Instance()->GetStartById(6001));
    ASSERT_NE(nullptr, frameName);
    // On the ring the frame draws round the picture, halfway up its left side.
    const double kRingShare = 0.04;
    // The expected colour is read from the picture file at the same relative point as on the
    // screen. For a frame 100 wide the point lies 4 from its left edge, and the 3 by 3 square
    // round it covers 3 to 5.
    const testkit::RGBA ring = screentest::pictureColourAt(std::string("res/") + frameName, kRingShare, 0.5);
    EXPECT_TRUE(card.rectHasColour(static_cast<int>(frameRect.getMinX() + frameRect.size.width * kRingShare) - 1,
                                   static_cast<int>(frameRect.getMidY()) - 1, 3, 3, ring, 18))
        << "the frame of the prop's star around its picture";
    ASSERT_TRUE(tap(RewardLayouts::kCardClose));
    ASSERT_TRUE(rewardShows(RewardLayouts::kFragmentCard, RewardLayouts::kFragmentClose, "reward_fragment_card.png"));
    ASSERT_TRUE(tap(RewardLayouts::kFragmentClose));
    step(2);

    // A reward that has no view is passed over with one line in the log, and the rewards after it
    // still show.
    EXPECT_EQ(1, log().countContaining("ChuangGuanGift: reward 21001 x 200 has no view here; skipped"))
        << "silver has no view of its own in the stage reward";
    // The stage grants no present, so no list claims one and offers the welfare page for it.
    EXPECT_EQ(nullptr, widget(RewardLayouts::kListClose));
    // The panel must be gone and not merely empty, since the next step taps a row that it would
    // cover.
    EXPECT_EQ(nullptr, stageGift());
    // The campaign takes taps again: a row opens its detail.
    ASSERT_NO_FATAL_FAILURE(openDetail(kEveryKindStage));
    EXPECT_EQ(5, player(kCollectorId).profile().task_type());
}

} // namespace

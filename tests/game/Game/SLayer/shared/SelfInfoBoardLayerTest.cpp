/*
 * Checks what the player board, its animation layer, the basic information panel and the player
 * strip show for a given player record. A test writes the record first and then causes a refresh:
 * by SetPlayerData, by attaching the layer, by opening a new panel, or by pushing an event through
 * the message center. The board's animation layer is gone after a detach, so it is fetched again
 * after each attach. The countdown arithmetic is tested on its own, without a scene, and then once
 * more as text on the panel.
 */
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Game/Layer/recharge/CRechargeLayer.h"
#include "cocoa/CCArray.h"
#include "Common/Helper.h"
#include "Common/ResManager.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/SLayer/shared/CPlayerInfoLayer.h"
#include "Game/SLayer/shared/JiChuLayer.h"
#include "Game/SLayer/shared/SelfInfoBoardLayer.h"
#include "Game/SLayer/shared/ShareAnimationLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/SLayer/shared/ShareLayerPlaceholder.h"
#include "SceneShellFixture.h"
#include "Game/SLayer/ShareScreenFixture.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "sprite_nodes/CCSprite.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;
using engine2d::extension::UIImageView;
using engine2d::extension::UILabel;

namespace {

class PlayerBoard : public slayerkit::ShareScreenFixture
{
protected:
    SelfInfoBoardLayer* board() { return layer<SelfInfoBoardLayer>(SL_SelfInfoBoard); }

    template <class Widget>
    Widget* widget(const char* name)
    {
        // Gives null when the widget is of another class, so text() below may only be asked for
        // labels.
        return dynamic_cast<Widget*>(board()->GetUIWidget(name));
    }

    std::string text(const char* name) { return widget<UILabel>(name)->getStringValue(); }

    static std::string imagePath(const char* name) { return ResManager::GetSingletonPtr()->GetImagePath(name); }

    static CCTexture2D* texture(const char* name)
    {
        // The cache returns the same texture object for the same path, so comparing pointers is
        // enough to tell which picture a sprite shows.
        return CCTextureCache::sharedTextureCache()->addImage(imagePath(name).c_str());
    }

    ShareAnimationLayer* animations() { return board()->getAnimationLayer(); }
};

struct BarCase
{
    const char* name;
    int count;
    bool visible;
    // Compared only when the bar is visible; the hidden cases carry 0 as a filler.
    float width;
};

std::string barCaseName(const ::testing::TestParamInfo<BarCase>& info)
{
    return info.param.name;
}

class CombatBar : public PlayerBoard, public ::testing::WithParamInterface<BarCase>
{
};

TEST_P(CombatBar, WidthFollowsTheCombatPoints)
{
    // The bar is 175 wide at 12 points. Six points give half of that, 87.5, while 13 points stay
    // at the full width and zero or less hides the bar.
    player()->setPowerNUm(GetParam().count);
    board()->SetPlayerData();
    EXPECT_EQ(GetParam().visible, board()->getCombatBar()->isVisible());
    if (GetParam().visible)
    {
        EXPECT_FLOAT_EQ(GetParam().width, board()->getCombatBar()->getSize().width);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, CombatBar,
                         ::testing::Values(BarCase{"Full", 12, true, 175.0f}, BarCase{"Over", 13, true, 175.0f},
                                           BarCase{"Empty", 0, false, 0.0f}, BarCase{"Negative", -4, false, 0.0f},
                                           BarCase{"Six", 6, true, 87.5f}),
                         barCaseName);

class StaminaBar : public PlayerBoard, public ::testing::WithParamInterface<BarCase>
{
};

TEST_P(StaminaBar, WidthFollowsTheStamina)
{
    player()->setFightPowerNum(GetParam().count);
    board()->SetPlayerData();
    EXPECT_EQ(GetParam().visible, board()->getStaminaBar()->isVisible());
    if (GetParam().visible)
    {
        // The expected widths come from a percentage of 175, so a small tolerance absorbs float
        // rounding.
        EXPECT_NEAR(GetParam().width, board()->getStaminaBar()->getSize().width, 1e-3f);
    }
}

// The width goes by whole percents with a floor of ten. Four of 30 is 4 * 100 / 30 = 13 percent,
// and 13 percent of 175 is 22.75. One of 30 is 3 percent and is raised to 10, which gives 17.5,
// the same as three of 30 reaches by itself.
INSTANTIATE_TEST_SUITE_P(Counts, StaminaBar,
                         ::testing::Values(BarCase{"Full", 30, true, 175.0f}, BarCase{"One", 1, true, 17.5f},
                                           BarCase{"Two", 2, true, 17.5f}, BarCase{"Three", 3, true, 17.5f},
                                           BarCase{"Four", 4, true, 22.75f}, BarCase{"Empty", 0, false, 0.0f}),
                         barCaseName);

TEST_F(PlayerBoard, CountsShowOverTheirCapsAndNegativesAsZero)
{
    player()->setPowerNUm(13);
    player()->setFightPowerNum(-2);
    player()->setGoldNum(450);
    player()->setCoinNum(12000);
    player()->setName("Ann");
    board()->SetPlayerData();
    // The text keeps the real count above the cap, unlike the bar, which stops growing at 12.
    EXPECT_EQ("13/12", text("text_zhan"));
    EXPECT_EQ("0/30", text("text_ti"));
    EXPECT_EQ("450", text("text_yuanbao"));
    EXPECT_EQ("12000", text("text_jinbi"));
    EXPECT_EQ("Ann", text("name"));
    // The board's own level images stay hidden; the level's digits belong to the animation layer
    // tested below.
    EXPECT_FALSE(widget<UIImageView>("ImageLv")->isVisible());
    EXPECT_FALSE(widget<UIImageView>("ImageLv2")->isVisible());
}

TEST_F(PlayerBoard, VipDigitsAndTheirPlaces)
{
    // The cases run on one board in this order, so the step from 7 to 12 also proves that the ones
    // digit moves. Alone it stands at x 537; beside a tens digit at 547 it stands at 566. A level
    // of 150 does not fit two places and shows the same picture in both.
    const struct
    {
        int vip;
        bool tensShown;
        const char* tens;
        const char* ones;
        CCPoint onesAt;
    } cases[] = {{7, false, nullptr, "ZJM80.png", CCPoint(537.0f, 101.0f)},
                 {12, true, "ZJM73.png", "ZJM74.png", CCPoint(566.0f, 101.0f)},
                 {150, true, "ZJM82.png", "ZJM82.png", CCPoint(566.0f, 101.0f)}};
    for (const auto& c : cases)
    {
        player()->setVipLevel(c.vip);
        board()->SetPlayerData();
        UIImageView* tens = widget<UIImageView>("imgVip");
        UIImageView* ones = widget<UIImageView>("imgVip2");
        EXPECT_EQ(c.tensShown, tens->isVisible()) << c.vip;
        // A null picture means the tens digit is hidden, so its texture and place do not matter.
        if (c.tens)
        {
            EXPECT_EQ(imagePath(c.tens), tens->getTextureName()) << c.vip;
            expectPoint(CCPoint(547.0f, 101.0f), tens->getPosition());
        }
        EXPECT_EQ(imagePath(c.ones), ones->getTextureName()) << c.vip;
        expectPoint(c.onesAt, ones->getPosition());
    }
}

TEST_F(PlayerBoard, LevelDigitsOfOneAndTwoDigitLevels)
{
    // Set before attaching, because the attach is what brings up the digits. For the digits used
    // here the picture number is 42 less the digit: 5 shows ZJM37, 3 shows ZJM39 and 2 shows
    // ZJM40.
    player()->setLevel(5);
    attach(SL_SelfInfoBoard);
    ASSERT_NE(nullptr, animations());
    EXPECT_FALSE(animations()->getLevelTens()->isVisible());
    EXPECT_EQ(texture("ZJM37.png"), animations()->getLevelOnes()->getTexture());
    EXPECT_FLOAT_EQ(320.0f, animations()->getLevelOnes()->getPositionX());
    // Kept for the second half, where the ones digit of a two-digit level must sit 3 lower than a
    // lone digit.
    const float singleY = animations()->getLevelOnes()->getPositionY();
    detach(SL_SelfInfoBoard);
    // Detaching drops the animation layer, so pointers taken from it earlier must not be used
    // after this.
    EXPECT_EQ(nullptr, animations());

    player()->setLevel(23);
    attach(SL_SelfInfoBoard);
    EXPECT_TRUE(animations()->getLevelTens()->isVisible());
    EXPECT_EQ(texture("ZJM40.png"), animations()->getLevelTens()->getTexture());
    EXPECT_EQ(texture("ZJM39.png"), animations()->getLevelOnes()->getTexture());
    EXPECT_FLOAT_EQ(singleY - 3.0f, animations()->getLevelOnes()->getPositionY());
}

TEST_F(PlayerBoard, WaterFillsWithTheProgressWithinTheLevel)
{
    const int level = 10;
    // Experience is a running total, so level 10 begins at the sum of the nine levels before it.
    const int start = Helper::getAllLeveExpForPlayer(level - 1);
    const int need = Helper::getTotalExpForPlayer(level);
    const struct
    {
        int level;
        int experience;
        // The ratio is cut to whole percents by integer division. With a need of 101, half is 50,
        // and 50 * 100 / 101 is 49, so the water stands at 0.49. Experience beyond the level's
        // need stops at 1, and levels 61 and 150 count as full whatever the experience.
        float ratio;
    } cases[] = {{level, start, 0.0f}, {level, start + need / 2, (need / 2 * 100 / need) * 0.01f},
                 {level, start + 3 * need, 1.0f}, {61, 0, 1.0f}, {150, 5, 1.0f}};
    for (const auto& c : cases)
    {
        player()->setLevel(c.level);
        player()->setExperienceNum(c.experience);
        attach(SL_SelfInfoBoard);
        ShareAnimationLayer* shown = animations();
        ASSERT_NE(nullptr, shown);
        EXPECT_FLOAT_EQ(c.ratio, shown->getExpRatio()) << c.level << " " << c.experience;
        // The bubbles live longer as the water rises: 0.2 when it is empty, 1.2 when it is full.
        EXPECT_FLOAT_EQ(c.ratio + 0.2f, shown->getBubbles()->getLife());
        const CCSize water = shown->getWaterLayer()->getContentSize();
        // The water climbs from y 12 by up to half the layer's height. With a height of 100 and a
        // ratio of 0.5 it stands at 12 + 50 * 0.5 = 37.
        EXPECT_FLOAT_EQ(12.0f + water.height / 2 * c.ratio, shown->getWaterArmature()->getPositionY());
        // Each case needs a fresh attach, since the next record is read on entry.
        detach(SL_SelfInfoBoard);
    }
}

TEST_F(PlayerBoard, StageResultDuringConsecutiveFightMovesWaterAndLevel)
{
    player()->setLevel(12);
    // The sum of the first eleven levels puts the player at the very start of level 12, so the
    // water begins empty.
    player()->setExperienceNum(Helper::getAllLeveExpForPlayer(11));
    attach(SL_SelfInfoBoard);
    player()->setLevel(13);
    player()->setExperienceNum(Helper::getAllLeveExpForPlayer(13));
    // The board stays attached throughout, so this event alone must move both the water and the
    // digit. The total through level 13 fills that level, hence the ratio of 1, and the ones digit
    // goes from 2 to 3.
    MessageCenter::getInstance()->pushMessage(ReplyEvent::kTasksCreateInRun, nullptr);
    EXPECT_FLOAT_EQ(1.0f, animations()->getExpRatio());
    EXPECT_EQ(texture("ZJM39.png"), animations()->getLevelOnes()->getTexture());
}

TEST_F(PlayerBoard, NumbersChangedWhileDetachedChangeNothingUntilTheNextEntry)
{
    player()->setGoldNum(10);
    attach(SL_SelfInfoBoard);
    detach(SL_SelfInfoBoard);
    player()->setGoldNum(99);
    // The detached board does not react to the event, so its label keeps the 10. The next attach
    // reads the record afresh, and from then on the same event refreshes the label again.
    MessageCenter::getInstance()->pushMessage(GameEvent::kPlayerNumbersChanged, nullptr);
    EXPECT_EQ("10", text("text_yuanbao"));
    attach(SL_SelfInfoBoard);
    EXPECT_EQ("99", text("text_yuanbao"));
    player()->setGoldNum(7);
    MessageCenter::getInstance()->pushMessage(GameEvent::kPlayerNumbersChanged, nullptr);
    EXPECT_EQ("7", text("text_yuanbao"));
}

TEST_F(PlayerBoard, TheIngotButtonTwiceAttachesTheRechargePanelOnce)
{
    attach(SL_SelfInfoBoard);
    board()->addYuanBaoLayer(nullptr);
    // The second press must find the panel already attached and leave it as it is.
    board()->addYuanBaoLayer(nullptr);
    CRechargeLayer* recharge = layer<CRechargeLayer>(SL_Recharge);
    ASSERT_NE(nullptr, recharge);
    EXPECT_EQ(99, recharge->getZOrder());
    EXPECT_EQ(board()->getParent(), recharge->getParent());
    EXPECT_TRUE(recharge->isVisible());
    int attached = 0;
    // A parent pointer alone could not reveal a second panel, so the siblings carrying the
    // recharge tag are counted.
    CCArray* children = board()->getParent()->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i)
    {
        attached += static_cast<CCNode*>(children->objectAtIndex(i))->getTag() == SL_Recharge ? 1 : 0;
    }
    EXPECT_EQ(1, attached);
}

TEST_F(PlayerBoard, TappingTheBoardOpensTheBasicInformationPanel)
{
    attach(SL_SelfInfoBoard);
    // Forty frames are two thirds of a second, longer than the half second for which the manager's
    // touch gate stays closed after an attach.
    frames(40);
    tapWidget(widget<UIImageView>("selfbackground"));
    CCNode* scene = CCDirector::sharedDirector()->getRunningScene();
    int panels = 0;
    for (unsigned int i = 0; i < scene->getChildren()->count(); ++i)
    {
        // The panel is recognised by its class among the scene's children; each match adds one.
        panels += dynamic_cast<JiChuLayer*>(scene->getChildren()->objectAtIndex(i)) != nullptr;
    }
    EXPECT_EQ(1, panels);
}

// The inputs are the current count, the seconds left on the running timer and the cap. The results
// are the seconds until the count is full and until the next point.
struct CountdownCase
{
    const char* name;
    int count;
    int timer;
    int cap;
    int full;
    int next;
};

std::string countdownName(const ::testing::TestParamInfo<CountdownCase>& info)
{
    return info.param.name;
}

class Countdowns : public ::testing::TestWithParam<CountdownCase>
{
};

TEST_P(Countdowns, FullAndNextFromCountAndTimer)
{
    // NextIn takes the computed full time as well, because a timer of 0 means either a whole
    // interval ahead or nothing left to wait for.
    const int full = JiChuLayer::FullIn(GetParam().count, GetParam().timer, GetParam().cap);
    EXPECT_EQ(GetParam().full, full);
    EXPECT_EQ(GetParam().next, JiChuLayer::NextIn(GetParam().timer, full));
}

// A point takes 1800 seconds, and the one in progress is covered by the timer. From 27 to 30 with
// 600 on the timer that is (30 - 27 - 1) * 1800 + 600 = 4200. With the timer at 0, the next point
// is a whole 1800 away if the full time is above zero, as for 25 of 30; otherwise it is 0, as for
// 11 of 12. A hugely negative count stops at the largest int instead of overflowing.
INSTANTIATE_TEST_SUITE_P(
    Table, Countdowns,
    ::testing::Values(CountdownCase{"Stamina27Timer600", 27, 600, 30, 4200, 600},
                      CountdownCase{"Stamina30Timer0", 30, 0, 30, 0, 0},
                      CountdownCase{"Stamina25Timer0", 25, 0, 30, 7200, 1800},
                      CountdownCase{"Combat11Timer0", 11, 0, 12, 0, 0},
                      CountdownCase{"Combat10Timer0", 10, 0, 12, 1800, 1800},
                      CountdownCase{"Combat12Timer0", 12, 0, 12, 0, 0},
                      CountdownCase{"Stamina29Timer1200", 29, 1200, 30, 1200, 1200},
                      CountdownCase{"HugeNegativeSaturates", -2000000000, 0, 30, 2147483647, 1800}),
    countdownName);

class BasicInformation : public PlayerBoard
{
protected:
    // Builds the panel by hand and puts it straight on the running scene, without the layer
    // manager. It can be called repeatedly, and each call gives a new panel that reads the record
    // as it stands then.
    JiChuLayer* open()
    {
        JiChuLayer* panel = new JiChuLayer();
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(panel->init());
        // Gives up the reference from new; addChild takes its own, so the scene keeps the panel
        // alive from here on.
        panel->autorelease();
        CCDirector::sharedDirector()->getRunningScene()->addChild(panel, 5);
        return panel;
    }

    std::string panelText(JiChuLayer* panel, const char* name)
    {
        return dynamic_cast<UILabel*>(panel->getInfoLayer()->GetUIWidget(name))->getStringValue();
    }

    // Returns the badge's digit textures in child order, tens before ones. The visibility flags
    // are appended to the caller's vector, so a caller that reuses it has to clear it first.
    std::vector<CCTexture2D*> digits(JiChuLayer* panel, std::vector<bool>& shown)
    {
        std::vector<CCTexture2D*> textures;
        CCArray* children = panel->getVipBadge()->getChildren();
        for (unsigned int i = 0; i < children->count(); ++i)
        {
            CCSprite* digit = dynamic_cast<CCSprite*>(children->objectAtIndex(i));
            // The badge's animation is a child too and carries tag 1, so it is left out.
            if (digit && digit->getTag() != 1)
            {
                textures.push_back(digit->getTexture());
                shown.push_back(digit->isVisible());
            }
        }
        return textures;
    }
};

TEST_F(BasicInformation, CountdownsShowFromTheFirstTick)
{
    player()->setFightPowerNum(27);
    player()->setStrength_seconds(600);
    player()->setPowerNUm(10);
    player()->setCombat_seconds(0);
    JiChuLayer* panel = open();
    // The panel's first tick comes after a second, and 61 frames just pass it. The values match
    // the countdown table: 600 seconds and 4200 seconds for stamina, 1800 twice for combat.
    frames(61);
    EXPECT_EQ("00:10:00", panelText(panel, "xianti_num"));
    EXPECT_EQ("01:10:00", panelText(panel, "quti_num"));
    EXPECT_EQ("00:30:00", panelText(panel, "xiazhan_num"));
    EXPECT_EQ("00:30:00", panelText(panel, "quanzhan_num"));
}

TEST_F(BasicInformation, NegativeStaminaShowsZeroUntilTheFirstTick)
{
    player()->setFightPowerNum(-3);
    JiChuLayer* panel = open();
    // The opening text is floored at zero, while the tick writes the count as it stands, so the
    // label changes without the record changing.
    EXPECT_EQ("0", panelText(panel, "tili_num"));
    frames(61);
    EXPECT_EQ("-3", panelText(panel, "tili_num"));
}

TEST_F(BasicInformation, TheLevelsExperienceIsNeverShownBelowZero)
{
    player()->setLevel(10);
    const int start = Helper::getAllLeveExpForPlayer(9);
    const std::string need = std::to_string(Helper::getTotalExpForPlayer(10));
    const struct
    {
        int experience;
        // The panel subtracts the level's starting total. A bare 28 lies below that start, so the
        // difference is negative and shows as 0.
        std::string shown;
    } cases[] = {{start + 28, "28/" + need}, {start, "0/" + need}, {28, "0/" + need}};
    for (const auto& c : cases)
    {
        player()->setExperienceNum(c.experience);
        JiChuLayer* panel = open();
        EXPECT_EQ(c.shown, panelText(panel, "shengji_exp")) << c.experience;
        // Takes the panel off again so that each case has only its own on the scene.
        panel->removeFromParent();
    }
}

// The line-up reads against the slots the player's level opens, the figure the level-up
// panel names: a level-11 player holding two heroes may place five, not the eight of the
// highest levels.
TEST_F(BasicInformation, TheLineUpCountsAgainstTheSlotsOfThePlayersLevel)
{
    // Read from the record, so the expected text follows whatever heroes the fixture sets up.
    const std::string heroes = std::to_string(player()->GetHeroNum());
    const struct
    {
        int level;
        const char* slots;
    } cases[] = {{1, "2"}, {11, "5"}, {26, "8"}};
    for (const auto& c : cases)
    {
        player()->setLevel(c.level);
        JiChuLayer* panel = open();
        EXPECT_EQ(heroes + "/" + c.slots, panelText(panel, "shangzheng_num")) << c.level;
        panel->removeFromParent();
    }
}

TEST_F(BasicInformation, VipBadgeDigits)
{
    player()->setVipLevel(0);
    std::vector<bool> shown;
    std::vector<CCTexture2D*> zero = digits(open(), shown);
    // Level 0 still has both digit sprites, with the tens one hidden and the ones one showing the
    // zero.
    ASSERT_EQ(2u, zero.size());
    EXPECT_FALSE(shown[0]);
    EXPECT_EQ(texture("ZJM83.png"), zero[1]);

    player()->setVipLevel(15);
    // Without this the flags of level 0 would stay in front, and shown[0] would still describe the
    // first panel.
    shown.clear();
    std::vector<CCTexture2D*> fifteen = digits(open(), shown);
    ASSERT_EQ(2u, fifteen.size());
    EXPECT_TRUE(shown[0]);
    EXPECT_EQ(texture("ZJM73.png"), fifteen[0]);
    EXPECT_EQ(texture("ZJM78.png"), fifteen[1]);
}

TEST_F(BasicInformation, EitherButtonClosesThePanel)
{
    for (const char* button : {"CloseButton", "sureBtn"})
    {
        JiChuLayer* panel = open();
        // Closing takes the panel off the scene, which may drop its last reference. The extra one
        // keeps it readable for the parent check and is released afterwards.
        panel->retain();
        frames(40);
        tapWidget(panel->getInfoLayer()->GetUIWidget(button));
        EXPECT_EQ(nullptr, panel->getParent()) << button;
        panel->release();
    }
}

TEST_F(BasicInformation, TheBadgeKeepsOneAnimationAtATime)
{
    JiChuLayer* panel = open();
    // Ten seconds leave time for the animation to be replaced. An old one left behind would push
    // the count of children with tag 1 above one.
    frames(60 * 10);
    int armatures = 0;
    CCArray* children = panel->getVipBadge()->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i)
    {
        armatures += static_cast<CCNode*>(children->objectAtIndex(i))->getTag() == 1;
    }
    EXPECT_EQ(1, armatures);
}

TEST_F(PlayerBoard, TheStripRefreshesOnNumbersChangedEvenWhileDetached)
{
    CPlayerInfoLayer* strip = layer<CPlayerInfoLayer>(SL_PlayerInfo);
    ASSERT_NE(nullptr, strip);
    player()->setCoinNum(321);
    player()->setLevel(8);
    // The strip has not been attached yet, so it must be listening from the moment it is built,
    // unlike the board.
    MessageCenter::getInstance()->pushMessage(GameEvent::kPlayerNumbersChanged, nullptr);
    EXPECT_STREQ("321", dynamic_cast<UILabel*>(strip->GetUIWidget("Text_JinBi"))->getStringValue());
    EXPECT_STREQ("8", dynamic_cast<UILabel*>(strip->GetUIWidget("Text_Level"))->getStringValue());
    player()->setGoldNum(5);
    // The gold changed without an event, so it is the attach itself that has to refresh the label.
    attach(SL_PlayerInfo);
    EXPECT_STREQ("5", dynamic_cast<UILabel*>(strip->GetUIWidget("Text_YuanBao"))->getStringValue());
}

} // namespace

// The hero detail panel and the hero list bar over the sample layouts and design tables:
// what the panel shows of a hero, where its slots lead, when it refreshes its numbers, and
// how the bar lays out, locks and selects the team's slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/CheckedFormat.h"
#include "Common/Helper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/ItemDetailLauncher.h"
#include "Game/Layer/ItemDetailLayer.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Defence.h"
#include "Game/Record/Horse.h"
#include "Game/Record/Ornament.h"
#include "Game/Record/Weapon.h"
#include "Game/Scene/team/SC_UpdateItem.h"
#include "Game/SLayer/shared/HeroInfoLayer.h"
#include "Game/SLayer/shared/HeroListLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/ToastLayer.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/Scene/team/SC_ZhenRong.h"
#include "Game/Scene/SceneMgr.h"
#include "LogCapture.h"
#include "SceneShellFixture.h"
#include "Game/SLayer/ShareScreenFixture.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Its first three bond labels carry the texts V_6 to V_8, and its picture has the offset that the
// SetHero test works out.
constexpr int kHeroWithThreeBonds = 32;
// Every hero of the sample set has bonds: a hero type the tables do not know has none.
constexpr int kHeroWithoutBonds = 999;
// The hero whose presence in the line-up makes hero 32's second bond hold.
constexpr int kSecondBondMember = 31;

// Turns each request into one line of text, so a test can compare both what was opened and in
// which order. A request for slot 4 of the first hero becomes "picker 0 4".
class RecordingLauncher : public ItemDetailLauncher
{
public:
    bool openTransfer(int teamIndex) override
    {
        opened.push_back("transfer " + std::to_string(teamIndex));
        return true;
    }
    bool openSlotPicker(int teamIndex, int slot) override
    {
        opened.push_back("picker " + std::to_string(teamIndex) + " " + std::to_string(slot));
        return true;
    }
    bool openSkillUpgrade(const Skill* skill, const Hero* hero) override
    {
        // A null skill is written as 0 and the hero only by its presence: skill 1003 with a hero
        // gives "skill 1003 hero".
        opened.push_back("skill " + std::to_string(skill ? skill->GetID() : 0) + (hero ? " hero" : ""));
        return true;
    }
    std::vector<std::string> opened;
};

// Gives each test a recording launcher in place of the real one, plus short ways to build a team,
// tap a slot and read back labels, pictures, toasts and messages.
class HeroPanels : public slayerkit::ShareScreenFixture
{
protected:
    void SetUp() override
    {
        slayerkit::ShareScreenFixture::SetUp();
        // The first selection is remembered outside any one bar, so it is cleared before and after
        // each test. Otherwise an earlier test would decide whether selecting a free slot arms the
        // picker or opens it.
        HeroListLayer::resetFirstSelection();
        ItemDetailLauncher::install(&launcher);
    }
    void TearDown() override
    {
        // The launcher is a member of this fixture, so it is uninstalled before the fixture and
        // the object itself go away.
        ItemDetailLauncher::install(nullptr);
        HeroListLayer::resetFirstSelection();
        slayerkit::ShareScreenFixture::TearDown();
    }
    HeroInfoLayer* panel() { return layer<HeroInfoLayer>(SL_HeroInfo); }
    HeroListLayer* bar() { return layer<HeroListLayer>(SL_HeroList); }

    // Adds a level 5 hero to the team, with order and position set to the same number before the
    // player gets it. Both count from 1 while the bar's slots count from 0, so order 1 lands in
    // slot 0.
    Hero* addHero(int type, int order)
    {
        Hero* hero = new Hero();
        hero->SetID(type);
        hero->SetLevel(5);
        hero->SetOrderable(order);
        hero->SetPosition(order);
        player()->AddHero(hero);
        return hero;
    }
    void addTeam(int size)
    {
        for (int order = 1; order <= size; ++order)
        {
            // The type is one above the order, so no type repeats: a team of three holds types 2,
            // 3 and 4.
            addHero(order + 1, order);
        }
    }
    std::string labelText(const char* name)
    {
        // The cast is unchecked, so the name must belong to an existing label of the panel.
        return static_cast<UILabel*>(panel()->getWidgetByName(name))->getStringValue();
    }
    static std::string picture(UIImageView* image) { return image ? image->getTextureName() : "(none)"; }
    static std::string pictureOf(const char* name) { return Helper::imagePath(name); }
    // Finds the detail panel by its tag among the running scene's direct children, and gives null
    // when none is open.
    static CCNode* openPanel()
    {
        return CCDirector::sharedDirector()->getRunningScene()->getChildByTag(ItemDetailLayer::kTag);
    }
    // Calls the release handler directly with the slot's icon as the sender. No touch is
    // dispatched, so this works even for an empty slot whose icon is hidden.
    void tapSlot(int slot) { panel()->OnTouchReleaseSkillAndEquip(panel()->slotIcon(slot)); }
    static std::string toastText()
    {
        // Reads the instance pointer instead of asking for a toast, so that looking does not
        // create one.
        return ToastLayer::m_instance ? ToastLayer::m_instance->getLabel()->getStringValue() : "(none)";
    }
    static std::string text(const char* key) { return Helper::textOf(key); }
    static std::string messageText()
    {
        return MessageLayer::m_instance ? MessageLayer::m_instance->getLabel()->getStringValue() : "(none)";
    }

    // Counts the marks on a slot's picture instead of only finding one, since hasHint() cannot
    // tell one mark from two. A picture without a child array counts as zero.
    int hints(int slot)
    {
        int count = 0;
        CCArray* children = bar()->head(slot)->getRenderer()->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            count += static_cast<CCNode*>(children->objectAtIndex(i))->getTag() == HeroListLayer::kHintTag;
        }
        return count;
    }

    // The test framework builds a new fixture for each test, so the record of opened screens
    // starts empty.
    RecordingLauncher launcher;
};

TEST_F(HeroPanels, BondLabelsFollowTheHerosBondRowsAndTheirState)
{
    install(SS_ZhenRong);
    attach(SL_HeroInfo);
    // An unknown type has no bond rows, so every label must be hidden, not just left without text.
    Hero* without = addHero(kHeroWithoutBonds, 1);
    panel()->SetHero(without, 0);
    for (int i = 0; i < HeroInfoLayer::kFates; ++i)
    {
        EXPECT_FALSE(panel()->getWidgetByName(("lb_fate" + std::to_string(i)).c_str())->isVisible()) << i;
    }
    Hero* bonded = addHero(kHeroWithThreeBonds, 2);
    // Hero 31 in the line-up makes the second bond hold.
    addHero(kSecondBondMember, 3);
    // Runs after hero 31 has joined. The assertion then makes sure the bond holds before the label
    // colours are judged.
    bonded->CalcDestValue();
    ASSERT_TRUE(bonded->GetFateEnabled(1));
    panel()->SetHero(bonded, 1);
    const ccColor3B black = {0, 0, 0};
    for (int i = 0; i < HeroInfoLayer::kFates; ++i)
    {
        UILabel* label = static_cast<UILabel*>(panel()->getWidgetByName(("lb_fate" + std::to_string(i)).c_str()));
        EXPECT_EQ(i < 3, label->isVisible()) << i;
        if (i < 3)
        {
            const ccColor3B colour = label->getColor();
            // Both sides are booleans: label 1 must be black, and labels 0 and 2 must be any
            // colour but black.
            EXPECT_EQ(i == 1, colour.r == black.r && colour.g == black.g && colour.b == black.b) << i;
            EXPECT_EQ(text(("V_" + std::to_string(6 + i)).c_str()), std::string(label->getStringValue()));
        }
    }
}

TEST_F(HeroPanels, SetHeroShowsTheCardPictureStarsNumbersAndEmptySlots)
{
    install(SS_ZhenRong);
    attach(SL_HeroInfo);
    Hero* hero = addHero(kHeroWithThreeBonds, 1);
    // A null hero is accepted and leaves the panel without one; the real hero set next must still
    // be drawn in full.
    panel()->SetHero(nullptr, 3);
    EXPECT_EQ(nullptr, panel()->hero());
    panel()->SetHero(hero, 0);
    EXPECT_EQ(hero, panel()->hero());
    EXPECT_EQ(0, panel()->teamIndex());
    EXPECT_EQ(std::to_string(hero->GetLevel()), labelText("hero_level"));
    // Hero 32 stands at (40, -30) in the position table.
    const CCSize size = panel()->heroPicture()->getContentSize();
    // The table gives the picture's top left corner and the position is its centre, hence the half
    // sizes. With a picture 200 wide, x is 40 - 320 + 100 = -180. The table's y of -30 is
    // subtracted, which makes it + 30.
    expectPoint(CCPoint(40.0f - 320.0f + size.width / 2.0f, HeroInfoLayer::kPictureTop + 30.0f - size.height / 2.0f),
                panel()->heroPicture()->getPosition());
    ASSERT_NE(nullptr, panel()->starAnimation());
    // Slot 3 is the last skill slot and slot 4 the first equipment slot; each has its own frame
    // picture when empty, and the equipment icon is hidden as well.
    EXPECT_EQ(pictureOf("S_wk21.png"), picture(panel()->slotFrame(3)));
    EXPECT_FALSE(panel()->slotIcon(4)->isVisible());
    EXPECT_EQ(pictureOf("S_wk23.png"), picture(panel()->slotFrame(4)));
}

TEST_F(HeroPanels, TheFourthSkillSlotOnlyShowsItsToast)
{
    install(SS_ZhenRong);
    attach(SL_HeroInfo);
    panel()->SetHero(addHero(2, 1), 0);
    // Slots count from 0, so this is the fourth skill slot. It must reach neither the detail panel
    // nor the launcher.
    tapSlot(3);
    EXPECT_EQ(text("A467"), toastText());
    EXPECT_EQ(nullptr, openPanel());
    EXPECT_TRUE(launcher.opened.empty());
}

TEST_F(HeroPanels, FilledSlotsOpenTheDetailPanelAndEmptyOnesThePicker)
{
    install(SS_ZhenRong);
    attach(SL_HeroInfo);
    Hero* hero = addHero(2, 1);
    // Only skill slot 0 is filled, so slot 4 stays empty and the two taps below take different
    // paths.
    hero->SetSkill(0, 1003);
    panel()->SetHero(hero, 0);
    tapSlot(4);
    EXPECT_EQ((std::vector<std::string>{"picker 0 4"}), launcher.opened);
    EXPECT_EQ(nullptr, openPanel());
    tapSlot(0);
    ItemDetailLayer* opened = dynamic_cast<ItemDetailLayer*>(openPanel());
    ASSERT_NE(nullptr, opened);
    EXPECT_TRUE(panel()->detailPanelOpen());
    // The first skill slot's panel upgrades the skill for this hero.
    opened->TouchReleaseRight(nullptr);
    // Compares the last entry only, because the picker request of the first tap is still in the
    // record.
    EXPECT_EQ("skill 1003 hero", launcher.opened.back());
}

TEST_F(HeroPanels, ClosingAPanelFromASlotRefreshesTheNumbersAndOneFromThePictureDoesNot)
{
    install(SS_ZhenRong);
    attach(SL_HeroInfo);
    Hero* hero = addHero(2, 1);
    Weapon* weapon = new Weapon(2001);
    player()->AddWeapon(weapon);
    hero->SetWeapon(weapon);
    panel()->SetHero(hero, 0);
    tapSlot(4);
    ASSERT_NE(nullptr, openPanel());
    // Changes the record while the panel is open and posts no event, so the label can only show 9
    // if closing the panel redraws it.
    hero->SetLevel(9);
    openPanel()->removeFromParent();
    frame();
    EXPECT_EQ("9", labelText("hero_level"));
    // Opens the same kind of panel from the hero's picture, where closing it must not trigger a
    // refresh.
    panel()->OnTouchHero(nullptr);
    ASSERT_NE(nullptr, openPanel());
    hero->SetLevel(11);
    openPanel()->removeFromParent();
    frame();
    // The hero is at level 11 by now; the label still shows the 9 of the earlier refresh.
    EXPECT_EQ("9", labelText("hero_level"));
}

TEST_F(HeroPanels, AnEmptySkillSlotDropsThePreviousHerosSkillIcon)
{
    install(SS_ZhenRong);
    attach(SL_HeroInfo);
    Hero* skilled = addHero(2, 1);
    Skill* skill = new Skill(1002);
    player()->AddSkill(skill);
    skilled->SetSkill(skill, 1, false);
    ASSERT_EQ(skill, skilled->GetSkill(1));
    panel()->SetHero(skilled, 0);
    // The icon must differ from the empty picture first, or the final check would pass even if the
    // skill had never been drawn.
    ASSERT_NE(pictureOf("S_wk26.png"), picture(panel()->slotIcon(1)));
    // The second hero has nothing in skill slot 1, so the icon has to be set back to the empty
    // picture instead of being left as it was.
    panel()->SetHero(addHero(3, 2), 1);
    EXPECT_EQ(pictureOf("S_wk26.png"), picture(panel()->slotIcon(1)));
}

TEST_F(HeroPanels, TheTeamChangedEventRedrawsTheShownHero)
{
    install(SS_ZhenRong);
    attach(SL_HeroInfo);
    Hero* hero = addHero(2, 1);
    panel()->SetHero(hero, 0);
    hero->SetLevel(14);
    // The label is read straight after the push with no frame in between, so the redraw has to
    // happen within the event itself.
    MessageCenter::getInstance()->pushMessage(GameEvent::kLineUpChanged, nullptr);
    EXPECT_EQ("14", labelText("hero_level"));
}

TEST_F(HeroPanels, TheBarFollowsTeamChangesOnlyWhileShownAndAgainWhenShownAgain)
{
    player()->setLevel(30);
    addTeam(2);
    install(SS_ZhenRong);
    attach(SL_HeroList);
    // The panel is linked to the bar but not attached in this test, so the redraws checked here
    // have to come through the bar.
    bar()->SetHeroInfoLayer(panel());
    bar()->UpdateHeroClick(1);
    Hero* selected = player()->GetHero(1);
    detach(SL_HeroList);
    selected->SetLevel(12);
    MessageCenter::getInstance()->pushMessage(GameEvent::kLineUpChanged, nullptr);
    // The 5 is the level addHero() gave; the change to 12 must not get through while the bar is
    // detached.
    EXPECT_EQ("5", labelText("hero_level"));
    attach(SL_HeroList);
    // Set after the bar is attached again, so attaching alone cannot produce the 14; only the
    // event can.
    selected->SetLevel(14);
    MessageCenter::getInstance()->pushMessage(GameEvent::kLineUpChanged, nullptr);
    EXPECT_EQ("14", labelText("hero_level"));
}

TEST_F(HeroPanels, ALockedSlotSaysItsOpeningLevelAndTheFreeSlotShowsItsLock)
{
    // Three heroes fill slots 0 to 2, which leaves slot 3 as the first free one, and level 3 is
    // one short of the 4 that opens it.
    player()->setLevel(3);
    addTeam(3);
    install(SS_ZhenRong);
    attach(SL_HeroList);
    EXPECT_EQ(pictureOf("S_wk19.png"), picture(bar()->head(3)));
    EXPECT_TRUE(bar()->frame(2)->isVisible());
    EXPECT_EQ(pictureOf(player()->GetHero(2)->GetHeadImageName()), picture(bar()->head(2)));
    bar()->OnTouchReleaseOnHero3(nullptr);
    EXPECT_EQ(CheckedFormat::Text(text("A866"), {4}), messageText());
    // -1 means that nothing is selected: a tap on a locked slot shows the message and leaves the
    // selection alone.
    EXPECT_EQ(-1, bar()->selectedSlot());
}

TEST_F(HeroPanels, AFullTeamFillsEightCellsAndPutsTheRenownEntryAfterThem)
{
    player()->setLevel(30);
    addTeam(8);
    install(SS_ZhenRong);
    attach(SL_HeroList);
    expectPoint(CCPoint(1048.0f, 60.0f), bar()->achievements()->getPosition());
    const float width = bar()->dragPanel()->getSize().width;
    // Each cell is a quarter of the visible width and the entry after them takes 130 more. A panel
    // 400 wide would scroll over 8 * 100 + 130 = 930.
    EXPECT_FLOAT_EQ(8 * (width / 4) + 130.0f, bar()->dragPanel()->getInnerContainerSize().width);
    for (int slot = 0; slot < HeroListLayer::kSlots; ++slot)
    {
        EXPECT_TRUE(bar()->frame(slot)->isVisible()) << slot;
    }
}

TEST_F(HeroPanels, TheFirstFreeSlotSelectionOnlyArmsThePicker)
{
    player()->setLevel(30);
    addTeam(2);
    install(SS_ZhenRong);
    attach(SL_HeroList);
    // Two heroes fill slots 0 and 1, so slot 2 is the first free one. This first selection opens
    // nothing; it only makes the next one count.
    bar()->UpdateHeroClick(2);
    EXPECT_TRUE(launcher.opened.empty());
    bar()->OnTouchReleaseOnHero2(nullptr);
    // Slot 8 asks for the hero itself, as 0 to 3 are the skills and 4 to 7 the equipment.
    EXPECT_EQ((std::vector<std::string>{"picker 2 8"}), launcher.opened);
    // Beyond the free slot nothing is selected.
    bar()->OnTouchReleaseOnHero4(nullptr);
    EXPECT_EQ(2, bar()->selectedSlot());
}

// The way into the hub selects the first hero before the detail panel is attached: that
// selection arms the picker, so the player's first tap on the free slot opens it.
TEST_F(HeroPanels, TheStartUpSelectionOfTheFirstHeroArmsThePicker)
{
    player()->setLevel(30);
    addTeam(1);
    install(SS_ZhenRong);
    attach(SL_HeroList);
    // The selection of a filled slot counts as the first one too, even with no panel linked yet.
    bar()->UpdateHeroClick(0);
    bar()->SetHeroInfoLayer(panel());
    // With one hero, slot 1 is free. The arming is already done, so this first tap opens the
    // picker at once.
    bar()->OnTouchReleaseOnHero1(nullptr);
    EXPECT_EQ((std::vector<std::string>{"picker 1 8"}), launcher.opened);
}

// A log-off and a new login make a new player record: its first selection only arms the
// picker again, as the way into the hub selects the first slot before any team is known.
TEST_F(HeroPanels, ANewPlayerRecordsFirstFreeSlotSelectionOnlyArmsThePickerAgain)
{
    install(SS_ZhenRong);
    attach(SL_HeroList);
    // Uses up the first selection of the old record. The team is empty, so slot 0 is the free slot
    // throughout this test.
    bar()->UpdateHeroClick(0);
    delete PlayerRecord::m_ptr;
    player()->setLevel(30);
    bar()->UpdateHeroClick(0);
    EXPECT_TRUE(launcher.opened.empty());
    // The second selection on the new record opens the picker, which shows that the one before it
    // had only armed it.
    bar()->UpdateHeroClick(0);
    EXPECT_EQ((std::vector<std::string>{"picker 0 8"}), launcher.opened);
}

TEST_F(HeroPanels, AHeroTappedOnTheHubIsShownAndLeadsToTheTeamScreen)
{
    registerPlaceholders({SS_ZhenRong});
    player()->setLevel(30);
    addTeam(3);
    install(SS_Main);
    attach(SL_HeroList);
    bar()->SetHeroInfoLayer(panel());
    bar()->OnTouchReleaseOnHero1(nullptr);
    // The tap does several things at once: it moves the selection and its check mark, fills the
    // panel and leaves the hub.
    EXPECT_EQ(1, bar()->selectedSlot());
    EXPECT_EQ(player()->GetHero(1), panel()->hero());
    EXPECT_TRUE(bar()->getWidgetByName("HeroList1_check")->isVisible());
    EXPECT_FALSE(bar()->getWidgetByName("HeroList0_check")->isVisible());
    EXPECT_EQ(SS_ZhenRong, SceneMgr::getInstance()->GetCurrentSceneState());
}

TEST_F(HeroPanels, TwoHintsLeaveOneMarkWhichASelectionRemoves)
{
    player()->setLevel(30);
    addTeam(2);
    install(SS_ZhenRong);
    attach(SL_HeroList);
    MessageCenter::getInstance()->pushMessage(GameEvent::kBadgeLineUp, nullptr);
    MessageCenter::getInstance()->pushMessage(GameEvent::kBadgeLineUp, nullptr);
    // The hint goes to the first free slot, which is slot 2 for a team of two.
    EXPECT_TRUE(bar()->hasHint(2));
    EXPECT_EQ(1, hints(2));
    // Selecting slot 0 removes the mark from slot 2, so the hint goes with any selection and not
    // only with its own slot's.
    bar()->UpdateHeroClick(0);
    EXPECT_FALSE(bar()->hasHint(2));
}

TEST_F(HeroPanels, OrdersOutsideTheBarOrTakenTwiceAreLoggedAndEachSlotShownOnce)
{
    player()->setLevel(30);
    Hero* first = addHero(2, 1);
    // The second hero claims order 1, which is already taken, and the third asks for order 9 on a
    // bar of eight. Neither gets a slot.
    addHero(3, 1);
    addHero(4, 9);
    // Starts capturing before the bar is attached, so the messages logged while it lays out its
    // slots are counted.
    testkit::LogCapture log;
    install(SS_ZhenRong);
    attach(SL_HeroList);
    EXPECT_EQ(pictureOf(first->GetHeadImageName()), picture(bar()->head(0)));
    // One message for each hero left out; the check after it finds the one that names order 9.
    EXPECT_EQ(2, log.countContaining("which no free slot takes"));
    EXPECT_EQ(1, log.countContaining("has order 9"));
    EXPECT_EQ(pictureOf("S_wk18.png"), picture(bar()->head(3)));
}

TEST_F(HeroPanels, TheTeamScreenAttachesItsLayersOffersItsGuideStepAndLetsThemGo)
{
    // Registers the real team scene, unlike the tests that use placeholders, because its own
    // attaching of layers is what is tested.
    SC_ZhenRong::Register();
    player()->setLevel(30);
    addTeam(2);
    manager();
    install(SS_Main);
    GuideLayer::getInstance();
    // The guide has to stand at this step before the scene changes, as the team screen offers the
    // step on the way in.
    GuideLayer::m_current_index = 8;
    SceneMgr::getInstance()->changeSceneToscene(SS_ZhenRong, SceneMgr::makeScene(SS_ZhenRong), false);
    frame();
    CCScene* team = CCDirector::sharedDirector()->getRunningScene();
    for (shareLayer_t tag : {SL_HeroList, SL_MainLabel, SL_HeroInfo})
    {
        EXPECT_EQ(team, manager()->GetLayer(tag)->getParent()) << tag;
    }
    EXPECT_TRUE(bar()->getWidgetByName("heroListBg")->isVisible());
    EXPECT_FLOAT_EQ(SC_ZhenRong::kHeroListY, bar()->getPositionY());
    ASSERT_NE(nullptr, GuideLayer::m_instance);
    EXPECT_TRUE(GuideLayer::m_instance->isShowing());
    install(SS_Main);
    for (shareLayer_t tag : {SL_HeroList, SL_MainLabel, SL_HeroInfo})
    {
        // Leaving the scene only detaches the shared layers. The manager still holds them, so they
        // can be asked for their parent.
        EXPECT_EQ(nullptr, manager()->GetLayer(tag)->getParent()) << tag;
    }
}

// A free item of the slot's kind, held by the player.
Equipment* heldItem(PlayerRecord& player, int slot, const char* id)
{
    // Slots 4 to 7 take a weapon, defence, horse and ornament in that order. The player has a
    // separate add method for each kind, so each case creates the item and adds it under its own
    // type.
    Equipment* item = nullptr;
    switch (slot)
    {
    case 4: item = new Weapon(2001); player.AddWeapon(static_cast<Weapon*>(item)); break;
    case 5: item = new Defence(3001); player.AddDefence(static_cast<Defence*>(item)); break;
    case 6: item = new Horse(4001); player.AddHorse(static_cast<Horse*>(item)); break;
    default: item = new Ornament(5001); player.AddOrnament(static_cast<Ornament*>(item)); break;
    }
    // Items of one kind share a table id, so the unique id is what tells them apart.
    item->setUniqueId(id);
    return item;
}

TEST_F(HeroPanels, EverySlotCodeOfTheTeamLeadsBackToItsHeroAndSlot)
{
    // Places count from 1 and this array from 0, hence the place - 1 below.
    const int types[] = {1, 2, 3, 4, 5, 6, 12, 18};
    for (int place = 1; place <= 8; ++place)
    {
        addHero(types[place - 1], place);
    }
    // Learnt skills, one a slot, of ids no hero of this team holds as its own.
    const int learnt[] = {0, 1022, 1025, 1027};
    for (int place = 1; place <= 8; ++place)
    {
        Hero* hero = player()->getHeroByPosition(place);
        ASSERT_NE(nullptr, hero);
        for (int slot = 0; slot < HeroInfoLayer::kSlots; ++slot)
        {
            const int code = hero->GetEquPostion(static_cast<unsigned int>(slot));
            // Skills and equipment are each numbered 1 to 4 within a hero: skill slot 2 becomes 3,
            // and equipment slot 5 becomes 2.
            const int slotNumber = slot < 4 ? slot + 1 : slot - 3;
            // Each place owns four codes, so the third hero's slot 6 has 4 * 2 + 3 = 11. Skills
            // and equipment share the range 1 to 32, so a code alone does not say which kind it
            // belongs to.
            ASSERT_EQ(4 * (place - 1) + slotNumber, code) << place << " " << slot;
            const std::string id = std::to_string(place) + "-" + std::to_string(slot);
            if (slot >= 4)
            {
                EXPECT_EQ(place, Helper::getHeroPositionByEquipPosition(code));
                Equipment* item = heldItem(*player(), slot, id.c_str());
                // The helper is handed nothing but the item, so the position code must be set
                // before the call for it to find the hero.
                item->setPosition(code);
                Helper::addEquipToHero(item);
                EXPECT_EQ(item, hero->GetEquipment(slot)) << place << " " << slot;
                continue;
            }
            EXPECT_EQ(place, Helper::getHeroPositionBySkillPosition(code));
            EXPECT_EQ(slot, Helper::getSkillPosition(code));
            // Slot 0 has its code checked but receives no skill, which is why the first entry of
            // learnt is never used.
            if (slot > 0)
            {
                Skill* skill = new Skill(learnt[slot]);
                skill->setUniqueId(id);
                player()->AddSkill(skill);
                skill->setPosition(code);
                Helper::addSkillToHero(skill);
                EXPECT_EQ(skill, hero->GetSkill(slot)) << place << " " << slot;
            }
        }
    }
}

TEST_F(HeroPanels, ThePickerTakesOnlyTheReplyOfTheChangeItWaitsFor)
{
    using Pending = SC_UpdateItem::Pending;
    // One case for each kind of change, with the only reply that may complete it. The slot decides
    // the kind: 2 is a skill, 4 a weapon and 8 a hero.
    const struct
    {
        int teamIndex;
        int slot;
        Pending pending;
        int ownEvent;
    } cases[] = {
        {0, 2, Pending::Skill, ReplyEvent::kTeamsUpdateSkills},
        {0, 4, Pending::Equip, ReplyEvent::kTeamsUpdateEquips},
        {1, 8, Pending::Hero, ReplyEvent::kTeamsUpdateCards},
    };
    const int events[] = {ReplyEvent::kTeamsUpdateCards, ReplyEvent::kTeamsUpdateSkills,
                          ReplyEvent::kTeamsUpdateEquips};
    player()->setLevel(30);
    Hero* hero = addHero(2, 1);
    Skill* skill = new Skill(1025);
    skill->setUniqueId("k9");
    player()->AddSkill(skill);
    // The player gets one spare skill, one weapon and one hero, so each picker below has a single
    // button to offer.
    Equipment* weapon = heldItem(*player(), 4, "w9");
    Hero* spare = new Hero();
    spare->SetID(3);
    spare->SetLevel(4);
    spare->setUniqueId("h9");
    player()->AddPackHero(spare);
    install(SS_ZhenRong);
    for (const auto& change : cases)
    {
        SC_UpdateItem* picker = static_cast<SC_UpdateItem*>(SC_UpdateItem::makeForSlot(change.teamIndex, change.slot));
        SceneMgr::getInstance()->PushState(picker);
        frame();
        ASSERT_EQ(1u, picker->buttons().size()) << change.slot;
        // Nothing asked yet: no reply is the picker's.
        for (int event : events)
        {
            // All three replies arrive before anything is confirmed, and the picker must stay
            // open.
            MessageCenter::getInstance()->pushMessage(event, nullptr);
        }
        ASSERT_EQ(SS_UpdateItem, SceneMgr::getInstance()->GetCurrentSceneState()) << change.slot;
        picker->OnTouchSelect(picker->buttons()[0]);
        picker->OnTouchConfirm(nullptr);
        ASSERT_EQ(change.pending, picker->pending()) << change.slot;
        for (int event : events)
        {
            // The other two replies come while a change is pending; they must neither clear it nor
            // close the picker.
            if (event != change.ownEvent)
            {
                MessageCenter::getInstance()->pushMessage(event, nullptr);
            }
        }
        EXPECT_EQ(change.pending, picker->pending()) << change.slot;
        EXPECT_EQ(SS_UpdateItem, SceneMgr::getInstance()->GetCurrentSceneState()) << change.slot;
        MessageCenter::getInstance()->pushMessage(change.ownEvent, nullptr);
        EXPECT_EQ(Pending::None, picker->pending()) << change.slot;
        // The pending change is cleared within the event, while the return to the team screen is
        // checked a frame later.
        frame();
        EXPECT_EQ(SS_ZhenRong, SceneMgr::getInstance()->GetCurrentSceneState()) << change.slot;
    }
    EXPECT_EQ(skill, hero->GetSkill(2));
    // Hero at place 1, skill slot 2: 4 * 0 + 3 = 3. The weapon below is in slot 4 of the same hero
    // and gets 4 * 0 + 1 = 1.
    EXPECT_EQ(3, skill->getPosition());
    EXPECT_EQ(weapon, hero->GetWeapon());
    EXPECT_EQ(1, weapon->getPosition());
    // Team index 1 was free, so the spare hero moves in there and gets position 2, as positions
    // count from 1.
    EXPECT_EQ(spare, player()->GetHero(1));
    EXPECT_EQ(2, spare->GetPosition());
}

} // namespace

// The item and hero detail panel over the sample layouts and design tables: what each opener
// gets as mode and button titles, where the buttons lead, the value and name texts, the level
// cap, the enhancement steps with their request and reply, and the hero view.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "Awaiting.h"
#include "CCDirector.h"
#include "Common/CheckedFormat.h"
#include "Common/Helper.h"
#include "Editor/GUI/UILayer.h"
#include "Common/CTouchEquip.h"
#include "Common/ItemDetailPanelFactory.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/GradePictures.h"
#include "Game/Layer/ItemDetailLauncher.h"
#include "Game/Layer/ItemDetailLayer.h"
#include "Game/Layer/ItemDetailLayerFactory.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Defence.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Weapon.h"
#include "Game/Record/rows/cFateItem.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/SceneState.h"
#include "LocalHttpServer.h"
#include "LogCapture.h"
#include "Game/Layer/rewards/RewardPanelFixture.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// The level at which these tests expect items and heroes to stop growing. No test here sets the
// cap, so the number has to agree with what the fixture's player record yields.
constexpr int kPlayerCap = 6;

// Takes the place of the screens behind the panel's buttons: each opener writes one line of text
// and reports success, so a test can compare both the target and its arguments without a scene
// change.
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
    // Either pointer may be null: no skill gives "skill none", and the " hero" ending appears only
    // when a hero came along, as in "skill 1003 hero".
    bool openSkillUpgrade(const Skill* skill, const Hero* hero) override
    {
        opened.push_back(std::string("skill ") + (skill ? std::to_string(skill->GetID()) : "none") + (hero ? " hero" : ""));
        return true;
    }
    // Lines stand in the order of the calls. Since gtest builds a new fixture object for each
    // test, the list starts empty every time.
    std::vector<std::string> opened;
};

class ItemDetailLayerTest : public RewardPanelFixture
{
protected:
    // The base fixture goes first; then the launcher is installed as a bare pointer to a member of
    // this object, which is why TearDown has to take it out again.
    void SetUp() override
    {
        RewardPanelFixture::SetUp();
        ItemDetailLauncher::install(&launcher);
    }
    // Both installed pointers are shared state that outlives the test. The launcher would dangle
    // once the fixture is destroyed, and the panel factory that the touch icon test installs would
    // stay active for later tests.
    void TearDown() override
    {
        ItemDetailLauncher::install(nullptr);
        ItemDetailPanelFactory::install(nullptr);
        RewardPanelFixture::TearDown();
    }
    // Puts a panel with no content on the running scene at its own z order, the number by which
    // childrenAtZ counts panels later. The content comes afterwards through SetHero or
    // SetCurrentEquipment, so a panel that closes itself while being filled is already on the
    // scene.
    ItemDetailLayer* open()
    {
        ItemDetailLayer* panel = new ItemDetailLayer();
        CCDirector::sharedDirector()->getRunningScene()->addChild(panel, ItemDetailLayer::kZOrder);
        return panel;
    }
    // A panel on the scene that has sent the enhancement of the weapon, to a server that is not there.
    ItemDetailLayer* enhancing(Weapon* weapon)
    {
        // Far more than an enhancement costs at the low levels used here, so the second press is
        // not refused for lack of silver.
        PlayerRecord::GetSingletonPtr()->setCoinNum(100000);
        // Nothing answers at this address, so a successful update can only come from the test's
        // own call of reply().
        Client::getInstance()->setServerURL("http://127.0.0.1:1");
        ItemDetailLayer* panel = open();
        panel->SetCurrentEquipment(weapon, 0, 4);
        // The first press moves to the step that shows the price, the second one sends the
        // request. With a single press nothing would be pending and a later reply would be
        // ignored.
        panel->TouchReleaseRight(nullptr);
        panel->TouchReleaseRight(nullptr);
        return panel;
    }
    // Makes a weapon and enters it in the player's record. The unique id is what tells two weapons
    // of the same id apart, and it ends up in the request path, as in "/equips/e1". The tests do
    // not delete this weapon, unlike those they keep in a unique_ptr.
    Weapon* heldWeapon(int id, int level, const char* uniqueId)
    {
        Weapon* weapon = new Weapon(id);
        weapon->setLevel(level);
        weapon->setUniqueId(uniqueId);
        PlayerRecord::GetSingletonPtr()->AddWeapon(weapon);
        return weapon;
    }
    // The cast is unchecked here and in the two readers below, so the name must belong to a widget
    // of exactly that kind in the layout. A wrong name does not fail an expectation but reads
    // through a bad pointer.
    static std::string title(ItemDetailLayer* panel, const char* name)
    {
        return static_cast<UIButton*>(panel->widget(name))->getTitleText();
    }
    static std::string labelText(ItemDetailLayer* panel, const char* name)
    {
        return static_cast<UILabel*>(panel->widget(name))->getStringValue();
    }
    static std::string picture(ItemDetailLayer* panel, const char* name)
    {
        return static_cast<UIImageView*>(panel->widget(name))->getTextureName();
    }
    // With no message on screen it returns "(none)", so a comparison fails with readable text
    // instead of a null access.
    static std::string shownMessage()
    {
        return MessageLayer::m_instance ? MessageLayer::m_instance->getLabel()->getStringValue() : "(none)";
    }
    // Pushes an equipment update through the message center without a server. It carries the new
    // level and no weapon id, so a panel has to know by itself which item it is waiting for. The
    // tests check results right after this call, so they depend on the observers having run before
    // pushMessage returns.
    static void reply(int level)
    {
        game::m_equips_update update;
        update.set_level(level);
        MessageCenter::getInstance()->pushMessage(ReplyEvent::kEquipsUpdate, &update);
    }

    RecordingLauncher launcher;
};

// One way of opening the panel and what must follow from it. The right and left titles are text
// keys, which the test resolves through text() before comparing.
struct OpenerCase
{
    const char* name;
    // "item", "skill" or "hero".
    const char* content;
    // A team index and slot of -1 mean the content is looked at outside a team, which gives the
    // view-only mode. A hero has no slot, so its slot is -1 even inside a team.
    int teamIndex;
    int slot;
    int mode;
    const char* right;
    const char* left;
    // What the left button opens through the launcher; empty when it opens nothing.
    const char* leftOpens;
};

// gtest finds this operator through the type's namespace and prints the case name in a failure,
// where it would otherwise dump the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const OpenerCase& c)
{
    return out << c.name;
}

class ItemDetailOpeners : public ItemDetailLayerTest, public ::testing::WithParamInterface<OpenerCase>
{
};

// Fills a fresh panel by the kind of content in the case, then compares mode and titles before
// pressing the left button, whose target the recording launcher writes down.
TEST_P(ItemDetailOpeners, OpenerGivesModeTitlesAndLeftButtonTarget)
{
    const OpenerCase& c = GetParam();
    addHero(2, 1);
    Hero* hero = PlayerRecord::GetSingletonPtr()->GetHero(0);
    // The panel receives bare pointers, so weapon and skill are held here for the whole test and
    // the panel is taken off the scene before they are freed.
    std::unique_ptr<Weapon> weapon(new Weapon(2002));
    std::unique_ptr<Skill> skill(new Skill(1003));
    ItemDetailLayer* panel = open();
    if (std::string(c.content) == "hero")
    {
        panel->SetHero(hero, c.teamIndex);
    }
    else if (std::string(c.content) == "skill")
    {
        panel->SetCurrentEquipment(skill.get(), c.teamIndex, c.slot);
    }
    else
    {
        panel->SetCurrentEquipment(weapon.get(), c.teamIndex, c.slot);
    }
    panel->UseBtnEvent();
    frame();
    EXPECT_EQ(c.mode, panel->mode());
    EXPECT_EQ(text(c.right), title(panel, "btn_right"));
    EXPECT_EQ(text(c.left), title(panel, "btn_left"));
    panel->TouchReleaseLeft(nullptr);
    // An empty leftOpens has to become an empty list. Put into the braces as it is, it would make
    // a list with one empty string, which never equals a launcher that was not called.
    EXPECT_EQ(std::string(c.leftOpens).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.leftOpens},
              launcher.opened);
    panel->removeFromParent();
}

// The slot matters as much as the content: a skill in slot 0 has a left button that opens nothing,
// while the same skill in slot 2 leads to the picker. The hero's picture opens the picker with
// slot 8 although its case passes -1, so that number comes from the panel.
INSTANTIATE_TEST_SUITE_P(
    Table, ItemDetailOpeners,
    ::testing::Values(OpenerCase{"TouchIconItem", "item", -1, -1, ItemDetailLayer::kViewOnly, "A58", "A292", ""},
                      OpenerCase{"HandbookHero", "hero", -1, -1, ItemDetailLayer::kViewOnly, "A58", "A292", ""},
                      OpenerCase{"HeroPanelPicture", "hero", 0, -1, ItemDetailLayer::kTeamHero, "A611", "A609", "picker 0 8"},
                      OpenerCase{"HeroPanelWeaponSlot", "item", 0, 4, ItemDetailLayer::kEquipment, "A680", "A679", "picker 0 4"},
                      OpenerCase{"HeroPanelTalentSlot", "skill", 0, 0, ItemDetailLayer::kSkill, "A54", "A292", ""},
                      OpenerCase{"HeroPanelSkillSlot", "skill", 0, 2, ItemDetailLayer::kSkill, "A749", "A748", "picker 0 2"},
                      OpenerCase{"EquipmentList", "item", 1, 1, ItemDetailLayer::kEquipment, "A680", "A679", "picker 1 1"},
                      OpenerCase{"BagOrCatalogueSkill", "skill", -1, -1, ItemDetailLayer::kViewOnly, "A58", "A292", ""}));

// Growth counts from level 1, so a skill at level 3 shows the base value plus two growths. The
// expected text is computed from the table row and follows a change of its numbers.
TEST_F(ItemDetailLayerTest, PercentSkillShowsItsRowValueWithTwoDecimalsAndItsPicture)
{
    std::unique_ptr<Skill> skill(new Skill(1003));
    skill->setLevel(3);
    const cSkillItem* row = CDataManager::Instance()->GetSkill(1003);
    ASSERT_NE(nullptr, row);
    // The percent format is expected for a row of this type. If the sample table changed the type,
    // the test stops here instead of failing on the text with no hint why.
    ASSERT_EQ(7003, row->type);
    char expected[64];
    snprintf(expected, sizeof(expected), "+ %.2f%%", row->baseValue + row->growth * 2.0f);
    ItemDetailLayer* panel = open();
    panel->SetCurrentEquipment(skill.get(), -1, -1);
    EXPECT_EQ(expected, labelText(panel, "LabelAddNum"));
    // Only the file name is searched for, because the texture name may carry a folder in front of
    // it.
    EXPECT_NE(std::string::npos, picture(panel, "ImagType").find("KP13.png"));
    panel->removeFromParent();
}

// The cut at byte 3 is the end of the first character, since a Chinese character of this kind
// takes three bytes in UTF-8. The assertion on two characters makes sure there is a second one to
// stand after the blank.
TEST_F(ItemDetailLayerTest, ItemTenTwentyFiveGetsABlankAfterItsFirstCharacter)
{
    std::unique_ptr<Skill> skill(new Skill(1025));
    const std::string name = skill->GetName();
    ASSERT_EQ(2, Helper::_calcCharCount(name.c_str()));
    ItemDetailLayer* panel = open();
    panel->SetCurrentEquipment(skill.get(), -1, -1);
    EXPECT_EQ(name.substr(0, 3) + " " + name.substr(3), labelText(panel, "text_name"));
    panel->removeFromParent();
}

// The cap itself must already refuse, for a hero and for a weapon alike. The weapon panel stays at
// step 2, whereas a press with room to grow leads to step 3, and the hero's press must not reach
// the transfer screen, hence the empty launcher list.
TEST_F(ItemDetailLayerTest, ExactlyAtTheCapBothGrowthButtonsRefuse)
{
    addHero(2, kPlayerCap);
    Weapon* weapon = heldWeapon(2002, kPlayerCap, "e1");
    ItemDetailLayer* heroPanel = open();
    heroPanel->SetHero(PlayerRecord::GetSingletonPtr()->GetHero(0), 0);
    heroPanel->TouchReleaseRight(nullptr);
    EXPECT_EQ(text("A473"), shownMessage());
    ItemDetailLayer* itemPanel = open();
    itemPanel->SetCurrentEquipment(weapon, 0, 4);
    itemPanel->TouchReleaseRight(nullptr);
    EXPECT_EQ(text("AA_9051"), shownMessage());
    EXPECT_EQ(2, itemPanel->enhanceStep());
    EXPECT_TRUE(launcher.opened.empty());
    heroPanel->removeFromParent();
    itemPanel->removeFromParent();
}

// A record may hold more than the cap, here 11 against 6. The label shows 6 and the button
// refuses, so the check has to cover levels above the cap and not only the equal one.
TEST_F(ItemDetailLayerTest, LevelAboveTheCapInTheRecordShowsTheCap)
{
    Weapon* weapon = heldWeapon(2002, kPlayerCap + 5, "e1");
    ItemDetailLayer* panel = open();
    panel->SetCurrentEquipment(weapon, 0, 4);
    EXPECT_EQ(std::to_string(kPlayerCap), labelText(panel, "otherLvNuum"));
    panel->TouchReleaseRight(nullptr);
    EXPECT_EQ(text("AA_9051"), shownMessage());
    panel->removeFromParent();
}

// The sample tables have no item 2999, so the panel closes itself inside SetCurrentEquipment.
TEST_F(ItemDetailLayerTest, UnknownItemOrHeroClosesThePanelWithALogLine)
{
    testkit::LogCapture log;
    std::unique_ptr<Weapon> unknown(new Weapon(2999));
    ItemDetailLayer* panel = open();
    // This has to be set before the content, because the closing happens during the next call.
    // After that call the panel may be gone, and the test does not touch it again.
    panel->setRemoveOnClose(true);
    panel->SetCurrentEquipment(unknown.get(), -1, -1);
    EXPECT_EQ(0, childrenAtZ(ItemDetailLayer::kZOrder));
    EXPECT_TRUE(log.countContaining("ItemDetailLayer: no item to show") > 0);
}

// The expected silver price for enhancing one item at the given level and grade.
struct CostCase
{
    int id;
    int level;
    int grade;
    int cost;
};

// The price formula changes between level 70 and 71, so both sides of the step are tested. At
// level 10 a weapon costs 0.5 * 10 * (25 * 10 + 80) = 1650; at 70 the same formula gives 64050,
// and at 71 the second one gives 0.5 * 71 * (500 * 71 + 250) = 1269125.
TEST(GradePicturesTest, EnhanceCostTable)
{
    const float weaponFactor = 2 * 0.25f;
    const std::vector<CostCase> cases = {
        {2002, 10, 3, 1650},
        {3002, 10, 3, 1320},
        {2002, 70, 3, static_cast<int>(weaponFactor * static_cast<float>(70 * (25 * 70 + 80)))},
        {2002, 71, 3, static_cast<int>(weaponFactor * static_cast<float>(71 * (500 * 71 + 250)))},
    };
    for (const CostCase& c : cases)
    {
        int cost = 0;
        EXPECT_TRUE(GradePictures::enhanceCost(c.id, c.level, c.grade, cost)) << c.id << " " << c.level;
        EXPECT_EQ(c.cost, cost) << c.id << " " << c.level;
    }
    int cost = 0;
    testkit::LogCapture log;
    // A grade without a price is reported by the return value and a log line, so callers must
    // check the result before using the cost.
    EXPECT_FALSE(GradePictures::enhanceCost(2002, 10, 7, cost));
    EXPECT_TRUE(log.countContaining("no enhance cost for grade 7") > 0);
}

// Each lookup is tried at valid values and just outside them. Outside, the pictures are null and
// the star count is 0, so a caller has to be ready for null.
TEST(GradePicturesTest, TablesGiveNoPictureOutsideTheirRange)
{
    testkit::LogCapture log;
    EXPECT_STREQ("Qh_4.png", GradePictures::enhanceResult(1));
    EXPECT_STREQ("Qh_1_1.png", GradePictures::enhanceResult(3));
    EXPECT_EQ(nullptr, GradePictures::enhanceResult(7));
    EXPECT_EQ(nullptr, GradePictures::enhanceResult(0));
    EXPECT_STREQ("KP01_1.png", GradePictures::cardFrame(2));
    EXPECT_EQ(nullptr, GradePictures::cardFrame(1));
    // So close to INT_MIN, subtracting an offset of 2 or more before the range check would
    // overflow a signed int, which is undefined. The check has to come before the arithmetic.
    EXPECT_EQ(nullptr, GradePictures::cardFrame(INT_MIN + 1));
    int sheets = 0;
    EXPECT_STREQ("4xing", GradePictures::starAnimation(5, sheets));
    EXPECT_EQ(2, sheets);
    EXPECT_EQ(nullptr, GradePictures::starAnimation(7, sheets));
    // The sheet count is an output that held 2 from the call before. A failed lookup has to reset
    // it, or a caller would go on to load sheets for an animation that does not exist.
    EXPECT_EQ(0, sheets);
    EXPECT_TRUE(log.countContaining("GradePictures: no enhance result picture for 7") > 0);
    EXPECT_STREQ("Gy81.png", GradePictures::slotValuePicture(4));
    EXPECT_STREQ("Gy80.png", GradePictures::slotValuePicture(7));
    // Slots 4 and 7 have a picture, and their outer neighbours 3 and 8 have none.
    EXPECT_EQ(nullptr, GradePictures::slotValuePicture(3));
    EXPECT_EQ(nullptr, GradePictures::slotValuePicture(8));
    EXPECT_EQ(6, GradePictures::starCount(6));
    EXPECT_EQ(0, GradePictures::starCount(7));
    EXPECT_EQ(0, GradePictures::starCount(-1));
    EXPECT_TRUE(log.countContaining("GradePictures: no stars for grade 7") > 0);
}

// Follows one enhancement from the first press to the result: price shown, request sent, reply
// applied, gain displayed.
TEST_F(ItemDetailLayerTest, SilverEqualToTheCostSendsOneEnhanceRequestAndTheReplyShowsTheGain)
{
    testkit::LocalHttpServer recorder;
    Client::getInstance()->setServerURL(recorder.url(""));
    Weapon* weapon = heldWeapon(2002, 3, "e1");
    const int cost = Helper::getEquipUpdateCost(2002, 3, 3);
    // Exactly the price is the lowest amount that must be enough; the test with one silver less
    // expects a refusal. Paid once, it leaves 0.
    PlayerRecord::GetSingletonPtr()->setCoinNum(cost);
    ItemDetailLayer* panel = open();
    panel->SetCurrentEquipment(weapon, 0, 4);
    panel->TouchReleaseRight(nullptr);
    EXPECT_EQ(3, panel->enhanceStep());
    EXPECT_EQ(std::to_string(cost), labelText(panel, "NeedGoldNum"));
    panel->TouchReleaseRight(nullptr);
    EXPECT_TRUE(panel->enhancePending());
    // The request travels while frames keep running, so the wait steps the frame loop until the
    // recorder has seen something. It is an assertion because the code below reads the first
    // entry.
    ASSERT_TRUE(testkit::awaitWithSteps([&] { return !recorder.requests().empty(); }, [&] { frame(); }));
    const std::vector<testkit::LocalHttpServer::SeenRequest> seen = recorder.requests();
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ("POST", seen[0].method);
    EXPECT_EQ("/equips/e1", seen[0].path);
    // The update goes out as a POST whose body asks for a put, so the method alone does not tell
    // it from a creation.
    EXPECT_NE(std::string::npos, seen[0].body.find("_method=put"));
    // The reply carries the new level and not the gain. From 3 to 4 the gain is 1, for which the
    // result table gives "Qh_4.png".
    reply(4);
    EXPECT_EQ(4, weapon->getLevel());
    EXPECT_EQ(0, PlayerRecord::GetSingletonPtr()->getCoinNum());
    EXPECT_EQ(4, panel->enhanceStep());
    EXPECT_NE(std::string::npos, picture(panel, "equ_hance_result_type").find("Qh_4.png"));
    EXPECT_EQ(text("A703"), title(panel, "btn_right"));
    panel->removeFromParent();
}

// One silver short, the first press still shows the price at step 3. Only the second press checks
// the silver, and it leaves the step where it was so the player can try again.
TEST_F(ItemDetailLayerTest, NotEnoughSilverSendsNothing)
{
    Weapon* weapon = heldWeapon(2002, 3, "e1");
    PlayerRecord::GetSingletonPtr()->setCoinNum(Helper::getEquipUpdateCost(2002, 3, 3) - 1);
    ItemDetailLayer* panel = open();
    panel->SetCurrentEquipment(weapon, 0, 4);
    panel->TouchReleaseRight(nullptr);
    panel->TouchReleaseRight(nullptr);
    EXPECT_FALSE(panel->enhancePending());
    EXPECT_EQ(text("AA_9900"), shownMessage());
    EXPECT_EQ(3, panel->enhanceStep());
    panel->removeFromParent();
}

// Both panels are on the scene when the reply arrives, and the reply names no item. Only the panel
// with a request pending may apply it, otherwise both weapons would rise and the silver would be
// taken twice.
TEST_F(ItemDetailLayerTest, OnlyThePanelThatSentAppliesTheReply)
{
    Weapon* sent = heldWeapon(2002, 3, "e1");
    Weapon* other = heldWeapon(2002, 3, "e2");
    PlayerRecord::GetSingletonPtr()->setCoinNum(100000);
    Client::getInstance()->setServerURL("http://127.0.0.1:1");
    ItemDetailLayer* sender = open();
    sender->SetCurrentEquipment(sent, 0, 4);
    ItemDetailLayer* watcher = open();
    watcher->SetCurrentEquipment(other, 1, 4);
    sender->TouchReleaseRight(nullptr);
    sender->TouchReleaseRight(nullptr);
    reply(4);
    EXPECT_EQ(4, sent->getLevel());
    EXPECT_EQ(3, other->getLevel());
    EXPECT_EQ(100000 - Helper::getEquipUpdateCost(2002, 3, 3), PlayerRecord::GetSingletonPtr()->getCoinNum());
    // The first reply ended the wait, so this one belongs to no request and must change nothing.
    reply(5);
    EXPECT_EQ(4, sent->getLevel()) << "a second reply with nothing pending";
    sender->removeFromParent();
    watcher->removeFromParent();
}

// A scene pushed over the panel's own and popped again takes its observers and gives them back.
TEST_F(ItemDetailLayerTest, APanelBackFromUnderAPushedSceneStillAppliesItsReply)
{
    Weapon* weapon = heldWeapon(2002, 3, "e1");
    ItemDetailLayer* panel = enhancing(weapon);
    // Called by hand to do what a pushed and popped scene does to the panel. The pending request
    // has to survive onExit, and onEnter has to register for replies again, or the level would
    // stay at 3.
    panel->onExit();
    panel->onEnter();
    reply(4);
    EXPECT_EQ(4, weapon->getLevel());
    EXPECT_FALSE(panel->enhancePending());
    panel->removeFromParent();
}

// From level 1 to 8 the gain is 7, and the result table has no picture for 7. The panel has to
// hide the image instead of passing on a null name.
TEST_F(ItemDetailLayerTest, AGainOutsideTheTableHidesTheResultPicture)
{
    ItemDetailLayer* panel = enhancing(heldWeapon(2002, 1, "e1"));
    reply(8);
    EXPECT_FALSE(panel->widget("equ_hance_result_type")->isVisible());
    panel->removeFromParent();
}

TEST_F(ItemDetailLayerTest, HeroViewBondsStarsAndTalent)
{
    addHero(1, 1);
    Hero* hero = PlayerRecord::GetSingletonPtr()->GetHero(0);
    ItemDetailLayer* panel = open();
    panel->SetHero(hero, -1);
    std::vector<cFateItem> fates;
    CDataManager::Instance()->GetFateByHero(1, fates);
    // The sample tables must give hero 1 at least one bond, otherwise the label checks below would
    // say nothing.
    ASSERT_FALSE(fates.empty());
    UILabel* first = static_cast<UILabel*>(panel->widget("message_0"));
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(96, first->getColor().r) << "view only: every bond grey";
    EXPECT_FALSE(panel->widget("message_5")->isVisible());
    EXPECT_EQ(ItemDetailLayer::kViewOnly, panel->mode());
    // No result is checked here; the tap only has to come through without a crash while the hero
    // is viewed outside a team.
    panel->onHeroSkillClick(nullptr);
    panel->removeFromParent();
}

// Each broken row is a copy of the good one with a single field changed, so every range check is
// tested alone: kind 5, nine members, bonus stat 7. The good row stands second, which shows that a
// bad row is skipped and does not end the loop.
TEST_F(ItemDetailLayerTest, BondTextSkipsBrokenRowsAndFormatsMemberLists)
{
    cFateItem good = {};
    good.id = 1;
    good.reserved = 1;
    good.conditionKind = 0;
    good.bonusStat = 2;
    good.bonus = 10;
    good.conditionCount = 3;
    good.conditionIds[0] = 1;
    good.conditionIds[1] = 2;
    good.conditionIds[2] = 3;
    cFateItem badKind = good;
    badKind.conditionKind = 5;
    cFateItem badCount = good;
    badCount.conditionCount = 9;
    cFateItem badBonus = good;
    badBonus.bonusStat = 7;
    testkit::LogCapture log;
    const std::string text3 = ItemDetailLayer::fateText({badKind, good, badCount, badBonus});
    CDataManager* data = CDataManager::Instance();
    const std::string members = CheckedFormat::Text(
        text("A448"), {data->GetHeroName(1), data->GetHeroName(2), data->GetHeroName(3)});
    // The whole expected text is one line for the one good row, with three hero names in the
    // member list and "10" followed by the percent sign as bonus.
    const std::string line = CheckedFormat::Text(text("A434"), {text("V_1"), members}) +
                             CheckedFormat::Text(text("A437"), {10}) + "%\n";
    EXPECT_EQ(line, text3);
    EXPECT_TRUE(log.countContaining("skipped") > 0);
}

// This hero is built by hand with nothing but an id. Tapping its talent must not open a second
// detail panel, so the count stays at one.
TEST_F(ItemDetailLayerTest, EmptyTalentSlotTapIsHarmless)
{
    Hero catalogue;
    catalogue.SetID(2);
    ItemDetailLayer* panel = open();
    panel->SetHero(&catalogue, -1);
    panel->onHeroSkillClick(nullptr);
    EXPECT_EQ(1, childrenAtZ(ItemDetailLayer::kZOrder));
    panel->removeFromParent();
}

TEST_F(ItemDetailLayerTest, TouchIconOpensThePanelAndItsCloseButtonRemovesItUnderTheRealDispatcher)
{
    // The icon reaches the panel through the installed factory, so this has to come before the
    // tap. TearDown removes it.
    ItemDetailLayerFactory::install();
    Weapon* weapon = heldWeapon(2002, 1, "e1");
    CTouchEquip* icon = CTouchEquip::create();
    icon->setEquip(weapon);
    icon->setPosition(CCPoint(100.0f, 100.0f));
    UILayer* host = UILayer::create();
    host->addWidget(icon);
    CCDirector::sharedDirector()->getRunningScene()->addChild(host);
    frame();
    // The middle of an icon placed at (100, 100).
    tap(CCPoint(160.0f, 161.0f));
    frame();
    ASSERT_EQ(1, childrenAtZ(ItemDetailLayer::kZOrder));
    // The panel is taken as the last child, which holds as long as nothing on the scene stands
    // above its z order. The assertion before makes sure there is such a panel for the unchecked
    // cast.
    ItemDetailLayer* panel = static_cast<ItemDetailLayer*>(
        CCDirector::sharedDirector()->getRunningScene()->getChildren()->lastObject());
    tapWidget(panel->widget("btn_close"));
    frame();
    EXPECT_EQ(0, childrenAtZ(ItemDetailLayer::kZOrder));
    host->removeFromParent();
}

} // namespace

// The default launcher builds each follow-up screen through its owner's maker, handing it
// what the panel knows, and pushes it over the panel's scene.
class ItemDetailDefaultLauncher : public ItemDetailLayerTest
{
protected:
    // The base SetUp installs the recording launcher, so it has to run before the null install
    // that brings back the default one.
    void SetUp() override
    {
        ItemDetailLayerTest::SetUp();
        ItemDetailLauncher::install(nullptr);
        // The panel's own scene, the one the follow-ups are pushed over.
        SceneMgr::getInstance()->changeSceneToscene(SS_Main, PlaceholderScene::create(SS_Main), false);
        // The scene change needs some frames to take effect, and the panels opened later go on
        // whichever scene is running then.
        frames(3);
        // The makers capture this fixture and are kept in static state, so TearDown has to clear
        // all three before the object goes away.
        ItemDetailLauncher::setTransferMaker([this](int teamIndex) {
            return made("transfer " + std::to_string(teamIndex), SS_ChuanGong);
        });
        ItemDetailLauncher::setSlotPickerMaker([this](int teamIndex, int slot) {
            return made("picker " + std::to_string(teamIndex) + " " + std::to_string(slot), SS_UpdateItem);
        });
        ItemDetailLauncher::setSkillUpgradeMaker([this](const Skill* skill, const Hero* hero) {
            return made("skill " + std::to_string(skill ? skill->GetID() : 0) + (hero ? " hero" : ""), SS_Skill);
        });
    }
    void TearDown() override
    {
        ItemDetailLauncher::setTransferMaker(nullptr);
        ItemDetailLauncher::setSlotPickerMaker(nullptr);
        ItemDetailLauncher::setSkillUpgradeMaker(nullptr);
        ItemDetailLayerTest::TearDown();
    }
    // Notes the call and returns an empty scene with the given state. That state is what
    // pushedState() reads later, so it shows which maker's scene was really pushed.
    SceneBase* made(const std::string& what, sceneState_t state)
    {
        opened.push_back(what);
        return PlaceholderScene::create(state);
    }
    // The state pushed over the panel's scene; the push is undone for the next step.
    static int pushedState()
    {
        // Returns -1 when nothing was pushed. The empty stack is checked first, because the
        // current state would otherwise be that of the panel's own scene, and popping would have
        // nothing to undo.
        SceneMgr* scenes = SceneMgr::getInstance();
        const int state = scenes->getStateStack().empty() ? -1 : scenes->GetCurrentSceneState();
        if (state != -1)
        {
            scenes->PopState(false);
        }
        return state;
    }

    // Filled by the makers. The list of the same name inside the launcher stays empty here, since
    // that launcher is not installed.
    std::vector<std::string> opened;
};

// One panel goes through hero, weapon and skill in turn, so each new content has to replace the
// target of the one before. Slot 5 of the weapon is handed on as it is, while the hero's picture
// asks for slot 8.
TEST_F(ItemDetailDefaultLauncher, HandsTeamIndexSlotSkillAndHeroToTheScreensItPushes)
{
    addHero(2, 1);
    Hero* hero = PlayerRecord::GetSingletonPtr()->GetHero(0);
    std::unique_ptr<Weapon> weapon(new Weapon(2002));
    std::unique_ptr<Skill> skill(new Skill(1003));
    ItemDetailLayer* panel = open();
    panel->SetHero(hero, 0);
    panel->TouchReleaseRight(nullptr);
    EXPECT_EQ(SS_ChuanGong, pushedState());
    panel->TouchReleaseLeft(nullptr);
    EXPECT_EQ(SS_UpdateItem, pushedState());
    panel->SetCurrentEquipment(weapon.get(), 1, 5);
    panel->TouchReleaseLeft(nullptr);
    EXPECT_EQ(SS_UpdateItem, pushedState());
    panel->SetCurrentEquipment(skill.get(), 0, 0);
    // The skill alone does not say whose it is. Without this hero the maker would receive null and
    // the note would read "skill 1003".
    panel->setHeroForSkillUpdate(hero);
    panel->TouchReleaseRight(nullptr);
    EXPECT_EQ(SS_Skill, pushedState());
    EXPECT_EQ((std::vector<std::string>{"transfer 0", "picker 0 8", "picker 1 5", "skill 1003 hero"}), opened);
    panel->removeFromParent();
}

TEST_F(ItemDetailDefaultLauncher, AScreenNoOneRegisteredLogsAndOpensNothing)
{
    ItemDetailLauncher::setSlotPickerMaker(nullptr);
    std::unique_ptr<Weapon> weapon(new Weapon(2002));
    ItemDetailLayer* panel = open();
    panel->SetCurrentEquipment(weapon.get(), 0, 4);
    // Started only after the panel is filled, so the exact count of one covers the button press
    // and not the setup.
    testkit::LogCapture log;
    panel->TouchReleaseLeft(nullptr);
    EXPECT_EQ(1, log.countContaining("no scene for state 10"));
    EXPECT_EQ(-1, pushedState());
    panel->removeFromParent();
}

// The star armature loads exactly its grade's sheets, and the talent shows in the frame of
// its own skill's grade.
TEST_F(ItemDetailLayerTest, HeroViewPlaysItsStarArmatureFromItsSheetsAndFramesItsTalent)
{
    // The frame of the last sheet proves that loading went far enough, and the sheet beyond proves
    // it stopped in time. For "4xing" with two sheets, numbered from 0, that is 4xing1 present and
    // no log line about 4xing2.
    struct Case
    {
        int hero;
        const char* armature;
        const char* lastSheetFrame;
        const char* sheetBeyond;
        const char* talentFrame;
    };
    const Case cases[] = {{5, "4xing", "4xing1_part.png", "4xing2", "S_wk1.png"},
                          {3, "2xing", "2xing2_part.png", "2xing3", "S_wk3.png"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.armature);
        addHero(c.hero, 1);
        // Looked up by type and not by index, because in the second round the record already holds
        // the hero of the first at index 0.
        Hero* hero = PlayerRecord::GetSingletonPtr()->getHeroByType(c.hero);
        ASSERT_NE(nullptr, hero);
        testkit::LogCapture log;
        ItemDetailLayer* panel = open();
        panel->SetHero(hero, 0);
        ASSERT_NE(nullptr, panel->starAnimation());
        EXPECT_EQ(c.armature, panel->starAnimation()->getName());
        EXPECT_NE(nullptr, CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(c.lastSheetFrame));
        EXPECT_EQ(0, log.countContaining(c.sheetBeyond));
        const std::string frame = picture(panel, "info_skill");
        // If there is no slash, rfind gives npos, and adding 1 wraps it to 0, so the whole name is
        // compared.
        EXPECT_EQ(c.talentFrame, frame.substr(frame.rfind('/') + 1));
        EXPECT_TRUE(panel->widget("item_tianfu")->isVisible());
        panel->removeFromParent();
    }
}

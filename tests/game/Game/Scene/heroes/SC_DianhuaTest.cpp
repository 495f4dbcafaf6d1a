// The refinement and its result over the sample tables: what each kind asks for or refuses,
// the spending on the reply, the proposal's signed changes, keep and discard, and the
// observers across pushes and pops. The requests go to the local stand-in, which records them.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/CheckedFormat.h"
#include "Common/LayerBase.h"
#include "Common/StringManager.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/rewards/RewardPanelFixture.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/Alert.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/Scene/heroes/SC_Dianhua.h"
#include "Game/Scene/heroes/SC_DianhuaResult.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/SceneState.h"
#include "NodeScreenRect.h"
#include "StandInFixture.h"
#include "StandInRequests.h"
#include "StandInServer.h"
#include "base_nodes/CCNodeRGBA.h"
#include "game.pb.h"
#include "network/Client.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

constexpr int kRefiningProp = SC_Dianhua::kRefiningProp;
// Goes to SetID in heldHero, so it picks a row of the sample tables and is not a star written onto
// the hero.
constexpr int kStarFour = 4;

// A field of a form body as the client writes it ("a=1&b=2&"); "<missing>" when absent.
std::string formValue(const std::string& body, const std::string& name)
{
    // The equals sign belongs to the key, so asking for "type" does not match a longer name that
    // starts the same way.
    const std::string key = name + "=";
    size_t at = 0;
    // Steps from field to field: in "type=1&use_gold=1&" the first ends at 6 and the next starts
    // at 7. The trailing separator moves the position to the end of the body, which ends the loop
    // without an empty last field.
    while (at < body.size())
    {
        const size_t end = body.find('&', at);
        const std::string field = body.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (field.compare(0, key.size(), key) == 0)
        {
            return field.substr(key.size());
        }
        at = end == std::string::npos ? body.size() : end + 1;
    }
    // Differs from the empty string that a present but empty field returns, so a test can tell a
    // flag left out from one sent blank.
    return "<missing>";
}

// Runs the refinement scenes against a local server that records requests, while the replies are
// handed to the client by the tests themselves. A test thus checks what was sent and decides on
// its own when, how often and with what values an answer arrives.
class SC_DianhuaTest : public RewardPanelFixture
{
protected:
    void SetUp() override
    {
        RewardPanelFixture::SetUp();
        // The skip leaves SetUp here, but TearDown still runs, so everything there has to cope
        // with a server that was never started.
        if (!view)
        {
            GTEST_SKIP() << "no GL surface";
        }
        // The client reads its server when first made: one an earlier test left behind has none.
        Client::purge();
        ASSERT_TRUE(m_server.start(testkit::StandInFixture::Hosts::GameServer));
        // Static, so a value left by an earlier test would make the scene believe that a hero has
        // changed.
        SC_Dianhua::m_bUpData = false;
        // This placeholder is the bottom of the scene stack: leaving the refinement must land on
        // it, and a pop too many would show as this state.
        SceneMgr::getInstance()->changeSceneToscene(SS_Wujiang, PlaceholderScene::create(SS_Wujiang), false);
        frames(3);
    }
    void TearDown() override
    {
        closePopUps();
        // The client goes before the server stops, so it does not outlive the server it was made
        // for.
        Client::purge();
        m_server.stop();
        RewardPanelFixture::TearDown();
    }

    // Clears whatever a click has raised: message, alert or loading layer. Each may be absent, so
    // it also serves between the cases of a loop, where a leftover would be counted for the next
    // case.
    static void closePopUps()
    {
        if (MessageLayer::m_instance)
        {
            MessageLayer::m_instance->removeFromParent();
        }
        if (xe::Alert::isShowing() && xe::Alert::getAlertLayer())
        {
            xe::Alert::getAlertLayer()->removeFromParent();
        }
        LoadingLayer::close();
    }

    // A held hero of star 4 with values to refine and potential to spend.
    static Hero* heldHero()
    {
        Hero* hero = new Hero();
        hero->SetID(kStarFour);
        hero->SetLevel(1);
        // The unique id, not the table id, ends up in the request path, which is why the tests
        // wait for /cards/c1.
        hero->setUniqueId("c1");
        hero->SetBaseLife(100);
        hero->SetBaseAttack(50);
        hero->SetBaseDefence(40);
        hero->SetBasePower(30);
        hero->SetPotential(100);
        PlayerRecord::GetSingletonPtr()->AddHero(hero);
        return hero;
    }
    static void holdProps(int count)
    {
        PlayerRecord* record = PlayerRecord::GetSingletonPtr();
        // The old stack is dropped first, so the result is exactly the count asked for and not a
        // sum. With zero, no record is left and the lookup returns null, as for a player who holds
        // none.
        if (Consumable* held = record->getConsumableByType(kRefiningProp))
        {
            record->removeConsumable(held);
        }
        if (count > 0)
        {
            addProp(kRefiningProp, count);
        }
    }
    SC_Dianhua* pushed(Hero* hero)
    {
        SC_Dianhua* scene = static_cast<SC_Dianhua*>(SceneMgr::newScene<SC_Dianhua>());
        // The hero has to be set before the push, because entering the scene fills its labels from
        // him.
        scene->setHero(hero);
        SceneMgr::getInstance()->PushState(scene);
        // A push takes effect over the next frames; the tests may click only after that.
        frames(2);
        return scene;
    }
    static SceneBase* current() { return SceneMgr::getInstance()->getCurrentScene(); }
    static std::string labelText(LayerBase* layer, const char* name)
    {
        // Neither the lookup nor the cast is checked, so the name must belong to a label in that
        // layout.
        return static_cast<UILabel*>(layer->GetUIWidget(name))->getStringValue();
    }
    // The colour the text is drawn in, after every tint of the widgets above it.
    static ccColor3B drawnColour(UILabel* label)
    {
        return dynamic_cast<CCNodeRGBA*>(label->getVirtualRenderer())->getDisplayedColor();
    }
    static std::string formatted(const char* key, int value)
    {
        return CheckedFormat::Text(StringManager::GetSingletonPtr()->GetString(key), {value});
    }
    // The refinement reply through the client, as the server's envelope arrives.
    static void proposal(int life, int attack, int defence, int power)
    {
        // The message has its own names for the values: life travels as blood and power as force.
        // The arguments follow the order life, attack, defence, power in all the tests.
        game::m_cards_update update;
        update.set_blood(life);
        update.set_attack(attack);
        update.set_defense(defence);
        update.set_force(power);
        deliver(502, update);
    }
    static void applied(int ok)
    {
        // The reply carries only ok, not the new values: the scene has to apply the proposal it
        // already holds.
        game::m_cards_apply_change reply;
        reply.set_ok(ok);
        deliver(504, reply);
    }
    static void deliver(int netId, const google::protobuf::Message& reply)
    {
        game::m_message envelope;
        envelope.set_id(netId);
        envelope.set_data(reply.SerializeAsString());
        // Parsed within the call, with no network or frame in between, so changes to the player's
        // record can be checked on the next line. Scene changes still need frames.
        Client::getInstance()->parseMessage(envelope);
    }
    std::vector<standin::ReceivedRequest> sent(const std::string& path, size_t expected)
    {
        // Draws frames while waiting, so the client can make progress, and gives up after five
        // seconds. The method is POST even for updates, which name their real verb in the body.
        return testkit::awaitRequests(*m_server, "POST", path, expected, [this] { frame(); }, std::chrono::seconds(5));
    }

    testkit::StandInFixture m_server;
};

TEST_F(SC_DianhuaTest, EachKindRefusesShortPropsOrGoldOrSendsItsTypeAndGoldFlag)
{
    // The three ways a click on OK can end. Each leaves a different layer behind, a loading layer,
    // a message or an alert, and the test tells them apart by that.
    enum Outcome
    {
        kSends,
        kTooFewProps,
        kRecharge,
    };
    struct Case
    {
        const char* name;
        int props;
        int gold;
        SC_Dianhua::DianhuaType kind;
        Outcome outcome;
        const char* type;
        const char* useGold;
    };
    // A single refinement costs 5 props and a tenfold one 50; the fine kinds add 1 or 10 gold. So
    // 4 and 49 props, and 0 and 9 gold, sit one below a limit. The last row lacks both and expects
    // the recharge alert, which fixes the order: gold is checked before props. Refused rows leave
    // the two request fields empty, as they are not read.
    const Case cases[] = {
        {"FourPropsOnce", 4, 100, SC_Dianhua::kDianhua, kTooFewProps, "", ""},
        {"FourPropsTenfold", 4, 100, SC_Dianhua::kDianhuaTen, kTooFewProps, "", ""},
        {"FourPropsFine", 4, 100, SC_Dianhua::kDianhuaJing, kTooFewProps, "", ""},
        {"FourPropsFineTenfold", 4, 100, SC_Dianhua::kDianhuaJingTen, kTooFewProps, "", ""},
        {"NoPropsAtAll", 0, 100, SC_Dianhua::kDianhua, kTooFewProps, "", ""},
        {"FortyNineOnce", 49, 100, SC_Dianhua::kDianhua, kSends, "0", "<missing>"},
        {"FortyNineTenfold", 49, 100, SC_Dianhua::kDianhuaTen, kTooFewProps, "", ""},
        {"FortyNineFine", 49, 100, SC_Dianhua::kDianhuaJing, kSends, "0", "1"},
        {"FortyNineFineTenfold", 49, 100, SC_Dianhua::kDianhuaJingTen, kTooFewProps, "", ""},
        {"NoGoldFine", 60, 0, SC_Dianhua::kDianhuaJing, kRecharge, "", ""},
        {"NoGoldOnce", 60, 0, SC_Dianhua::kDianhua, kSends, "0", "<missing>"},
        {"NineGoldFineTenfold", 60, 9, SC_Dianhua::kDianhuaJingTen, kRecharge, "", ""},
        {"NineGoldTenfold", 60, 9, SC_Dianhua::kDianhuaTen, kSends, "1", "<missing>"},
        {"TenGoldFineTenfold", 60, 10, SC_Dianhua::kDianhuaJingTen, kSends, "1", "1"},
        {"NoGoldNoPropsFine", 0, 0, SC_Dianhua::kDianhuaJing, kRecharge, "", ""},
    };
    Hero* hero = heldHero();
    SC_Dianhua* scene = pushed(hero);
    // Points into the cases in the order they were sent, so each recorded request can be matched
    // to its case by index.
    std::vector<const Case*> sending;
    for (const Case& c : cases)
    {
        holdProps(c.props);
        // Gold is set anew for each case like the props, so no case depends on what the one before
        // it left.
        PlayerRecord::GetSingletonPtr()->setGoldNum(c.gold);
        scene->setDianhuaType(c.kind);
        scene->onBtnOKClick(nullptr);
        const bool message = MessageLayer::m_instance != nullptr;
        EXPECT_EQ(c.outcome == kTooFewProps, message) << c.name;
        if (message)
        {
            EXPECT_STREQ(text("A558").c_str(), MessageLayer::m_instance->getLabel()->getStringValue()) << c.name;
        }
        EXPECT_EQ(c.outcome == kRecharge, xe::Alert::isShowing()) << c.name;
        // The loading layer goes up only when a request leaves, so it stands for sending here; the
        // requests themselves are checked after the loop.
        EXPECT_EQ(c.outcome == kSends, LoadingLayer::m_instance != nullptr) << c.name;
        if (c.outcome == kSends)
        {
            sending.push_back(&c);
        }
        closePopUps();
        // The prop record is null when none are held, so that is read as zero.
        EXPECT_EQ(c.props, PlayerRecord::GetSingletonPtr()->getConsumableByType(kRefiningProp)
                               ? PlayerRecord::GetSingletonPtr()->getConsumableByType(kRefiningProp)->getCount()
                               : 0)
            << c.name << ": nothing is spent before a reply";
    }
    // Five of the cases send. Waiting for all of them at the end also shows that the refused ones
    // sent nothing in between, as an extra request would shift the pairing below.
    const std::vector<standin::ReceivedRequest> requests = sent("/cards/c1", sending.size());
    // Has to stop the test: the loop below uses one index for both lists.
    ASSERT_EQ(sending.size(), requests.size());
    for (size_t i = 0; i < requests.size(); ++i)
    {
        EXPECT_EQ("put", formValue(requests[i].body, "_method")) << sending[i]->name;
        EXPECT_EQ(sending[i]->type, formValue(requests[i].body, "type")) << sending[i]->name;
        // The plain kinds leave the field out altogether instead of sending 0; only the fine kinds
        // send it, with 1.
        EXPECT_EQ(sending[i]->useGold, formValue(requests[i].body, "use_gold")) << sending[i]->name;
    }
}

TEST_F(SC_DianhuaTest, KindButtonsShowTheChosenKindAndItStaysAfterTheResult)
{
    Hero* hero = heldHero();
    holdProps(60);
    SC_Dianhua* scene = pushed(hero);
    // In the order once, tenfold, fine, fine tenfold. The index matters: 2 is the kind chosen
    // below, and the fine buttons are reached as 2 + i.
    const char* const buttons[] = {"btn_dianhua", "btn_dianhuas", "btn_jing_dianhua", "btn_jing_dianhuas"};
    scene->onBtnDianhuaJingClick(nullptr);
    for (int i = 0; i < 4; ++i)
    {
        const std::string picture =
            static_cast<UIButton*>(scene->layer()->GetUIWidget(buttons[i]))->getNormalTextureName();
        // Exactly one button wears the chosen picture; the other three must show the plain one, so
        // a choice that does not clear the previous button fails.
        EXPECT_NE(std::string::npos, picture.find(i == 2 ? "Gy60.png" : "Gy61.png")) << buttons[i];
    }
    EXPECT_EQ("1", labelText(scene->layer(), "txt_jing_dian_cost"));
    EXPECT_EQ("10", labelText(scene->layer(), "txt_jing_dian_10_cost"));
    // The fine kinds' gold reads as gold, right after its figure and on its button.
    const std::pair<const char*, const char*> costs[] = {{"txt_jing_dian_cost", "txt_jing_dian_unit"},
                                                         {"txt_jing_dian_10_cost", "txt_jing_dian_10_unit"}};
    for (size_t i = 0; i < 2; ++i)
    {
        // Searched from the root with a checked cast, so a layout without the unit label fails
        // with its name instead of crashing.
        UILabel* unit = dynamic_cast<UILabel*>(
            UIHelper::instance()->seekWidgetByName(scene->layer()->getRootLayout(), costs[i].second));
        ASSERT_NE(nullptr, unit) << costs[i].second;
        EXPECT_EQ(std::string("元宝"), unit->getStringValue());
        EXPECT_TRUE(testkit::readsRightAfter(scene->layer()->GetUIWidget(costs[i].first)->getVirtualRenderer(),
                                             unit->getVirtualRenderer(), 30.0f))
            << costs[i].first;
        const CCRect button = testkit::nodeScreenRect(scene->layer()->GetUIWidget(buttons[2 + i])->getVirtualRenderer());
        // Compared on screen, since label and button may have different parents and their own
        // positions would not share one origin.
        EXPECT_LE(testkit::nodeScreenRect(unit->getVirtualRenderer()).getMaxX(), button.getMaxX()) << costs[i].second;
    }
    // No request was sent first: a proposal by itself is enough to open the result, which is all
    // this test needs.
    proposal(1, 1, 1, 1);
    frames(2);
    ASSERT_EQ(SS_DianhuaResult, SceneMgr::getInstance()->GetCurrentSceneState());
    static_cast<SC_DianhuaResult*>(current())->onBtnCancelClick(nullptr);
    frames(2);
    // The refinement scene stays on the stack beneath the result, so the same object returns with
    // its choice intact.
    EXPECT_EQ(SC_Dianhua::kDianhuaJing, scene->dianhuaType());
}

TEST_F(SC_DianhuaTest, AReplySpendsTheKindsPropsAndPushesTheProposal)
{
    Hero* hero = heldHero();
    // Three more than a tenfold refinement costs, so what is left afterwards is neither zero nor
    // enough for another try.
    holdProps(53);
    PlayerRecord::GetSingletonPtr()->setGoldNum(100);
    SC_Dianhua* scene = pushed(hero);
    EXPECT_EQ(text("A605") + "53", labelText(scene->layer(), "txt_dianhuafu"));
    scene->onBtnDianhua10Click(nullptr);
    scene->onBtnOKClick(nullptr);
    // Sending alone spends nothing; the 50 props go only when the reply arrives.
    ASSERT_EQ(53, PlayerRecord::GetSingletonPtr()->getConsumableByType(kRefiningProp)->getCount());
    proposal(12, -3, 0, 5);
    // From here to the frames below everything is checked before a frame has run: the reply itself
    // closes the loading layer, spends the props and refreshes the refinement's label and button.
    EXPECT_EQ(nullptr, LoadingLayer::m_instance);
    EXPECT_EQ(3, PlayerRecord::GetSingletonPtr()->getConsumableByType(kRefiningProp)->getCount());
    // The plain tenfold kind costs no gold, so the 100 stay whole.
    EXPECT_EQ(100, PlayerRecord::GetSingletonPtr()->getGoldNum());
    EXPECT_EQ(text("A605") + "3", labelText(scene->layer(), "txt_dianhuafu"));
    UIButton* ok = static_cast<UIButton*>(scene->layer()->GetUIWidget("btn_ok"));
    // Three props do not even cover a single refinement of 5, so the button is switched off and
    // takes its disabled picture.
    EXPECT_FALSE(ok->isTouchEnabled());
    EXPECT_NE(std::string::npos, std::string(ok->getNormalTextureName()).find("Gy127.png"));
    frames(2);
    ASSERT_EQ(SS_DianhuaResult, SceneMgr::getInstance()->GetCurrentSceneState());
    SC_DianhuaResult* result = static_cast<SC_DianhuaResult*>(current());
    EXPECT_EQ("3", labelText(result->layer(), "txt_paiyangdan_v"));
    // The plus is added for display: the proposal carries a bare 12.
    EXPECT_EQ("+12", labelText(result->layer(), "txt_hp_add"));
}

// Each reply spends what its own request cost, even when the kind changed in between, and
// the fine kinds take their gold; a second answer before the first result is up shows on it,
// as the server keeps only the last proposal.
TEST_F(SC_DianhuaTest, TwoRequestsSendTwiceAndEachReplySpendsItsOwnKind)
{
    Hero* hero = heldHero();
    holdProps(60);
    PlayerRecord::GetSingletonPtr()->setGoldNum(20);
    SC_Dianhua* scene = pushed(hero);
    scene->onBtnDianhuaJingClick(nullptr);
    scene->onBtnOKClick(nullptr);
    // Takes the loading layer away while the first answer is still due, so that a second request
    // can follow before any reply.
    LoadingLayer::close();
    scene->onBtnDianhuaJing10Click(nullptr);
    scene->onBtnOKClick(nullptr);
    // Chosen after both requests, to tell the two ways of charging apart: going by the current
    // kind would take 5 props twice and no gold, leaving 50 and 20 instead of 5 and 9.
    scene->onBtnDianhuaClick(nullptr);
    const std::vector<standin::ReceivedRequest> requests = sent("/cards/c1", 2);
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ("0", formValue(requests[0].body, "type"));
    EXPECT_EQ("1", formValue(requests[1].body, "type"));
    proposal(1, 0, 0, 0);
    // Follows without a frame, so the result of the first reply is not yet on stage. It must
    // neither push a second result nor be lost.
    proposal(2, 0, 0, 0);
    ASSERT_NE(nullptr, PlayerRecord::GetSingletonPtr()->getConsumableByType(kRefiningProp));
    // The costs are taken in the order of the requests: 5 props and 1 gold for the first, 50 and
    // 10 for the second.
    EXPECT_EQ(60 - 5 - 50, PlayerRecord::GetSingletonPtr()->getConsumableByType(kRefiningProp)->getCount());
    EXPECT_EQ(20 - 1 - 10, PlayerRecord::GetSingletonPtr()->getGoldNum());
    frames(2);
    ASSERT_EQ(SS_DianhuaResult, SceneMgr::getInstance()->GetCurrentSceneState());
    SC_DianhuaResult* result = static_cast<SC_DianhuaResult*>(current());
    EXPECT_EQ("+2", labelText(result->layer(), "txt_hp_add"));
    result->onBtnCancelClick(nullptr);
    // Clicked again before a frame has run, while the result is still leaving. A second pop would
    // take the refinement away too and end on the hero scene.
    result->onBtnCancelClick(nullptr);
    frames(2);
    EXPECT_EQ(SS_Dianhua, SceneMgr::getInstance()->GetCurrentSceneState()) << "a second discard pops no further";
}

TEST_F(SC_DianhuaTest, AReplyForAHeroThePlayerNoLongerHoldsChangesNothing)
{
    Hero* hero = heldHero();
    holdProps(60);
    SC_Dianhua* scene = pushed(hero);
    scene->onBtnOKClick(nullptr);
    // The hero goes while the request is under way. The test's own pointer must not be used after
    // this line.
    PlayerRecord::GetSingletonPtr()->RemoveAllHero();
    proposal(12, -3, 0, 5);
    frames(2);
    // Without the hero the reply is dropped before anything is spent and no result is pushed, yet
    // the loading layer still closes, or the player would be stuck behind it.
    EXPECT_EQ(60, PlayerRecord::GetSingletonPtr()->getConsumableByType(kRefiningProp)->getCount());
    EXPECT_EQ(SS_Dianhua, SceneMgr::getInstance()->GetCurrentSceneState());
    EXPECT_EQ(nullptr, LoadingLayer::m_instance);
}

TEST_F(SC_DianhuaTest, TheProposalShowsSignedChangesInTheirColoursAndHidesNoChange)
{
    Hero* hero = heldHero();
    holdProps(60);
    pushed(hero);
    proposal(12, -3, 0, 5);
    frames(2);
    ASSERT_EQ(SS_DianhuaResult, SceneMgr::getInstance()->GetCurrentSceneState());
    LayerBase* layer = static_cast<SC_DianhuaResult*>(current())->layer();
    // One value of the result layout: its three widgets, the number proposed, and the text and
    // colour of the change.
    struct Row
    {
        const char* change;
        const char* current;
        const char* proposed;
        int value;
        const char* shown;
        ccColor3B colour;
    };
    // The expected numbers start from base and level together, as the labels show them, not from
    // the base values set in heldHero. A rise is drawn in green with a plus, a fall in red. Attack
    // is the only fall, so both colours are covered.
    const Row rows[] = {{"txt_hp_add", "txt_hp_left", "txt_hp_right", hero->GetBaseAndlevelLife() + 12, "+12", {154, 205, 50}},
                        {"txt_attack_add", "txt_attack_left", "txt_attack_right", hero->GetBaseAndlevelAttack() - 3, "-3", {255, 0, 0}},
                        {"txt_force_add", "txt_force_left", "txt_force_right", hero->GetBaseAndlevelPower() + 5, "+5", {154, 205, 50}}};
    for (const Row& row : rows)
    {
        UILabel* change = static_cast<UILabel*>(layer->GetUIWidget(row.change));
        EXPECT_TRUE(change->isVisible()) << row.change;
        EXPECT_EQ(row.shown, std::string(change->getStringValue())) << row.change;
        // Read from the drawn text and not from the widget's setting, because a tint on a parent
        // would change what the player sees.
        const ccColor3B drawn = drawnColour(change);
        EXPECT_EQ(row.colour.r, drawn.r) << row.change;
        EXPECT_EQ(row.colour.g, drawn.g) << row.change;
        EXPECT_EQ(row.colour.b, drawn.b) << row.change;
        EXPECT_EQ(std::to_string(row.value), labelText(layer, row.proposed)) << row.proposed;
    }
    // Defence is proposed unchanged: the change label is hidden rather than showing 0, and both
    // columns show the same value.
    EXPECT_FALSE(layer->GetUIWidget("txt_def_add")->isVisible());
    EXPECT_EQ(labelText(layer, "txt_def_left"), labelText(layer, "txt_def_right"));
    // The proposal alone costs no potential, so the figure is still the hero's own.
    EXPECT_EQ(std::to_string(hero->GetsurplusPotential()), labelText(layer, "txt_qianli_v"));
}

TEST_F(SC_DianhuaTest, AFallBelowZeroIsShownInRedAndTheValuesStopAtZero)
{
    Hero* hero = heldHero();
    holdProps(60);
    pushed(hero);
    // 500 more than the hero has in all, so the proposed life would be -500 if it were not stopped
    // at zero.
    const int fall = -(hero->GetBaseAndlevelLife() + 500);
    proposal(fall, 0, 0, 0);
    frames(2);
    ASSERT_EQ(SS_DianhuaResult, SceneMgr::getInstance()->GetCurrentSceneState());
    SC_DianhuaResult* result = static_cast<SC_DianhuaResult*>(current());
    UILabel* change = static_cast<UILabel*>(result->layer()->GetUIWidget("txt_hp_add"));
    // The change shows the full fall; only the resulting value is held at zero. Its minus comes
    // from the number itself.
    EXPECT_EQ(std::to_string(fall), std::string(change->getStringValue()));
    EXPECT_EQ(255, drawnColour(change).r);
    EXPECT_EQ(0, drawnColour(change).g);
    EXPECT_EQ("0", labelText(result->layer(), "txt_hp_right"));
    const int base = hero->GetBaseLife();
    applied(1);
    // The stored base value is not clamped and goes below zero, so it stays equal to the server's.
    // Stopping at zero is left to the labels, as the last line of the test shows for the
    // refinement scene.
    EXPECT_EQ(base + fall, hero->GetBaseLife()) << "applied as the server says";
    frames(3);
    ASSERT_EQ(SS_Dianhua, SceneMgr::getInstance()->GetCurrentSceneState());
    EXPECT_EQ("0", labelText(static_cast<SC_Dianhua*>(current())->layer(), "txt_hp"));
}

TEST_F(SC_DianhuaTest, KeepingMovesPotentialIntoTheBaseValuesOnceAndTheRefinementShowsThem)
{
    Hero* hero = heldHero();
    holdProps(60);
    SC_Dianhua* scene = pushed(hero);
    // Copied before anything happens, since keeping the proposal changes this same hero object in
    // place.
    const int potential = hero->GetsurplusPotential();
    const int life = hero->GetBaseLife();
    const int attack = hero->GetBaseAttack();
    const int defence = hero->GetBaseDefence();
    const int power = hero->GetBasePower();
    const std::string shownLife = labelText(scene->layer(), "txt_hp");
    proposal(12, -3, 0, 5);
    frames(2);
    SC_DianhuaResult* result = static_cast<SC_DianhuaResult*>(current());
    ASSERT_EQ(SS_DianhuaResult, result->GetSceneState());
    // Only asks the server; the hero stays as he is until the answer comes.
    result->onBtnOKClick(nullptr);
    ASSERT_EQ(1u, sent("/cards/c1/apply_change", 1).size());
    EXPECT_EQ(life, hero->GetBaseLife()) << "nothing changes before the reply";
    // A refusal leaves the result open and the hero untouched, so the same proposal can still be
    // accepted by the next reply.
    applied(0);
    frames(2);
    EXPECT_EQ(SS_DianhuaResult, SceneMgr::getInstance()->GetCurrentSceneState()) << "ok 0 raises nothing";
    EXPECT_EQ(life, hero->GetBaseLife());
    applied(1);
    // The price is the net sum of the changes, 12 - 3 + 0 + 5 = 14, so a fall gives potential
    // back.
    EXPECT_EQ(potential - 14, hero->GetsurplusPotential());
    EXPECT_EQ(life + 12, hero->GetBaseLife());
    EXPECT_EQ(attack - 3, hero->GetBaseAttack());
    EXPECT_EQ(defence, hero->GetBaseDefence());
    EXPECT_EQ(power + 5, hero->GetBasePower());
    // Arrives before a frame has run, with the result still on stage. The proposal must be used up
    // by then, or life would rise by 24.
    applied(1);
    EXPECT_EQ(life + 12, hero->GetBaseLife()) << "applied once";
    // One frame brings the refinement back and one more refreshes its labels, so the state is
    // checked between the two and the texts after both.
    frames(1);
    ASSERT_EQ(SS_Dianhua, SceneMgr::getInstance()->GetCurrentSceneState());
    frames(1);
    EXPECT_EQ(std::to_string(hero->GetBaseAndlevelLife()), labelText(scene->layer(), "txt_hp"));
    // Guards the line above: the label really changed and did not match by chance.
    EXPECT_NE(shownLife, labelText(scene->layer(), "txt_hp"));
    EXPECT_EQ(formatted("A455", potential - 14), labelText(scene->layer(), "txt_qianli"));
    // Keeping marks the heroes as changed; the refinement clears the mark once it has refreshed,
    // so it does not reload again later.
    EXPECT_FALSE(SC_Dianhua::m_bUpData);
}

TEST_F(SC_DianhuaTest, DiscardingChangesNothingButThePropsStaySpent)
{
    Hero* hero = heldHero();
    holdProps(60);
    pushed(hero);
    const int potential = hero->GetsurplusPotential();
    const int life = hero->GetBaseLife();
    proposal(12, -3, 0, 5);
    frames(2);
    // The proposal is dropped on the client without touching the hero. The 5 props went when the
    // reply came in and are not given back, hence 55 below.
    static_cast<SC_DianhuaResult*>(current())->onBtnCancelClick(nullptr);
    frames(2);
    EXPECT_EQ(SS_Dianhua, SceneMgr::getInstance()->GetCurrentSceneState());
    EXPECT_EQ(life, hero->GetBaseLife());
    EXPECT_EQ(potential, hero->GetsurplusPotential());
    EXPECT_EQ(55, PlayerRecord::GetSingletonPtr()->getConsumableByType(kRefiningProp)->getCount());
    // Nothing changed, so the refinement has no reason to refresh and the mark stays down.
    EXPECT_FALSE(SC_Dianhua::m_bUpData);
}

// Each entry observes its reply once, and a scene that left observes nothing: after three
// rounds of a result pushed and discarded, one reply spends once and one keep applies once.
TEST_F(SC_DianhuaTest, PushedAndPoppedThreeTimesEachReplyAppliesOnce)
{
    Hero* hero = heldHero();
    holdProps(60);
    pushed(hero);
    for (int i = 0; i < 3; ++i)
    {
        // A proposal is observed by the refinement scene, which is left and entered again in each
        // round. An observer added on entry but not removed on leaving would pile up here.
        proposal(1, 1, 1, 1);
        frames(2);
        ASSERT_EQ(SS_DianhuaResult, SceneMgr::getInstance()->GetCurrentSceneState()) << i;
        static_cast<SC_DianhuaResult*>(current())->onBtnCancelClick(nullptr);
        frames(2);
        ASSERT_EQ(SS_Dianhua, SceneMgr::getInstance()->GetCurrentSceneState()) << i;
    }
    // Three replies at 5 props each take 60 down to 45; doubled observers would have taken more.
    EXPECT_EQ(45, PlayerRecord::GetSingletonPtr()->getConsumableByType(kRefiningProp)->getCount());
    const int life = hero->GetBaseLife();
    proposal(7, 0, 0, 0);
    // The fourth reply is the one that counts: one round's cost again, after all the pushes and
    // pops.
    EXPECT_EQ(40, PlayerRecord::GetSingletonPtr()->getConsumableByType(kRefiningProp)->getCount());
    frames(2);
    applied(1);
    // Results discarded earlier must not answer any more: had one of them still listened, its own
    // proposal of 1 would have been added to the 7.
    EXPECT_EQ(life + 7, hero->GetBaseLife());
    frames(2);
    EXPECT_EQ(SS_Dianhua, SceneMgr::getInstance()->GetCurrentSceneState());
}

TEST_F(SC_DianhuaTest, ExitReturnsToTheHeroScene)
{
    SC_Dianhua* scene = pushed(heldHero());
    // Leaving pops the refinement off the stack, so the placeholder below it is the current scene
    // again.
    scene->onBtnCancelClick(nullptr);
    frames(2);
    EXPECT_EQ(SS_Wujiang, SceneMgr::getInstance()->GetCurrentSceneState());
}

TEST_F(SC_DianhuaTest, BothStatesAreMadeByTheirMakers)
{
    // The makers must be registered before a state can be made by number; registering again is
    // expected to do no harm.
    SC_Dianhua::Register();
    SC_DianhuaResult::Register();
    for (int state : {SS_Dianhua, SS_DianhuaResult})
    {
        SceneBase* scene = SceneMgr::makeScene(state);
        ASSERT_NE(nullptr, scene) << state;
        // Both makers are asked in one loop, so two makers registered under each other's state
        // would be noticed here.
        EXPECT_EQ(state, scene->GetSceneState());
    }
}

} // namespace

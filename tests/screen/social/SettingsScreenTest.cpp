// The settings page, entered with a player logged in at the local stand-in: its switches,
// its rows, the gift-code and invite-code board and the store platform's log-off.
#include <algorithm>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/AudioFacade.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/Recharge.h"
#include "Common/StorePlatform.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UIScrollView.h"
#include "Editor/GUI/UITextField.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/Scene/social/SC_SheZhi.h"
#include "Game/Scene/SceneMgr.h"
#include "RoadSigns.h"
#include "ScreenHarness.h"
#include "cocoa/CCArray.h"
#include "network/Client.h"
#include "network/GameEvent.h"
#include "support/user_default/CCUserDefault.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kChatter[] = "chat@example.com";
const char kChatterPassword[] = "chat123";
const char kChatterId[] = "1010";
const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
// Past the guide and the announcements: nothing covers the hub's buttons.
const int kPastGuide = 14;

// Takes down what the sound engine is asked to do.
class AudioRecord : public AudioFacade
{
public:
    std::vector<std::string> calls;

    void setBackgroundMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
    void preloadBackgroundMusic(const char*) override {}
    void playBackgroundMusic(const char*, bool) override { calls.push_back("play music"); }
    void stopBackgroundMusic(bool) override {}
    void pauseBackgroundMusic() override { calls.push_back("pause music"); }
    void resumeBackgroundMusic() override { calls.push_back("resume music"); }
    bool isBackgroundMusicPlaying() override { return true; }
    void preloadEffect(const char*) override {}
    unsigned int playEffect(const char*, bool) override { return 1; }
    void stopEffect(unsigned int) override {}
    void stopAllEffects() override { calls.push_back("stop effects"); }
    void resumeEffect(unsigned int) override {}
    void resumeAllEffects() override { calls.push_back("resume effects"); }
    void end() override {}
};

template <class Kind>
std::vector<Kind*> childrenOf(CCArray* children)
{
    std::vector<Kind*> found;
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        if (Kind* child = dynamic_cast<Kind*>(children->objectAtIndex(i)))
        {
            found.push_back(child);
        }
    }
    return found;
}

class SettingsScreenTest : public screentest::ScreenTest
{
protected:
    void TearDown() override
    {
        PlayMusicMgr::setAudioFacade(nullptr);
        screentest::ScreenTest::TearDown();
    }

    void logInAndEnter(const char* email, const char* password, const std::string& enteredInvite = std::string())
    {
        ASSERT_TRUE(launchLoggedIn(email, password));
        PlayerRecord::GetSingletonPtr()->setNewbie(kPastGuide);
        PlayerRecord::GetSingletonPtr()->setBe_invited_code(enteredInvite);
        enterSettings();
    }

    void enterSettings()
    {
        SceneMgr::getInstance()->changeSceneTo(SS_SheZhi, false);
        ASSERT_TRUE(waitForScene(SS_SheZhi));
        step(2);
    }

    SC_SheZhi* settings() { return dynamic_cast<SC_SheZhi*>(CCDirector::sharedDirector()->getRunningScene()); }

    UIWidget* row(const char* name) { return settings()->getLayer()->GetUIWidget(name); }

    std::string titleOf(const char* button)
    {
        return static_cast<UIButton*>(settings()->getLayer()->GetUIWidget(button))->getTitleText();
    }

    // Opens the board from its row, types the code into its field and confirms.
    void submit(const char* boardRow, const std::string& code)
    {
        ASSERT_TRUE(tap(boardRow));
        step(2);
        ASSERT_NE(nullptr, settings()->getBoard());
        ASSERT_TRUE(tap("FieldLable"));
        step(2);
        ASSERT_TRUE(type(code));
        ASSERT_TRUE(tap("btn_Sure"));
        step(2);
    }

    std::string shownMessage()
    {
        return MessageLayer::m_instance ? MessageLayer::m_instance->getLabel()->getStringValue() : "";
    }

    standin::Player worldPlayer(const std::string& id)
    {
        const standin::PlayerWorld world = server().world();
        for (const standin::Player& each : world.players())
        {
            if (each.profile().id() == id)
            {
                return each;
            }
        }
        return standin::Player();
    }

    static int propCount(const standin::Player& player, int type)
    {
        for (const game::Prop& prop : player.props())
        {
            if (prop.prop_type() == type)
            {
                return prop.num();
            }
        }
        return 0;
    }
};

struct SwitchCase
{
    const char* button;
    const char* key;
    std::vector<std::string> offCalls;
    std::vector<std::string> onCalls;
};

TEST_F(SettingsScreenTest, EachSwitchFlipsItsTitleItsSoundAndItsStoredValue)
{
    logInAndEnter(kChatter, kChatterPassword);
    AudioRecord audio;
    PlayMusicMgr::setAudioFacade(&audio);
    const SwitchCase cases[] = {{"btn_YinYue", "ksetmusic", {"pause music"}, {"resume music"}},
                                {"btn_YinXiao", "ksetsound", {"stop effects"}, {"resume effects"}},
                                {"btn_TiShi", "ksetchat", {}, {}}};
    for (const SwitchCase& c : cases)
    {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(text("A304"), titleOf(c.button));
        audio.calls.clear();
        ASSERT_TRUE(tap(c.button));
        step(2);
        EXPECT_EQ(text("A305"), titleOf(c.button));
        EXPECT_FALSE(CCUserDefault::sharedUserDefault()->getBoolForKey(c.key, true));
        EXPECT_EQ(c.offCalls, audio.calls);
        audio.calls.clear();
        ASSERT_TRUE(tap(c.button));
        step(2);
        EXPECT_EQ(text("A304"), titleOf(c.button));
        EXPECT_TRUE(CCUserDefault::sharedUserDefault()->getBoolForKey(c.key, false));
        EXPECT_EQ(c.onCalls, audio.calls);
    }
}

struct RowsCase
{
    const char* enteredInvite;
    bool inviteRowShown;
    float shift;
};

class SettingsRows : public SettingsScreenTest, public ::testing::WithParamInterface<RowsCase>
{
};

TEST_P(SettingsRows, AnEnteredInviteCodeHidesItsRowAndLiftsTheRowsNinety)
{
    const RowsCase& c = GetParam();
    logInAndEnter(kChatter, kChatterPassword, c.enteredInvite);
    EXPECT_EQ(c.inviteRowShown, row("YaoQingMa")->isVisible());
    EXPECT_FALSE(row("WeiBo")->isVisible()) << "the Weibo row is always hidden";
    // The layout's rows stand 90 apart from 730 (music) down to 100 (user centre) in a list
    // 1043 high; the hidden Weibo row lifts each by 90, counted from the list's top.
    const float top = dynamic_cast<UIDragPanel*>(row("SheZhi_Drag"))->getInnerContainerSize().height;
    EXPECT_FLOAT_EQ(1043.0f - 730.0f - SC_SheZhi::kRowStep - c.shift, top - row("YinYue")->getPosition().y);
    EXPECT_FLOAT_EQ(1043.0f - 1000.0f, top - row("DuiHuanMa")->getPosition().y);
    // Each hidden row's step goes from the list's foot: the last row ends it as in the layout.
    EXPECT_FLOAT_EQ(100.0f, row("YongHu")->getPosition().y);
    EXPECT_EQ(text("A52") + ": CHAT1010",
              std::string(static_cast<UILabel*>(settings()->getLayer()->GetUIWidget("text_self_ma"))->getStringValue()));
}

INSTANTIATE_TEST_SUITE_P(Invite, SettingsRows,
                         ::testing::Values(RowsCase{"", true, 0.0f}, RowsCase{"VET1001", false, SC_SheZhi::kRowStep}),
                         [](const ::testing::TestParamInfo<RowsCase>& info) {
                             return info.param.inviteRowShown ? std::string("NoCode") : std::string("CodeEntered");
                         });

TEST_F(SettingsScreenTest, TheBoardRowOpensAndClosesTheBoardOfItsKind)
{
    logInAndEnter(kChatter, kChatterPassword);
    const struct
    {
        const char* row;
        int type;
        const char* hintKey;
        const char* close;
    } cases[] = {{"YaoQingMa", SC_SheZhi::kInviteBoard, "A620", "btn_Exit"},
                 {"DuiHuanMa", SC_SheZhi::kGiftCodeBoard, "A300", "DuiHuanMa"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(tap(c.row));
        step(2);
        ASSERT_NE(nullptr, settings()->getBoard());
        EXPECT_EQ(c.type, settings()->getBoardType());
        EXPECT_EQ(text(c.hintKey), std::string(static_cast<UILabel*>(settings()->getBoard()->getChildByName("duihuan_text"))
                                                   ->getStringValue()));
        ASSERT_TRUE(tap(c.close));
        step(2);
        EXPECT_EQ(nullptr, settings()->getBoard());
    }
    ASSERT_TRUE(tap("DuiHuanMa"));
    step(2);
    ASSERT_TRUE(tap("btn_Sure"));
    step(2);
    EXPECT_EQ(text("AA_9240"), shownMessage()) << "an empty code is not sent";
    EXPECT_TRUE(requests("POST", "/codes/").empty());
}

// The help page stands on its board over the settings, readable, and its close takes it away.
TEST_F(SettingsScreenTest, TheHelpRowOpensAReadableHelpPageThatCloses)
{
    logInAndEnter(kVeteran, kVeteranPassword);
    ASSERT_TRUE(tap("BangZhu"));
    ASSERT_TRUE(waitFor("Bt_close"));
    step(2);
    readableScreenshot("settings_help.png");
    ASSERT_TRUE(tap("Bt_close"));
    ASSERT_TRUE(waitUntil([this] { return widget("Bt_close") == nullptr; }, "the help page closed"));
}

TEST_F(SettingsScreenTest, AGiftCodeOfThreeGiftsListsThemAndGrantsThemOnce)
{
    logInAndEnter(kChatter, kChatterPassword);
    const int silver = PlayerRecord::GetSingletonPtr()->getCoinNum();
    submit("DuiHuanMa", "GIFT2014");
    ASSERT_TRUE(waitUntil([&] { return settings()->getItemList() != nullptr; }, "the granted list"));
    step(2);
    EXPECT_EQ(1u, requests("POST", "/codes/GIFT2014").size());
    UIScrollView* list = static_cast<UIScrollView*>(settings()->getItemList()->GetUIWidget("DragItems"));
    const float height = list->getInnerContainerSize().height;
    EXPECT_FLOAT_EQ(SC_SheZhi::kGiftListWidth, list->getInnerContainerSize().width);
    // A list shorter than its view fills the view.
    EXPECT_FLOAT_EQ(std::max(3 * SC_SheZhi::kGiftListStep, list->getSize().height), height);
    const std::vector<UIImageView*> frames = childrenOf<UIImageView>(list->getChildren());
    ASSERT_EQ(3u, frames.size());
    for (size_t i = 0; i < frames.size(); ++i)
    {
        EXPECT_FLOAT_EQ(height - 61.0f - SC_SheZhi::kGiftRowStep * i, frames[i]->getPosition().y) << "row " << i;
    }
    EXPECT_EQ(silver + 500, PlayerRecord::GetSingletonPtr()->getCoinNum());
    EXPECT_EQ(kChatterId, [&] {
        const standin::PlayerWorld world = server().world();
        for (const standin::GiftCode& code : world.gift_codes())
        {
            if (code.code() == "GIFT2014")
            {
                return code.taken_by();
            }
        }
        return std::string();
    }());
    ASSERT_TRUE(tap("bt_sure"));
    step(2);
    EXPECT_EQ(nullptr, settings()->getItemList());
}

TEST_F(SettingsScreenTest, ACodeWithASlashAndAQuestionMarkGoesAsOneSegmentAndIsRefused)
{
    logInAndEnter(kChatter, kChatterPassword);
    submit("DuiHuanMa", "WEL/COME? 1");
    ASSERT_TRUE(waitUntil([&] { return MessageLayer::m_instance != nullptr; }, "the refusal"));
    EXPECT_EQ(text("AA_9061"), shownMessage());
    const std::vector<standin::ReceivedRequest> sent = requests("POST", "/codes/WEL%2FCOME%3F%201");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("delete", formValue(sent.front().body, "_method"));
    EXPECT_EQ(nullptr, settings()->getItemList());
}

TEST_F(SettingsScreenTest, AnInviteCodeIsKeptOnlyOnceTheServerTakesIt)
{
    logInAndEnter(kChatter, kChatterPassword);
    submit("YaoQingMa", "CHAT1010");
    EXPECT_EQ(text("A61"), shownMessage());
    EXPECT_TRUE(requests("POST", "/users/invite").empty());
    MessageLayer::m_instance->removeFromParent();
    step(2);
    submit("YaoQingMa", "NOBODY");
    ASSERT_TRUE(waitUntil([&] { return MessageLayer::m_instance != nullptr; }, "the refusal"));
    EXPECT_EQ(text("AA_9063"), shownMessage());
    EXPECT_EQ("NOBODY", formValue(requests("POST", "/users/invite").front().body, "code"));
    EXPECT_EQ("", PlayerRecord::GetSingletonPtr()->getBe_invited_code());
    EXPECT_TRUE(row("YaoQingMa")->isVisible());
    MessageLayer::m_instance->removeFromParent();
    step(2);
    UIDragPanel* list = dynamic_cast<UIDragPanel*>(row("SheZhi_Drag"));
    ASSERT_NE(nullptr, list);
    const float musicBelowTop = list->getInnerContainerSize().height - row("YinYue")->getPosition().y;
    submit("YaoQingMa", "VET1001");
    ASSERT_TRUE(waitUntil([&] { return settings()->getItemList() != nullptr; }, "the invite's gifts"));
    EXPECT_EQ("VET1001", PlayerRecord::GetSingletonPtr()->getBe_invited_code());
    EXPECT_FALSE(row("YaoQingMa")->isVisible());
    EXPECT_FLOAT_EQ(musicBelowTop - SC_SheZhi::kRowStep,
                    list->getInnerContainerSize().height - row("YinYue")->getPosition().y);
    EXPECT_EQ("VET1001", worldPlayer(kChatterId).invited_code());
}

TEST_F(SettingsScreenTest, ALogOffDropsThePlayerAndTheNextLoginGetsAFreshHub)
{
    logInAndEnter(kChatter, kChatterPassword);
    const char token[] = "pp-session-7f3a";
    setPPToken(token);
    settings()->OnTouchBoard(row("YongHu"));
    EXPECT_EQ("showCenter", StorePlatform::sharedPlatform()->calls().back());
    inject(GameEvent::kStorePlatformLogOff);
    EXPECT_EQ(nullptr, PlayerRecord::m_ptr);
    ASSERT_TRUE(waitForScene(SS_Login));
    const size_t notified = requests("GET", "/users/notify").size();
    ASSERT_TRUE(logIn(kChatter, kChatterPassword));
    PlayerRecord::GetSingletonPtr()->setNewbie(kPastGuide);
    SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
    ASSERT_TRUE(waitForScene(SS_Main));
    ASSERT_TRUE(waitUntil([&] { return requests("GET", "/users/notify").size() == notified + 1; },
                          "the hub's first-entry notification request"));
    EXPECT_EQ(0, log().countContaining(token)) << "the store session token is never logged";
}

TEST_F(SettingsScreenTest, ALogOffWithoutAPlayerGoesToTheLogin)
{
    logInAndEnter(kChatter, kChatterPassword);
    delete PlayerRecord::m_ptr;
    inject(GameEvent::kStorePlatformLogOff);
    EXPECT_TRUE(waitForScene(SS_Login));
}

// The last rows carry the player's own account and invite code, texts as long as the player
// made them: scrolled into view, they read inside their rows.
TEST_F(SettingsScreenTest, TheAccountRowsReadInsideTheirPanelsAtTheListsEnd)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    PlayerRecord::GetSingletonPtr()->setNewbie(kPastGuide);
    // What the e-mail login keeps of the account.
    CCUserDefault::sharedUserDefault()->setStringForKey(Client::kAccountKey, kVeteran);
    enterSettings();
    UIDragPanel* list = dynamic_cast<UIDragPanel*>(row("SheZhi_Drag"));
    ASSERT_NE(nullptr, list);
    list->setInnerContainerPosition(CCPoint(0.0f, 0.0f), false);
    step(2);
    const std::pair<const char*, const char*> rows[] = {{"Xinxi", "text_xinxi"}, {"SelfMa", "text_self_ma"}};
    for (const auto& each : rows)
    {
        UILabel* label = dynamic_cast<UILabel*>(row(each.second));
        ASSERT_NE(nullptr, label);
        ASSERT_NE(std::string(), label->getStringValue()) << each.second;
        const CCRect panel = screenRect(row(each.first));
        const CCRect text = screentest::screenRectOf(label->getVirtualRenderer());
        EXPECT_TRUE(panel.containsPoint(CCPoint(text.getMinX(), text.getMidY()))
                    && panel.containsPoint(CCPoint(text.getMaxX(), text.getMidY())))
            << label->getStringValue() << " runs past its row";
    }
    readableScreenshot("settings_account_rows.png");
}

TEST_F(SettingsScreenTest, TheHubLeadsToSettingsWhereAGiftCodeIsTaken)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    PlayerRecord::GetSingletonPtr()->setNewbie(kPastGuide);
    SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
    ASSERT_TRUE(waitForScene(SS_Main));
    step(2);
    ASSERT_TRUE(tap("btn_shezhi"));
    ASSERT_TRUE(waitForScene(SS_SheZhi));
    step(2);
    readableScreenshot("settings_page.png");
    submit("DuiHuanMa", "WELCOME");
    ASSERT_TRUE(waitUntil([&] { return propCount(worldPlayer("1001"), 6002) == 1; }, "the gift in the world"));
    ASSERT_TRUE(waitUntil([&] { return settings()->getItemList() != nullptr; }, "the granted list"));
    EXPECT_TRUE(readableScreenshot(writable().pathOf("settings.png")).isNotUniform());
}

} // namespace

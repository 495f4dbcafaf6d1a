// The mail screen, its compose dialog and the counter-attack result, entered with a player
// logged in at the local stand-in.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "DirectorFrame.h"
#include "Common/LayerBase.h"
#include "Common/ShellHooks.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UITextField.h"
#include "Game/Layer/rewards/ResultLayer.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/Fight/FightScene.h"
#include "Game/Scene/social/SC_EnChou.h"
#include "Game/Scene/social/SC_XiaoXi.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/Sendchat.h"
#include "Game/Scene/social/XiaoXiFanJiResultLayer.h"
#include "ListWalk.h"
#include "LongLists.h"
#include "PicturePixel.h"
#include "ScreenHarness.h"
#include "cocoa/CCArray.h"
#include "game.pb.h"
#include "network/DataContainer.h"
#include "network/ReplyEvent.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// The accounts, ids and counts used below have to match the world file the server loads: the user
// id is compared as text with the profile's id, and mail ids, row counts and silver follow from
// that file's records.
const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
const char kPostman[] = "postman@example.com";
const char kPostmanPassword[] = "postman123";
const char kPostmanId[] = "1007";
// Given to setNewbie after login and before any scene change, so each test enters its first screen
// with the same guide state.
const int kPastGuide = 14;
// The postman's mail ids are 10 + type.
const int kPackageMail = 12;

// Filters by dynamic_cast and keeps the order of the array, so an index into the result is the
// child order among that kind. A null array gives an empty vector, which spares callers a check
// for widgets without children. The pointers are plain and not retained, so fetch them again after
// a list has been rebuilt.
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

// Reads the file byte for byte; binary mode keeps the serialized message from being altered on
// platforms that translate line ends. A file that cannot be opened gives an empty string, not an
// error.
std::string storedBattle(const std::string& name)
{
    std::ifstream file(std::string(STANDIN_BATTLE_DIR) + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Takes the first label among the row's direct children, so the text has to stand before other
// labels in the row. A row without a label gives an empty string.
std::string rowText(UIWidget* row)
{
    const std::vector<UILabel*> labels = childrenOf<UILabel>(row->getChildren());
    return labels.empty() ? std::string() : labels.front()->getStringValue();
}

// Lists a button whether it is visible or not. An empty result therefore means that the row was
// built without buttons, which is a stronger statement than that they are hidden.
std::vector<std::string> titlesOn(UIWidget* row)
{
    std::vector<std::string> titles;
    for (UIButton* button : childrenOf<UIButton>(row->getChildren()))
    {
        titles.push_back(button->getTitleText());
    }
    return titles;
}

class XiaoXiScreenTest : public screentest::ScreenTest
{
protected:
    void TearDown() override
    {
        // The hooks are put back before the base fixture tears down, so none set by one test
        // reaches the next.
        ShellHooks::reset();
        screentest::ScreenTest::TearDown();
    }

    // A fatal assertion in a void helper returns from the helper alone; the calling test goes on
    // and is still reported as failed. A failure further down may thus be a consequence of the
    // login failing here.
    void logInPostman()
    {
        ASSERT_TRUE(launchLoggedIn(kPostman, kPostmanPassword));
        PlayerRecord::GetSingletonPtr()->setNewbie(kPastGuide);
    }

    // The mail screen with the list of its first request shown.
    void enterMail()
    {
        // Counted before the scene change, so the comparison below holds no matter how many lists
        // were requested earlier. Arriving must ask for the list exactly once.
        const size_t asked = requests("GET", "/messages").size();
        SceneMgr::getInstance()->changeSceneTo(SS_XiaoXi, false);
        ASSERT_TRUE(waitForScene(SS_XiaoXi));
        // The running scene may still be another one while the change is under way, hence the null
        // check on each poll. The wait needs at least one mail, so a player without mail cannot
        // enter through this helper.
        ASSERT_TRUE(waitUntil([&] { return mail() && !mail()->getMessages().empty(); }, "the mail list"));
        ASSERT_EQ(asked + 1, requests("GET", "/messages").size());
        step(2);
    }

    // Gives null while another scene runs, a fight for example. The helpers below use the result
    // without checking it, so they may be called only while the mail screen is the running scene.
    SC_XiaoXi* mail() { return dynamic_cast<SC_XiaoXi*>(CCDirector::sharedDirector()->getRunningScene()); }

    // These are the row pictures in the panel at this moment. The list builds its rows lazily, so
    // for a long list this is the part near the view and not the whole tab; use getRows() to reach
    // a row by its index there.
    std::vector<UIImageView*> rows() { return childrenOf<UIImageView>(mail()->getListPanel()->getChildren()); }

    std::vector<std::string> rowTexts()
    {
        std::vector<std::string> texts;
        for (UIImageView* row : rows())
        {
            texts.push_back(rowText(row));
        }
        return texts;
    }

    // Sends a tap to the middle of the widget's rectangle on the screen, so whatever lies over
    // that point gets the touch instead. The two steps let the handler and its changes take effect
    // before the caller looks.
    void tapWidget(UIWidget* widget)
    {
        const CCRect rect = screenRect(widget);
        tapAt(CCPoint(rect.getMidX(), rect.getMidY()));
        step(2);
    }

    // The first button of the row whose text holds the words.
    UIButton* buttonOfRow(const std::string& words, size_t which = 0)
    {
        // A row counts only if it holds the words and also has more than `which` buttons;
        // otherwise the search goes on to the next row. With `which` 1, a matching row with a
        // single button is passed over. Null means that no row fits.
        for (UIImageView* row : rows())
        {
            const std::vector<UIButton*> buttons = childrenOf<UIButton>(row->getChildren());
            if (rowText(row).find(words) != std::string::npos && which < buttons.size())
            {
                return buttons[which];
            }
        }
        return nullptr;
    }

    // The note a tab without mail shows, when the list panel holds one.
    UILabel* noMailNote()
    {
        for (UILabel* label : childrenOf<UILabel>(mail()->getListPanel()->getChildren()))
        {
            // Building a std::string from the literal makes this a comparison of contents, even if
            // getName returns a character pointer.
            if (label->getName() == std::string("txt_none"))
            {
                return label;
            }
        }
        return nullptr;
    }

    // Looks at direct children of the scene, where result and reward panels are put. The compose
    // dialog hangs one level lower, on the page's layer, and is found by openDialog instead.
    template <class Kind>
    std::vector<Kind*> onMail()
    {
        return childrenOf<Kind>(mail()->getChildren());
    }

    static std::string formatted(const char* key, const std::string& value)
    {
        // The call is qualified because the local variable has the same name and is already in
        // scope in its own initializer.
        std::string text = ScreenTest::text(key);
        const size_t at = text.find("%s");
        // Replaces the first placeholder only: "a %s b" with "57" becomes "a 57 b". A text without
        // a placeholder comes back unchanged and the value is dropped, so such a text would make
        // the comparison say nothing about the value.
        return at == std::string::npos ? text : text.replace(at, 2, value);
    }

    standin::Player postman()
    {
        // The world is asked for again on every call, so calls before and after an action can be
        // compared to see what the server granted. If no player has the id, a default-built player
        // is returned and no failure is raised.
        const standin::PlayerWorld world = server().world();
        for (const standin::Player& each : world.players())
        {
            if (each.profile().id() == kPostmanId)
            {
                return each;
            }
        }
        return standin::Player();
    }

    // Walks the children of the page's layer, not of the scene. Null is the normal answer when no
    // dialog is open, and tests use it to check that sending closed the dialog.
    Sendchat* openDialog()
    {
        for (CCNode* child : childrenOf<CCNode>(mail()->getLayer()->getChildren()))
        {
            if (Sendchat* dialog = dynamic_cast<Sendchat*>(child))
            {
                return dialog;
            }
        }
        return nullptr;
    }
};

std::string nameOf(int id)
{
    return CDataManager::Instance()->GetNameByID(id);
}

// The outer vector has one entry per expected row from the top, the inner one the text keys of
// that row's buttons from the first. An empty inner vector stands for a row without buttons.
struct TabCase
{
    const char* tab;
    std::vector<std::vector<const char*>> titles;
};

TEST_F(XiaoXiScreenTest, EachTabShowsItsTypesNewestFirstWithTheirButtons)
{
    logInPostman();
    enterMail();
    // Two keys in the first guestbook row are the two answers to a friend request; the message
    // below it has a single button. The system tab is listed last because the text checks after
    // the loop read the tab that is left open.
    const TabCase cases[] = {
        {"btn_LingJiang", {{"A40"}, {"A40"}, {"A40"}, {"A40"}}},
        {"btn_LiuYan", {{"A573", "A574"}, {"A624"}}},
        {"btn_XiTong", {{"A182"}, {"A533"}, {"A182"}, {}}},
    };
    for (const TabCase& c : cases)
    {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(tap(c.tab));
        step(2);
        const std::vector<UIImageView*> shown = rows();
        // Has to be fatal: the loop below indexes the expected titles by the shown rows and would
        // read past their end if there were more rows.
        ASSERT_EQ(c.titles.size(), shown.size());
        for (size_t i = 0; i < shown.size(); ++i)
        {
            std::vector<std::string> expected;
            for (const char* key : c.titles[i])
            {
                expected.push_back(text(key));
            }
            EXPECT_EQ(expected, titlesOn(shown[i])) << "row " << i;
        }
    }
    const std::vector<std::string> system = rowTexts();
    EXPECT_EQ(formatted("AC_11", "57"), system[0]);
    EXPECT_EQ(formatted("AC_4", "宿敌") + nameOf(9001), system[1]);
    EXPECT_EQ(formatted("AC_0", "服务器维护完成"), system[3]);
    ASSERT_TRUE(tap("btn_LingJiang"));
    step(2);
    // Each item is its name directly followed by its amount, joined with commas and without
    // spaces. The same three items end both the package text and the login reward text.
    const std::string package = nameOf(6000) + "2," + nameOf(21001) + "1000," + nameOf(2000) + "1";
    const std::vector<std::string> reward = rowTexts();
    EXPECT_EQ(text("AC_7") + "春节礼包" + package, reward[0]);
    EXPECT_EQ(text("AC_8"), reward[1]);
    EXPECT_EQ(formatted("AC_2", "登录") + package, reward[3]);
    ASSERT_TRUE(tap("btn_LiuYan"));
    step(2);
    EXPECT_EQ(formatted("AC_10", "老将"), rowTexts()[0]);
    // A guestbook row names who wrote, not what was written.
    EXPECT_EQ(formatted("AC_1", "老将"), rowTexts()[1]);
}

// The postman also holds mails of types the table does not list.
class XiaoXiStrayTypesTest : public XiaoXiScreenTest
{
protected:
    std::string worldText() const override
    {
        std::ifstream in(STANDIN_WORLD_FILE);
        // The extra parentheses around the first iterator are needed: without them this line would
        // declare a function and not a string.
        const std::string world((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // This marker has to match the end of a mail record in the world file character for
        // character. The stray records go in right behind it, so they become mails of the same
        // player.
        const std::string last = "message_type: 12 gift_type: 0 open: 0 timestamp: 1700001012 }";
        std::string stray = world;
        // One type lies above the table's range and one below zero, so both ends of the lookup are
        // tried. Both carry the word "stray", which the test then searches for in the rows.
        stray.insert(stray.find(last) + last.size(),
                     "\n  mail { id: 23 sender_id: \"\" content: \"stray\" message_type: 13 gift_type: 0 open: 0 "
                     "timestamp: 1700001013 }"
                     "\n  mail { id: 24 sender_id: \"\" content: \"stray\" message_type: -2 gift_type: 0 open: 0 "
                     "timestamp: 1700001014 }");
        return stray;
    }
};

TEST_F(XiaoXiStrayTypesTest, MailsOfTypesOutsideTheTableAppearInNoTab)
{
    logInPostman();
    enterMail();
    // Thirteen checked-in mails and the two strays. The count shows that the strays did reach the
    // screen, so their absence from the rows below is the work of the tabs.
    ASSERT_EQ(15u, mail()->getMessages().size());
    for (const char* tab : {"btn_XiTong", "btn_LingJiang", "btn_LiuYan"})
    {
        ASSERT_TRUE(tap(tab));
        step(2);
        const std::vector<std::string> texts = rowTexts();
        EXPECT_EQ(std::string(tab) == "btn_LiuYan" ? 2u : 4u, texts.size()) << tab;
        for (const std::string& text : texts)
        {
            EXPECT_EQ(std::string::npos, text.find("stray")) << tab;
        }
    }
}

TEST_F(XiaoXiScreenTest, ATakenRewardStaysTakenAcrossTabsAndIsGrantedOnce)
{
    logInPostman();
    enterMail();
    // Read before the take, so the check at the end measures the difference and does not depend on
    // the silver in the world file.
    const int silver = postman().profile().silver();
    ASSERT_TRUE(tap("btn_LingJiang"));
    step(2);
    UIButton* take = buttonOfRow(text("AC_7") + "春节礼包");
    ASSERT_NE(nullptr, take);
    tapWidget(take);
    EXPECT_FALSE(take->isEnabled());
    // Mail ids are 10 plus the type, so the package of type 7 is mail 17. The update travels as a
    // POST whose form field _method says "put".
    ASSERT_TRUE(waitUntil([&] { return !requests("POST", "/messages/17").empty(); }, "the take request"));
    const standin::ReceivedRequest sent = requests("POST", "/messages/17").front();
    EXPECT_EQ("put", formValue(sent.body, "_method"));
    EXPECT_EQ("7", formValue(sent.body, "message_type"));
    ASSERT_TRUE(waitUntil([&] { return !onMail<ResultLayer>().empty(); }, "the reward panel"));
    EXPECT_EQ(SC_XiaoXi::kRewardZOrder, onMail<ResultLayer>().front()->getZOrder());
    EXPECT_EQ(3u, onMail<ResultLayer>().front()->rewards().size());
    // The handlers are called directly because the reward panel has not been closed and a tap
    // could land on it. Going to another tab and back builds the rows anew, so a button kept away
    // only by the old widget's state would show up again.
    mail()->OnTouchLiuYan(nullptr);
    mail()->OnTouchLingJiang(nullptr);
    step(2);
    EXPECT_TRUE(titlesOn(rows()[0]).empty()) << "the take button came back";
    // The server's own record is compared: the 1000 equals the amount in the package text, and a
    // second grant would give 2000. The request count below rules out a second take from the
    // client.
    EXPECT_EQ(silver + 1000, postman().profile().silver());
    EXPECT_EQ(1u, requests("POST", "/messages/17").size());
}

TEST_F(XiaoXiScreenTest, AnsweringAFriendRequestHidesBothButtonsForGood)
{
    logInPostman();
    enterMail();
    ASSERT_TRUE(tap("btn_LiuYan"));
    step(2);
    UIButton* accept = buttonOfRow(formatted("AC_10", "老将"), 0);
    UIButton* refuse = buttonOfRow(formatted("AC_10", "老将"), 1);
    // Checking the second button is enough for both: a row that has a button at index 1 also has
    // one at index 0, so the first search cannot have failed.
    ASSERT_NE(nullptr, refuse);
    tapWidget(accept);
    EXPECT_FALSE(accept->isVisible());
    EXPECT_FALSE(refuse->isVisible());
    ASSERT_TRUE(waitUntil([&] { return !requests("POST", "/relations/accept").empty(); }, "the accept request"));
    const standin::ReceivedRequest sent = requests("POST", "/relations/accept").front();
    EXPECT_EQ("20", formValue(sent.body, "message_id"));
    EXPECT_EQ("0", formValue(sent.body, "type"));
    ASSERT_TRUE(tap("btn_LiuYan"));
    step(2);
    // Hidden buttons would still be listed by titlesOn. An empty list after the tab was opened
    // again means the row was rebuilt without them, so the answer is remembered beyond the old
    // widgets.
    EXPECT_TRUE(titlesOn(rows()[0]).empty());
}

TEST_F(XiaoXiScreenTest, ACounterAttackPushesTheRepliedBattleOverItsResultAndReturnsToOnePage)
{
    logInPostman();
    enterMail();
    // The second round shows that the first one left the screen usable: the same row offers its
    // button again, and neither panels nor pages pile up.
    for (int fight = 0; fight < 2; ++fight)
    {
        SCOPED_TRACE("fight " + std::to_string(fight));
        UIButton* counter = buttonOfRow(formatted("AC_4", "宿敌"));
        ASSERT_NE(nullptr, counter);
        tapWidget(counter);
        ASSERT_TRUE(waitForScene(SS_Fight));
        const std::vector<standin::ReceivedRequest> sent = requests("POST", "/fragments");
        // Recorded requests add up over the test, so round 0 expects one and round 1 expects two.
        // The newest is at the back.
        ASSERT_EQ(static_cast<size_t>(fight + 1), sent.size());
        EXPECT_EQ("1003", formValue(sent.back().body, "user_id"));
        EXPECT_EQ("9001", formValue(sent.back().body, "frag_type"));
        FightScene* shown = dynamic_cast<FightScene*>(CCDirector::sharedDirector()->getRunningScene());
        ASSERT_NE(nullptr, shown);
        // The battle that the scene plays is compared with the stored one through their serialized
        // reports, which covers every field without naming them.
        game::Battle stored;
        ASSERT_TRUE(stored.ParseFromString(storedBattle("battle_1.data")));
        EXPECT_EQ(stored.report().SerializeAsString(), shown->getReport().SerializeAsString());
        // Ends the fight at once, so the test does not have to wait for it to play out.
        shown->fightOver();
        ASSERT_TRUE(waitForScene(SS_XiaoXi));
        step(2);
        // The fragment won lies under the reward panel; both wait on the page.
        const std::vector<XiaoXiFanJiResultLayer*> results = onMail<XiaoXiFanJiResultLayer>();
        ASSERT_EQ(1u, results.size());
        EXPECT_EQ(SC_XiaoXi::kCounterResultZOrder, results.front()->getZOrder());
        EXPECT_TRUE(results.front()->showsFragment());
        const std::vector<ResultLayer*> rewards = onMail<ResultLayer>();
        ASSERT_EQ(1u, rewards.size());
        EXPECT_EQ(SC_XiaoXi::kRewardZOrder, rewards.front()->getZOrder());
        int pages = 0;
        // Layers are told apart by their layout file: those built from the same file as the
        // current page count as pages. A return that added a second page over the first would give
        // 2.
        for (LayerBase* layer : onMail<LayerBase>())
        {
            pages += layer->getLayoutFile() == mail()->getLayer()->getLayoutFile() ? 1 : 0;
        }
        EXPECT_EQ(1, pages) << "pages stacked";
        // The reward panel lies on top, so it is closed first; after that the tap on close_btn can
        // reach the result beneath it. Both must be gone before the next round counts them again.
        rewards.front()->onTouchClose(nullptr);
        step(2);
        ASSERT_TRUE(tap("close_btn"));
        step(2);
        ASSERT_TRUE(onMail<XiaoXiFanJiResultLayer>().empty());
    }
    // One fragment for each of the two fights, read from the server's record.
    EXPECT_EQ(2, postman().fragments(0).num());
}

// `rank` is used only when `battle` is set, and `gone` sets the reply's exist field to false.
// `key` names the text expected in the result; `name` becomes part of the test's name.
struct LossCase
{
    const char* name;
    bool battle;
    int rank;
    bool gone;
    const char* key;
};

class XiaoXiLoss : public XiaoXiScreenTest, public ::testing::WithParamInterface<LossCase>
{
};

TEST_P(XiaoXiLoss, ShowsTheFailureTextAndPushesOnlyAReplyBattle)
{
    logInPostman();
    enterMail();
    game::m_fragments_create reply;
    if (GetParam().battle)
    {
        reply.mutable_battle()->set_rank(GetParam().rank);
    }
    if (GetParam().gone)
    {
        reply.set_exist(false);
    }
    // The reply is handed to the screen directly, so no request is sent and the server has no part
    // in the outcome.
    inject(ReplyEvent::kFragmentsCreate, &reply);
    const std::vector<XiaoXiFanJiResultLayer*> results = onMail<XiaoXiFanJiResultLayer>();
    ASSERT_EQ(1u, results.size());
    EXPECT_FALSE(results.front()->showsFragment());
    UILabel* info = dynamic_cast<UILabel*>(results.front()->getLayoutLayer()->GetUIWidget("info_text_area"));
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(text(GetParam().key), info->getStringValue());
    EXPECT_FALSE(results.front()->getLayoutLayer()->GetUIWidget("re_fight_btn")->isVisible());
    // Searches the recorded scenes and not the running one, so a fight that was entered and left
    // again between two polls is still noticed.
    const auto fought = [&] { return std::find(scenes().begin(), scenes().end(), SS_Fight) != scenes().end(); };
    if (GetParam().battle)
    {
        EXPECT_TRUE(waitUntil(fought, "the fight of the reply's battle"));
    }
    else
    {
        // The absence of a fight can only be judged after a few frames in which a push could have
        // happened.
        step(5);
        EXPECT_FALSE(fought());
    }
}

// Ranks of zero and below give the same text as a reply without a battle. A positive rank without
// a gift has its own text, and a fragment that is gone takes precedence over it at the same rank.
// The last argument supplies test names, which may hold only letters and digits here and must
// differ from each other.
INSTANTIATE_TEST_SUITE_P(Replies, XiaoXiLoss,
                         ::testing::Values(LossCase{"NoBattle", false, 0, false, "D147"},
                                           LossCase{"RankZero", true, 0, false, "D147"},
                                           LossCase{"RankBelowZero", true, -2, false, "D147"},
                                           LossCase{"WonWithoutGift", true, 2, false, "D115"},
                                           LossCase{"FragmentGone", true, 2, true, "D146"}),
                         [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

TEST_F(XiaoXiScreenTest, TheComposeDialogSendsTwentyCharactersAndRefusesMore)
{
    logInPostman();
    enterMail();
    ASSERT_TRUE(tap("btn_LiuYan"));
    step(2);
    UIButton* answer = buttonOfRow(formatted("AC_1", "老将"));
    ASSERT_NE(nullptr, answer);
    tapWidget(answer);
    Sendchat* dialog = openDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("1001", dialog->getPlayerId());
    ASSERT_TRUE(tap("send_btn"));
    step(2);
    EXPECT_EQ(nullptr, MessageLayer::m_instance) << "an empty text claims something";
    // Twenty-one characters of three bytes each in UTF-8, 63 bytes in all. A limit counted in
    // bytes would also refuse the twenty-character text below, so the pair shows that characters
    // are counted.
    const std::string twentyOne = "一二三四五六七八九十一二三四五六七八九十一";
    dialog->getTextField()->setText(twentyOne.c_str());
    ASSERT_TRUE(tap("send_btn"));
    step(2);
    ASSERT_NE(nullptr, MessageLayer::m_instance);
    EXPECT_EQ(text("A589"), MessageLayer::m_instance->getLabel()->getStringValue());
    EXPECT_EQ(dialog, openDialog());
    // The refusal is taken away before the next send, so the label read at the end belongs to the
    // confirmation.
    MessageLayer::m_instance->removeFromParent();
    step(2);
    // Dropping three bytes removes exactly one character: 63 bytes become 60, which is twenty
    // characters. Cutting one or two bytes would leave a broken character at the end.
    const std::string twenty = twentyOne.substr(0, twentyOne.size() - 3);
    dialog->getTextField()->setText(twenty.c_str());
    readableScreenshot(writable().pathOf("compose.png"));
    ASSERT_TRUE(tap("send_btn"));
    step(2);
    EXPECT_EQ(nullptr, openDialog());
    ASSERT_TRUE(waitUntil([&] { return !requests("POST", "/messages").empty(); }, "the message"));
    EXPECT_EQ("1001", formValue(requests("POST", "/messages").front().body, "user_id"));
    EXPECT_EQ(twenty, formValue(requests("POST", "/messages").front().body, "content"));
    ASSERT_NE(nullptr, MessageLayer::m_instance);
    EXPECT_EQ(text("A397"), MessageLayer::m_instance->getLabel()->getStringValue());
}

TEST_F(XiaoXiScreenTest, ADialogWithoutAddresseeSendsNothingAndClaimsNothing)
{
    logInPostman();
    enterMail();
    Sendchat* dialog = Sendchat::create();
    ASSERT_NE(nullptr, dialog);
    // Attached where openDialog searches, so the check below can tell that the dialog closed
    // although nothing was sent.
    mail()->getLayer()->addChild(dialog);
    dialog->getTextField()->setText("hello");
    ASSERT_TRUE(tap("send_btn"));
    step(3);
    EXPECT_EQ(nullptr, openDialog());
    EXPECT_EQ(nullptr, MessageLayer::m_instance);
    EXPECT_TRUE(requests("POST", "/messages").empty());
}

TEST_F(XiaoXiScreenTest, AForgedRowTagDoesNothing)
{
    logInPostman();
    enterMail();
    UIButton* forged = UIButton::create();
    // The test holds its own reference, so the button lives through the steps below without a
    // parent. The release further down balances it; no fatal assertion may be put between the two,
    // or the button would leak.
    forged->retain();
    // One value below zero and one far beyond the postman's thirteen mails, so both sides of a
    // bounds check are tried in all four handlers.
    for (int tag : {-1, 999})
    {
        forged->setTag(tag);
        mail()->onTouchGetGift(forged);
        mail()->onTouchFanJi(forged);
        mail()->onAddFrieadOK(forged);
        mail()->onLiuYuan(forged);
    }
    step(3);
    // A real take disables its button, as the reward test shows; a button still enabled means the
    // handler stopped before that.
    EXPECT_TRUE(forged->isEnabled());
    forged->release();
    EXPECT_EQ(nullptr, openDialog());
    EXPECT_TRUE(requests("POST", "/fragments").empty());
    EXPECT_TRUE(requests("POST", "/relations/accept").empty());
}

TEST_F(XiaoXiScreenTest, ARowAndItsButtonAreDrawn)
{
    logInPostman();
    enterMail();
    ASSERT_TRUE(tap("btn_LingJiang"));
    step(2);
    UIButton* take = buttonOfRow(text("AC_7"));
    ASSERT_NE(nullptr, take);
    const CCRect rect = screenRect(take);
    const screentest::ScreenFrame frame = readableScreenshot("xiaoxi.png");
    EXPECT_TRUE(frame.isNotUniform());
    // The plate is shaded from top to bottom: its middle row is what shows beside the title.
    const testkit::RGBA colour = screentest::pictureColourAt("res/Gy124.png", 0.5, 0.5);
    // The patch is 5 by 5 pixels, starting 15 percent of the width from the left edge and two
    // pixels from the middle row, which puts it around that row. For a button 100 wide it begins
    // 15 pixels in. The last argument is the tolerance for the colour.
    EXPECT_TRUE(frame.rectHasColour(static_cast<int>(rect.getMinX() + rect.size.width * 0.15f),
                                    static_cast<int>(rect.getMidY()) - 2, 5, 5, colour, 18))
        << "the take button's picture at the row's left";
}

// The list fills the page from just under the tab bar: no empty band above the first row.
TEST_F(XiaoXiScreenTest, TheFirstRowStandsJustUnderTheTabs)
{
    constexpr float kMostGapUnderTheTabs = 20.0f;
    logInPostman();
    enterMail();
    ASSERT_TRUE(tap("btn_LingJiang"));
    step(2);
    ASSERT_FALSE(rows().empty());
    float firstRowTop = 0.0f;
    for (UIImageView* row : rows())
    {
        // Screen coordinates grow upwards here, so the highest upper edge belongs to the first
        // row. Taking the maximum makes the result independent of the order of the children.
        firstRowTop = std::max(firstRowTop, screenRect(row).getMaxY());
    }
    float tabsBottom = screenRect(mail()->getLayer()->GetUIWidget("btn_XiTong")).getMinY();
    for (const char* tab : {"btn_LingJiang", "btn_LiuYan"})
    {
        // The lowest lower edge of the three tabs counts, so a tab that hangs lower than the
        // others still must not cover the row.
        tabsBottom = std::min(tabsBottom, screenRect(mail()->getLayer()->GetUIWidget(tab)).getMinY());
    }
    EXPECT_LE(firstRowTop, tabsBottom) << "the first row lies under the tabs";
    // With the tabs ending at 700, a row top at 690 passes with a gap of 10 and one at 675 fails
    // with 25. The check before this one handles the other direction, where the gap would be
    // negative and pass here.
    EXPECT_LE(tabsBottom - firstRowTop, kMostGapUnderTheTabs) << "an empty band above the first row";
    readableScreenshot("xiaoxi_first_row.png");
}

// The veteran's mail is a guestbook message, a reward and a friend request: the system tab,
// which every arrival opens, is empty and says so, readable on the page; a tab with mail does not.
TEST_F(XiaoXiScreenTest, AnEmptyTabSaysThatItHoldsNoMail)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    PlayerRecord::GetSingletonPtr()->setNewbie(kPastGuide);
    enterMail();
    struct Case
    {
        const char* tab;
        bool empty;
    };
    // The empty tab is opened twice with a full one between, so the note has to appear, go away
    // and appear again.
    for (const Case& c : {Case{"btn_XiTong", true}, Case{"btn_LingJiang", false}, Case{"btn_XiTong", true}})
    {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(tap(c.tab));
        step(2);
        EXPECT_EQ(c.empty, rows().empty());
        UILabel* note = noMailNote();
        // Fatal because the branch below reads the note: when the tab should be empty, passing
        // this line proves that the pointer is not null. A note that exists but is hidden counts
        // as absent.
        ASSERT_EQ(c.empty, note != nullptr && note->isVisible());
        if (c.empty)
        {
            EXPECT_EQ(text("XX_NONE"), note->getStringValue());
            readableScreenshot("xiaoxi_empty.png");
        }
    }
}

// The whole way from the hub with real taps: the mail's reward, the tab bar home, and an
// invite from the friends screen.
TEST_F(XiaoXiScreenTest, TheHubLeadsToMailAndFriendsThroughRealTaps)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    PlayerRecord::GetSingletonPtr()->setNewbie(kPastGuide);
    SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
    ASSERT_TRUE(waitForScene(SS_Main));
    step(2);
    ASSERT_TRUE(tap("btn_xiaoxi"));
    ASSERT_TRUE(waitForScene(SS_XiaoXi));
    ASSERT_TRUE(waitUntil([&] { return mail() && !mail()->getMessages().empty(); }, "the veteran's mail"));
    step(2);
    ASSERT_TRUE(tap("btn_LingJiang"));
    step(2);
    UIButton* take = buttonOfRow(formatted("AC_2", "回归"));
    ASSERT_NE(nullptr, take);
    tapWidget(take);
    ASSERT_TRUE(waitUntil([&] { return !requests("POST", "/messages/2").empty(); }, "the take request"));
    EXPECT_EQ("2", formValue(requests("POST", "/messages/2").front().body, "message_type"));
    // Waits for the client's own record to reach the new total, so the reply has been applied and
    // not merely sent. The 850 is the whole amount after the reward, not the amount added.
    ASSERT_TRUE(waitUntil([&] { return PlayerRecord::GetSingletonPtr()->getGoldNum() == 850; }, "the gold of the mail"));
    // Panels left open would lie over the page while the tab bar is tapped below. The list is a
    // copy, so closing a panel does not disturb the loop.
    for (ResultLayer* panel : onMail<ResultLayer>())
    {
        panel->onTouchClose(nullptr);
    }
    // The tab bar takes touches half a second after it joined the screen.
    step(40);
    ASSERT_TRUE(tap("bt_mainPage"));
    ASSERT_TRUE(waitForScene(SS_Main));
    step(2);
    ASSERT_TRUE(tap("btn_enchou"));
    ASSERT_TRUE(waitForScene(SS_EnChou));
    SC_EnChou* friends = dynamic_cast<SC_EnChou*>(CCDirector::sharedDirector()->getRunningScene());
    ASSERT_NE(nullptr, friends);
    ASSERT_TRUE(waitUntil([&] { return !childrenOf<UIImageView>(friends->getListPanel()->getChildren()).empty(); },
                          "the veteran's friend"));
    step(2);
    tapWidget(friends->getAddButton());
    ASSERT_TRUE(waitUntil([&] { return !requests("POST", "/relations/search").empty(); }, "the search"));
    std::vector<UIImageView*> found;
    ASSERT_TRUE(waitUntil(
        [&] {
            found = childrenOf<UIImageView>(friends->getListPanel()->getChildren());
            // Friends and search results share one panel, so rows being present is not enough. The
            // wait ends when the first row has exactly one button, and `found` then holds the rows
            // seen by that last poll.
            return !found.empty() && !childrenOf<UIButton>(found.front()->getChildren()).empty() &&
                   childrenOf<UIButton>(found.front()->getChildren()).size() == 1;
        },
        "the players found"));
    tapWidget(childrenOf<UIButton>(found.front()->getChildren()).front());
    ASSERT_TRUE(waitUntil([&] { return !requests("POST", "/relations").empty(); }, "the invite"));
}

// A list of 200 mails arrives and the system tab is built from it: the frame that builds it
// and the frames after it, timed and reported (not asserted).
TEST_F(XiaoXiScreenTest, TwoHundredMailsFrameTimes)
{
    logInPostman();
    enterMail();
    game::m_messages_index list;
    const int kMails = 200;
    for (int i = 0; i < kMails; ++i)
    {
        game::Message& message = *list.add_messages();
        message.set_id(1000 + i);
        message.set_sender_id("1003");
        message.set_content("宿敌");
        // The types run from 0 to 11 over and over, so every tab gets a share: 200 mails are 16
        // full rounds and 8 more. Type 4 gets a gift id that has a name, the one the
        // counter-attack row shows.
        message.set_message_type(i % 12);
        message.set_gift_type(i % 12 == 4 ? 9001 : 1);
        message.set_open(0);
        message.set_timestamp(i);
    }
    // The container is emptied first, so the mails from the login do not mix with the 200 and the
    // count checked below is exact.
    DataContainer::getInstance()->clearMessageData();
    DataContainer::getInstance()->addMessageData(&list);
    inject(ReplyEvent::kMessagesIndex, &list);
    std::vector<double> frameMs;
    for (int frame = 0; frame < 30; ++frame)
    {
        const auto before = std::chrono::steady_clock::now();
        // The game's clock is moved by hand while the steady clock measures real time, so the
        // figures show the work of a frame and no waiting between frames.
        clock().step();
        testkit::runDirectorFrame(true);
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
    }
    ASSERT_EQ(static_cast<size_t>(kMails), mail()->getMessages().size());
    const auto building = std::chrono::steady_clock::now();
    // The handler and the first frame after it are timed together, so the cost is included whether
    // the rows are built at once or on the next update.
    mail()->OnTouchLingJiang(nullptr);
    clock().step();
    testkit::runDirectorFrame(true);
    const double tabMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - building).count();
    // Sorting makes the middle element the median, index 15 of 30, and the last one the worst
    // frame. The order in time is lost here.
    std::sort(frameMs.begin(), frameMs.end());
    // Starts at zero so that the printed value is defined even if getloadavg fails. The load helps
    // to judge whether slow frames came from a busy machine.
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::cout << "mail screen with " << kMails << " mails: system tab frames median " << frameMs[frameMs.size() / 2]
              << " ms, worst " << frameMs.back() << " ms; reward tab built and drawn in " << tabMs
              << " ms; load average " << load[0] << std::endl;
    RecordProperty("mail_worst_frame_ms", std::to_string(frameMs.back()));
    RecordProperty("mail_tab_build_ms", std::to_string(tabMs));
}

// The postman's mail with a thousand system letters and a thousand reward letters after the
// checked-in ones, alternating.
class XiaoXiLongListTest : public XiaoXiScreenTest
{
protected:
    static constexpr int kEachKind = 1000;
    // The checked-in system mails, the newest first.
    static constexpr int kCheckedInSystem = 4;

    // Pads to four digits by adding 10000 and dropping the leading 1: 7 becomes 10007 and then
    // "0007", 1998 becomes "1998". This holds for k from 0 to 9999.
    static std::string letterOf(int k) { return "信件" + std::to_string(10000 + k).substr(1); }

    std::string worldText() const override
    {
        std::ifstream in(STANDIN_WORLD_FILE);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string text = buffer.str();
        const size_t last = text.find("  mail { id: 22 ");
        // Without the record to insert after, the world becomes empty and the login fails, which
        // is noticed sooner than a list without the letters.
        if (last == std::string::npos)
        {
            return std::string();
        }
        std::string letters;
        for (int k = 0; k < 2 * kEachKind; ++k)
        {
            // Even k are system letters of type 0 and odd k rewards of type 2, with ids from 1000
            // to 2999. All have timestamp 1, yet the tests expect them above the checked-in mails
            // with far larger timestamps, so the order shown does not come from the timestamp.
            letters += "  mail { id: " + std::to_string(1000 + k) + " sender_id: \"\" content: \"" + letterOf(k) +
                       "\" message_type: " + (k % 2 == 0 ? "0" : "2") + " gift_type: 1 open: 0 timestamp: 1 }\n";
        }
        // Inserted after the line break that ends the found record, so that record has to stand on
        // a single line.
        return text.insert(text.find('\n', last) + 1, letters);
    }

    // Where the row's picture stands in the inner container.
    float rowY(size_t row)
    {
        // Heights grow upwards from the bottom of the container, so row 0 has the largest y and
        // each further row lies one step lower. Row 2 is at the height less the first offset less
        // two steps.
        return mail()->getListPanel()->getInnerContainerSize().height - SC_XiaoXi::kFirstRowBelowTop -
               SC_XiaoXi::kRowStep * static_cast<float>(row);
    }
};

TEST_F(XiaoXiLongListTest, AThousandLettersScrollFromTopToBottomAndBackWithEveryRowInPlace)
{
    logInPostman();
    enterMail();
    // The system tab, the newest first: the thousand letters, then the checked-in mails.
    std::vector<std::string> expected;
    // Starts at 1998, the last even k, and goes down to 0: a thousand texts. With the four
    // checked-in mails that makes 1004 rows.
    for (int k = 2 * kEachKind - 2; k >= 0; k -= 2)
    {
        expected.push_back(formatted("AC_0", letterOf(k)));
    }
    expected.push_back(formatted("AC_11", "57"));
    expected.push_back(formatted("AC_4", "宿敌") + nameOf(9001));
    expected.push_back(formatted("AC_3", "宿敌"));
    expected.push_back(formatted("AC_0", "服务器维护完成"));
    const LazyRows& rows = mail()->getRows();
    ASSERT_EQ(expected.size(), rows.rowCount());
    UIDragPanel* panel = mail()->getListPanel();
    EXPECT_FLOAT_EQ(SC_XiaoXi::kRowStep * expected.size(), panel->getInnerContainerSize().height);
    // A view's rows and half a view beyond either edge, never the list.
    const size_t most = static_cast<size_t>(2.0f * panel->getSize().height / SC_XiaoXi::kRowStep) + 2;
    std::vector<bool> seen(expected.size(), false);
    // The second callback receives the range in view, in the container's coordinates. A fatal
    // assertion in it leaves only the callback for that stop, and the walk goes on to the next.
    const int stops = screentest::ListWalk::walk(panel, [&] { step(1); }, [&](float low, float high) {
        EXPECT_LE(rows.builtCount(), most);
        for (size_t r = 0; r < expected.size(); ++r)
        {
            // Rows out of view are skipped because they need not be built, and rowAt gives null
            // for a row that is not.
            if (rowY(r) < low || rowY(r) > high)
            {
                continue;
            }
            UIWidget* row = rows.rowAt(r);
            ASSERT_NE(nullptr, row) << "row " << r << " in view " << low;
            ASSERT_EQ(panel->getInnerContainer(), row->getParent());
            ASSERT_FLOAT_EQ(310.0f, row->getPosition().x);
            ASSERT_FLOAT_EQ(rowY(r), row->getPosition().y) << "row " << r;
            ASSERT_EQ(expected[r], rowText(row)) << "row " << r;
            seen[r] = true;
        }
    });
    // The list's height divided by the view's height is the number of views in it. More than twice
    // that many stops are needed, so the walk must have gone down and back in steps smaller than a
    // view.
    EXPECT_GT(stops, 2 * static_cast<int>(expected.size() * SC_XiaoXi::kRowStep / panel->getSize().height));
    EXPECT_EQ(expected.size(), static_cast<size_t>(std::count(seen.begin(), seen.end(), true)));
    EXPECT_EQ(nullptr, mail()->getNote().getLabel());
}

TEST_F(XiaoXiLongListTest, ATakenRewardScrolledAwayAndBackOffersNoSecondTake)
{
    logInPostman();
    enterMail();
    ASSERT_TRUE(tap("btn_LingJiang"));
    step(2);
    const LazyRows& rows = mail()->getRows();
    ASSERT_EQ(static_cast<size_t>(kEachKind + 4), rows.rowCount());
    ASSERT_NE(nullptr, rows.rowAt(0));
    ASSERT_EQ(std::vector<std::string>{text("A40")}, titlesOn(rows.rowAt(0)));
    tapWidget(childrenOf<UIButton>(rows.rowAt(0)->getChildren()).front());
    ASSERT_TRUE(waitUntil([&] { return !onMail<ResultLayer>().empty(); }, "the reward panel"));
    UIDragPanel* panel = mail()->getListPanel();
    // Position 0 lines up the bottom of the container with the bottom of the view. The top is
    // reached at the view's height less the container's: 500 - 2000 = -1500 for a view of 500 and
    // a list of 2000.
    panel->setInnerContainerPosition(CCPoint(0.0f, 0.0f), false);
    step(1);
    EXPECT_EQ(nullptr, rows.rowAt(0)) << "the top row was let go at the bottom";
    panel->setInnerContainerPosition(CCPoint(0.0f, panel->getSize().height - panel->getInnerContainerSize().height),
                                     false);
    step(1);
    ASSERT_NE(nullptr, rows.rowAt(0));
    EXPECT_TRUE(titlesOn(rows.rowAt(0)).empty()) << "the take button came back";
    ASSERT_NE(nullptr, rows.rowAt(1));
    // The neighbour still has its button, so the missing one above is due to the take and not to
    // rows being rebuilt without buttons.
    EXPECT_EQ(std::vector<std::string>{text("A40")}, titlesOn(rows.rowAt(1)));
    // The top reward is the last odd letter, k = 1999, whose id is 1000 + 2000 - 1 = 2999.
    EXPECT_EQ(1u, requests("POST", "/messages/" + std::to_string(1000 + 2 * kEachKind - 1)).size());
}

// A hundred thousand mails from the server: a list that long could not place its rows where
// they belong, so the newest the panel can hold are shown and the screen says so once.
TEST_F(XiaoXiScreenTest, AHundredThousandMailsShowWhatTheyCanAndSaySoOnce)
{
    const int kMails = standin::LongLists::kMaxRows;
    logInPostman();
    // Set after the login and before the scene change, so the first list the mail screen asks for
    // is already the long one.
    server().setListRows(kMails);
    SceneMgr::getInstance()->changeSceneTo(SS_XiaoXi, false);
    ASSERT_TRUE(waitForScene(SS_XiaoXi));
    const size_t shown = LazyRows::mostRows(SC_XiaoXi::kRowStep);
    // Waits for the shortened row count and not just for any mail, since that is the state all
    // later checks rely on.
    ASSERT_TRUE(waitUntil([&] { return mail() && mail()->getRows().rowCount() == shown; }, "the long mail list"));
    step(2);
    const LazyRows& rows = mail()->getRows();
    // The bound does not grow with the list: tens of thousands of rows must cost no more widgets
    // than a short tab.
    EXPECT_LT(rows.builtCount(), 10u);
    ASSERT_NE(nullptr, rows.rowAt(0));
    EXPECT_EQ(formatted("AC_0", standin::LongLists::mailContent(kMails - 1)), rowText(rows.rowAt(0)));
    ASSERT_NE(nullptr, mail()->getNote().getLabel());
    EXPECT_EQ(ShortenedNote::textOf(shown, kMails), mail()->getNote().getLabel()->getStringValue());
    // The note is words a player reads over the list, not a key.
    EXPECT_TRUE(mail()->getNote().getLabel()->isVisible());
    readableScreenshot(writable().pathOf("mail-shortened.png"));
    // The last row shown, at the bottom.
    mail()->getListPanel()->setInnerContainerPosition(CCPoint(0.0f, 0.0f), false);
    step(1);
    ASSERT_NE(nullptr, rows.rowAt(shown - 1));
    // Row 0 is mail kMails - 1 and each row below is one older, so row shown - 1 is mail kMails -
    // shown. If 30000 of 100000 were shown, the rows would run from 99999 down to 70000.
    EXPECT_EQ(formatted("AC_0", standin::LongLists::mailContent(kMails - static_cast<int>(shown))),
              rowText(rows.rowAt(shown - 1)));
    EXPECT_LT(rows.builtCount(), 10u);
    // The reward tab holds none of them: the note goes.
    mail()->OnTouchLingJiang(nullptr);
    step(1);
    EXPECT_EQ(nullptr, mail()->getNote().getLabel());
}

} // namespace

/*
 * Runs the login screen inside the real engine against a local test server and checks what the
 * player sees, what is sent and what is stored. Most screen tests call enterLogin(), act through
 * taps, direct handler calls or injected events, then wait on a condition, because replies are
 * handled on later frames. Two parameterised suites test the account-name and account-check
 * functions with no screen at all. The stored settings and the client's server list are shared
 * state, so a test that needs a value there writes it before launching. Requests recorded by the
 * server serve as proof of what was sent, or that nothing was.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "Common/Helper.h"
#include "Common/Recharge.h"
#include "Common/StorePlatform.h"
#include "Common/StorePlatformDelegate.h"
#include "Editor/GUI/UIButton.h"
#include "Game/SLayer/MessageLayer.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UILabel.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/Scene/role/SC_CreateRole.h"
#include "Game/Scene/login/RegisterLayer.h"
#include "Game/Scene/login/SC_Login.h"
#include "Game/Scene/SceneMgr.h"
#include "PicturesOver.h"
#include "ScreenHarness.h"
#include "StoreEvents.h"
#include "login.pb.h"
#include "network/DataContainer.h"
#include "network/Client.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "sprite_nodes/CCSprite.h"
#include "support/user_default/CCUserDefault.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Stored as current_config_version by the tests that call launch() themselves, so that the update
// step finds nothing newer to download and goes straight on to SS_Login.
const char kServerVersion[] = "1.0.1";
// Store-platform sessions are expected to carry this same password whichever token is used; the
// player is told apart by the token, which travels in the email field.
const char kStorePassword[] = "580";

class LoginScreenTest : public screentest::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
    }

    // Launches with resources already current and waits for the login screen and its list.
    void enterLogin()
    {
        // ASSERT_TRUE needs a void function, and its return on failure leaves only this helper.
        // The scene and its server list are ready once this passes, so tests may use layer()
        // directly afterwards.
        ASSERT_TRUE(launchToLoginScreen(&m_store));
    }

    // Looks the layer up afresh on each call because the running scene can change between two
    // steps. It gives null while any other scene runs, so code that waits across a scene change
    // must test the result before using it.
    RegisterLayer* layer()
    {
        SC_Login* scene = dynamic_cast<SC_Login*>(CCDirector::sharedDirector()->getRunningScene());
        return scene ? scene->getLoginLayer() : nullptr;
    }

    // An absent "info" widget, or one that is not a label, reads as an empty string, so this can
    // be polled by waitUntil before the message box exists.
    std::string shownMessage()
    {
        UILabel* info = dynamic_cast<UILabel*>(widget("info"));
        return info ? info->getStringValue() : "";
    }

    // Sets the box's text directly, with no touch and no keyboard. The login scene must be
    // running, since layer() is not tested for null here.
    void typeInto(RegisterLayer::Box box, const std::string& text)
    {
        layer()->getEditBox(box)->setText(text.c_str());
    }

    // Every stored setting and the whole log, where no typed password may appear.
    std::string storedAndLogged()
    {
        std::string all;
        // Each log line gets its own line break, so a match cannot be made up of the end of one
        // line and the start of the next.
        for (const std::string& line : log().lines())
        {
            all += line + "\n";
        }
        // Only what has reached the disk is found here. Callers flush the user defaults first,
        // otherwise a value still held in memory would escape the search.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(writable().path()))
        {
            if (entry.is_regular_file())
            {
                std::ifstream in(entry.path(), std::ios::binary);
                all += std::string(std::istreambuf_iterator<char>(in), {});
            }
        }
        return all;
    }

    // A member rather than a local, because its address is handed to the launch and has to stay
    // valid until the test ends.
    StoreEvents m_store;
};

// --- account button ---

struct AccountCase
{
    const char* name;
    std::string account;
    std::string shown;
};

// Needs no screen harness: shownAccountName is called on the class, without a layer.
class AccountNameTest : public ::testing::TestWithParam<AccountCase>
{
};

// The limit counts bytes, not characters. A name of up to twelve bytes stays whole; a longer one
// keeps the whole characters that fit in twelve bytes and gains three dots, which come on top of
// the twelve.
TEST_P(AccountNameTest, CutsAtACharacterWithinTwelveBytes)
{
    EXPECT_EQ(GetParam().shown, RegisterLayer::shownAccountName(GetParam().account));
}

// The last argument turns each case's name into the test's suffix, so names must be unique within
// the table and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(Accounts, AccountNameTest,
                         ::testing::Values(AccountCase{"TwelveBytesWhole", "abcdefghijkl", "abcdefghijkl"},
                                           AccountCase{"ThirteenBytesCut", "abcdefghijklm", "abcdefghijkl..."},
                                           // "一" is three bytes: bytes 11 to 13 would be split.
                                           AccountCase{"ThreeByteCharacterAtTheCut", "abcdefghij一x", "abcdefghij..."},
                                           AccountCase{"Empty", "", ""}),
                         [](const ::testing::TestParamInfo<AccountCase>& info) { return std::string(info.param.name); });

TEST_F(LoginScreenTest, RememberedAccountShowsOnTheAccountButtonAndInTheLoginBox)
{
    // Stored before the launch, so that the login layer already finds it when it is built.
    CCUserDefault::sharedUserDefault()->setStringForKey("account", "player@example.com");
    enterLogin();
    UIButton* button = dynamic_cast<UIButton*>(widget("btn_registerAccount"));
    ASSERT_NE(nullptr, button);
    // The address has 18 bytes, so the button shows its first twelve, "player@examp", and the
    // dots. The edit box below must still hold the full address, since that is what would be sent.
    EXPECT_STREQ("player@examp...", button->getTitleText());
    EXPECT_STREQ("player@example.com", layer()->getEditBox(RegisterLayer::kLoginEmail)->getText());
}

// The stars twinkle on the backdrop: a dialog and its buttons are drawn over every star that
// lies on them.
TEST_F(LoginScreenTest, TheStarsTwinkleBehindTheAccountDialog)
{
    enterLogin();
    layer()->showScreen(RegisterLayer::kAccountLoginScreen);
    step(2);
    UIWidget* board = widget("board");
    ASSERT_NE(nullptr, board);
    // The cache gives back the same texture object for the same path, so comparing pointers is
    // enough to tell the stars from the layer's other sprites.
    CCTexture2D* star = CCTextureCache::sharedTextureCache()->addImage("res/xing.png");
    ASSERT_NE(nullptr, star);
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    const CCRect dialog = screenRect(board);
    int starsOnTheDialog = 0;
    CCArray* children = layer()->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        // The array hands out plain engine objects, hence the cast to a node first. The dynamic
        // cast then gives null for children that are not sprites, and the loop passes over them.
        auto* sprite = dynamic_cast<CCSprite*>(static_cast<CCNode*>(children->objectAtIndex(i)));
        if (sprite == nullptr || sprite->getTexture() != star)
        {
            continue;
        }
        // A sprite's position is relative to its parent, while the dialog's rectangle is in screen
        // coordinates, so the star's centre is converted before the two are compared.
        const CCPoint centre = sprite->getParent()->convertToWorldSpace(sprite->getPosition());
        if (!dialog.containsPoint(centre))
        {
            continue;
        }
        ++starsOnTheDialog;
        // Collects the nodes drawn over the dialog at the star's centre. The star must not be
        // among them, whatever else may lie there.
        const std::vector<CCNode*> over = screentest::picturesOver(scene, board->getRenderer(), centre);
        EXPECT_EQ(over.end(), std::find(over.begin(), over.end(), sprite)) << "a star at " << centre.x << ", " << centre.y;
    }
    // Without this the test would pass even if no star lay on the dialog, because the loop would
    // then have checked nothing.
    EXPECT_GT(starsOnTheDialog, 0);
}

// --- check tables ---

struct CheckCase
{
    const char* name;
    std::string email;
    std::string password;
    std::string confirmation;
    // Text key of the first check that fails, or null when every check passes.
    const char* creationKey;
    // The change screen has its own keys for the password checks but shares A398 for an empty
    // e-mail.
    const char* changeKey;
};

// As with the account names, both check functions are called on the class, so no scene is
// launched.
class AccountChecksTest : public ::testing::TestWithParam<CheckCase>
{
};

// The change screen takes the password as the new one and "old" as the old one.
TEST_P(AccountChecksTest, FirstFailingCheckGivesItsKey)
{
    const CheckCase& c = GetParam();
    const char* creation = RegisterLayer::creationCheckFailure(c.email, c.password, c.confirmation);
    // The old password is never empty here, so a failure in the table always comes from the
    // e-mail, the new password or the confirmation.
    const char* change = RegisterLayer::changeCheckFailure(c.email, "old", c.password, c.confirmation);
    // EXPECT_STREQ takes two null pointers as equal and null as different from any text, which
    // lets the table use nullptr for "passed".
    EXPECT_STREQ(c.creationKey, creation);
    EXPECT_STREQ(c.changeKey, change);
}

// Exactly the longest e-mail account creation accepts; k33 is one byte more and is refused.
// Neither holds an @, so the passing row also shows that the form of the address is not checked.
const std::string k32(32, 'e');
const std::string k33(33, 'e');
// Six characters but 6 x 3 = 18 bytes, which is over the limit of 16. It would pass if the length
// were counted in characters.
const std::string kSixThreeByte = "一二三四五六";

// The first two rows fix the order: the e-mail is checked before the password, and the password
// before the confirmation. The length rows bracket the accepted range of 6 to 16 bytes from both
// sides: 5 and 17 fail, 6 and 16 pass. A 33-byte e-mail is refused only on creation, so the change
// column holds nullptr there.
INSTANTIATE_TEST_SUITE_P(
    Checks, AccountChecksTest,
    ::testing::Values(CheckCase{"AllEmpty", "", "", "", "A398", "A398"},
                      CheckCase{"PasswordAndConfirmationEmpty", "a@b", "", "", "A399", "A416"},
                      CheckCase{"ConfirmationEmpty", "a@b", "secret1", "", "A400", "A417"},
                      CheckCase{"Email32Passes", k32, "secret1", "secret1", nullptr, nullptr},
                      CheckCase{"Email33Refused", k33, "secret1", "secret1", "A403", nullptr},
                      CheckCase{"Differ", "a@b", "secret1", "secret2", "A405", "A421"},
                      CheckCase{"FiveBytes", "a@b", "12345", "12345", "A406", "A422"},
                      CheckCase{"SixBytes", "a@b", "123456", "123456", nullptr, nullptr},
                      CheckCase{"SixteenBytes", "a@b", std::string(16, 'p'), std::string(16, 'p'), nullptr, nullptr},
                      CheckCase{"SeventeenBytes", "a@b", std::string(17, 'p'), std::string(17, 'p'), "A407", "A423"},
                      CheckCase{"SixThreeByteCharacters", "a@b", kSixThreeByte, kSixThreeByte, "A407", "A423"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// Shows on the real screen what the table checks in isolation: a password of five bytes stops at
// the length check with A406.
TEST_F(LoginScreenTest, FailedCreationCheckShowsItsMessageAndSendsNothing)
{
    enterLogin();
    layer()->showScreen(RegisterLayer::kAccountCreationScreen);
    typeInto(RegisterLayer::kCreateEmail, "new@example.com");
    typeInto(RegisterLayer::kCreatePassword, "12345");
    typeInto(RegisterLayer::kCreateConfirmation, "12345");
    // The handler is called directly with no sender, which leaves the button's own touch handling
    // out of this test.
    layer()->OnTouch_CreateNewAccount_Register(nullptr);
    step();
    EXPECT_EQ(text("A406"), shownMessage());
    step(10);
    // A picture of one single colour would mean that nothing was drawn, so "not uniform" is the
    // least a rendered screen must satisfy.
    EXPECT_TRUE(readableScreenshot("account_check_message.png").isNotUniform());
    // Eleven frames have passed since the handler ran, so a request started in spite of the failed
    // check would have had time to arrive.
    EXPECT_TRUE(requests("POST", "/accounts").empty());
}

// --- account requests and replies ---

TEST_F(LoginScreenTest, RegistrationSendsThePlainPasswordAndSavesItsDigest)
{
    // No account is stored at this point, which the wait for a non-empty "account" further down
    // relies on.
    enterLogin();
    layer()->showScreen(RegisterLayer::kAccountCreationScreen);
    typeInto(RegisterLayer::kCreateEmail, "fresh@example.com");
    typeInto(RegisterLayer::kCreatePassword, "typedSecret9");
    typeInto(RegisterLayer::kCreateConfirmation, "typedSecret9");
    layer()->OnTouch_CreateNewAccount_Register(nullptr);
    // Two waits are needed: the server records the request before the client has handled the
    // reply, and only the reply makes the client save the account.
    ASSERT_TRUE(waitUntil([this] { return !requests("POST", "/accounts").empty(); }, "the registration"));
    const standin::ReceivedRequest sent = requests("POST", "/accounts").front();
    // Creation sends the password as typed, unlike verification, which sends its digest.
    EXPECT_EQ("typedSecret9", formValue(sent.body, "password"));
    ASSERT_TRUE(waitUntil([] { return CCUserDefault::sharedUserDefault()->getStringForKey("account") != ""; },
                          "the saved account"));
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    EXPECT_EQ("fresh@example.com", store->getStringForKey("account"));
    EXPECT_EQ("fresh@example.com", store->getStringForKey("bin"));
    // Only the digest is kept on the device, and it is this stored value that later logins can
    // use.
    EXPECT_EQ(RegisterLayer::md5Hex("typedSecret9"), store->getStringForKey("password"));
    EXPECT_TRUE(layer()->getScreen(RegisterLayer::kMainScreen)->isVisible());
    // The message is waited for separately because it need not be up yet when the account has been
    // saved.
    ASSERT_TRUE(waitUntil([this] { return shownMessage() == text("A409"); }, "the registration's message"));
    // A quarter of a second for the message box to settle, as a player would see it.
    step(15);
    EXPECT_TRUE(readableScreenshot("registered_message.png").isNotUniform());
    // storedAndLogged() reads files, so the settings must be written out before the search for the
    // typed password means anything.
    store->flush();
    EXPECT_EQ(std::string::npos, storedAndLogged().find("typedSecret9"));
}

TEST_F(LoginScreenTest, RefusedRegistrationSavesAndClaimsNothing)
{
    enterLogin();
    layer()->showScreen(RegisterLayer::kAccountCreationScreen);
    // Already taken: the account host answers ok 0.
    typeInto(RegisterLayer::kCreateEmail, "veteran@example.com");
    // Eight bytes and equal in both boxes, so the local checks pass and the refusal can only come
    // from the account host.
    typeInto(RegisterLayer::kCreatePassword, "another1");
    typeInto(RegisterLayer::kCreateConfirmation, "another1");
    layer()->OnTouch_CreateNewAccount_Register(nullptr);
    // Waits for the server's log line about its answer, not merely for the request, so the refusal
    // is already on its way to the client.
    ASSERT_TRUE(waitUntil([this] { return server().log().contains("POST /accounts ->"); }, "the refusal"));
    // A refusal changes nothing that could be waited for, so ten frames are given to the client to
    // handle the reply before the absence of any effect is checked.
    step(10);
    EXPECT_EQ("", CCUserDefault::sharedUserDefault()->getStringForKey("account"));
    EXPECT_EQ("", CCUserDefault::sharedUserDefault()->getStringForKey("password"));
    EXPECT_NE(text("A409"), shownMessage());
    // The creation screen stays open, which lets the player try another address.
    EXPECT_TRUE(layer()->getScreen(RegisterLayer::kAccountCreationScreen)->isVisible());
}

// The counterpart of the registration test: here the plain password never travels, and the same
// digest is both sent and stored.
TEST_F(LoginScreenTest, VerificationSendsTheDigestAndSavesTheAccount)
{
    enterLogin();
    layer()->showScreen(RegisterLayer::kAccountLoginScreen);
    typeInto(RegisterLayer::kLoginEmail, "veteran@example.com");
    typeInto(RegisterLayer::kLoginPassword, "hero123");
    // A real tap on the button, so this also covers the link between the button and its handler.
    ASSERT_TRUE(tap("bnt_denglu"));
    ASSERT_TRUE(waitUntil([] { return CCUserDefault::sharedUserDefault()->getStringForKey("account") != ""; },
                          "the verified account"));
    const std::vector<standin::ReceivedRequest> sent = requests("POST", "/accounts/verify");
    ASSERT_EQ(1u, sent.size());
    // Written out rather than computed with md5Hex, so that a change in the digest function itself
    // makes the test fail.
    EXPECT_EQ("e76e8997a847c26f85f73db5efbf70e3", formValue(sent[0].body, "password"));
    EXPECT_EQ("e76e8997a847c26f85f73db5efbf70e3", CCUserDefault::sharedUserDefault()->getStringForKey("password"));
    EXPECT_EQ("veteran@example.com", CCUserDefault::sharedUserDefault()->getStringForKey("bin"));
    EXPECT_TRUE(layer()->getScreen(RegisterLayer::kMainScreen)->isVisible());
    UIButton* button = dynamic_cast<UIButton*>(widget("btn_registerAccount"));
    ASSERT_NE(nullptr, button);
    // "veteran@exam" is the first twelve bytes of the address, cut by the same rule as in the
    // account-name table.
    EXPECT_STREQ("veteran@exam...", button->getTitleText());
}

TEST_F(LoginScreenTest, PasswordChangeSendsOldDigestAndNewPlainThenEmptiesItsBoxes)
{
    enterLogin();
    layer()->showScreen(RegisterLayer::kPasswordChangeScreen);
    typeInto(RegisterLayer::kChangeEmail, "veteran@example.com");
    typeInto(RegisterLayer::kChangeOldPassword, "hero123");
    typeInto(RegisterLayer::kChangeNewPassword, "newHero456");
    typeInto(RegisterLayer::kChangeConfirmation, "newHero456");
    ASSERT_TRUE(tap("commit_textbtn"));
    // Checked straight after the tap, before the test waits for the reply: the boxes are emptied
    // on sending, not on success.
    for (RegisterLayer::Box box : {RegisterLayer::kChangeEmail, RegisterLayer::kChangeOldPassword,
                                   RegisterLayer::kChangeNewPassword, RegisterLayer::kChangeConfirmation})
    {
        EXPECT_STREQ("", layer()->getEditBox(box)->getText());
    }
    // No password was stored before, so any value here comes from the reply to the change.
    ASSERT_TRUE(waitUntil([] { return CCUserDefault::sharedUserDefault()->getStringForKey("password") != ""; },
                          "the changed password"));
    const std::vector<standin::ReceivedRequest> sent = requests("POST", "/accounts/change_password");
    ASSERT_EQ(1u, sent.size());
    // The old password proves who is asking and goes as a digest; the new one goes as typed, as it
    // does on registration.
    EXPECT_EQ("e76e8997a847c26f85f73db5efbf70e3", formValue(sent[0].body, "old_password"));
    EXPECT_EQ("newHero456", formValue(sent[0].body, "password"));
    EXPECT_EQ(RegisterLayer::md5Hex("newHero456"), CCUserDefault::sharedUserDefault()->getStringForKey("password"));
    // After a change the player lands on the login screen, not on the main screen as after a
    // verification.
    EXPECT_TRUE(layer()->getScreen(RegisterLayer::kAccountLoginScreen)->isVisible());
    CCUserDefault::sharedUserDefault()->flush();
    // Taken once after the flush and searched for both passwords, since either of them could have
    // been logged or saved.
    const std::string everything = storedAndLogged();
    EXPECT_EQ(std::string::npos, everything.find("newHero456"));
    EXPECT_EQ(std::string::npos, everything.find("hero123"));
}

// --- server screen ---

// The stand-in takes new ports on each start: the server remembered from the last login is
// reached where the server list says it is now.
TEST_F(LoginScreenTest, ARememberedServerIsReachedAtTheAddressTheListGivesNow)
{
    // A remembered server is stored as id, address and name, separated by commas. The id matches
    // an entry of the list while the address does not, so using the stored address would fail the
    // last check.
    CCUserDefault::sharedUserDefault()->setStringForKey("server1", "1,http://127.0.0.1:1,Stand-in");
    enterLogin();
    step(2);
    ASSERT_NE(nullptr, layer()->getSelectedServer());
    EXPECT_EQ("1", layer()->getSelectedServer()->id());
    EXPECT_EQ(server().baseUrl(), layer()->getSelectedServer()->url());
}

// Checks the layout of the server screen, that reopening it rebuilds the same buttons, and that a
// button's tag leads to the right server.
TEST_F(LoginScreenTest, SevenServersFillRowsFromTheLastAndRecentServersComeFirst)
{
    // The ids r1 and r2 are absent from the seven servers made below, so a selection with such an
    // id can only come from the remembered ones.
    CCUserDefault::sharedUserDefault()->setStringForKey("server1", "r1,http://127.0.0.1:1,Recent A");
    CCUserDefault::sharedUserDefault()->setStringForKey("server2", "r2,http://127.0.0.1:2,Recent B");
    enterLogin();
    std::vector<game::m_server*>* servers = Client::getInstance()->getServers();
    // The list holds raw pointers and clear() frees no server, so each one is deleted first.
    for (game::m_server* server : *servers)
    {
        delete server;
    }
    servers->clear();
    for (int i = 0; i < 7; ++i)
    {
        game::m_server* server = new game::m_server();
        server->set_id(std::to_string(i));
        server->set_name("S" + std::to_string(i));
        server->set_url("http://127.0.0.1:9");
        // The client's list now holds the new server; the test does not delete it.
        servers->push_back(server);
    }
    // The second round catches buttons left over from the first: if they were added again there
    // would be 18 instead of 9.
    for (int opening = 0; opening < 2; ++opening)
    {
        layer()->OnTouch_LoginMain_SelectZone(nullptr);
        UIDragPanel* panel = dynamic_cast<UIDragPanel*>(widget("dragView"));
        ASSERT_NE(nullptr, panel);
        std::vector<std::pair<int, CCPoint>> buttons;
        for (unsigned int i = 0; i < panel->getChildren()->count(); ++i)
        {
            // The panel may hold children of other kinds; only buttons count, and they are taken
            // in child order, which the expected table follows.
            if (UIButton* button = dynamic_cast<UIButton*>(panel->getChildren()->objectAtIndex(i)))
            {
                buttons.emplace_back(button->getTag(), button->getPosition());
            }
        }
        // Tags -1 and -2 are the remembered servers, in the top row. The others are indexes into
        // the list, from the last to the first, in columns at x 12 and 272, with rows 80 apart
        // starting at y 200. Tag 0 is the seventh button, so it stands alone in the fourth row:
        // 200 - 3 x 80 = -40.
        const std::vector<std::pair<int, CCPoint>> expected = {
            {-1, {12, 330}}, {-2, {272, 330}}, {6, {12, 200}}, {5, {272, 200}}, {4, {12, 120}},
            {3, {272, 120}}, {2, {12, 40}},    {1, {272, 40}}, {0, {12, -40}}};
        // Has to stop the test on a mismatch, because the loop below indexes both vectors with the
        // expected size.
        ASSERT_EQ(expected.size(), buttons.size()) << "opening " << opening;
        for (size_t i = 0; i < expected.size(); ++i)
        {
            EXPECT_EQ(expected[i].first, buttons[i].first);
            EXPECT_FLOAT_EQ(expected[i].second.x, buttons[i].second.x);
            EXPECT_FLOAT_EQ(expected[i].second.y, buttons[i].second.y);
        }
        layer()->showScreen(RegisterLayer::kMainScreen);
    }
    layer()->OnTouch_LoginMain_SelectZone(nullptr);
    // A button that belongs to no screen, used only as the sender: the selection is driven by its
    // tag.
    UIButton picked;
    // The second remembered server, r2. Below, tag 3 is index 3 of the list, whose id is "3" and
    // whose name is "S3".
    picked.setTag(-2);
    layer()->onBtnServerClick(&picked);
    EXPECT_EQ("r2", layer()->getSelectedServer()->id());
    layer()->OnTouch_LoginMain_SelectZone(nullptr);
    picked.setTag(3);
    layer()->onBtnServerClick(&picked);
    EXPECT_EQ("3", layer()->getSelectedServer()->id());
    EXPECT_TRUE(layer()->getScreen(RegisterLayer::kMainScreen)->isVisible());
    UIButton* zone = dynamic_cast<UIButton*>(widget("bnt_SelectZone"));
    ASSERT_NE(nullptr, zone);
    EXPECT_STREQ("S3", zone->getTitleText());
}

TEST_F(LoginScreenTest, ListReplySelectsTheLastServerWhenNoneWasRemembered)
{
    enterLogin();
    ASSERT_NE(nullptr, layer()->getSelectedServer());
    // Compares pointers: the layer selects the object in the client's list itself, not a copy of
    // it.
    EXPECT_EQ(Client::getInstance()->getServers()->back(), layer()->getSelectedServer());
    EXPECT_EQ(nullptr, LoadingLayer::m_instance);
}

TEST_F(LoginScreenTest, SecondEntryListsEachServerOnce)
{
    enterLogin();
    const size_t first = Client::getInstance()->getServers()->size();
    // The client is a singleton and keeps its list across scenes, so the second entry's reply has
    // to replace the first list rather than add to it.
    SceneMgr::getInstance()->changeSceneTo(SS_Login, false);
    // layer() is tested first because no login scene may be running while the change is under way.
    ASSERT_TRUE(waitUntil([this] { return layer() && layer()->getSelectedServer(); }, "the second entry's list"));
    EXPECT_EQ(first, Client::getInstance()->getServers()->size());
}

// --- store-platform login and hand-over ---

struct RoadCase
{
    const char* name;
    // Used twice: as the token the store login yields and as the value expected in the session's
    // email field.
    const char* token;
    int state;
    // Tells apart the two cases that share SS_CreateRole; -1 stands for a next scene that is not a
    // role-creation scene.
    int layerType;
};

// Adds the parameter through WithParamInterface because LoginScreenTest already brings the test
// base class; TestWithParam would bring in a second one.
class LoginRoadTest : public LoginScreenTest, public ::testing::WithParamInterface<RoadCase>
{
};

TEST_P(LoginRoadTest, StoreLoginLeadsToTheNextScene)
{
    // Set before the launch, so the store platform has its token by the time the login is tapped.
    setSetting(StorePlatform::kLoginTokenSetting, GetParam().token);
    enterLogin();
    // Read now because the login layer is gone once the next scene runs.
    const std::string url = layer()->getSelectedServer()->url();
    ASSERT_TRUE(tap("btn_enterGame"));
    ASSERT_TRUE(waitForScene(GetParam().state));
    EXPECT_TRUE(Helper::need_to_sync_data);
    EXPECT_FALSE(DataContainer::getInstance()->getIsSynData()) << "only a return to the foreground sets it";
    const std::vector<standin::ReceivedRequest> sessions = requests("POST", "/sessions");
    ASSERT_EQ(1u, sessions.size());
    EXPECT_EQ(GetParam().token, formValue(sessions[0].body, "email"));
    EXPECT_EQ(kStorePassword, formValue(sessions[0].body, "password"));
    SC_CreateRole* roleCreation = dynamic_cast<SC_CreateRole*>(CCDirector::sharedDirector()->getRunningScene());
    EXPECT_EQ(GetParam().layerType, roleCreation ? roleCreation->getLayerType() : -1);
    // /renowns is the last of the nine lists, so once it has arrived the order of all of them can
    // be checked.
    ASSERT_TRUE(waitUntil([this] { return requests("GET", "/renowns").size() == 1; }, "the last list request"));
    std::vector<std::string> lists;
    for (const standin::ReceivedRequest& request : server().received())
    {
        // Drops the query. Without a '?' find returns npos, and substr then keeps the whole
        // target.
        const std::string path = request.target.substr(0, request.target.find('?'));
        for (const char* wanted : {"/cards", "/card_ghosts", "/equips", "/skills", "/props", "/fragments", "/packages",
                                   "/stores", "/renowns"})
        {
            if (request.method == "GET" && path == wanted)
            {
                lists.push_back(path);
            }
        }
    }
    // An exact comparison: each list is asked for once and in this order, so a repeated, skipped
    // or swapped request fails.
    EXPECT_EQ((std::vector<std::string>{"/cards", "/card_ghosts", "/equips", "/skills", "/props", "/fragments",
                                        "/packages", "/stores", "/renowns"}),
              lists);
    // Entering the game remembers the chosen server under "server1", whose address part is looked
    // for here.
    EXPECT_NE(std::string::npos, CCUserDefault::sharedUserDefault()->getStringForKey("server1").find(url));
}

INSTANTIATE_TEST_SUITE_P(Road, LoginRoadTest,
                         ::testing::Values(RoadCase{"NewPlayerToTheIntroMovie", "pptoken0100", SS_CreateRole, 2},
                                           RoadCase{"StoryStepToTheIntroStory", "pptoken0101", SS_CreateRole, 3},
                                           RoadCase{"NoAwardToTheHub", "pptoken0200", SS_Main, -1},
                                           RoadCase{"AwardsToTheDailyReward", "pptoken0203", SS_DailyReward, -1}),
                         [](const ::testing::TestParamInfo<RoadCase>& info) { return std::string(info.param.name); });

// --- the account path ---

struct AccountPathCase
{
    const char* name;
    const char* setting;
    // Whether the setting leads to the e-mail screens; the expectations for the log, the screens
    // and the store calls all follow from it.
    bool email;
};

class AccountPathTest : public LoginScreenTest, public ::testing::WithParamInterface<AccountPathCase>
{
};

// The account button leads to the e-mail account screens only on the e-mail path, and the
// run says which path it takes.
TEST_P(AccountPathTest, AccountButtonFollowsThePath)
{
    setSetting(RegisterLayer::kAccountPathSetting, GetParam().setting);
    enterLogin();
    // Exactly one line is expected, so a run that logs its path twice fails as well.
    EXPECT_EQ(1, log().countContaining(GetParam().email ? "RegisterLayer: accounts are the game's e-mail accounts"
                                                        : "RegisterLayer: accounts are the store platform's"));
    ASSERT_TRUE(tap("btn_registerAccount"));
    EXPECT_EQ(GetParam().email, layer()->getScreen(RegisterLayer::kAccountLoginScreen)->isVisible());
    // Comparing for "not equal" makes this the opposite of the line above: the main screen stays
    // up precisely when the e-mail login does not open.
    EXPECT_NE(GetParam().email, layer()->getScreen(RegisterLayer::kMainScreen)->isVisible());
    const std::vector<std::string>& calls = StorePlatform::sharedPlatform()->calls();
    // On the store path the button opens the platform's own account centre once; on the e-mail
    // path the platform must not be called for it.
    EXPECT_EQ(GetParam().email ? 0 : 1, std::count(calls.begin(), calls.end(), std::string("showCenter")));
}

INSTANTIATE_TEST_SUITE_P(Paths, AccountPathTest,
                         ::testing::Values(AccountPathCase{"Empty", "", false},
                                           AccountPathCase{"Store", "store", false},
                                           AccountPathCase{"Email", RegisterLayer::kEmailAccountPath, true}),
                         [](const ::testing::TestParamInfo<AccountPathCase>& info) { return std::string(info.param.name); });

// On the e-mail path the start button asks for the account until one is verified, then
// logs it in at the selected server with the password's digest, never through the store.
TEST_F(LoginScreenTest, EmailPathLogsTheVerifiedAccountIn)
{
    setSetting(RegisterLayer::kAccountPathSetting, RegisterLayer::kEmailAccountPath);
    enterLogin();
    // The same button is tapped twice in this test: now, without an account, it only opens the
    // login screen; after the verification it starts the session.
    ASSERT_TRUE(tap("btn_enterGame"));
    EXPECT_TRUE(layer()->getScreen(RegisterLayer::kAccountLoginScreen)->isVisible());
    EXPECT_TRUE(requests("POST", "/sessions").empty());
    typeInto(RegisterLayer::kLoginEmail, "veteran@example.com");
    typeInto(RegisterLayer::kLoginPassword, "hero123");
    readableScreenshot("email-login.png");
    ASSERT_TRUE(tap("bnt_denglu"));
    // A successful verification brings the main screen back, so its visibility marks the point
    // from which the second tap can log in.
    ASSERT_TRUE(waitUntil([this] { return layer()->getScreen(RegisterLayer::kMainScreen)->isVisible(); },
                          "the main screen after the verification"));
    readableScreenshot("email-verified.png");
    ASSERT_TRUE(tap("btn_enterGame"));
    // The veteran has a daily award waiting.
    ASSERT_TRUE(waitForScene(SS_DailyReward));
    const std::vector<standin::ReceivedRequest> sessions = requests("POST", "/sessions");
    ASSERT_EQ(1u, sessions.size());
    EXPECT_EQ("veteran@example.com", formValue(sessions[0].body, "email"));
    // The session carries the digest saved by the verification, where a store login would send the
    // fixed store password.
    EXPECT_EQ("e76e8997a847c26f85f73db5efbf70e3", formValue(sessions[0].body, "password"));
    const std::vector<std::string>& calls = StorePlatform::sharedPlatform()->calls();
    EXPECT_EQ(0, std::count(calls.begin(), calls.end(), std::string("showLogin")));
}

TEST_F(LoginScreenTest, SeventhAwaitedReplyHandsOverWhateverTheOrder)
{
    enterLogin();
    // Called directly, so the hand-over is tested without a session login before it.
    layer()->request_server_data();
    // The counter starts at the number of awaited replies and the hand-over happens when it
    // reaches zero. Six replies in mixed order leave 7 - 6 = 1, and the card ghosts bring the
    // seventh.
    EXPECT_EQ(RegisterLayer::kAwaitedListReplies, layer()->getPendingReplies());
    // Props and renowns arrive last and are not awaited.
    for (int event : {ReplyEvent::kStoresIndex, ReplyEvent::kEquipsIndex, ReplyEvent::kFragmentsIndex,
                      ReplyEvent::kCardsIndex, ReplyEvent::kPackagesIndex, ReplyEvent::kSkillsIndex})
    {
        inject(event);
    }
    EXPECT_EQ(1, layer()->getPendingReplies());
    inject(ReplyEvent::kCardGhostsIndex);
    inject(ReplyEvent::kPropsIndex);
    inject(ReplyEvent::kRenownsIndex);
    ASSERT_TRUE(waitForScene(SS_Main));
}

TEST_F(LoginScreenTest, StoreLoginWithoutAServerSendsNothingAndOpensTheServerScreen)
{
    // enterLogin() would wait for the server list, but this test needs the moment before it
    // arrives, so it launches by hand.
    CCUserDefault::sharedUserDefault()->setStringForKey("current_config_version", kServerVersion);
    launch();
    ASSERT_TRUE(waitForScene(SS_Login));
    // The list's reply is handed over on a later frame at the earliest.
    ASSERT_EQ(nullptr, layer()->getSelectedServer());
    // The token makes the platform count as logged in, so the only thing lacking is a selected
    // server.
    setPPToken("pptoken0200");
    inject(GameEvent::kStorePlatformLogin);
    EXPECT_EQ(nullptr, LoadingLayer::m_instance);
    EXPECT_TRUE(layer()->getScreen(RegisterLayer::kServerScreen)->isVisible());
    // The first request comes from entering the scene, the second from the login that found no
    // server.
    ASSERT_TRUE(waitUntil([this] { return requests("GET", "/servers").size() == 2; }, "the second list request"));
    step(10);
    EXPECT_TRUE(requests("POST", "/sessions").empty());
}

// Without the account host's list the login cannot go on: its failure shows the network
// message at once instead of the overlay, and the message's confirm asks for the list again.
TEST_F(LoginScreenTest, AccountHostFailureShowsTheNetworkMessageWhoseConfirmAsksForTheListAgain)
{
    // The plan's text is split into a route and a fault. It must be set before the launch, because
    // the list is asked for on entering the login scene. The fault hits one request only, so the
    // repeated one succeeds.
    std::string route;
    standin::Fault fault;
    ASSERT_TRUE(standin::FaultPlan::parse("GET /servers=500x1", route, fault));
    server().faults().set(route, fault);
    CCUserDefault::sharedUserDefault()->setStringForKey("current_config_version", kServerVersion);
    launch();
    ASSERT_TRUE(waitForScene(SS_Login));
    // Compares only the beginning, as further text may follow the message.
    ASSERT_TRUE(waitUntil([this] { return shownMessage().find(text("AA_9000")) == 0; }, "the network failure message"));
    EXPECT_EQ(nullptr, LoadingLayer::m_instance);
    EXPECT_TRUE(Client::getInstance()->getServers()->empty());
    UIButton* confirm = dynamic_cast<UIButton*>(widget("btn_confirm"));
    ASSERT_NE(nullptr, confirm);
    EXPECT_EQ(text("A732"), std::string(confirm->getTitleText())) << "the message's only button has no title";
    ASSERT_TRUE(tap("btn_confirm"));
    ASSERT_TRUE(waitUntil([] { return !Client::getInstance()->getServers()->empty(); }, "the server list"));
    // One failed request and one after the confirm: the client does not repeat the request by
    // itself.
    EXPECT_EQ(2u, requests("GET", "/servers").size());
    EXPECT_NE(nullptr, layer()->getSelectedServer());
    EXPECT_EQ(nullptr, LoadingLayer::m_instance);
}

// An error code the string table has no text for reads as the general server error with its
// code, never as its bare key.
TEST_F(LoginScreenTest, AnAccountHostErrorWithoutATextOfItsOwnShowsTheGeneralErrorWithItsCode)
{
    std::string route;
    standin::Fault fault;
    ASSERT_TRUE(standin::FaultPlan::parse("POST /accounts/verify=error:1001", route, fault));
    server().faults().set(route, fault);
    enterLogin();
    layer()->showScreen(RegisterLayer::kAccountLoginScreen);
    typeInto(RegisterLayer::kLoginEmail, "veteran@example.com");
    typeInto(RegisterLayer::kLoginPassword, "hero123");
    ASSERT_TRUE(tap("bnt_denglu"));
    ASSERT_TRUE(waitUntil([] { return MessageLayer::m_instance != nullptr; }, "the server's error"));
    // The code 1001 from the fault appears inside the general text, so the player can still report
    // it.
    EXPECT_EQ("服务器出错了（1001），请稍后再试", std::string(MessageLayer::m_instance->getLabel()->getStringValue()));
    UIButton* close = dynamic_cast<UIButton*>(widget("btn_confirm"));
    ASSERT_NE(nullptr, close);
    EXPECT_NE("", std::string(close->getTitleText())) << "the message's button has no title";
}

TEST_F(LoginScreenTest, NotLoggedInReopensTheLoginViewAndCancelClosesTheOverlay)
{
    enterLogin();
    ASSERT_TRUE(tap("btn_enterGame"));
    ASSERT_NE(nullptr, LoadingLayer::m_instance);
    // No token was set, so the event finds nobody logged in. That makes two showLogin calls: one
    // from the tap and one from here.
    inject(GameEvent::kStorePlatformLogin);
    const std::vector<std::string>& calls = StorePlatform::sharedPlatform()->calls();
    EXPECT_EQ(2, std::count(calls.begin(), calls.end(), std::string("showLogin")));
    EXPECT_TRUE(requests("POST", "/sessions").empty());
    // Closing the store's page is how a player cancels; without this event's handling the overlay
    // would stay over the screen.
    inject(GameEvent::kStorePlatformPageClosed);
    EXPECT_EQ(nullptr, LoadingLayer::m_instance);
}

TEST_F(LoginScreenTest, LoginScreenIsDrawnAfterTheUpdate)
{
    enterLogin();
    step(3);
    EXPECT_TRUE(readableScreenshot(writable().pathOf("login.png")).isNotUniform());
}

} // namespace

// The chat screen, entered with a player logged in at the local stand-in: the list it keeps,
// its polling, and sending a line with a chat item.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "DirectorFrame.h"
#include "Common/CheckedFormat.h"
#include "Common/LayerBase.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UILabel.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "Game/Layer/BuyBulkLyaer.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/social/sc_chat.h"
#include "ListWalk.h"
#include "LongLists.h"
#include "ScreenHarness.h"
#include "label_nodes/CCLabelTTF.h"
#include "cocoa/CCArray.h"
#include "game.pb.h"
#include "network/Client.h"
#include "network/ReplyEvent.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kChatter[] = "chat@example.com";
const char kChatterPassword[] = "chat123";
const char kChatterName[] = "话多";
const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
const char kChatsRoute[] = "GET /chats";
// Past the guide and the announcements: nothing covers the hub's buttons.
const int kPastGuide = 14;
// A full block in yellow is a patch of one colour to look for.
const char kBlockLine[] = "■■■■";
const CCPoint kEditBoxCentre(337.0f, 606.0f);

std::string worldFileText()
{
    std::ifstream in(STANDIN_WORLD_FILE);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::string withoutLine(std::string text, const std::string& start)
{
    const size_t at = text.find(start);
    return at == std::string::npos ? text : text.erase(at, text.find('\n', at) + 1 - at);
}

class ChatScreenTest : public screentest::ScreenTest
{
protected:
    void enterChat()
    {
        SceneMgr::getInstance()->changeSceneTo(SS_Chat, false);
        ASSERT_TRUE(waitForScene(SS_Chat));
        ASSERT_TRUE(waitUntil([&] { return chat() && !chat()->isPollInFlight(); }, "the first chat list"));
        step(2);
    }

    void logInAndEnter(const char* email, const char* password)
    {
        logIn(email, password, true);
        enterChat();
    }

    // Past the login with the player's bag loaded: the chat items are counted from it.
    void logIn(const char* email, const char* password, bool holdsChatItems)
    {
        ASSERT_TRUE(launchLoggedIn(email, password));
        PlayerRecord::GetSingletonPtr()->setNewbie(kPastGuide);
        if (holdsChatItems)
        {
            // The bag, as the login screen asks for it once the player is in.
            Client::getInstance()->request_props_list();
            ASSERT_TRUE(waitUntil([] { return PlayerRecord::GetSingletonPtr()->getConsumableByType(sc_chat::kChatItem); },
                                  "the chat items in the bag"));
        }
    }

    sc_chat* chat() { return dynamic_cast<sc_chat*>(CCDirector::sharedDirector()->getRunningScene()); }

    std::vector<std::string> shownTexts()
    {
        std::vector<std::string> texts;
        for (const ChatLines::Line& line : chat()->getLines().lines())
        {
            texts.push_back(line.item.text);
        }
        return texts;
    }

    // The labels of one line's row: the name, then the text.
    static std::vector<UILabel*> labelsOf(UIWidget* row)
    {
        std::vector<UILabel*> found;
        CCArray* children = row->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            if (UILabel* label = dynamic_cast<UILabel*>(children->objectAtIndex(i)))
            {
                found.push_back(label);
            }
        }
        return found;
    }

    // How wide the label's text is on one line, whatever its box.
    static float naturalWidth(UILabel* label)
    {
        CCLabelTTF* drawn = static_cast<CCLabelTTF*>(label->getVirtualRenderer());
        return CCLabelTTF::create(drawn->getString(), drawn->getFontName(), drawn->getFontSize())->getContentSize().width;
    }

    // The labels of the lines built, the oldest first.
    std::vector<UILabel*> labels()
    {
        std::vector<UILabel*> found;
        const LazyRows& rows = chat()->getRows();
        for (size_t i = 0; i < rows.rowCount(); ++i)
        {
            if (UIWidget* row = rows.rowAt(i))
            {
                for (UILabel* label : labelsOf(row))
                {
                    found.push_back(label);
                }
            }
        }
        return found;
    }

    void scrollToTop()
    {
        UIDragPanel* panel = chat()->getDragPanel();
        panel->setInnerContainerPosition(CCPoint(0.0f, panel->getSize().height - panel->getInnerContainerSize().height),
                                         false);
        step(1);
    }

    // Opens the input, types the line into the edit box and taps send.
    void say(const std::string& text)
    {
        ASSERT_TRUE(tap("chat_btn"));
        step(2);
        tapAt(kEditBoxCentre);
        step(2);
        ASSERT_TRUE(type(text));
        ASSERT_TRUE(tap("send_btn"));
        step(2);
    }

    std::vector<standin::ReceivedRequest> polls() { return requests("GET", "/chats"); }

    // The frames, on the fixed clock, that make up the seconds.
    void stepSeconds(float seconds) { step(static_cast<int>(seconds * 60.0f) + 1); }

    standin::Player playerOf(const std::string& name)
    {
        const standin::PlayerWorld world = server().world();
        for (const standin::Player& each : world.players())
        {
            if (each.profile().name() == name)
            {
                return each;
            }
        }
        return standin::Player();
    }

    static int chatItemsOf(const standin::Player& player)
    {
        for (const game::Prop& prop : player.props())
        {
            if (prop.prop_type() == sc_chat::kChatItem)
            {
                return prop.num();
            }
        }
        return 0;
    }
};

// Sixty lines in the account host's list.
class ChatSixtyLinesTest : public ChatScreenTest
{
protected:
    std::string worldText() const override
    {
        std::string text = worldFileText();
        for (int id = 2; id <= 60; ++id)
        {
            text += "chats { id: " + std::to_string(id) + " name: \"P" + std::to_string(id) + "\" text: \"line " +
                    std::to_string(id) + "\" }\n";
        }
        return text;
    }
};

// No line at all in the account host's list.
class ChatSilentTest : public ChatScreenTest
{
protected:
    std::string worldText() const override { return withoutLine(worldFileText(), "chats { id: 1 "); }
};

// The veteran with one chat item.
class ChatFromHubTest : public ChatScreenTest
{
protected:
    std::string worldText() const override
    {
        std::string text = worldFileText();
        const size_t at = text.find("  props { id: \"p1\"");
        return at == std::string::npos ? std::string()
                                        : text.insert(at, "  props { id: \"p9\" prop_type: 6074 num: 1 }\n");
    }
};

TEST_F(ChatSixtyLinesTest, TheFirstListOfSixtyShowsTheNewestFifty)
{
    logInAndEnter(kChatter, kChatterPassword);
    ASSERT_EQ(ChatLines::kMostLines, chat()->getLines().lines().size());
    EXPECT_EQ("line 11", shownTexts().front());
    EXPECT_EQ("line 60", shownTexts().back());
    EXPECT_EQ(60, chat()->getLines().highestId());
    EXPECT_EQ(ChatLines::kMostLines, chat()->getRows().rowCount());
    // The newest lines sit at the bottom of a container taller than the panel, scrolled so that
    // the newest line rests on the foot of the view.
    UIDragPanel* panel = chat()->getDragPanel();
    EXPECT_GT(panel->getInnerContainerSize().height, panel->getSize().height);
    UIWidget* newest = chat()->getRows().rowAt(ChatLines::kMostLines - 1);
    ASSERT_NE(nullptr, newest);
    const float viewBottom = -panel->getInnerContainer()->getPosition().y;
    EXPECT_FLOAT_EQ(viewBottom, newest->getPosition().y - chat()->getLines().lines().back().advance);
    EXPECT_EQ("line 60", std::string(labels().back()->getStringValue()));
    scrollToTop();
    EXPECT_EQ("P11:", std::string(labels().front()->getStringValue()));
}

TEST_F(ChatSilentTest, NoPollGoesOutBeforeALineWithAnIdAndOwnLinesStillShow)
{
    logInAndEnter(kChatter, kChatterPassword);
    EXPECT_EQ(1u, polls().size());
    EXPECT_EQ("<missing>", formValue(polls().front().target.substr(polls().front().target.find('?') + 1), "last_id"));
    say("你好");
    stepSeconds(2 * sc_chat::kPollSeconds);
    EXPECT_EQ(1u, polls().size());
    EXPECT_EQ(std::vector<std::string>{"你好"}, shownTexts());
}

TEST_F(ChatScreenTest, ASentLineIsRequestedAsTypedAndShownOnceAfterThePoll)
{
    logInAndEnter(kChatter, kChatterPassword);
    ASSERT_EQ(std::vector<std::string>{"你好"}, shownTexts());
    say("a&b=c");
    ASSERT_TRUE(waitUntil([&] { return !requests("POST", "/chats").empty(); }, "the sent line"));
    EXPECT_EQ("text=a%26b%3Dc&", requests("POST", "/chats").front().body);
    ASSERT_TRUE(waitUntil([&] { return chatItemsOf(playerOf(kChatterName)) == 1; }, "the item spent at the server"));
    ASSERT_TRUE(waitUntil([&] { return std::string(chat()->getCountLabel()->getStringValue()) == "1"; },
                          "the count after the reply"));
    // The poll after the line brings it back under the player's own name: it is not added again.
    ASSERT_TRUE(waitUntil([&] { return chat()->getLines().highestId() == 2; }, "the poll that brings the line"));
    EXPECT_EQ((std::vector<std::string>{"你好", "a&b=c"}), shownTexts());
}

// While the player types, the text stands in the middle of the field's height and clear of
// its left border, as it does once typed.
TEST_F(ChatScreenTest, TypedTextStandsInTheMiddleOfTheFieldClearOfItsBorder)
{
    constexpr int kLeastInset = 8;
    constexpr int kMostUnevenness = 8;
    constexpr int kInkDifference = 60;
    logInAndEnter(kChatter, kChatterPassword);
    ASSERT_TRUE(tap("chat_btn"));
    step(2);
    tapAt(kEditBoxCentre);
    step(2);
    ASSERT_TRUE(type("hello window"));
    step(2);
    CCEditBox* box = chat()->getEditBox();
    const CCRect local = box->boundingBox();
    const CCPoint origin = box->getParent()->convertToWorldSpace(local.origin);
    const int left = static_cast<int>(origin.x);
    const int bottom = static_cast<int>(origin.y);
    const int right = static_cast<int>(origin.x + local.size.width);
    const int top = static_cast<int>(origin.y + local.size.height);
    const screentest::ScreenFrame shown = screenshot("chat_typing.png");
    const screentest::ScreenFrame bare = frameUnderLabels();
    int inkLeft = right;
    int inkBottom = top;
    int inkTop = bottom;
    for (int y = bottom; y < top; ++y)
    {
        for (int x = left; x < right; ++x)
        {
            const testkit::RGBA a = shown.pixel(x, y);
            const testkit::RGBA b = bare.pixel(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > kInkDifference)
            {
                inkLeft = std::min(inkLeft, x);
                inkBottom = std::min(inkBottom, y);
                inkTop = std::max(inkTop, y + 1);
            }
        }
    }
    ASSERT_LT(inkBottom, inkTop) << "no typed text in the field";
    EXPECT_GE(inkLeft - left, kLeastInset) << "the text against the left border";
    EXPECT_LE(std::abs((top - inkTop) - (inkBottom - bottom)), kMostUnevenness)
        << "the text is not in the middle of the field: " << top - inkTop << " above, " << inkBottom - bottom
        << " below";
}

TEST_F(ChatScreenTest, APollHeldByTheServerLetsNoSecondOneStartAndAddsNothingTwice)
{
    logInAndEnter(kChatter, kChatterPassword);
    standin::Fault stall;
    stall.kind = standin::Fault::Kind::Stall;
    stall.value = standin::FaultPlan::kMaxStallMs;
    stall.uses = 1;
    server().faults().set(kChatsRoute, stall);
    ASSERT_TRUE(waitUntil([&] { return polls().size() == 2; }, "the held poll"));
    stepSeconds(3 * sc_chat::kPollSeconds);
    EXPECT_EQ(2u, polls().size()) << "no poll while one is answered";
    EXPECT_TRUE(chat()->isPollInFlight());
    // Two replies of the same new line, as two overlapping polls would bring.
    game::m_chats_index reply;
    game::Chat& line = *reply.add_chats();
    line.set_id(7);
    line.set_name("Other");
    line.set_text("once");
    inject(ReplyEvent::kChatsIndex, &reply);
    inject(ReplyEvent::kChatsIndex, &reply);
    server().faults().clear();
    server().faults().releaseStalls();
    ASSERT_TRUE(waitUntil([&] { return polls().size() == 3 && !chat()->isPollInFlight(); }, "the polls going on"));
    EXPECT_EQ((std::vector<std::string>{"你好", "once"}), shownTexts());
    EXPECT_EQ("7", formValue(polls()[2].target.substr(polls()[2].target.find('?') + 1), "last_id"));
}

TEST_F(ChatScreenTest, AnEmptyLineIsNotSentAndTheLastItemLeadsToTheBuyPanel)
{
    logInAndEnter(kChatter, kChatterPassword);
    ASSERT_TRUE(tap("chat_btn"));
    step(2);
    ASSERT_TRUE(tap("send_btn"));
    step(2);
    ASSERT_NE(nullptr, MessageLayer::m_instance);
    EXPECT_EQ(text("A463"), MessageLayer::m_instance->getLabel()->getStringValue());
    MessageLayer::m_instance->removeFromParent();
    ASSERT_TRUE(tap("cancle_btn"));
    step(2);
    const char* const lines[] = {"one", "two"};
    for (size_t i = 0; i < 2; ++i)
    {
        say(lines[i]);
        ASSERT_TRUE(waitUntil([&] { return requests("POST", "/chats").size() == i + 1; }, "the sent line"));
    }
    ASSERT_TRUE(waitUntil([&] { return PlayerRecord::GetSingletonPtr()->getConsumableByType(sc_chat::kChatItem) == nullptr; },
                          "the last item used up"));
    EXPECT_EQ("0", std::string(chat()->getCountLabel()->getStringValue()));
    ASSERT_TRUE(tap("chat_btn"));
    step(2);
    BuyBulkLayer* panel = nullptr;
    CCArray* children = chat()->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        panel = panel ? panel : dynamic_cast<BuyBulkLayer*>(children->objectAtIndex(i));
    }
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(sc_chat::kBuyPanelZOrder, panel->getZOrder());
    EXPECT_FALSE(chat()->getInputLayer()->isVisible());

    // The panel offers the chat item by the name the chat's own buy button gives it, and the
    // server sells it: the bought item lets the player speak again.
    const std::string item = CDataManager::Instance()->GetNameByID(sc_chat::kChatItem);
    UIButton* buyButton = dynamic_cast<UIButton*>(widget("chat_number_btn"));
    ASSERT_NE(nullptr, buyButton);
    EXPECT_NE(std::string::npos, std::string(buyButton->getTitleText()).find(item)) << item;
    UILabel* offer = dynamic_cast<UILabel*>(widget("text_label"));
    ASSERT_NE(nullptr, offer);
    EXPECT_EQ(CheckedFormat::Text(text("A273"), {item}), offer->getStringValue());
    // The shop list, as the login asks for it: the client books a purchase by its rows.
    Client::getInstance()->request_get_item_to_buy_list();
    ASSERT_TRUE(waitUntil([&] { return requests("GET", "/stores").size() == 1; }, "the shop list"));
    step(2);
    ASSERT_TRUE(tap("ok_btn"));
    ASSERT_TRUE(waitUntil([] { return PlayerRecord::GetSingletonPtr()->getConsumableByType(sc_chat::kChatItem); },
                          "the bought chat item"));
    step(2);
    ASSERT_NE(nullptr, MessageLayer::m_instance);
    EXPECT_EQ(text("A470"), MessageLayer::m_instance->getLabel()->getStringValue());
    EXPECT_EQ("1", std::string(chat()->getCountLabel()->getStringValue()));
}

TEST_F(ChatScreenTest, OwnLinesAreYellowOnANotFlatScreen)
{
    logInAndEnter(kChatter, kChatterPassword);
    say(kBlockLine);
    step(2);
    UILabel* own = labels().back();
    ASSERT_EQ(kBlockLine, std::string(own->getStringValue()));
    const screentest::ScreenFrame frame = readableScreenshot(writable().pathOf("chat.png"));
    const CCRect rect = screenRect(own);
    EXPECT_TRUE(frame.rectHasColour(static_cast<int>(rect.getMinX()) + 12, static_cast<int>(rect.getMidY()) - 2, 4, 4,
                                    {255, 255, 0, 255}, 24));
}

TEST_F(ChatFromHubTest, TheHubLeadsToChatWhereASentLineComesBackOnce)
{
    logIn(kVeteran, kVeteranPassword, true);
    SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
    ASSERT_TRUE(waitForScene(SS_Main));
    step(2);
    ASSERT_TRUE(tap("btn_liaotian"));
    ASSERT_TRUE(waitForScene(SS_Chat));
    ASSERT_TRUE(waitUntil([&] { return chat() && !chat()->isPollInFlight(); }, "the first chat list"));
    step(2);
    say("来自主城");
    const size_t before = polls().size();
    ASSERT_TRUE(waitUntil([&] { return polls().size() > before + 1 && !chat()->isPollInFlight(); }, "two more polls"));
    const std::vector<std::string> texts = shownTexts();
    EXPECT_EQ(1, std::count(texts.begin(), texts.end(), std::string("来自主城")));
    // The tab bar takes touches half a second after it joined the screen.
    step(40);
    ASSERT_TRUE(tap("bt_mainPage"));
    ASSERT_TRUE(waitForScene(SS_Main));
}

// A poll brings fifty new lines: the frame that lays them out and the frames after it, timed
// and reported (not asserted).
TEST_F(ChatScreenTest, FiftyNewLinesFrameTimes)
{
    logInAndEnter(kChatter, kChatterPassword);
    game::m_chats_index reply;
    for (int i = 0; i < static_cast<int>(ChatLines::kMostLines); ++i)
    {
        game::Chat& line = *reply.add_chats();
        line.set_id(100 + i);
        line.set_name("Speaker" + std::to_string(i));
        line.set_text("第" + std::to_string(i) + "句：今天的天气很好，我们一起去打仗吧");
    }
    const auto laying = std::chrono::steady_clock::now();
    inject(ReplyEvent::kChatsIndex, &reply);
    clock().step();
    testkit::runDirectorFrame(true);
    const double layoutMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - laying).count();
    std::vector<double> frameMs;
    for (int frame = 0; frame < 30; ++frame)
    {
        const auto before = std::chrono::steady_clock::now();
        clock().step();
        testkit::runDirectorFrame(true);
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
    }
    ASSERT_EQ(ChatLines::kMostLines, chat()->getLines().lines().size());
    std::sort(frameMs.begin(), frameMs.end());
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::cout << "chat screen: fifty new lines laid out and drawn in " << layoutMs << " ms; frames after median "
              << frameMs[frameMs.size() / 2] << " ms, worst " << frameMs.back() << " ms; load average " << load[0]
              << std::endl;
    RecordProperty("chat_layout_frame_ms", std::to_string(layoutMs));
    RecordProperty("chat_worst_frame_ms", std::to_string(frameMs.back()));
}

// The account host answers with a hundred thousand lines.
TEST_F(ChatScreenTest, AHundredThousandLinesLeaveTheNewestFiftyInPlaceFromTopToBottomAndBack)
{
    const int kLines = standin::LongLists::kMaxRows;
    logIn(kChatter, kChatterPassword, true);
    server().setListRows(kLines);
    enterChat();
    ASSERT_EQ(ChatLines::kMostLines, chat()->getLines().lines().size());
    EXPECT_EQ(standin::LongLists::chatText(kLines - 50), shownTexts().front());
    EXPECT_EQ(standin::LongLists::chatText(kLines - 1), shownTexts().back());
    const LazyRows& rows = chat()->getRows();
    ASSERT_EQ(ChatLines::kMostLines, rows.rowCount());
    // The newest line is in view at the bottom as the list arrives.
    ASSERT_NE(nullptr, rows.rowAt(ChatLines::kMostLines - 1));
    UIDragPanel* panel = chat()->getDragPanel();
    const float inner = panel->getInnerContainerSize().height;
    std::vector<bool> seen(ChatLines::kMostLines, false);
    float lineLeft = -1.0f;
    screentest::ListWalk::walk(panel, [&] { step(1); }, [&](float low, float high) {
        for (size_t i = 0; i < rows.rowCount(); ++i)
        {
            UIWidget* row = rows.rowAt(i);
            if (!row)
            {
                continue;
            }
            const ChatLines::Line& line = chat()->getLines().lines()[i];
            const std::vector<UILabel*> pair = labelsOf(row);
            ASSERT_EQ(2u, pair.size());
            ASSERT_EQ(std::string(line.item.name) + ":", pair[0]->getStringValue());
            ASSERT_EQ(std::string(line.item.text), pair[1]->getStringValue());
            // Every line starts in one column inset from the panel's side, the name at the line's
            // left edge, the text just past the name (within a letter), both hanging from the
            // line's top.
            if (lineLeft < 0.0f)
            {
                lineLeft = row->getPosition().x;
                EXPECT_GT(lineLeft, 0.0f) << "the lines start at the panel's side, against the window's frame";
            }
            EXPECT_FLOAT_EQ(lineLeft, row->getPosition().x);
            EXPECT_FLOAT_EQ(0.0f, pair[0]->getPosition().x);
            EXPECT_FLOAT_EQ(0.0f, pair[0]->getPosition().y);
            const float nameWidth = naturalWidth(pair[0]);
            EXPECT_LE(nameWidth, pair[1]->getPosition().x);
            const float letter = static_cast<CCLabelTTF*>(pair[0]->getVirtualRenderer())->getFontSize();
            EXPECT_LE(pair[1]->getPosition().x, nameWidth + letter);
            EXPECT_FLOAT_EQ(0.0f, pair[1]->getPosition().y);
            // The first line hangs ten points below the top; each next one below the taller
            // label of the line above, in whole points.
            const float top = row->getPosition().y;
            if (i == 0)
            {
                EXPECT_FLOAT_EQ(inner - 10.0f, top);
            }
            if (UIWidget* next = i + 1 < rows.rowCount() ? rows.rowAt(i + 1) : nullptr)
            {
                const float taller = std::max(pair[0]->getContentSize().height, pair[1]->getContentSize().height);
                EXPECT_FLOAT_EQ(top - std::floor(taller), next->getPosition().y) << "line " << i;
            }
            seen[i] = seen[i] || (top >= low && top <= high);
        }
    });
    EXPECT_EQ(ChatLines::kMostLines, static_cast<size_t>(std::count(seen.begin(), seen.end(), true)));
}

} // namespace

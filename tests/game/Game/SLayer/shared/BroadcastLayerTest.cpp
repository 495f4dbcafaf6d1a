/*
 * Covers the scrolling notice bar from the text rules up to its talk with the server. The first
 * part tests NoticeText alone: filling a format with typed arguments, cutting long texts and
 * reading item ids. The Marquee tests then pass notices straight to the layer, watch the queue of
 * texts and tick the front one off the screen. The last test runs a local server to see when the
 * layer asks for notices and with which last id. Random draws decide where tips are mixed in, so
 * the seed is pinned throughout.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/RandomSource.h"
#include "Common/StringManager.h"
#include "Game/Record/CDataManager.h"
#include "Game/SLayer/shared/BroadcastLayer.h"
#include "Game/SLayer/shared/NoticeText.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "LogCapture.h"
#include "Game/SLayer/ShareScreenFixture.h"
#include "StandInFixture.h"
#include "TempDir.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "login.pb.h"
#include "network/Client.h"
#include "network/DataContainer.h"

using namespace engine2d;

namespace {

// Four bytes with the lowest first, as the string table file stores its numbers: 35 gives 23 00 00
// 00 in hex.
std::string int32(size_t value)
{
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
    {
        bytes += static_cast<char>((value >> shift) & 0xFF);
    }
    return bytes;
}

// Replaces the string table with one entry, as a hot update would.
void useFormat(const testkit::TempDir& dir, const std::string& key, const std::string& text)
{
    const std::string path = dir.pathOf("CH_string.res");
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    // The file holds the entry count, then key length, key, text length and text. For B22 with "%s
    // %d %n" the numbers are 1, 3 and 8.
    const std::string bytes = int32(1) + int32(key.size()) + key + int32(text.size()) + text;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    // Closed before reading, because the bytes may still sit in the stream's buffer until then.
    std::fclose(file);
    ASSERT_EQ(1, StringManager::GetSingletonPtr()->Read(path.c_str()));
}

struct FormatCase
{
    const char* name;
    std::string format;
    std::vector<NoticeArgument> arguments;
    bool matches;
    std::string expected;
};

std::string caseName(const ::testing::TestParamInfo<FormatCase>& info)
{
    return info.param.name;
}

// The first member tells whether the argument is a number. Texts use the second member and numbers
// the third, so kCount leaves its text empty.
const NoticeArgument kName{false, "Ann", 0};
const NoticeArgument kItem{false, "Sword", 0};
const NoticeArgument kCount{true, "", 35};

class NoticeFormat : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(NoticeFormat, FillsOnlyMatchingConversions)
{
    // Starts out filled, so the refused rows also prove that Format() empties the text.
    std::string text = "stale";
    EXPECT_EQ(GetParam().matches, NoticeText::Format(GetParam().format, GetParam().arguments, text));
    EXPECT_EQ(GetParam().expected, text);
}

// A conversion has to fit its argument, %s for a text and %d for a number, and may not outnumber
// the arguments; spare arguments are ignored. A width is honoured, so %5s pads Ann with two
// spaces, but a precision, %p, %n or a lone % at the end refuses the whole format.
INSTANTIATE_TEST_SUITE_P(
    Conversions, NoticeFormat,
    ::testing::Values(FormatCase{"TwoTexts", "%s got %s", {kName, kItem}, true, "Ann got Sword"},
                      FormatCase{"TextsAndNumber", "%s: %s x%d", {kName, kItem, kCount}, true, "Ann: Sword x35"},
                      FormatCase{"PercentSign", "100%% %s", {kName}, true, "100% Ann"},
                      FormatCase{"FewerConversions", "%s!", {kName, kItem}, true, "Ann!"},
                      FormatCase{"NumberWhereTextIsDue", "%d %s", {kName, kItem}, false, ""},
                      FormatCase{"TextWhereNumberIsDue", "%s %s %s", {kName, kItem, kCount}, false, ""},
                      FormatCase{"MoreConversionsThanArguments", "%s %s %s", {kName, kItem}, false, ""},
                      FormatCase{"PointerConversion", "%s %p", {kName, kItem}, false, ""},
                      FormatCase{"WriteConversion", "%s%n", {kName, kItem}, false, ""},
                      FormatCase{"WidthPadsTheText", "%5s|", {kName}, true, "  Ann|"},
                      FormatCase{"PrecisionIsNotTaken", "%.2s", {kName}, false, ""},
                      FormatCase{"TrailingPercent", "%s %", {kName}, false, ""}),
    caseName);

TEST(NoticeTextCut, LongTextEndsWithinTheBufferOnACharacterBoundary)
{
    // Three-byte characters: 255 is a multiple of three, so one byte less must drop a whole one.
    std::string name;
    for (int i = 0; i < 100; ++i)
    {
        name += "\xE4\xB8\xAD";
    }
    std::string text;
    ASSERT_TRUE(NoticeText::Format("x%s", {NoticeArgument{false, name, 0}}, text));
    // One byte for the x and 84 characters of three bytes make 253. An 85th character would need
    // 256 bytes, one more than the 255 that fit.
    EXPECT_EQ(253u, text.size());
    EXPECT_EQ("\xE4\xB8\xAD", text.substr(text.size() - 3));
}

// Leading spaces are skipped and reading stops at the first character that is not a digit. The
// smallest int is written as a subtraction because 2147483648 does not fit an int literal, so
// negating it would not give an int.
TEST(NoticeTextItemId, LeadingIntegerOrZeroSaturatingBeyondInt)
{
    const struct
    {
        const char* text;
        int id;
    } cases[] = {{"2001", 2001}, {"", 0}, {"abc", 0}, {"35x", 35}, {" -7", -7}, {"99999999999", 2147483647},
                 {"-99999999999", -2147483647 - 1}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.id, NoticeText::ItemId(c.text)) << c.text;
    }
}

class Marquee : public slayerkit::ShareScreenFixture
{
protected:
    void SetUp() override
    {
        ShareScreenFixture::SetUp();
        if (!view)
        {
            return;
        }
        // Draws of this seed stay at 89 or below for the first four notices: no tips.
        RandomSource::pinSeed(seedWithoutTips(4));
    }

    void TearDown() override
    {
        if (m_server)
        {
            // Purged while the server still runs, so the client is not left talking to a server
            // that has gone. Tests that never started one skip this.
            Client::purge();
        }
        m_server.stop();
        ShareScreenFixture::TearDown();
    }

    // Tries seeds from 1 upwards and returns the first whose opening draws all leave a remainder
    // of 89 or less; 90 to 99 would bring a tip. The search leaves the source in the middle of a
    // sequence, so the caller has to pin the result afterwards.
    static unsigned int seedWithoutTips(int draws)
    {
        for (unsigned int seed = 1;; ++seed)
        {
            RandomSource::seed(seed);
            bool quiet = true;
            for (int i = 0; i < draws && quiet; ++i)
            {
                quiet = RandomSource::next() % 100 <= 89;
            }
            if (quiet)
            {
                return seed;
            }
        }
    }

    BroadcastLayer* marquee() { return layer<BroadcastLayer>(SL_Broadcast); }

    void startServer()
    {
        ASSERT_TRUE(m_server.start(testkit::StandInFixture::Hosts::AccountHost));
        m_selected.set_id("s1");
        // The client gets the address of a fixture member, so it has to be purged before the
        // fixture is destroyed, which TearDown() does.
        Client::getInstance()->setSelectedServer(&m_selected);
    }

    std::vector<std::string> noticeRequests()
    {
        std::vector<std::string> targets;
        for (const standin::ReceivedRequest& request : m_server->received())
        {
            // Other requests of the client reach the same server and must not disturb the counts.
            if (request.target.rfind("/notices", 0) == 0)
            {
                targets.push_back(request.target);
            }
        }
        return targets;
    }

    // Frames until the stand-in has seen this many notice requests, for at most five seconds.
    bool awaitRequests(size_t count)
    {
        for (int i = 0; i < 5 * 60 && noticeRequests().size() < count; ++i)
        {
            frame();
            CCDirector::sharedDirector()->mainLoop();
        }
        // Counted once more after the loop, so running out of frames is reported as false.
        return noticeRequests().size() >= count;
    }

    static game::Notice notice(int id, int type, const std::string& name, const std::vector<std::string>& items)
    {
        game::Notice made;
        made.set_id(id);
        made.set_type(type);
        made.set_name(name);
        for (const std::string& item : items)
        {
            made.add_items(item);
        }
        return made;
    }

    // Feeds the layer through its reply handler, without any network. The reply is a local, so its
    // address is good for the length of this call alone.
    void receive(const std::vector<game::Notice>& notices)
    {
        game::m_notices_index reply;
        for (const game::Notice& each : notices)
        {
            *reply.add_notices() = each;
        }
        marquee()->onRecNotice(&reply);
    }

    // Works out the expected text without using NoticeText. Each argument replaces the next % and
    // the character behind it, so "%s x%d" with Ann and 35 gives "Ann x35". The text needs a
    // two-character conversion for every argument, since replace() throws when no % is left, and
    // an argument must not contain a % itself.
    std::string format(const char* key, const std::vector<std::string>& arguments)
    {
        std::string text = StringManager::GetSingletonPtr()->GetString(key);
        for (const std::string& argument : arguments)
        {
            const size_t at = text.find('%');
            text.replace(at, 2, argument);
        }
        return text;
    }

    // Ticks until the front text leaves.
    int ticksOfFront()
    {
        // Any change of the queue's size ends the loop, so there has to be a text in front at the
        // start. The limit of 100000 turns a text that never leaves into a wrong count instead of
        // a hang.
        const size_t before = marquee()->getContents().size();
        int ticks = 0;
        while (marquee()->getContents().size() == before && ticks < 100000)
        {
            marquee()->update();
            ++ticks;
        }
        return ticks;
    }

    game::m_server m_selected;
    testkit::StandInFixture m_server;
};

TEST_F(Marquee, TheTwoExampleNoticesFormatWithNamesAndNumber)
{
    receive({notice(1, 1, "Ann", {"2001"}), notice(2, 11, "Bo", {"2001", "35"})});
    const std::string sword = CDataManager::Instance()->GetNameByID(2001);
    // An empty name would let both sides agree without proving that the item was looked up.
    ASSERT_FALSE(sword.empty());
    // Type 1 uses the text B22 and type 11 the text B62. The first item is an id that turns into a
    // name, while the second item of type 11 is printed as the number 35.
    const std::deque<std::string> expected{format("B22", {"Ann", sword}), format("B62", {"Bo", sword, "35"})};
    EXPECT_EQ(expected, marquee()->getContents());
    EXPECT_EQ(2, DataContainer::getInstance()->getLastNoticId());
}

// A notice that cannot be worded still takes a place in the queue, as an empty text. The last id
// moves on to 7 all the same, so the next request does not ask for these notices again.
TEST_F(Marquee, UnknownTypesAndTooFewItemsQueueEmptyTexts)
{
    receive({notice(5, 0, "Ann", {"2001"}), notice(6, 14, "Ann", {"2001", "2001"}), notice(7, 3, "Ann", {"2001"})});
    EXPECT_EQ((std::deque<std::string>{"", "", ""}), marquee()->getContents());
    EXPECT_EQ(7, DataContainer::getInstance()->getLastNoticId());
}

TEST_F(Marquee, AFormatWithWrongConversionsQueuesAnEmptyTextAndSaysSo)
{
    testkit::TempDir dir;
    useFormat(dir, "B22", "%s %d %n");
    // Created after the format has been replaced, so it records just what receiving the notice
    // logs.
    testkit::LogCapture log;
    receive({notice(1, 1, "Ann", {"2001"})});
    EXPECT_EQ(std::deque<std::string>{""}, marquee()->getContents());
    EXPECT_TRUE(log.contains("Engine2d: notice type 1: its format does not match its arguments"));
}

// A missing name is no reason to drop the notice. The marks around the second conversion make the
// empty name visible in the result.
TEST_F(Marquee, AnItemUnknownToTheTablesGivesAnEmptyName)
{
    testkit::TempDir dir;
    useFormat(dir, "B22", "<%s|%s>");
    receive({notice(1, 1, "Ann", {"987654321"})});
    EXPECT_EQ(std::deque<std::string>{"<Ann|>"}, marquee()->getContents());
}

TEST_F(Marquee, ATextScrollsFromStartUntilItsRightEndPassesTheEnd)
{
    marquee()->PushContent("Hello notice");
    CCLabelTTF* label = marquee()->getLabel();
    ASSERT_NE(nullptr, label);
    EXPECT_FLOAT_EQ(BroadcastLayer::kStartX, label->getPositionX());
    const float width = label->getTextureRect().size.width;
    ASSERT_GT(width, 0.0f);
    // Queued behind the front text, this one must neither replace the label's string nor restart
    // its scrolling.
    marquee()->PushContent("second");
    EXPECT_STREQ("Hello notice", label->getString());
    // The text moves one point per tick and leaves once its right end has passed kEndX, so the way
    // is the distance between the two ends plus its own width. A fraction of a point costs a whole
    // tick, hence the rounding up.
    const int expected = static_cast<int>(std::ceil(BroadcastLayer::kStartX - BroadcastLayer::kEndX + width));
    EXPECT_EQ(expected, ticksOfFront());
    EXPECT_STREQ("second", label->getString());
    EXPECT_FLOAT_EQ(BroadcastLayer::kStartX, label->getPositionX());
}

TEST_F(Marquee, AHundredTwentyPointTextTakesSevenHundredTicks)
{
    marquee()->PushContent("x");
    CCLabelTTF* label = marquee()->getLabel();
    // Forcing the width to 120 makes the count independent of the font. With 700 ticks in all, 580
    // of them cover the way from kStartX to kEndX.
    label->setTextureRect(CCRect(0.0f, 0.0f, 120.0f, label->getTextureRect().size.height));
    EXPECT_EQ(700, ticksOfFront());
}

TEST_F(Marquee, TipsFollowOneNoticeInTenAndWrapAfterTheFourteenth)
{
    std::vector<game::Notice> many;
    // Type 0 gives an empty text, so in the queue the tips stand out between the notices.
    for (int id = 1; id <= 400; ++id)
    {
        many.push_back(notice(id, 0, "", {}));
    }
    RandomSource::pinSeed(7);
    RandomSource::seed(7);
    std::vector<bool> tipAfter;
    for (size_t i = 0; i < many.size(); ++i)
    {
        // The test makes the draws itself first, one for each notice, to learn which notices a tip
        // follows. The pinned seed is what lets the marquee's own draws repeat them.
        tipAfter.push_back(RandomSource::next() % 100 > 89);
    }
    receive(many);
    std::deque<std::string> expected;
    int tip = 0;
    // Tips come in this order, and the keys have gaps, so the next one cannot be found by counting
    // up.
    const char* const keys[] = {"B65", "B67", "B68", "B69", "B70", "B73", "B74",
                                "B75", "B76", "B77", "B78", "B79", "B80", "B81"};
    for (bool after : tipAfter)
    {
        expected.push_back("");
        if (after)
        {
            expected.push_back(StringManager::GetSingletonPtr()->GetString(keys[tip]));
            tip = (tip + 1) % BroadcastLayer::kTipCount;
        }
    }
    // Makes sure that more tips were drawn than there are keys, so the return to the first tip is
    // really exercised.
    ASSERT_GT(expected.size(), many.size() + BroadcastLayer::kTipCount);
    EXPECT_EQ(expected, marquee()->getContents());
}

TEST_F(Marquee, EnteringASceneAsksFromTheStartAndTheEmptyQueueAsksWithTheLastId)
{
    // The server has to listen before the layer is attached, because entering the scene sends the
    // first request.
    startServer();
    attach(SL_Broadcast);
    ASSERT_TRUE(awaitRequests(1));
    EXPECT_EQ("/notices?last_id=0&server_id=s1&", noticeRequests().front());
    // The world's one notice arrives and is queued.
    for (int i = 0; i < 5 * 60 && marquee()->getContents().empty(); ++i)
    {
        frame();
    }
    ASSERT_EQ(1u, marquee()->getContents().size());
    EXPECT_EQ(1, DataContainer::getInstance()->getLastNoticId());
    // A second text keeps the queue filled when the first one leaves, so that departure alone must
    // not cause a request.
    marquee()->PushContent("second");
    ticksOfFront();
    frames(3);
    EXPECT_EQ(1u, noticeRequests().size());
    // Now the last text leaves and the queue is empty, which triggers the second request, this
    // time with the id of the notice received.
    ticksOfFront();
    ASSERT_TRUE(awaitRequests(2));
    EXPECT_EQ("/notices?last_id=1&server_id=s1&", noticeRequests().back());
    // Further frames with an empty queue must not repeat the request while nothing new has
    // happened.
    frames(10);
    EXPECT_EQ(2u, noticeRequests().size());
    // A new scene asks from the start again, texts queued or not.
    marquee()->PushContent("queued");
    detach(SL_Broadcast);
    attach(SL_Broadcast);
    ASSERT_TRUE(awaitRequests(3));
    EXPECT_EQ("/notices?last_id=0&server_id=s1&", noticeRequests().back());
}

} // namespace

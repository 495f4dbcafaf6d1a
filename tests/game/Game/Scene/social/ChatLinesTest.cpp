// Which lines of a chat list reply the chat screen shows, and how a line fits its fields.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/Scene/social/ChatLines.h"
#include "LogCapture.h"
#include "game.pb.h"

namespace {

// Builds chat replies by hand, feeds them to the list and compares the texts that remain. A reply
// is turned into lines by take, which skips what is unnamed, empty or already seen, while push
// adds a line without a reply; both keep the list at fifty. The highest id seen carries over from
// one reply to the next, so the order of the calls within a test matters. This struct only points
// to its strings, which must live until the reply has copied them.
struct Said
{
    int id;
    const char* name;
    const char* text;
};

game::m_chats_index replyOf(const std::vector<Said>& lines)
{
    game::m_chats_index reply;
    for (const Said& said : lines)
    {
        game::Chat& chat = *reply.add_chats();
        chat.set_id(said.id);
        chat.set_name(said.name);
        chat.set_text(said.text);
    }
    return reply;
}

// Copies the fixed-size text fields into strings, so whole lists can be compared at once and in
// order.
std::vector<std::string> textsOf(const ChatLines& lines)
{
    std::vector<std::string> texts;
    for (const ChatLines::Line& line : lines.lines())
    {
        texts.push_back(line.item.text);
    }
    return texts;
}

TEST(ChatLinesTest, AFieldIsCutWhereAWholeCharacterEnds)
{
    // 21 three-byte characters fill 63 bytes: the name field holds them all; one more is cut whole.
    std::string name;
    for (int i = 0; i < 22; ++i)
    {
        name += "名";
    }
    // Longer than the text field, which keeps 149 of these 160 characters.
    const std::string text(160, 'a');
    const chat_item item = ChatLines::itemOf(name, text);
    EXPECT_EQ(63u, std::strlen(item.name));
    EXPECT_EQ(name.substr(0, 63), item.name);
    EXPECT_EQ(std::string(149, 'a'), item.text);
    // The extra byte shifts every character by one: 1 + 20 * 3 = 61 bytes fit, and the 21st
    // character would end at byte 64, past the 63 available.
    const chat_item shifted = ChatLines::itemOf("a" + name, "");
    EXPECT_EQ(61u, std::strlen(shifted.name)) << "the character across the end goes whole";
    EXPECT_STREQ("", shifted.text);
}

TEST(ChatLinesTest, OnlyNewNamedLinesAreTakenAndTheOwnOnesOnlyFirst)
{
    testkit::LogCapture log;
    ChatLines lines;
    game::m_chats_index first = replyOf({{1, "Me", "mine"}, {2, "Other", "hi"}, {3, "", "no name"}, {4, "Blank", ""}});
    // The fifth line starts as a copy of the second, so it has a valid text and only its name can
    // get it left out.
    first.add_chats()->CopyFrom(first.chats(1));
    first.mutable_chats(4)->set_id(5);
    // The explicit length keeps the leading zero byte in the string. As a C string this name is
    // empty, so the line counts as unnamed.
    first.mutable_chats(4)->set_name(std::string("\0hidden", 7));
    EXPECT_TRUE(lines.take(first.chats(), "Me"));
    EXPECT_EQ((std::vector<std::string>{"mine", "hi"}), textsOf(lines)) << "the first reply keeps the own line";
    EXPECT_EQ(5, lines.highestId());
    EXPECT_EQ(1, log.countContaining("chat list: 3 line(s) without a name or a text left out"));
    // Only id 7 is taken: 2 and 5 are not above the highest id, and 6 is the player's own line,
    // which is kept from the first reply only.
    const std::vector<Said> later = {{2, "Other", "again"}, {5, "Other", "old"}, {6, "Me", "sent"}, {7, "Other", "new"}};
    EXPECT_TRUE(lines.take(replyOf(later).chats(), "Me"));
    EXPECT_FALSE(lines.take(replyOf(later).chats(), "Me")) << "the same reply twice adds nothing";
    EXPECT_EQ((std::vector<std::string>{"mine", "hi", "new"}), textsOf(lines));
    EXPECT_EQ(7, lines.highestId());
}

TEST(ChatLinesTest, TheListKeepsTheNewestFifty)
{
    std::vector<Said> sixty;
    // Sized in advance because the entries below point into these strings; a growing vector could
    // move them and leave the pointers dangling.
    std::vector<std::string> texts(60);
    for (int i = 0; i < 60; ++i)
    {
        texts[i] = "line " + std::to_string(i + 1);
        sixty.push_back({i + 1, "Other", texts[i].c_str()});
    }
    ChatLines lines;
    lines.take(replyOf(sixty).chats(), "Me");
    ASSERT_EQ(ChatLines::kMostLines, lines.lines().size());
    EXPECT_STREQ("line 11", lines.lines().front().item.text);
    lines.push("Me", "line 61");
    EXPECT_EQ(ChatLines::kMostLines, lines.lines().size());
    EXPECT_STREQ("line 12", lines.lines().front().item.text);
    EXPECT_STREQ("line 61", lines.lines().back().item.text);
}

TEST(ChatLinesTest, AHundredThousandLinesWithoutIdsLeaveTheNewestFifty)
{
    game::m_chats_index reply;
    // No ids are set, so every line has id 0. The lines must still be taken, and the newest fifty
    // are 99951 to 100000.
    for (int i = 1; i <= 100000; ++i)
    {
        game::Chat& chat = *reply.add_chats();
        chat.set_name("Other");
        chat.set_text("line " + std::to_string(i));
    }
    ChatLines lines;
    EXPECT_TRUE(lines.take(reply.chats(), "Me"));
    ASSERT_EQ(ChatLines::kMostLines, lines.lines().size());
    EXPECT_STREQ("line 99951", lines.lines().front().item.text);
    EXPECT_STREQ("line 100000", lines.lines().back().item.text);
    EXPECT_EQ(0, lines.highestId()) << "no id, so no poll";
}

} // namespace

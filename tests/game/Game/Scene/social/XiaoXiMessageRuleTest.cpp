// How the mail screen shows a mail of each type: tab, key, row text and buttons.
#include <gtest/gtest.h>

#include <string>

#include "DesignDataFixture.h"
#include "Game/Scene/social/XiaoXiMessageRule.h"
#include "StringTableWriter.h"
#include "XmlTableWriter.h"

namespace {

using Rule = XiaoXiMessageRule;
using Tab = XiaoXiMessageRule::Tab;
using Buttons = XiaoXiMessageRule::Buttons;

// Matches the one bag SetUp writes to gifts.xml. A mail's gift number selects the bag, so 77 in
// the last case finds none.
constexpr int kPackage = 5;
// The row text of the type 4 case takes its word from the string entry CS_9012, so this number and
// that key must change together.
constexpr int kFragment = 9012;

class XiaoXiMessageRuleTest : public DesignDataFixture
{
protected:
    void SetUp() override
    {
        DesignDataFixture::SetUp();
        resgen::StringTableWriter strings;
        // AC_9 and AC_12 have no entry, so the cases of those types check the key but no row text.
        const std::pair<const char*, const char*> texts[] = {
            {"AC_0", "news %s"},  {"AC_1", "note %s"},  {"AC_2", "gift %s:"},   {"AC_3", "arena %s"},
            {"AC_4", "%s took "}, {"AC_5", "prize %s:"}, {"AC_6", "rebate %s"}, {"AC_7", "event %s:"},
            {"AC_8", "make-up"},  {"AC_10", "%s asks"},  {"AC_11", "rank %s"},  {"A75", "gold"},
            {"A76", "silver"},    {"CS_9012", "shard"}};
        for (const auto& text : texts)
        {
            strings.add(text.first, text.second);
        }
        loadStrings(strings);
        // Item 21001 comes out as silver and 21002 as gold, so the expected list reads
        // silver1000,gold50: the order of this file, not of the string keys A75 and A76.
        writeXml("gifts.xml", resgen::XmlTableWriter("root")
                                  .entry("bag", {{"type", std::to_string(kPackage)}})
                                  .child("item", {{"type", "21001"}, {"num", "1000"}})
                                  .child("item", {{"type", "21002"}, {"num", "50"}}));
        load();
    }

    // An open of 0 makes the mail unread and 1 makes it read, which selects the button column a
    // case is checked against.
    static MessagesData mail(int type, const std::string& content, int gift = 0, int open = 0)
    {
        return MessagesData(1, "7", content, type, gift, open, 0);
    }
};

struct TypeCase
{
    int type;
    const char* content;
    int gift;
    Tab tab;
    const char* key;
    Buttons unread;
    Buttons read;
    // Null skips the row text check for the case.
    const char* text;
};

TEST_F(XiaoXiMessageRuleTest, EveryTypeHasItsTabKeyTextAndButtons)
{
    // Type 6 appears twice because its content picks the text: 30 gives AC_6, while 0 gives AC_8,
    // which has no placeholder. The %s%n of type 7 must come out unchanged, so content may not act
    // as a format. With the unknown bag 77 the prize list is empty, yet the tab and the take
    // button stay.
    const TypeCase cases[] = {
        {0, "up", 0, Tab::kSystem, "AC_0", Buttons::kNone, Buttons::kNone, "news up"},
        {1, "Ann", 0, Tab::kGuestbook, "AC_1", Buttons::kAnswer, Buttons::kNone, "note Ann"},
        {2, "day", kPackage, Tab::kReward, "AC_2", Buttons::kTake, Buttons::kNone, "gift day:silver1000,gold50"},
        {3, "Bo", 0, Tab::kSystem, "AC_3", Buttons::kArena, Buttons::kArena, "arena Bo"},
        {4, "Bo", kFragment, Tab::kSystem, "AC_4", Buttons::kCounterAttack, Buttons::kCounterAttack, "Bo took shard"},
        {5, "cup", kPackage, Tab::kReward, "AC_5", Buttons::kTake, Buttons::kNone, "prize cup:silver1000,gold50"},
        {6, "30", kPackage, Tab::kReward, "AC_6", Buttons::kTake, Buttons::kNone, "rebate 30"},
        {6, "0", kPackage, Tab::kReward, "AC_8", Buttons::kTake, Buttons::kNone, "make-up"},
        {7, "%s%n", kPackage, Tab::kReward, "AC_7", Buttons::kTake, Buttons::kNone, "event %s:%s%nsilver1000,gold50"},
        {8, "x", 0, Tab::kNone, "AC_8", Buttons::kNone, Buttons::kNone, nullptr},
        {9, "x", 0, Tab::kNone, "AC_9", Buttons::kNone, Buttons::kNone, nullptr},
        {10, "Cy", 0, Tab::kGuestbook, "AC_10", Buttons::kAcceptRefuse, Buttons::kNone, "Cy asks"},
        {11, "57", 0, Tab::kSystem, "AC_11", Buttons::kArena, Buttons::kArena, "rank 57"},
        {12, "x", 0, Tab::kNone, "AC_12", Buttons::kNone, Buttons::kNone, nullptr},
        {2, "day", 77, Tab::kReward, "AC_2", Buttons::kTake, Buttons::kNone, "gift day:"},
    };
    for (const TypeCase& c : cases)
    {
        SCOPED_TRACE("type " + std::to_string(c.type) + " content " + c.content);
        const MessagesData unread = mail(c.type, c.content, c.gift, 0);
        EXPECT_EQ(c.tab, Rule::tabOf(unread));
        EXPECT_EQ(c.key, Rule::keyOf(unread));
        EXPECT_EQ(c.unread, Rule::buttonsOf(unread));
        EXPECT_EQ(c.read, Rule::buttonsOf(mail(c.type, c.content, c.gift, 1)));
        if (c.text)
        {
            EXPECT_EQ(c.text, Rule::rowText(unread));
        }
    }
}

TEST_F(XiaoXiMessageRuleTest, ATypeTheTableLacksGoesToNoTabWithoutButtons)
{
    for (int type : {13, 99, -1})
    {
        // Left unread, so the missing buttons come from the type and not from the mail being read.
        const MessagesData unknown(4, "7", "hello", type, 0, 0, 0);
        EXPECT_EQ(Tab::kNone, Rule::tabOf(unknown)) << type;
        EXPECT_EQ(Buttons::kNone, Rule::buttonsOf(unknown)) << type;
    }
}

TEST_F(XiaoXiMessageRuleTest, ALongTextIsCutOnACharacterBoundary)
{
    std::string name;
    for (int i = 0; i < 100; ++i)
    {
        name += "名";
    }
    const std::string text = Rule::rowText(mail(1, name));
    EXPECT_LE(text.size(), Rule::kRowTextBytes);
    // The characters take three bytes each, so cutting back to a whole one gives up at most two
    // bytes.
    EXPECT_GE(text.size(), Rule::kRowTextBytes - 2);
    EXPECT_EQ(0u, (text.size() - std::string("note ").size()) % 3) << "a character was split";
    // The limit of 4 falls inside the three-byte character after ab, so all of it goes. A text
    // exactly as long as the limit, as below, stays whole.
    EXPECT_EQ("ab", Rule::cutToBytes("ab\xE5\x90\x8D", 4));
    EXPECT_EQ("abc", Rule::cutToBytes("abc", 3));
}

} // namespace

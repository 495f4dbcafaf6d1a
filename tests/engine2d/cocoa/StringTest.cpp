/*
 * Checks how CCString converts, builds, compares and copies text, and that the value boxes return
 * what they were given. Most strings come autoreleased from create functions and live in the pool
 * pushed by SetUp, so the tests do not release them. Copies and objects made with new are owned by
 * the test and released by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AssertCatcher.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCBool.h"
#include "cocoa/CCDouble.h"
#include "cocoa/CCFloat.h"
#include "cocoa/CCInteger.h"
#include "cocoa/CCString.h"
#include "script_support/CCScriptSupport.h"

using namespace engine2d;

namespace {

class StringTest : public ::testing::Test
{
protected:
    void SetUp() override { CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override
    {
        CCPoolManager::purgePoolManager();
        CCScriptEngineManager::purgeSharedManager();
    }
};

struct ConversionCase
{
    const char* text;
    int intValue;
    float floatValue;
    bool boolValue;
};

TEST_F(StringTest, ConversionTable)
{
    // Numbers are read from the start of the text and are 0 if there is none, so "12abc" gives 12.
    // The boolean looks at the whole text: here just "", "0" and "false" are false, so "00" and
    // "False" are true although their number is 0.
    const ConversionCase cases[] = {
        {"", 0, 0.0f, false},
        {"0", 0, 0.0f, false},
        {"false", 0, 0.0f, false},
        {"1", 1, 1.0f, true},
        {"true", 0, 0.0f, true},
        {"False", 0, 0.0f, true},
        {"00", 0, 0.0f, true},
        {" 0", 0, 0.0f, true},
        {"no", 0, 0.0f, true},
        {"12abc", 12, 12.0f, true},
        {"2.5", 2, 2.5f, true},
        {"-3.75", -3, -3.75f, true},
    };
    for (const ConversionCase& c : cases)
    {
        CCString* s = CCString::create(c.text);
        EXPECT_EQ(c.intValue, s->intValue()) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(c.floatValue, s->floatValue()) << '"' << c.text << '"';
        // Widening the float gives the exact double because table values such as 2.5 and -3.75
        // have exact binary forms.
        EXPECT_DOUBLE_EQ(static_cast<double>(c.floatValue), s->doubleValue()) << '"' << c.text << '"';
        EXPECT_EQ(c.boolValue, s->boolValue()) << '"' << c.text << '"';
    }
    // The negative number wraps round to the largest unsigned int.
    EXPECT_EQ(static_cast<unsigned int>(-1), CCString::create("-1")->uintValue());
}

TEST_F(StringTest, CreateWithDataStopsAtTheFirstZeroByte)
{
    const unsigned char bytes[] = {'a', 0, 'b'};
    CCString* s = CCString::createWithData(bytes, sizeof(bytes));
    ASSERT_NE(nullptr, s);
    EXPECT_STREQ("a", s->getCString());
    // Three bytes go in, but the zero at index 1 ends the text after "a".
    EXPECT_EQ(1u, s->length());
    EXPECT_EQ(nullptr, CCString::createWithData(nullptr, 3));
    const unsigned char unterminated[] = {'x', 'y'};
    // Without a zero byte in the data, the given size ends the text.
    EXPECT_STREQ("xy", CCString::createWithData(unterminated, sizeof(unterminated))->getCString());
}

TEST_F(StringTest, FormattingIsBoundedByTheBuffer)
{
    EXPECT_STREQ("7-x-1.50", CCString::createWithFormat("%d-%s-%.2f", 7, "x", 1.5)->getCString());
    const std::string huge(200 * 1024, 'z');
    CCString* cut = CCString::createWithFormat("%s", huge.c_str());
    // The 204800 characters are cut to 102399: a buffer of 100 x 1024 bytes less one for the
    // terminator.
    EXPECT_EQ(100u * 1024u - 1u, cut->length());

    CCString* reused = CCString::create("old text");
    // Formatting into a string that already has text replaces that text.
    EXPECT_TRUE(reused->initWithFormat("%s", "new"));
    EXPECT_STREQ("new", reused->getCString());
}

TEST_F(StringTest, EqualityIsByClassAndText)
{
    CCString* a = CCString::create("same");
    EXPECT_TRUE(a->isEqual(CCString::create("same")));
    EXPECT_FALSE(a->isEqual(CCString::create("Same")));
    // The number box fails on its class, and null compares as unequal.
    EXPECT_FALSE(a->isEqual(CCInteger::create(0)));
    EXPECT_FALSE(a->isEqual(nullptr));
    // The texts differ at the last letter, and 'e' sorts before 'f'.
    EXPECT_LT(a->compare("samf"), 0);
    EXPECT_EQ(0, a->compare("same"));
}

TEST_F(StringTest, CopyIsANewOwnedString)
{
    CCString* original = CCString::create("text");
    CCString* copy = static_cast<CCString*>(original->copy());
    EXPECT_NE(original->m_uObjectID, copy->m_uObjectID);
    // The copy has a single reference and it belongs to the caller, who must release it.
    EXPECT_EQ(1u, copy->retainCount());
    EXPECT_STREQ("text", copy->getCString());
    copy->release();
    CCZone zone;
    // copy() works, but handing copyWithZone() a zone from outside asserts.
    EXPECT_ENGINE_ASSERT(original->copyWithZone(&zone), "CCString should not be inherited.");
}

TEST_F(StringTest, BoxesKeepTheirValues)
{
    EXPECT_TRUE(CCBool::create(true)->getValue());
    EXPECT_EQ(-42, CCInteger::create(-42)->getValue());
    CCFloat* f = new CCFloat(1.25f);
    CCDouble* d = new CCDouble(2.5);
    EXPECT_EQ(1.25f, f->getValue());
    EXPECT_EQ(2.5, d->getValue());
    f->release();
    d->release();
}

} // namespace

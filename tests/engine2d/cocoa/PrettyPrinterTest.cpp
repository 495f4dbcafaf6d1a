/*
 * Prints values through the visitor interface and compares the exact text, tabs and line breaks
 * included. The helper print() uses a new printer for each value, so no text carries over from one
 * call to the next. A pool pushed in SetUp holds the autoreleased values until the managers are
 * purged in TearDown.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cocoa/CCArray.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCBool.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCDouble.h"
#include "cocoa/CCFloat.h"
#include "cocoa/CCInteger.h"
#include "cocoa/CCPrettyPrinter.h"
#include "cocoa/CCSet.h"
#include "cocoa/CCString.h"
#include "script_support/CCScriptSupport.h"

using namespace engine2d;

namespace {

class PrettyPrinterTest : public ::testing::Test
{
protected:
    void SetUp() override { CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override
    {
        CCPoolManager::purgePoolManager();
        CCScriptEngineManager::purgeSharedManager();
    }

    static std::string print(CCObject* value, int level = 0)
    {
        CCPrettyPrinter printer(level);
        // The value passes itself to the printer, which gathers the text until getResult() is
        // read.
        value->acceptVisitor(printer);
        return printer.getResult();
    }
};

TEST_F(PrettyPrinterTest, NestedContainer)
{
    CCDictionary* dict = CCDictionary::create();
    dict->setObject(CCString::create("box"), "name");
    dict->setObject(CCArray::create(CCInteger::create(5), CCBool::create(true), nullptr), "items");
    // Each level of nesting adds one tab. A nested container starts on a new line, which leaves
    // "items: " with a trailing space, and array indexes are padded to two digits.
    EXPECT_EQ("\n<dict>\n"
              "\tname: box\n"
              "\titems: \n"
              "\t<array>\n"
              "\t\t00: 5\n"
              "\t\t01: true\n"
              "\t</array>\n"
              "</dict>",
              print(dict));
}

TEST_F(PrettyPrinterTest, EmptyArrayAndIndentLevels)
{
    // An empty array still has an empty line between its tags. At level 2 the tags get two tabs
    // and the element three.
    EXPECT_EQ("\n<array>\n\n</array>", print(CCArray::create()));
    CCArray* one = CCArray::createWithObject(CCInteger::create(1));
    EXPECT_EQ("\n\t\t<array>\n\t\t\t00: 1\n\t\t</array>", print(one, 2));

    CCPrettyPrinter printer(2);
    // Replaces the level 2 given to the constructor, so the tags lose their tabs.
    printer.setIndentLevel(0);
    one->acceptVisitor(printer);
    EXPECT_EQ("\n<array>\n\t00: 1\n</array>", printer.getResult());
    printer.clear();
    EXPECT_EQ("", printer.getResult());
}

TEST_F(PrettyPrinterTest, SetEndsWithANewline)
{
    CCSet* set = new CCSet();
    set->addObject(CCString::create("s"));
    // Unlike the array and the dictionary, a set adds a line break after its closing tag.
    EXPECT_EQ("\n<set>\n\ts\n</set>\n", print(set));
    set->release();
}

TEST_F(PrettyPrinterTest, IntegerKeysPrintAsNumbers)
{
    CCDictionary* dict = CCDictionary::create();
    dict->setObject(CCString::create("c"), 3);
    dict->setObject(CCString::create("m"), -1);
    EXPECT_EQ("\n<dict>\n\t3: c\n\t-1: m\n</dict>", print(dict));
}

TEST_F(PrettyPrinterTest, ScalarFormats)
{
    CCFloat* f = new CCFloat(1.5f);
    CCDouble* d = new CCDouble(2.25);
    CCObject* plain = new CCObject();
    char address[32];
    // The text of %p differs between platforms, so the expected address is made with the same
    // conversion.
    std::snprintf(address, sizeof(address), "%p", static_cast<void*>(plain));

    EXPECT_EQ("1.500000", print(f));
    EXPECT_EQ("2.250000", print(d));
    EXPECT_EQ("false", print(CCBool::create(false)));
    EXPECT_EQ("-9", print(CCInteger::create(-9)));
    EXPECT_EQ(address, print(plain));

    f->release();
    d->release();
    plain->release();
}

} // namespace

/*
 * Loads dictionaries, arrays and strings from files written into a temporary resource tree, and
 * checks ownership and the result for a missing file. Each test writes its file first and then
 * passes the same relative path to the loader. The failure results differ: dictionaries and
 * strings give null, arrays come back empty.
 */
#include <gtest/gtest.h>

#include "ResourceTreeFixture.h"
#include "LogCapture.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"

using namespace engine2d;

namespace {

// Mixes a string and an integer value; the loader stores both as strings, so the integer is read
// with valueForKey and intValue.
const char kDictPlist[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<plist version=\"1.0\"><dict><key>name</key><string>hero</string>"
    "<key>level</key><integer>7</integer></dict></plist>\n";

const char kArrayPlist[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<plist version=\"1.0\"><array><string>a</string><real>1.5</real></array></plist>\n";

class ContainerFileTest : public ResourceTreeFixture
{
protected:
    testkit::LogCapture log;
};

TEST_F(ContainerFileTest, DictionaryFromFileIsAutoreleasedAndNullWhenUnreadable)
{
    resources.writeFile("data/hero.plist", kDictPlist);
    CCDictionary* dict = CCDictionary::createWithContentsOfFile("data/hero.plist");
    ASSERT_NE(nullptr, dict);
    EXPECT_EQ(1u, dict->retainCount());
    EXPECT_STREQ("hero", dict->valueForKey("name")->getCString());
    EXPECT_EQ(7, dict->valueForKey("level")->intValue());
    EXPECT_EQ(nullptr, CCDictionary::createWithContentsOfFile("data/missing.plist"));
}

TEST_F(ContainerFileTest, ThreadSafeDictionaryBelongsToTheCaller)
{
    resources.writeFile("hero.plist", kDictPlist);
    CCDictionary* dict = CCDictionary::createWithContentsOfFileThreadSafe("hero.plist");
    ASSERT_NE(nullptr, dict);
    // The count is 1 as with the autoreleased loader, but here the reference is the caller's,
    // hence the release below.
    EXPECT_EQ(1u, dict->retainCount());
    EXPECT_EQ(2u, dict->count());
    dict->release();
}

TEST_F(ContainerFileTest, ArrayFromFileIsEmptyWhenUnreadable)
{
    resources.writeFile("list.plist", kArrayPlist);
    CCArray* array = CCArray::createWithContentsOfFile("list.plist");
    ASSERT_NE(nullptr, array);
    ASSERT_EQ(2u, array->count());
    // The real number keeps its text from the file and is not turned into a numeric object.
    EXPECT_STREQ("1.5", static_cast<CCString*>(array->objectAtIndex(1))->getCString());

    CCArray* missing = CCArray::createWithContentsOfFile("nothing.plist");
    ASSERT_NE(nullptr, missing);
    EXPECT_EQ(0u, missing->count());
}

TEST_F(ContainerFileTest, StringFromFileHoldsTheWholeText)
{
    // The length 17 is 8 + 1 + 8, without a terminating zero, so the loaded string has to supply
    // its own for getCString.
    resources.writeFile("note.txt", std::string("line one\nline two", 17));
    CCString* text = CCString::createWithContentsOfFile("note.txt");
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(std::string("line one\nline two"), text->getCString());
    EXPECT_EQ(nullptr, CCString::createWithContentsOfFile("absent.txt"));
    EXPECT_TRUE(log.contains("Engine2d: Get data from file(absent.txt) failed!"));
}

} // namespace

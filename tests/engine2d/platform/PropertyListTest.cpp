/*
 * Checks how property list XML becomes CCDictionary and CCArray trees, and how such trees are
 * written back to disk. Reading tests put XML text under `resources`, in most cases wrapped by
 * plist(), then load it through readDict or readArray and hold the result in Owned, which gives
 * the reference back when the scope ends. Writing tests build containers with create(), save them
 * under `writable` and read them again, so they depend on the reader being right. sameTree
 * compares whole trees for the round trip, while textAt looks at single values.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AssertCatcher.h"
#include "LogCapture.h"
#include "ResourceTreeFixture.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCInteger.h"
#include "cocoa/CCString.h"

using namespace engine2d;

namespace {

// The body goes in unescaped, so a caller has to spell out entities such as &amp; itself and pass
// one complete root element.
std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

// Releases the caller's reference to a container read from a file.
template <typename T>
struct Owned
{
    // Takes over the reference without retaining it, so an object may be wrapped only once; a
    // second wrapper would release it again.
    explicit Owned(T* object) : ptr(object) {}
    // A failed ASSERT leaves the test by returning, so this also runs then, including with a null
    // `ptr` after a read that gave nothing.
    ~Owned() { CC_SAFE_RELEASE(ptr); }
    T* operator->() const { return ptr; }
    T* ptr;
};

// A missing key and a value of another type both end in the marker text, because dynamic_cast
// turns null into null. That keeps either case apart from a string that is really empty.
std::string textAt(CCDictionary* dict, const char* key)
{
    CCString* text = dynamic_cast<CCString*>(dict->objectForKey(key));
    return text ? text->getCString() : "<not a string>";
}

// The index must be below the count, so callers assert the count before they ask for elements.
std::string textAt(CCArray* array, unsigned int index)
{
    CCString* text = dynamic_cast<CCString*>(array->objectAtIndex(index));
    return text ? text->getCString() : "<not a string>";
}

// Structural equality of strings, arrays and dictionaries (dictionary order ignored).
bool sameTree(CCObject* a, CCObject* b)
{
    // The type of `a` picks the comparison; for strings, isEqual also has to judge whether `b` is
    // a string at all.
    if (CCString* text = dynamic_cast<CCString*>(a))
    {
        return text->isEqual(b);
    }
    if (CCArray* array = dynamic_cast<CCArray*>(a))
    {
        // Becomes null when `b` is anything but an array, which the next check turns into "not
        // equal".
        CCArray* other = dynamic_cast<CCArray*>(b);
        if (!other || other->count() != array->count())
        {
            return false;
        }
        for (unsigned int i = 0; i < array->count(); ++i)
        {
            if (!sameTree(array->objectAtIndex(i), other->objectAtIndex(i)))
            {
                return false;
            }
        }
        return true;
    }
    CCDictionary* dict = dynamic_cast<CCDictionary*>(a);
    CCDictionary* other = dynamic_cast<CCDictionary*>(b);
    // Everything that is neither string nor array lands here, so a CCInteger, or null on both
    // sides, counts as unequal. Comparing the counts first matters because the loop below visits
    // only the keys of `a`: with equal counts and each of those keys matched, `b` can't hold an
    // extra one.
    if (!dict || !other || dict->count() != other->count())
    {
        return false;
    }
    // Follows the hash table's own element links and looks each key up in `other`, so insertion
    // order plays no part. Both dictionaries need string keys.
    for (CCDictElement* e = dict->m_pElementTable; e; e = static_cast<CCDictElement*>(e->hh.next))
    {
        if (!sameTree(e->getObject(), other->objectForKey(e->getStrKey())))
        {
            return false;
        }
    }
    return true;
}

class PropertyListTest : public ResourceTreeFixture
{
protected:
    // The caller owns what these two readers return, hence the Owned wrappers in the tests.
    CCDictionary* readDict(const char* name) { return fileUtils()->createCCDictionaryWithContentsOfFile(name); }
    CCArray* readArray(const char* name) { return fileUtils()->createCCArrayWithContentsOfFile(name); }
};

// Scalars all arrive as strings: true becomes "1", false "0", and 2.0 is reformatted as "2"
// instead of keeping its source text. Data and date values have no counterpart and vanish together
// with their keys.
TEST_F(PropertyListTest, ValuesMapToStringsDictionariesAndArrays)
{
    resources.writeFile("sheet.plist", plist(
        "<dict>"
        "<key>name</key><string>hero &amp; co</string>"
        "<key>count</key><integer>3</integer>"
        "<key>scale</key><real>0.5</real>"
        "<key>whole</key><real>2.0</real>"
        "<key>enabled</key><true/>"
        "<key>hidden</key><false/>"
        "<key>blob</key><data>AAEC</data>"
        "<key>when</key><date>2014-01-01T00:00:00Z</date>"
        "<key>nested</key><dict><key>inner</key><string>x</string></dict>"
        "<key>list</key><array><integer>-7</integer><dict/><array/><data>AA==</data></array>"
        "</dict>"));
    Owned<CCDictionary> dict(readDict("sheet.plist"));
    ASSERT_NE(nullptr, dict.ptr);

    // Ten keys are in the file; `blob` and `when` are dropped, which leaves eight.
    EXPECT_EQ(8u, dict->count());
    EXPECT_EQ("hero & co", textAt(dict.ptr, "name"));
    EXPECT_EQ("3", textAt(dict.ptr, "count"));
    EXPECT_EQ("0.5", textAt(dict.ptr, "scale"));
    EXPECT_EQ("2", textAt(dict.ptr, "whole"));
    EXPECT_EQ("1", textAt(dict.ptr, "enabled"));
    EXPECT_EQ("0", textAt(dict.ptr, "hidden"));
    EXPECT_EQ(nullptr, dict->objectForKey("blob"));
    EXPECT_EQ(nullptr, dict->objectForKey("when"));

    CCDictionary* nested = dynamic_cast<CCDictionary*>(dict->objectForKey("nested"));
    ASSERT_NE(nullptr, nested);
    EXPECT_EQ("x", textAt(nested, "inner"));

    CCArray* list = dynamic_cast<CCArray*>(dict->objectForKey("list"));
    ASSERT_NE(nullptr, list);
    // The data element at the end of the list is dropped too, so four elements become three. The
    // assert also protects the indexing below.
    ASSERT_EQ(3u, list->count());
    EXPECT_EQ("-7", textAt(list, 0));
    EXPECT_NE(nullptr, dynamic_cast<CCDictionary*>(list->objectAtIndex(1)));
    EXPECT_NE(nullptr, dynamic_cast<CCArray*>(list->objectAtIndex(2)));
}

TEST_F(PropertyListTest, RealTextReadsBackToTheSameValue)
{
    resources.writeFile("reals.plist", plist(
        "<dict><key>third</key><real>0.333333333333333314829616256247</real>"
        "<key>big</key><real>1e300</real></dict>"));
    Owned<CCDictionary> dict(readDict("reals.plist"));
    ASSERT_NE(nullptr, dict.ptr);
    EXPECT_EQ(1.0 / 3.0, static_cast<CCString*>(dict->objectForKey("third"))->doubleValue());
    EXPECT_EQ(1e300, static_cast<CCString*>(dict->objectForKey("big"))->doubleValue());
}

// The order c, a, b is neither ascending nor descending, so a reader that sorted or reversed the
// elements would be noticed.
TEST_F(PropertyListTest, ArrayFileKeepsFileOrder)
{
    resources.writeFile("names.plist", plist("<array><string>c</string><string>a</string><string>b</string></array>"));
    Owned<CCArray> array(readArray("names.plist"));
    ASSERT_EQ(3u, array->count());
    EXPECT_EQ("c", textAt(array.ptr, 0));
    EXPECT_EQ("a", textAt(array.ptr, 1));
    EXPECT_EQ("b", textAt(array.ptr, 2));
}

// The two readers fail differently: no dictionary comes back as null, but no array comes back as
// an empty array that still has to be released. A root of the wrong kind counts as unreadable,
// just like a missing or cut-off file.
TEST_F(PropertyListTest, UnreadableFilesGiveNoDictionaryAndAnEmptyArray)
{
    resources.writeFile("array.plist", plist("<array><string>a</string></array>"));
    resources.writeFile("dict.plist", plist("<dict><key>a</key><string>b</string></dict>"));
    // Bypasses plist(), which would add the closing tag that this file is meant to lack.
    resources.writeFile("broken.plist", "<plist><dict><key>a</key>");
    for (const char* name : {"missing.plist", "array.plist", "broken.plist"})
    {
        EXPECT_EQ(nullptr, readDict(name)) << name;
    }
    for (const char* name : {"missing.plist", "dict.plist", "broken.plist"})
    {
        Owned<CCArray> array(readArray(name));
        ASSERT_NE(nullptr, array.ptr) << name;
        EXPECT_EQ(0u, array->count()) << name;
    }
}

// Covers both spellings of an empty key, at the top level and in a nested dictionary. Only the
// entry itself goes: three top-level entries become two, `kept` still has its own value, and
// `inner` stays although it ends up empty.
TEST_F(PropertyListTest, EntryWithAnEmptyKeyIsSkippedWithALogLine)
{
    // The capture has to exist before the read, as the lines are logged while the file is parsed.
    testkit::LogCapture log;
    resources.writeFile("keys.plist",
                        plist("<dict><key></key><string>lost</string><key>kept</key><string>yes</string>"
                              "<key>inner</key><dict><key/><integer>1</integer></dict></dict>"));
    Owned<CCDictionary> dict(readDict("keys.plist"));
    ASSERT_NE(nullptr, dict.ptr);
    EXPECT_EQ(2u, dict->count());
    EXPECT_STREQ("yes", dict->valueForKey("kept")->getCString());
    EXPECT_EQ(0u, static_cast<CCDictionary*>(dict->objectForKey("inner"))->count());
    EXPECT_EQ(2, std::count(log.lines().begin(), log.lines().end(),
                            "Engine2d: CCFileUtils: property list entry with an empty key skipped"));
}

// Values the writer can't express are left out without making the write fail: writeToFile returns
// true, yet the CCInteger is gone and three entries come back as two.
TEST_F(PropertyListTest, WritingKeepsStringsArraysAndDictionariesOnly)
{
    CCDictionary* dict = CCDictionary::create();
    dict->setObject(CCString::create("value"), "text");
    // The closing nullptr ends the variable argument list.
    dict->setObject(CCArray::create(CCString::create("a"), CCString::create("b"), nullptr), "list");
    dict->setObject(CCInteger::create(4), "number");
    std::string path = writable.pathOf("out.plist");

    ASSERT_TRUE(fileUtils()->writeToFile(dict, path));

    Owned<CCDictionary> back(readDict(path.c_str()));
    ASSERT_NE(nullptr, back.ptr);
    EXPECT_EQ(2u, back->count());
    EXPECT_EQ("value", textAt(back.ptr, "text"));
    EXPECT_EQ(nullptr, back->objectForKey("number"));
    CCArray* list = dynamic_cast<CCArray*>(back->objectForKey("list"));
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(2u, list->count());
}

// Each string is one that a careless writer or reader would change: markup that needs escaping,
// text made of whitespace alone, which a parser may drop, and carriage returns. XML parsers turn a
// raw \r or \r\n into \n, so these survive only if written as character references, in keys as
// well as in values.
TEST_F(PropertyListTest, RoundTripGivesAnEqualTree)
{
    CCDictionary* inner = CCDictionary::create();
    inner->setObject(CCString::create("<tag> & \"quotes\""), "markup");
    inner->setObject(CCString::create("  padded  "), "spaces");
    inner->setObject(CCString::create(""), "empty");
    inner->setObject(CCString::create(" "), "blank");
    inner->setObject(CCString::create("\t\n "), "white space alone");
    inner->setObject(CCString::create("line\r\nbreak\r"), "carriage\rreturn");
    CCDictionary* root = CCDictionary::create();
    root->setObject(inner, "inner");
    // Adds non-ASCII text and empty containers, which must come back as empty containers of the
    // same kind.
    root->setObject(CCArray::create(CCString::create("中文"), CCDictionary::create(), CCArray::create(), nullptr),
                    "list");
    std::string path = writable.pathOf("round.plist");

    ASSERT_TRUE(fileUtils()->writeToFile(root, path));
    Owned<CCDictionary> back(readDict(path.c_str()));

    ASSERT_NE(nullptr, back.ptr);
    EXPECT_TRUE(sameTree(root, back.ptr));
}

// The listing at the end covers all three writes: a leftover temporary file from any of them would
// appear beside out.plist, and so would a directory `no` created for the first path.
TEST_F(PropertyListTest, WriteReportsFailureAndLeavesNoTemporaryFile)
{
    CCDictionary* dict = CCDictionary::create();
    dict->setObject(CCString::create("v"), "k");
    EXPECT_FALSE(fileUtils()->writeToFile(dict, writable.pathOf("no/such/dir/out.plist")));
    EXPECT_FALSE(fileUtils()->writeToFile(nullptr, writable.pathOf("out.plist")));

    // An existing file makes the last write a replacement, so success has to mean that the old
    // content is gone.
    writable.writeFile("out.plist", "old content");
    ASSERT_TRUE(fileUtils()->writeToFile(dict, writable.pathOf("out.plist")));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(writable.path()))
    {
        names.push_back(entry.path().filename().string());
    }
    // One expected name also means that the unspecified order of directory_iterator doesn't
    // matter.
    EXPECT_EQ(std::vector<std::string>{"out.plist"}, names);
    EXPECT_NE("old content", writable.readFile("out.plist"));
}

// The int argument 7 selects the integer-keyed form of setObject. Property list keys are text, so
// writing such a dictionary is a programming error that asserts instead of returning false.
TEST_F(PropertyListTest, IntegerKeyedDictionaryCannotBeWritten)
{
    CCDictionary* dict = CCDictionary::create();
    dict->setObject(CCString::create("v"), 7);
    EXPECT_ENGINE_ASSERT(fileUtils()->writeToFile(dict, writable.pathOf("int.plist")),
                         "Should not call this function for integer dictionary");
}

} // namespace

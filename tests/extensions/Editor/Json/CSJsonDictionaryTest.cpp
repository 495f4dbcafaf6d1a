/*
 * Checks how JSON text is read through CSJsonDictionary and through DictionaryHelper, which
 * forwards to it and also accepts a null dictionary. Each test parses a small text and asks for
 * typed values; a missing key or unsuitable type gives the caller's default or null.
 * Sub-dictionaries are handed to the caller, who owns them, so the tests wrap them in unique_ptr.
 * The helper is a shared instance, purged at the end of each test that uses it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Editor/Json/CSJsonDictionary.h"
#include "Editor/Json/DictionaryHelper.h"

using cs::CSJsonDictionary;
using engine2d::extension::DictionaryHelper;

namespace {

// Returns the dictionary by value; the parsed document stays usable because copies share it.
CSJsonDictionary parsed(const char* text)
{
    CSJsonDictionary dictionary;
    dictionary.initWithDescription(text);
    return dictionary;
}

TEST(JsonDictionary, NumbersTakeTrueAsOneButFlagsTakeOnlyBooleans)
{
    CSJsonDictionary json = parsed("{\"yes\": true, \"one\": 1, \"text\": \"5\", \"real\": 2.75, \"huge\": 1e300}");
    EXPECT_EQ(1, json.getItemIntValue("yes", 0));
    EXPECT_DOUBLE_EQ(1.0, json.getItemFloatValue("yes", 0.0));
    // The number 1 is not a boolean, so the default comes back, whereas true above does count as
    // 1.
    EXPECT_FALSE(json.getItemBoolvalue("one", false));
    EXPECT_TRUE(json.getItemBoolvalue("yes", false));
    // Text is not converted even when it spells a number, so the default 7 is returned.
    EXPECT_EQ(7, json.getItemIntValue("text", 7));
    // A real loses its fraction, 2.75 becoming 2, and one beyond the integer range stops at the
    // largest int.
    EXPECT_EQ(2, json.getItemIntValue("real", 0));
    EXPECT_EQ(INT32_MAX, json.getItemIntValue("huge", 0));
    EXPECT_EQ(nullptr, json.getItemStringValue("one"));
    EXPECT_STREQ("5", json.getItemStringValue("text"));
    EXPECT_TRUE(json.isKeyValidate("one"));
    EXPECT_FALSE(json.isKeyValidate("two"));
}

TEST(JsonDictionary, ContainersAndTheirElements)
{
    CSJsonDictionary json = parsed("{\"none\": null, \"n\": 3, \"obj\": {\"a\": 1, \"b\": 2}, "
                                   "\"list\": [\"s\", 4, {\"k\": 9}, [1]]}");
    std::unique_ptr<CSJsonDictionary> none(json.getSubDictionary("none"));
    // A null member still yields a dictionary, one that answers defaults; the number below yields
    // no dictionary at all.
    ASSERT_NE(nullptr, none);
    EXPECT_EQ(5, none->getItemIntValue("k", 5));
    EXPECT_EQ(nullptr, std::unique_ptr<CSJsonDictionary>(json.getSubDictionary("n")));
    // The count covers an object's members as well as an array's elements; a plain number counts
    // 0.
    EXPECT_EQ(2, json.getArrayItemCount("obj"));
    EXPECT_EQ(4, json.getArrayItemCount("list"));
    EXPECT_EQ(0, json.getArrayItemCount("n"));

    EXPECT_STREQ("s", json.getStringValueFromArray("list", 0));
    // Null covers both an element of another type and an index outside the list, negative ones
    // included.
    EXPECT_EQ(nullptr, json.getStringValueFromArray("list", 1));
    EXPECT_EQ(nullptr, json.getStringValueFromArray("list", 9));
    EXPECT_EQ(nullptr, json.getStringValueFromArray("list", -1));

    std::unique_ptr<CSJsonDictionary> element(json.getSubItemFromArray("list", 2));
    ASSERT_NE(nullptr, element);
    EXPECT_TRUE(element->isObject());
    EXPECT_EQ(9, element->getItemIntValue("k", 0));
    std::unique_ptr<CSJsonDictionary> inner(json.getSubItemFromArray("list", 3));
    ASSERT_NE(nullptr, inner);
    EXPECT_FALSE(inner->isObject());
    // Asking an array for a member finds nothing rather than failing.
    EXPECT_EQ(4, inner->getItemIntValue("k", 4));
    // Element 1 is the number 4; only objects and arrays can be wrapped as dictionaries.
    EXPECT_EQ(nullptr, std::unique_ptr<CSJsonDictionary>(json.getSubItemFromArray("list", 1)));
}

// Dictionaries below share the parsed document: they must outlive their parent and keep
// what was parsed when the parent reads another text.
TEST(JsonDictionary, DictionariesBelowOutliveTheirParentAndItsNextText)
{
    std::unique_ptr<CSJsonDictionary> options;
    std::unique_ptr<CSJsonDictionary> child;
    {
        std::unique_ptr<CSJsonDictionary> file(new CSJsonDictionary());
        file->initWithDescription("{\"tree\": {\"options\": {\"name\": \"btn\"}, \"children\": [{\"x\": 4}]}}");
        std::unique_ptr<CSJsonDictionary> tree(file->getSubDictionary("tree"));
        ASSERT_NE(nullptr, tree);
        options.reset(tree->getSubDictionary("options"));
        child.reset(tree->getSubItemFromArray("children", 0));
        // Reading a new text replaces only file's own document. tree, options and child still
        // refer to the first one.
        file->initWithDescription("{\"tree\": 1}");
        EXPECT_EQ(1, file->getItemIntValue("tree", 0));
        // "name" lies one level down, in options, and the lookup does not descend.
        EXPECT_EQ(nullptr, tree->getItemStringValue("name"));
        ASSERT_NE(nullptr, options);
        EXPECT_STREQ("btn", options->getItemStringValue("name"));
    }
    // file and tree are destroyed by now, so these reads work only if child and options keep the
    // document alive themselves.
    ASSERT_NE(nullptr, child);
    EXPECT_EQ(4, child->getItemIntValue("x", 0));
    EXPECT_STREQ("btn", options->getItemStringValue("name"));
    // A copy holds its own share of the document and survives the reset of its source.
    CSJsonDictionary copy = *options;
    options.reset();
    EXPECT_STREQ("btn", copy.getItemStringValue("name"));
}

TEST(JsonDictionary, TextThatIsNotAnObjectAnswersDefaults)
{
    // The list mixes text that does not parse with valid JSON whose top level is an array or a
    // number; both kinds must answer defaults.
    for (const char* text : {"", "[1, 2]", "{\"a\": ", "not json", "7"})
    {
        CSJsonDictionary json = parsed(text);
        EXPECT_EQ(3, json.getItemIntValue("a", 3)) << text;
        EXPECT_EQ(0, json.getArrayItemCount("a")) << text;
    }
    CSJsonDictionary json;
    json.initWithDescription(nullptr);
    EXPECT_FALSE(json.isKeyValidate("a"));
}

// A file's bytes carry no terminator: the parse stops at the given length, so a member
// cut off there is not read from whatever lies beyond (the sanitizer sees any overread).
TEST(JsonDictionary, ParsesExactlyTheBytesGiven)
{
    const std::string text = "{\"a\": 12, \"b\": 7}";
    // The heap block is exactly as long as the text, 17 bytes with no terminator, so reading one
    // byte more leaves the allocation.
    std::unique_ptr<char[]> whole(new char[text.size()]);
    std::copy(text.begin(), text.end(), whole.get());
    CSJsonDictionary json;
    json.initWithDescription(whole.get(), text.size());
    EXPECT_EQ(12, json.getItemIntValue("a", 0));
    EXPECT_EQ(7, json.getItemIntValue("b", 0));

    const std::string cut = "{\"a\": 12, \"b\": 789";
    // Dropping two bytes leaves the text ending in "b": 7. A result of 789 would mean the parser
    // had read past the given length.
    std::unique_ptr<char[]> truncated(new char[cut.size() - 2]);
    std::copy(cut.begin(), cut.end() - 2, truncated.get());
    json.initWithDescription(truncated.get(), cut.size() - 2);
    EXPECT_NE(789, json.getItemIntValue("b", 0));
}

TEST(JsonDictionaryHelper, AMissingDictionaryGivesEveryDefault)
{
    // Each getter is called with a null dictionary, which callers may pass on unchecked after a
    // failed lookup.
    DictionaryHelper* helper = DictionaryHelper::shareHelper();
    EXPECT_EQ(nullptr, helper->getSubDictionary_json(nullptr, "a"));
    EXPECT_EQ(0, helper->getIntValue_json(nullptr, "a"));
    EXPECT_EQ(0.0f, helper->getFloatValue_json(nullptr, "a"));
    EXPECT_EQ(nullptr, helper->getStringValue_json(nullptr, "a"));
    EXPECT_FALSE(helper->getBooleanValue_json(nullptr, "a"));
    EXPECT_EQ(0, helper->getArrayCount_json(nullptr, "a"));
    EXPECT_EQ(nullptr, helper->getStringValueFromArray_json(nullptr, "a", 0));
    EXPECT_EQ(nullptr, helper->getDictionaryFromArray_json(nullptr, "a", 0));
    EXPECT_FALSE(helper->checkObjectExist_json(nullptr, "a"));

    // The integer of a section the file lacks reads 0 through the chain.
    CSJsonDictionary json = parsed("{\"other\": {}}");
    // The section is absent, so missing is null and the next call receives a null dictionary.
    std::unique_ptr<CSJsonDictionary> missing(helper->getSubDictionary_json(&json, "normalData"));
    EXPECT_EQ(0, helper->getIntValue_json(missing.get(), "resourceType"));
    DictionaryHelper::purgeDictionaryHelper();
}

TEST(JsonDictionaryHelper, ForwardsToTheDictionary)
{
    DictionaryHelper* helper = DictionaryHelper::shareHelper();
    CSJsonDictionary json = parsed("{\"yes\": true, \"one\": 1, \"name\": \"n\", \"obj\": {\"a\": 1, \"b\": 2}, "
                                   "\"list\": [\"s\", {\"k\": 9}]}");
    // The same type rules as in the dictionary itself: true reads as 1, but 1 is not a flag.
    EXPECT_EQ(1, helper->getIntValue_json(&json, "yes"));
    EXPECT_FLOAT_EQ(1.0f, helper->getFloatValue_json(&json, "yes"));
    EXPECT_FALSE(helper->getBooleanValue_json(&json, "one"));
    EXPECT_STREQ("n", helper->getStringValue_json(&json, "name"));
    EXPECT_EQ(2, helper->getArrayCount_json(&json, "obj"));
    EXPECT_STREQ("s", helper->getStringValueFromArray_json(&json, "list", 0));
    std::unique_ptr<CSJsonDictionary> element(helper->getDictionaryFromArray_json(&json, "list", 1));
    ASSERT_NE(nullptr, element);
    EXPECT_EQ(9, helper->getIntValue_json(element.get(), "k"));
    EXPECT_TRUE(helper->checkObjectExist_json(&json, "obj"));
    EXPECT_FALSE(helper->checkObjectExist_json(&json, "nothing"));
    DictionaryHelper::purgeDictionaryHelper();
}

} // namespace

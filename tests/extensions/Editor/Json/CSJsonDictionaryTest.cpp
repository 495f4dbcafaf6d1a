#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Editor/Json/CSJsonDictionary.h"

using cs::CSJsonDictionary;

namespace {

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
    EXPECT_FALSE(json.getItemBoolvalue("one", false));
    EXPECT_TRUE(json.getItemBoolvalue("yes", false));
    EXPECT_EQ(7, json.getItemIntValue("text", 7));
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
    ASSERT_NE(nullptr, none);
    EXPECT_EQ(5, none->getItemIntValue("k", 5));
    EXPECT_EQ(nullptr, std::unique_ptr<CSJsonDictionary>(json.getSubDictionary("n")));
    EXPECT_EQ(2, json.getArrayItemCount("obj"));
    EXPECT_EQ(4, json.getArrayItemCount("list"));
    EXPECT_EQ(0, json.getArrayItemCount("n"));

    EXPECT_STREQ("s", json.getStringValueFromArray("list", 0));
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
    EXPECT_EQ(nullptr, std::unique_ptr<CSJsonDictionary>(json.getSubItemFromArray("list", 1)));
}

TEST(JsonDictionary, TextThatIsNotAnObjectAnswersDefaults)
{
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

} // namespace

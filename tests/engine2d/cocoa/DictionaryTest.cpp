/*
 * Checks CCDictionary's lookups, insertion order, ownership and the rule that one dictionary uses
 * either string or integer keys. Most tests work on the fixture's dict, storing probes and then
 * comparing keys, retain counts or destroyed tags. The first successful store fixes the key kind,
 * and later calls with the other kind assert, even after the dictionary has been emptied. Copy
 * tests confirm that values are duplicated, and the last test examines a single hash element on
 * its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "AssertCatcher.h"
#include "ProbeTest.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCInteger.h"
#include "cocoa/CCString.h"
#include "script_support/CCScriptSupport.h"

using namespace engine2d;

namespace {

class DictionaryTest : public ProbeTest
{
protected:
    // The dictionary goes first, so its values are released before the base fixture tears down
    // what the probes rely on.
    void TearDown() override
    {
        dict->release();
        ProbeTest::TearDown();
    }

    // Accepts null, because allKeys returns null for an empty dictionary, and gives an empty
    // vector then. The keys must be strings; the cast does not check.
    static std::vector<std::string> stringKeys(CCArray* keys)
    {
        std::vector<std::string> texts;
        for (unsigned int i = 0; keys && i < keys->count(); ++i)
        {
            texts.push_back(static_cast<CCString*>(keys->objectAtIndex(i))->getCString());
        }
        return texts;
    }

    // The fixture owns this reference. GoogleTest builds a new fixture for each test, so the key
    // kind starts out unset every time.
    CCDictionary* dict = new CCDictionary();
};

TEST_F(DictionaryTest, NewDictionaryAnswersEmptyForBothKeyKinds)
{
    EXPECT_EQ(0u, dict->count());
    EXPECT_EQ(nullptr, dict->allKeys());
    EXPECT_EQ(nullptr, dict->allKeysForObject(probe(1)));
    EXPECT_EQ(nullptr, dict->objectForKey("k"));
    EXPECT_EQ(nullptr, dict->objectForKey(3));
    dict->removeObjectForKey("k");
    dict->removeObjectForKey(3);
    // Lookups and removals with both kinds of key have left the kind open; storing is what fixes
    // it.
    EXPECT_EQ(CCDictionary::kCCDictUnset, dict->m_eDictType);
}

TEST_F(DictionaryTest, TheFirstKeyFixesTheKeyKind)
{
    dict->setObject(probe(1), "k1");
    // Reading with the wrong kind asserts as well, instead of answering null as for an absent key.
    EXPECT_ENGINE_ASSERT(dict->objectForKey(1), "this dictionary does not use integer as key.");
    EXPECT_ENGINE_ASSERT(dict->setObject(probe(2), 1), "this dictionary doesn't use integer as key.");
    EXPECT_ENGINE_ASSERT(dict->removeObjectForKey(1), "this dictionary doesn't use integer as its key");
    EXPECT_ENGINE_ASSERT(dict->valueForKey(1), "this dictionary does not use integer as key.");

    CCDictionary* intDict = CCDictionary::create();
    intDict->setObject(probe(3), 1);
    EXPECT_ENGINE_ASSERT(intDict->objectForKey("a"), "this dictionary does not use string as key.");
    EXPECT_ENGINE_ASSERT(intDict->setObject(probe(4), "a"), "this dictionary doesn't use string as key.");
    EXPECT_ENGINE_ASSERT(intDict->removeObjectForKey("a"), "this dictionary doesn't use string as its key");
}

TEST_F(DictionaryTest, InvalidArgumentsAssert)
{
    EXPECT_ENGINE_ASSERT(dict->setObject(probe(1), ""), "Invalid Argument!");
    EXPECT_ENGINE_ASSERT(dict->setObject(nullptr, "k"), "Invalid Argument!");
    EXPECT_ENGINE_ASSERT(dict->setObject(nullptr, 4), "Invalid Argument!");
    // Storing under a string key still works, so the refused integer store above did not fix the
    // key kind.
    dict->setObject(probe(2), "k");
    EXPECT_ENGINE_ASSERT(dict->removeObjectForKey(""), "Invalid Argument!");
}

TEST_F(DictionaryTest, ReplacingAValueMovesItsKeyLastAndReleasesTheOldValue)
{
    ProbeObject* a = probe(1);
    ProbeObject* c = probe(3);
    dict->setObject(a, "x");
    dict->setObject(probe(2), "y");
    // Replacing takes the old entry out and appends a new one, so x, y becomes y, x. The old value
    // drops back to its fixture reference.
    dict->setObject(c, "x");
    EXPECT_EQ((std::vector<std::string>{"y", "x"}), stringKeys(dict->allKeys()));
    EXPECT_EQ(1u, a->retainCount());
    EXPECT_EQ(2u, c->retainCount());
    EXPECT_EQ(c, dict->objectForKey("x"));
}

TEST_F(DictionaryTest, SettingTheSameObjectAgainChangesNothing)
{
    ProbeObject* a = probe(1);
    dict->setObject(a, "x");
    dict->setObject(probe(2), "y");
    // Storing the object already held under the key is left alone: a second retain would give 3,
    // and a replacement would move x behind y.
    dict->setObject(a, "x");
    EXPECT_EQ(2u, a->retainCount());
    EXPECT_EQ((std::vector<std::string>{"x", "y"}), stringKeys(dict->allKeys()));
}

TEST_F(DictionaryTest, TheOldValueOutlivesTheStoreOfANewValueItOwns)
{
    ProbeObject* inner = new ProbeObject(&deaths, 2);
    CCArray* holder = new CCArray();
    holder->addObject(inner);
    inner->release();
    dict->setObject(holder, "x");
    holder->release();
    // By now dict is the sole owner of holder, and holder of inner. Releasing holder too early
    // would destroy inner before it is stored, so the old value has to stay alive until the new
    // one is retained.
    dict->setObject(inner, "x");
    EXPECT_EQ(1u, inner->retainCount());
    EXPECT_TRUE(deaths.empty());
    EXPECT_EQ(inner, dict->objectForKey("x"));
}

TEST_F(DictionaryTest, ValueForKeyGivesOnlyStrings)
{
    dict->setObject(CCInteger::create(5), "n");
    dict->setObject(CCString::create("text"), "s");
    // A value of another type is answered like an absent key, with a string object and not null,
    // so the result can be used without a check.
    EXPECT_STREQ("", dict->valueForKey("n")->getCString());
    EXPECT_STREQ("text", dict->valueForKey("s")->getCString());
    EXPECT_STREQ("", dict->valueForKey("absent")->getCString());
}

TEST_F(DictionaryTest, AllKeysForObjectFollowsInsertionOrder)
{
    ProbeObject* shared = probe(1);
    dict->setObject(shared, "a");
    dict->setObject(probe(2), "b");
    dict->setObject(shared, "c");
    EXPECT_EQ((std::vector<std::string>{"a", "c"}), stringKeys(dict->allKeysForObject(shared)));
    CCArray* none = dict->allKeysForObject(probe(3));
    // With entries present but no match the answer is an empty array; null is the answer of a
    // dictionary that has no entries.
    ASSERT_NE(nullptr, none);
    EXPECT_EQ(0u, none->count());
    // One reference from the fixture and one for each of the two keys.
    EXPECT_EQ(3u, shared->retainCount());
}

TEST_F(DictionaryTest, IntegerKeysComeBackAsIntegers)
{
    dict->setObject(probe(1), -7);
    dict->setObject(probe(2), 12);
    CCArray* keys = dict->allKeys();
    ASSERT_EQ(2u, keys->count());
    EXPECT_EQ(-7, static_cast<CCInteger*>(keys->objectAtIndex(0))->getValue());
    EXPECT_EQ(12, static_cast<CCInteger*>(keys->objectAtIndex(1))->getValue());
    // The key objects are made for this call and belong to the returned array alone.
    EXPECT_EQ(1u, keys->objectAtIndex(0)->retainCount());
    EXPECT_EQ(probes[1], dict->objectForKey(12));
}

TEST_F(DictionaryTest, EmptiedDictionaryKeepsItsKeyKind)
{
    dict->setObject(probe(1), "only");
    dict->removeObjectForKey("only");
    // Removing the last entry also clears the table pointer, while the key kind survives, as the
    // refused integer key below shows.
    EXPECT_EQ(nullptr, dict->m_pElementTable);
    dict->setObject(probe(2), "again");
    EXPECT_EQ(1u, dict->count());
    EXPECT_ENGINE_ASSERT(dict->setObject(probe(3), 1), "this dictionary doesn't use integer as key.");
}

TEST_F(DictionaryTest, LongKeysKeepTheirLast256Characters)
{
    // 300 characters, 44 above the limit of 256; the two letters show which end is cut.
    const std::string longKey = std::string(44, 'h') + std::string(256, 't');
    const std::string tail = longKey.substr(44);
    dict->setObject(probe(1), longKey);
    EXPECT_EQ(probes[0], dict->objectForKey(tail));
    // Storing shortens the key but looking up does not, so the full key misses and its last 256
    // characters match.
    EXPECT_EQ(nullptr, dict->objectForKey(longKey));
    EXPECT_EQ((std::vector<std::string>{tail}), stringKeys(dict->allKeys()));

    // Shortened to the same tail, this store replaces the first value: the count stays 1 and the
    // old probe loses the dictionary's reference.
    dict->setObject(probe(2), longKey);
    EXPECT_EQ(1u, dict->count());
    EXPECT_EQ(probes[1], dict->objectForKey(tail));
    EXPECT_EQ(1u, probes[0]->retainCount());
}

TEST_F(DictionaryTest, RemoveObjectsForKeysIgnoresAbsentKeys)
{
    dict->setObject(probe(1), "a");
    dict->setObject(probe(2), "b");
    // The null ends the argument list. The key zz is absent and skipped, and b is untouched.
    dict->removeObjectsForKeys(CCArray::create(CCString::create("a"), CCString::create("zz"), nullptr));
    EXPECT_EQ((std::vector<std::string>{"b"}), stringKeys(dict->allKeys()));
    EXPECT_EQ(1u, probes[0]->retainCount());
    dict->removeObjectsForKeys(nullptr);
    dict->removeObjectsForKeys(CCArray::create());
    EXPECT_EQ(1u, dict->count());
}

TEST_F(DictionaryTest, RemoveAllAndDestructionReleaseEveryValue)
{
    CCDictionary* local = new CCDictionary();
    for (int tag = 1; tag <= 3; ++tag)
    {
        ProbeObject* p = new ProbeObject(&deaths, tag);
        local->setObject(p, tag);
        // Leaves the dictionary as sole owner, so that removal destroys the probe and logs its
        // tag.
        p->release();
    }
    local->removeAllObjects();
    // Values are released in insertion order, unlike CCArray::removeAllObjects, which works from
    // the last to the first.
    EXPECT_EQ((std::vector<int>{1, 2, 3}), deaths);
    EXPECT_EQ(CCDictionary::kCCDictInt, local->m_eDictType);
    ProbeObject* p = new ProbeObject(&deaths, 4);
    local->setObject(p, 4);
    p->release();
    // Drops the last reference to the dictionary, whose destructor must release the value still
    // stored under 4.
    local->release();
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), deaths);
}

TEST_F(DictionaryTest, CopyOfAnIntegerKeyedDictionaryIsDeep)
{
    dict->setObject(CCString::create("one"), 1);
    dict->setObject(CCString::create("two"), 2);
    CCDictionary* copy = CCDictionary::createWithDictionary(dict);
    CCArray* keys = copy->allKeys();
    ASSERT_EQ(2u, keys->count());
    EXPECT_EQ(1, static_cast<CCInteger*>(keys->objectAtIndex(0))->getValue());
    EXPECT_EQ(2, static_cast<CCInteger*>(keys->objectAtIndex(1))->getValue());
    for (int key : {1, 2})
    {
        // Different addresses but equal text: the values were copied, not shared, and a change to
        // one string would not show in the other dictionary.
        EXPECT_NE(dict->objectForKey(key), copy->objectForKey(key));
        EXPECT_TRUE(dict->objectForKey(key)->isEqual(copy->objectForKey(key)));
        // The copy holds the sole reference; a higher count would mean the value outlives its
        // dictionary.
        EXPECT_EQ(1u, copy->objectForKey(key)->retainCount());
    }
}

TEST_F(DictionaryTest, CopyOfAnUnsetDictionaryHasNoKeyKind)
{
    // copy() hands its reference to the caller, hence the release, whereas createWithDictionary in
    // the test above returns one that must not be released.
    CCDictionary* copy = static_cast<CCDictionary*>(dict->copy());
    EXPECT_EQ(CCDictionary::kCCDictUnset, copy->m_eDictType);
    EXPECT_EQ(0u, copy->count());
    copy->release();
    CCZone zone;
    EXPECT_ENGINE_ASSERT(dict->copyWithZone(&zone), "CCDictionary should not be inherited.");
}

TEST_F(DictionaryTest, ElementsGuardTheirKeyKind)
{
    // Built on the stack without a dictionary; the key's type picks the constructor, and a null
    // value is accepted.
    CCDictElement byText("key", nullptr);
    CCDictElement byNumber(5, nullptr);
    EXPECT_STREQ("key", byText.getStrKey());
    EXPECT_EQ(5, byNumber.getIntKey());
    EXPECT_ENGINE_ASSERT(byText.getIntKey(), "Should not call this function for string dictionary");
    EXPECT_ENGINE_ASSERT(byNumber.getStrKey(), "Should not call this function for integer dictionary");
    // Null and empty text are both refused at construction, so an element with a string key has at
    // least one character.
    EXPECT_ENGINE_ASSERT(CCDictElement(static_cast<const char*>(nullptr), nullptr), "Invalid key value.");
    EXPECT_ENGINE_ASSERT(CCDictElement("", nullptr), "Invalid key value.");
}

} // namespace

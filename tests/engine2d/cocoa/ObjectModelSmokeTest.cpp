/*
 * Puts autoreleased boxes and containers into an array, a dictionary and a set, and reads them
 * back while a pushed autorelease pool is open. That pool keeps the autoreleased objects alive, so
 * the checks have to come before it is popped.
 */
#include <gtest/gtest.h>

#include "cocoa/CCArray.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCBool.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCDouble.h"
#include "cocoa/CCFloat.h"
#include "cocoa/CCInteger.h"
#include "cocoa/CCSet.h"
#include "cocoa/CCString.h"
#include "script_support/CCScriptSupport.h"

using namespace engine2d;

namespace {

class ObjectModelSmokeTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        CCPoolManager::purgePoolManager();
        CCScriptEngineManager::purgeSharedManager();
    }
};

TEST_F(ObjectModelSmokeTest, ContainersHoldAutoreleasedValuesUntilThePoolDrains)
{
    CCPoolManager::sharedPoolManager()->push();
    CCArray* array = CCArray::create(CCString::create("a"), CCInteger::create(5), nullptr);
    CCDictionary* dict = CCDictionary::create();
    dict->setObject(array, "list");
    dict->setObject(CCBool::create(true), "flag");
    CCSet* set = new CCSet();
    set->addObject(array);

    EXPECT_EQ(2u, array->count());
    EXPECT_EQ(2u, dict->count());
    EXPECT_EQ(array, dict->objectForKey("list"));
    EXPECT_STREQ("a", static_cast<CCString*>(array->objectAtIndex(0))->getCString());
    EXPECT_EQ(1, set->count());
    // The set was made with new, so the test owns it; array and dict are left to the pool.
    set->release();
    CCPoolManager::sharedPoolManager()->pop();
}

} // namespace

/*
 * Checks an array that keeps its objects in ascending order of id. Each test fills it through fill
 * and then reads the order back with ids, or asks for positions, lookups and removals. The ids
 * tried lie between, before and beyond the stored ones, where a search is most likely to pick a
 * neighbour.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "AssertCatcher.h"
#include "EngineReset.h"
#include "GUI/CCScrollView/CCSortedObject.h"
#include "GUI/CCScrollView/CCSorting.h"
#include "support/data_support/ccCArray.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

class SortingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture owns this reference and gives it up in TearDown, before the engine is
        // purged.
        array = new CCArrayForObjectSorting();
        array->init();
    }

    void TearDown() override
    {
        array->release();
        testkit::purgeEngine();
    }

    static CCSortedObject* withID(unsigned int id)
    {
        CCSortedObject* object = new CCSortedObject();
        object->setObjectID(id);
        object->autorelease();
        return object;
    }

    void fill(std::initializer_list<unsigned int> ids)
    {
        for (unsigned int id : ids)
        {
            array->insertSortedObject(withID(id));
        }
    }

    std::vector<unsigned int> ids()
    {
        std::vector<unsigned int> result;
        for (unsigned int i = 0; i < array->count(); ++i)
        {
            result.push_back(dynamic_cast<CCSortableObject*>(array->objectAtIndex(i))->getObjectID());
        }
        return result;
    }

    CCArrayForObjectSorting* array = nullptr;
};

TEST_F(SortingTest, InsertKeepsAscendingIdsWhateverTheOrderOfArrival)
{
    // Zero is an ordinary id and sorts first.
    fill({9, 2, 5, 0, 7});
    EXPECT_EQ((std::vector<unsigned int>{0, 2, 5, 7, 9}), ids());
}

TEST_F(SortingTest, IndexIsWhereTheIdIsOrWouldGo)
{
    fill({2, 5, 9});
    const struct
    {
        unsigned int id;
        unsigned int index;
    } cases[] = {{0, 0}, {2, 0}, {3, 1}, {5, 1}, {8, 2}, {9, 2}, {10, 3}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.index, array->indexOfSortedObject(withID(c.id))) << "id " << c.id;
    }
    EXPECT_EQ(CC_INVALID_INDEX, array->indexOfSortedObject(nullptr));
}

TEST_F(SortingTest, LookupAndRemovalNeedTheExactId)
{
    fill({2, 5, 9});
    CCSortableObject* five = array->objectWithObjectID(5);
    ASSERT_NE(nullptr, five);
    EXPECT_EQ(5u, five->getObjectID());
    // The place for 6 is index 2, which holds 9, so the lookup must compare ids before it returns
    // anything. The place for 10 lies past the end.
    EXPECT_EQ(nullptr, array->objectWithObjectID(6));
    EXPECT_EQ(nullptr, array->objectWithObjectID(10));

    // Removing 6 must not take out the 9 that sits at its place.
    array->removeSortedObject(withID(6));
    array->removeSortedObject(nullptr);
    EXPECT_EQ((std::vector<unsigned int>{2, 5, 9}), ids());
    array->removeSortedObject(withID(5));
    EXPECT_EQ((std::vector<unsigned int>{2, 9}), ids());
}

TEST_F(SortingTest, EmptyArrayFindsNothingAndRefusesNone)
{
    // The place for any id is index 0 here, which is already past the end.
    EXPECT_EQ(nullptr, array->objectWithObjectID(0));
    array->removeSortedObject(withID(0));
    EXPECT_ENGINE_ASSERT(array->insertSortedObject(nullptr), "Invalid parameter.");
    EXPECT_EQ(0u, array->count());
}

} // namespace

/*
 * Fills a table that maps object pointers to indices with 3000 keys, erases a third, overwrites
 * another third and finally clears it, checking that lookups give the latest index or kMissing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actions/CCActionTargetTable.h"

using namespace engine2d;

namespace {

// Stand-ins for targets: only their addresses are used.
std::vector<const CCObject*> fakeTargets(int count)
{
    // Static storage keeps the addresses valid after the return. At 16 bytes per target the 65536
    // bytes allow a count of at most 4096.
    static char block[1 << 16];
    std::vector<const CCObject*> targets;
    for (int i = 0; i < count; ++i)
    {
        targets.push_back(reinterpret_cast<const CCObject*>(&block[16 * i]));
    }
    return targets;
}

TEST(ActionTargetTableTest, FindsEveryPlaceThroughGrowthAndRemovals)
{
    CCActionTargetTable table;
    const std::vector<const CCObject*> targets = fakeTargets(3000);
    for (unsigned int i = 0; i < targets.size(); ++i)
    {
        table.set(targets[i], i);
    }
    // Removals in the middle of probe runs must leave every other entry reachable.
    for (unsigned int i = 0; i < targets.size(); i += 3)
    {
        table.erase(targets[i]);
    }
    for (unsigned int i = 0; i < targets.size(); ++i)
    {
        EXPECT_EQ(i % 3 == 0 ? CCActionTargetTable::kMissing : i, table.find(targets[i])) << i;
    }
    for (unsigned int i = 1; i < targets.size(); i += 3)
    {
        // These keys survived the erasing, so set must replace their value: key 1 goes from 1 to
        // 8.
        table.set(targets[i], i + 7);
    }
    for (unsigned int i = 1; i < targets.size(); i += 3)
    {
        EXPECT_EQ(i + 7, table.find(targets[i])) << i;
    }
    // This key is already gone, so the call covers erasing an absent one.
    table.erase(targets[0]);
    table.clear();
    EXPECT_EQ(CCActionTargetTable::kMissing, table.find(targets[1]));
}

} // namespace

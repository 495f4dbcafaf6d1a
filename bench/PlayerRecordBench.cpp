// The player record's lists as the reply dispatch rebuilds them: a 500-item list emptied
// and refilled one item at a time (each addition keeps the list sorted by star), the same
// with a whole sort after each addition for reference, and a
// 500-item shop list filled and sorted by grade. Rows come from the generated sample set.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Game/Record/CDataManager.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Weapon.h"
#include "Game/Record/lists/item_to_buy_data.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCFileUtilsLinux.h"

namespace {

const int kItems = 500;

void dropLogLine(const char*) {}

// The sample tables loaded for one benchmark, and gone with the record afterwards.
class SampleTables
{
public:
    SampleTables()
    {
        engine2d::CCLogSetSink(dropLogLine);
        engine2d::CCFileUtils::purgeFileUtils();
        engine2d::CCFileUtilsLinux::setResourceRoot(SAMPLE_RESOURCE_ROOT);
        CDataManager::Create();
    }

    ~SampleTables()
    {
        delete PlayerRecord::m_ptr;
        item_to_buy_data::destory();
        CDataManager::Destory();
        engine2d::CCFileUtils::purgeFileUtils();
        engine2d::CCFileUtilsLinux::setResourceRoot("");
        engine2d::CCLogSetSink(nullptr);
    }

    CDataManager& data() { return *CDataManager::Instance(); }
};

// Ids of the table's star index taken in turn, so that stars of a long list mix.
std::vector<int> idsInTurn(int available, int (CDataManager::*idAt)(int) const, CDataManager& data)
{
    std::vector<int> ids;
    for (int i = 0; i < kItems && available > 0; ++i)
    {
        ids.push_back((data.*idAt)((i * 7) % available));
    }
    return ids;
}

void rebuildWeaponList(benchmark::State& state)
{
    SampleTables tables;
    const std::vector<int> ids = idsInTurn(tables.data().GetWeaponSNum(), &CDataManager::GetWeaponS, tables.data());
    if (ids.empty())
    {
        state.SkipWithError("the sample set has no weapons");
        return;
    }
    PlayerRecord& record = *PlayerRecord::GetSingletonPtr();
    for (auto _ : state)
    {
        record.RemoveAllWeapon();
        for (int id : ids)
        {
            record.AddWeapon(new Weapon(id));
        }
        benchmark::DoNotOptimize(record.GetWeaponByIndex(0));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size()));
}

// The same rebuild with the whole list sorted after every addition, as a plain append and
// sort would do: the reference the rebuild above is measured against.
void rebuildWeaponListSortingEachTime(benchmark::State& state)
{
    SampleTables tables;
    const std::vector<int> ids = idsInTurn(tables.data().GetWeaponSNum(), &CDataManager::GetWeaponS, tables.data());
    if (ids.empty())
    {
        state.SkipWithError("the sample set has no weapons");
        return;
    }
    PlayerRecord& record = *PlayerRecord::GetSingletonPtr();
    for (auto _ : state)
    {
        record.RemoveAllWeapon();
        for (int id : ids)
        {
            record.AddWeapon(new Weapon(id));
            record.SortWeapon();
        }
        benchmark::DoNotOptimize(record.GetWeaponByIndex(0));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size()));
}

void rebuildSkillList(benchmark::State& state)
{
    SampleTables tables;
    const std::vector<int> ids = idsInTurn(tables.data().GetSkillSNum(), &CDataManager::GetSkillS, tables.data());
    if (ids.empty())
    {
        state.SkipWithError("the sample set has no skills");
        return;
    }
    PlayerRecord& record = *PlayerRecord::GetSingletonPtr();
    for (auto _ : state)
    {
        record.RemoveAllSkill();
        for (int id : ids)
        {
            record.AddSkill(new Skill(id));
        }
        benchmark::DoNotOptimize(record.GetSkillByIndex(0));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size()));
}

void fillAndSortShopList(benchmark::State& state)
{
    SampleTables tables;
    for (auto _ : state)
    {
        item_to_buy_data::destory();
        item_to_buy_data* shop = item_to_buy_data::create();
        for (int i = 0; i < kItems; ++i)
        {
            shop->add_item(6000 + (i * 7) % 100, i, 0, 0);
        }
        shop->SortBuyVec();
        benchmark::DoNotOptimize(shop->get_item(0));
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

} // namespace

BENCHMARK(rebuildWeaponList)->Unit(benchmark::kMicrosecond);
BENCHMARK(rebuildWeaponListSortingEachTime)->Unit(benchmark::kMicrosecond);
BENCHMARK(rebuildSkillList)->Unit(benchmark::kMicrosecond);
BENCHMARK(fillAndSortShopList)->Unit(benchmark::kMicrosecond);

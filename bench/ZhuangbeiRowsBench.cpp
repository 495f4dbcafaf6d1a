// The equipment list built headless for 200 held weapons: every tab, sale and enhancement
// reply rebuilds the whole list in one frame, each row with its icon, stars, labels and
// action button.

#include <benchmark/benchmark.h>

#include <string>

#include "GameScreenBench.h"
#include "Editor/Action/ActionManager.h"
#include "Editor/GUI/UIHelper.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Weapon.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/Scene/equipment/SC_Zhuangbei.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCPoolManager.h"

using namespace engine2d;

namespace {

const int kRows = 200;
const int kFirstWeapon = 2001;
const int kWeaponTypes = 5;

void equipmentRowsBuilt(benchmark::State& state)
{
    if (!bench::openGameScreens(state))
    {
        return;
    }
    CCPoolManager::sharedPoolManager()->push();
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    for (int i = 0; i < kRows; ++i)
    {
        Weapon* weapon = new Weapon(kFirstWeapon + i % kWeaponTypes);
        weapon->setUniqueId("w" + std::to_string(i));
        weapon->setLevel(1 + i % 9);
        player->AddWeapon(weapon);
    }
    SC_Zhuangbei* list = new SC_Zhuangbei();
    list->init();
    list->onEnter();
    for (auto _ : state)
    {
        list->refresh();
        CCPoolManager::sharedPoolManager()->getCurReleasePool()->clear();
    }
    state.counters["rows"] = list->rowCount();
    list->onExit();
    list->cleanup();
    list->release();
    CCPoolManager::sharedPoolManager()->pop();
    GuideLayer::purge();
    delete PlayerRecord::m_ptr;
    extension::ActionManager::purgeActionManager();
    extension::UIHelper::purgeUIHelper();
}

} // namespace

BENCHMARK(equipmentRowsBuilt)->Unit(benchmark::kMillisecond);

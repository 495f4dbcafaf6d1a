/*
 * Holds the level limits as constants and hands them out through one shared object. Create must
 * run before Instance. The limits do not change, so GetHeroSlotNum is the one getter that depends
 * on outside state, the player's level.
 */
#include "Game/Record/GameEnable.h"

#include "Game/Record/PlayerRecord.h"
#include "ccMacros.h"
#include "platform/CCCommon.h"

GameEnable* g_gameEnable = nullptr;

namespace {

struct SlotStep
{
    int fromLevel;
    int slots;
};

// Highest level first; a level below every step (1, 0 or negative) gets the fewest slots.
const SlotStep kSlotSteps[] = {{26, 8}, {21, 7}, {16, 6}, {11, 5}, {4, 4}, {2, 3}};
const int kFewestSlots = 2;

const int kLifeAltarLevel = 5;
const int kArenaLevel = 5;
const int kPowerAltarLevel = 10;
const int kSiegeLevel = 11;
const int kDefenceAltarLevel = 15;
const int kAttackAltarLevel = 20;

} // namespace

GameEnable* GameEnable::Create()
{
    if (!g_gameEnable)
    {
        g_gameEnable = new GameEnable();
    }
    return g_gameEnable;
}

GameEnable* GameEnable::Instance()
{
    CCAssert(g_gameEnable, "g_gameEnable");
    return g_gameEnable;
}

void GameEnable::Destory()
{
    // Deleting null does nothing, so a second call has no effect; clearing the pointer lets Create
    // build a new object.
    delete g_gameEnable;
    g_gameEnable = nullptr;
}

int GameEnable::GetHeroSlotNum() const
{
    const int level = PlayerRecord::GetSingletonPtr()->getLevel();
    // Stops at the first step reached, so the table must stay in falling order: level 17 fails 26
    // and 21, meets 16 and gives 6 slots.
    for (const SlotStep& step : kSlotSteps)
    {
        if (level >= step.fromLevel)
        {
            return step.slots;
        }
    }
    return kFewestSlots;
}

int GameEnable::JiTan_mingLv() const { return kLifeAltarLevel; }
int GameEnable::PaiMingLv() const { return kArenaLevel; }
int GameEnable::JiTan_qiLv() const { return kPowerAltarLevel; }
int GameEnable::WeiJiao5Lv() const { return kSiegeLevel; }
int GameEnable::JiTan_fangLv() const { return kDefenceAltarLevel; }
int GameEnable::JiTang_gong() const { return kAttackAltarLevel; }

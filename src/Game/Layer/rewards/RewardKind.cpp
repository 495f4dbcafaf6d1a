/*
 * Sorts gift types into kinds and decides which rewards a panel may show. The kind is a plain
 * division, and the tests for views, cards and sheets build on it. shownAmount also reads the
 * player's record, so its answer depends on what the player holds when it is called.
 */
#include "Game/Layer/rewards/RewardKind.h"

#include "Game/Record/CDataManager.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/Ghost.h"
#include "Game/Record/PlayerRecord.h"
#include "platform/CCCommon.h"

namespace {

constexpr int kKindSpan = 1000;

bool hasView(int giftType)
{
    const int kind = RewardKind::of(giftType);
    // The present has kind 22, which none of the kind tests accept, so its full id is compared;
    // other ids of that thousand have no view.
    return giftType == RewardKind::kPresentId || kind == RewardKind::kCurrencies || RewardKind::isCardKind(kind) ||
           RewardKind::isSkillOrEquipment(kind);
}

} // namespace

int RewardKind::of(int giftType)
{
    return giftType / kKindSpan;
}

bool RewardKind::isSkillOrEquipment(int kind)
{
    // Relies on kinds 1 to 5 being one unbroken range.
    return kind >= kSkills && kind <= kOrnaments;
}

bool RewardKind::isCardKind(int kind)
{
    return kind == kSouls || kind == kProps || kind == kFragments;
}

bool RewardKind::isShowable(const Gift& reward, const char* owner)
{
    // The first failed test gives the reason, so a reward logs one line at most. The sign is
    // tested apart from the kind because -5 / 1000 is 0, which would pass for a soul.
    const char* problem = nullptr;
    const CDataManager* tables = CDataManager::Instance();
    if (reward.num < 0)
    {
        problem = "a negative count";
    }
    else if (reward.giftType < 0 || !hasView(reward.giftType))
    {
        problem = "a kind without a view";
    }
    else if (!tables || !tables->IsKnownId(reward.giftType))
    {
        problem = "an unknown id";
    }
    if (problem)
    {
        engine2d::CCLog("%s: reward %d x %d skipped: %s", owner, reward.giftType, reward.num, problem);
        return false;
    }
    return true;
}

std::vector<Gift> RewardKind::showable(const std::vector<Gift>& rewards, const char* owner)
{
    std::vector<Gift> shown;
    for (const Gift& reward : rewards)
    {
        if (isShowable(reward, owner))
        {
            shown.push_back(reward);
        }
    }
    return shown;
}

int RewardKind::shownAmount(const Gift& reward)
{
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    int amount = reward.num;
    const int kind = of(reward.giftType);
    if (kind == kProps)
    {
        // Runs through the whole list without stopping, so the last match wins. With 3 granted and
        // matching entries of 5 and then 12, the result is 12; with no match it stays 3.
        for (const Consumable* prop : player->getConsumableList())
        {
            amount = prop->getType() == reward.giftType ? prop->getCount() : amount;
        }
    }
    else if (kind == kSouls)
    {
        for (const Ghost* soul : player->getGhostList())
        {
            amount = soul->getType() == reward.giftType ? soul->getCount() : amount;
        }
    }
    return amount;
}

/*
 * Turns a reward's id into a scene change by way of its kind; a kind without a case leaves the
 * current scene as it is. The heroes' scene also needs a tab, which travels through the shared
 * DataContainer and not through the scene call.
 */
#include "Game/Layer/rewards/RewardScreens.h"

#include "Game/Layer/rewards/RewardKind.h"
#include "Game/Scene/SceneMgr.h"
#include "network/DataContainer.h"

namespace {

constexpr int kHeroSoulTab = 3;
constexpr int kSecondHeroTab = 2;

void openHeroes(int tab)
{
    // Stored before the change, so the tab is already set when the scene switch begins.
    DataContainer::getInstance()->setWuJiangType(tab);
    SceneMgr::getInstance()->changeSceneTo(SS_Wujiang, false);
}

} // namespace

void RewardScreens::open(int giftType, HeroTabProp heroTabProp)
{
    SceneMgr* scenes = SceneMgr::getInstance();
    switch (RewardKind::of(giftType))
    {
    case RewardKind::kSouls: openHeroes(kHeroSoulTab); break;
    case RewardKind::kSkills: scenes->changeSceneTo(SS_WuGong, false); break;
    case RewardKind::kWeapons:
    case RewardKind::kArmour:
    case RewardKind::kMounts:
    case RewardKind::kOrnaments: scenes->changeSceneTo(SS_Zhuangbei, false); break;
    case RewardKind::kProps:
        if (giftType == RewardKind::kHeroTabProp && heroTabProp == kHeroTabPropOpensTheHeroes)
        {
            openHeroes(kSecondHeroTab);
        }
        else
        {
            scenes->changeSceneTo(SS_BaoGuo, false);
        }
        break;
    case RewardKind::kFragments: scenes->changeSceneTo(SS_Experience, false); break;
    default: break;
    }
}

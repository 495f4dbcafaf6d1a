#include "EquipRules.h"

#include "ErrorCodes.h"

namespace standin {

namespace {

constexpr int kCapPerPlayerLevel = 3;
constexpr int kCostSplitLevel = 70;
constexpr int kKindSpan = 1000;
constexpr int kDefaultStar = 2;

} // namespace

int EquipRules::cost(int equipType, int level, int star)
{
    const long long n = level;
    const long long base = n * (n <= kCostSplitLevel ? 25 * n + 80 : 500 * n + 250);
    const float starred = static_cast<float>(star - 1) * 0.25f * static_cast<float>(base);
    switch (equipType / kKindSpan)
    {
    case 2:
    case 4: return static_cast<int>(starred);
    case 3:
    case 5: return static_cast<int>(starred * 0.8f);
    default: return static_cast<int>(base);
    }
}

int EquipRules::starOf(const PlayerWorld& world, int equipType)
{
    for (const EquipGrade& grade : world.equip_grades())
    {
        if (grade.equip_type() == equipType)
        {
            return grade.star();
        }
    }
    return kDefaultStar;
}

int EquipRules::enhance(const PlayerWorld& world, Player& player, const std::string& equipId, long long enhancement,
                        int& newLevel, std::string& cause)
{
    game::Equip* item = nullptr;
    for (game::Equip& equip : *player.mutable_equips())
    {
        if (equip.id() == equipId)
        {
            item = &equip;
        }
    }
    if (!item)
    {
        cause = "the player holds no equipment " + equipId;
        return ErrorCodes::kUnknownEquip;
    }
    Profile& profile = *player.mutable_profile();
    if (item->level() >= kCapPerPlayerLevel * profile.level())
    {
        cause = "equipment " + equipId + " is at the level cap";
        return ErrorCodes::kEquipCap;
    }
    const int price = cost(item->equip_type(), item->level(), starOf(world, item->equip_type()));
    if (price > profile.silver())
    {
        cause = "not enough silver for " + std::to_string(price);
        return ErrorCodes::kNoSilver;
    }
    const auto& gains = world.enhance_gains();
    const int gain = gains.empty() ? 1 : gains.Get(static_cast<int>(enhancement % gains.size()));
    profile.set_silver(profile.silver() - price);
    item->set_level(item->level() + gain);
    newLevel = item->level();
    return 0;
}

} // namespace standin

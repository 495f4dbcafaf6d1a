/*
 * Prices, enhances and sells equipment held by a player. One cost formula serves both sides:
 * enhancing charges it at the item's present level, and selling pays it back for one level lower
 * on top of the sale price. Stars and sale prices come from the world's grade table, with
 * fallbacks for unlisted types. Both operations finish their checks before touching silver or
 * items.
 */
#include "EquipRules.h"

#include "ErrorCodes.h"

#include <algorithm>
#include <climits>
#include <set>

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
    // The rate jumps after level 70: level 70 gives 70 * 1830 = 128100, level 71 gives 71 * 35750
    // = 2538250.
    const long long base = n * (n <= kCostSplitLevel ? 25 * n + 80 : 500 * n + 250);
    // Each star above the first adds a quarter of the base, so 5 stars cost the full base and 1
    // star nothing.
    const float starred = static_cast<float>(star - 1) * 0.25f * static_cast<float>(base);
    // The thousands of the type pick the rule. For level 10 and 3 stars the base is 3300: kinds 2
    // and 4 cost 1650, kinds 3 and 5 cost 1320, and other kinds 3300 whatever the star.
    switch (equipType / kKindSpan)
    {
    case 2:
    case 4: return static_cast<int>(starred);
    case 3:
    case 5: return static_cast<int>(starred * 0.8f);
    default: return static_cast<int>(base);
    }
}

const EquipGrade* EquipRules::gradeOf(const PlayerWorld& world, int equipType)
{
    for (const EquipGrade& grade : world.equip_grades())
    {
        if (grade.equip_type() == equipType)
        {
            return &grade;
        }
    }
    return nullptr;
}

int EquipRules::starOf(const PlayerWorld& world, int equipType)
{
    const EquipGrade* grade = gradeOf(world, equipType);
    return grade ? grade->star() : kDefaultStar;
}

long long EquipRules::saleCredit(const PlayerWorld& world, const game::Equip& item)
{
    const EquipGrade* grade = gradeOf(world, item.equip_type());
    const long long price = grade ? grade->sale_price() : 0;
    // Only the single step below counts, not the sum of all steps. A level 1 item brings just its
    // sale price.
    const int below = item.level() - 1;
    return price + (below >= 1 ? cost(item.equip_type(), below, starOf(world, item.equip_type())) : 0);
}

bool EquipRules::sell(const PlayerWorld& world, Player& player, const std::vector<std::string>& equipIds,
                      std::string& cause)
{
    if (equipIds.empty())
    {
        cause = "no equipment to sell";
        return false;
    }
    const std::set<std::string> named(equipIds.begin(), equipIds.end());
    // A set drops repeats, so a smaller size means a duplicate, which would otherwise be credited
    // twice.
    if (named.size() != equipIds.size())
    {
        cause = "an item named twice";
        return false;
    }
    // This pass only checks and sums; nothing is removed until every id has passed.
    long long credit = 0;
    for (const std::string& id : equipIds)
    {
        const auto& equips = player.equips();
        const auto found =
            std::find_if(equips.begin(), equips.end(), [&](const game::Equip& item) { return item.id() == id; });
        if (found == equips.end())
        {
            cause = "the player holds no equipment " + id;
            return false;
        }
        if (found->position() > 0)
        {
            cause = "equipment " + id + " is worn";
            return false;
        }
        credit += saleCredit(world, *found);
    }
    auto* equips = player.mutable_equips();
    // Goes backwards so that a removal does not shift the items still to be visited.
    for (int i = equips->size() - 1; i >= 0; --i)
    {
        if (named.count(equips->Get(i).id()) > 0)
        {
            equips->DeleteSubrange(i, 1);
        }
    }
    Profile& profile = *player.mutable_profile();
    // Summed in long long and capped, so a large sale cannot overflow the int field.
    profile.set_silver(static_cast<int>(std::min<long long>(INT_MAX, profile.silver() + credit)));
    return true;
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
    // At player level 10 an item of level 30 is refused, one of level 29 is not.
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
    // The caller's enhancement number, which must not be negative, walks the table in a circle:
    // with 3 gains, number 4 takes index 1.
    const int gain = gains.empty() ? 1 : gains.Get(static_cast<int>(enhancement % gains.size()));
    // The price was worked out at the old level and is the same however many levels are gained.
    profile.set_silver(profile.silver() - price);
    item->set_level(item->level() + gain);
    newLevel = item->level();
    return 0;
}

} // namespace standin

/*
 * Answers what using a prop does from its type alone, without any state. of() takes the first band
 * that holds the type, and the other functions test ranges of their own, so a new prop type may
 * need changes in both places.
 */
#include "Game/Scene/bag/BagPropUse.h"

namespace {

struct Band
{
    int first;
    int last;
    BagPropUse use;
};

using K = BagPropUse::Kind;
using E = BagPropUse::Effect;
constexpr int kNoTab = BagPropUse::kNoHeroTab;

// Both ends of a band are included and no two bands overlap, so their order does not matter. Types
// in the gaps, such as 6070, 6073 and 6076 to 6083, get Kind::kNone from of().
const Band kBands[] = {
    {6000, 6013, {K::kTreasure, E::kNone, SS_BaoGuo, kNoTab}},
    {6014, 6018, {K::kConsume, E::kStamina, SS_BaoGuo, kNoTab}},
    {6019, 6023, {K::kConsume, E::kCombat, SS_BaoGuo, kNoTab}},
    {6024, 6065, {K::kScene, E::kNone, SS_Zhuangbei, kNoTab}},
    {6066, 6066, {K::kScene, E::kNone, SS_FuLi, kNoTab}},
    {6067, 6067, {K::kConsume, E::kNone, SS_BaoGuo, kNoTab}},
    {6068, 6069, {K::kScene, E::kNone, SS_Wujiang, 1}},
    {6071, 6071, {K::kRename, E::kNone, SS_BaoGuo, kNoTab}},
    {6072, 6072, {K::kScene, E::kNone, SS_Wujiang, 2}},
    {6074, 6074, {K::kScene, E::kNone, SS_Chat, kNoTab}},
    {6075, 6075, {K::kGift, E::kNone, SS_BaoGuo, kNoTab}},
    {6084, 6115, {K::kGift, E::kNone, SS_BaoGuo, kNoTab}},
    {6116, 6116, {K::kConsume, E::kSilver, SS_BaoGuo, kNoTab}},
    {6117, 6117, {K::kConsume, E::kGold, SS_BaoGuo, kNoTab}},
};

constexpr int kFirstGiftPack = 6084;
constexpr int kLastGiftPack = 6115;
constexpr int kFirstOpenTitled = 6000;
constexpr long long kFirstPropType = 6000;
constexpr int kLastOpenTitled = 6006;

} // namespace

BagPropUse BagPropUse::of(int propType)
{
    for (const Band& band : kBands)
    {
        if (propType >= band.first && propType <= band.last)
        {
            return band.use;
        }
    }
    return BagPropUse{K::kNone, E::kNone, SS_BaoGuo, kNoTab};
}

// Narrower than Kind::kGift: 6075 is a gift in the table but no pack here.
bool BagPropUse::isGiftPack(int propType)
{
    return propType >= kFirstGiftPack && propType <= kLastGiftPack;
}

bool BagPropUse::opensSomething(int propType)
{
    return (propType >= kFirstOpenTitled && propType <= kLastOpenTitled) || isGiftPack(propType);
}

std::string BagPropUse::descriptionKey(int propType)
{
    // Type 6084 gives 2 x 84 + 2, so "Q170". kFirstPropType is a long long, which keeps the sum
    // from overflowing for any int; a type below 6000 gives zero or a negative number, as 5998
    // gives "Q-2".
    return "Q" + std::to_string(2 * (propType - kFirstPropType) + 2);
}

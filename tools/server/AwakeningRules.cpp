/*
 * Raises a hero by one stage in exchange for souls, with prices and gains held in fixed tables.
 * The hero's type leads to its star, and star and present stage lead to the price. Both items, the
 * price and the stack are checked before the first write, so a refusal leaves the player
 * untouched.
 */
#include "AwakeningRules.h"

#include "ErrorCodes.h"
#include "ItemIndex.h"

namespace standin {

namespace {

constexpr int kFirstStar = 2;
constexpr int kLastStar = 6;
constexpr int kDefaultStar = 2;

// Rows are stars 2 to 6 and columns the stage being left, 0 to 9: star 3 at stage 1 costs 35.
const int kSoulCosts[kLastStar - kFirstStar + 1][AwakeningRules::kLastStage] = {
    {6, 15, 30, 45, 60, 75, 90, 105, 120, 135},
    {15, 35, 45, 60, 75, 90, 105, 120, 135, 150},
    {30, 45, 60, 75, 90, 105, 120, 135, 150, 165},
    {45, 60, 75, 90, 105, 120, 135, 150, 165, 180},
    {75, 90, 105, 120, 135, 150, 165, 180, 195, 210},
};

// Indexed by the stage reached less one, so reaching stage 3 adds 100.
const int kPotentialGains[AwakeningRules::kLastStage] = {25, 50, 100, 200, 400, 800, 1600, 3200, 6400, 112775};

} // namespace

int AwakeningRules::cost(int star, int stage)
{
    if (star < kFirstStar || star > kLastStar || stage < 0 || stage >= kLastStage)
    {
        return -1;
    }
    return kSoulCosts[star - kFirstStar][stage];
}

int AwakeningRules::potentialGain(int stage)
{
    return stage >= 1 && stage <= kLastStage ? kPotentialGains[stage - 1] : 0;
}

int AwakeningRules::starOf(const PlayerWorld& world, int cardType)
{
    for (const CardGrade& grade : world.card_grades())
    {
        if (grade.card_type() == cardType)
        {
            return grade.star();
        }
    }
    return kDefaultStar;
}

int AwakeningRules::awaken(const PlayerWorld& world, Player& player, const std::string& soulId,
                           const std::string& cardId, int& level, std::string& cause)
{
    const int card = ItemIndex::of(player.cards(), cardId);
    const int soul = ItemIndex::of(player.souls(), soulId);
    if (card == ItemIndex::kAbsent || soul == ItemIndex::kAbsent)
    {
        cause = "the player holds no hero " + cardId + " or no souls " + soulId;
        return ErrorCodes::kUnknownCard;
    }
    game::Card& hero = *player.mutable_cards(card);
    const int price = cost(starOf(world, hero.card_type()), hero.stage());
    // A hero at stage 10 has no column left, so its price is -1; a star outside the table ends
    // here too.
    if (price < 0)
    {
        cause = "hero " + cardId + " cannot awaken further";
        return ErrorCodes::kTopStage;
    }
    game::CardGhost& stack = *player.mutable_souls(soul);
    if (stack.num() < price)
    {
        cause = "awakening hero " + cardId + " takes " + std::to_string(price) + " souls";
        return ErrorCodes::kNoSouls;
    }
    // The stage goes up first because the gain belongs to the new stage. A star 3 hero leaving
    // stage 1 pays the 35 found above, becomes stage 2 and gains 50.
    hero.set_stage(hero.stage() + 1);
    hero.set_potential(hero.potential() + potentialGain(hero.stage()));
    stack.set_num(stack.num() - price);
    if (stack.num() == 0)
    {
        // The stack reference must not be used after this, and the souls behind it move down one
        // index.
        player.mutable_souls()->DeleteSubrange(soul, 1);
    }
    level = hero.level();
    return 0;
}

} // namespace standin

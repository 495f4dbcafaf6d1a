/*
 * Turns a stack of souls into a new hero, with every check made before the first change, so a
 * refused recruit leaves the player untouched. The price follows from the star that AwakeningRules
 * gives for the stack's card type, looked up in a fixed table.
 */
#include "SoulRecruitRules.h"

#include "AwakeningRules.h"
#include "ErrorCodes.h"
#include "ItemIndex.h"

namespace standin {

namespace {

constexpr int kFirstStar = 2;
constexpr int kLastStar = 6;
const int kRecruitCosts[kLastStar - kFirstStar + 1] = {1, 6, 15, 30, 50};

bool holdsType(const Player& player, int cardType)
{
    for (const game::Card& card : player.cards())
    {
        if (card.card_type() == cardType)
        {
            return true;
        }
    }
    return false;
}

} // namespace

int SoulRecruitRules::cost(int star)
{
    // The table starts at star 2, so star 4 reads index 2 and costs 15; stars below 2 or above 6
    // give -1.
    return star >= kFirstStar && star <= kLastStar ? kRecruitCosts[star - kFirstStar] : -1;
}

int SoulRecruitRules::recruit(const PlayerWorld& world, Player& player, const std::string& soulId,
                              const std::string& cardType, const std::string& cardId, std::string& cause)
{
    const int soul = ItemIndex::of(player.souls(), soulId);
    if (soul == ItemIndex::kAbsent)
    {
        cause = "the player holds no souls " + soulId;
        return ErrorCodes::kUnknownCard;
    }
    game::CardGhost& stack = *player.mutable_souls(soul);
    // The request's type is compared as text with the stack's number, so "07" does not match type
    // 7.
    if (cardType != std::to_string(stack.card_type()))
    {
        cause = "souls " + soulId + " are not of hero type \"" + cardType + "\"";
        return ErrorCodes::kBadForm;
    }
    if (holdsType(player, stack.card_type()))
    {
        cause = "the player already holds a hero of type " + cardType;
        return ErrorCodes::kHeroHeld;
    }
    const int price = cost(AwakeningRules::starOf(world, stack.card_type()));
    // The negative price must be refused here: any stack would cover -1, and subtracting it would
    // add a soul.
    if (price < 0 || stack.num() < price)
    {
        cause = "recruiting hero type " + cardType + " takes " + std::to_string(price) + " souls";
        return ErrorCodes::kNoSouls;
    }
    game::Card& hero = *player.add_cards();
    hero.set_id(cardId);
    hero.set_card_type(stack.card_type());
    hero.set_level(1);
    hero.set_exp(0);
    hero.set_stage(0);
    stack.set_num(stack.num() - price);
    // The index is still right because only the card list has changed since the lookup. After the
    // deletion `stack` must not be used.
    if (stack.num() == 0)
    {
        player.mutable_souls()->DeleteSubrange(soul, 1);
    }
    return 0;
}

} // namespace standin

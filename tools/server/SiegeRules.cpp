#include "SiegeRules.h"

#include "ErrorCodes.h"

namespace standin {

namespace {

const char kStartField[] = "1";

enum Attribute
{
    kHp = 0,
    kAttack = 1,
    kDefence = 2,
    kForce = 3,
};

} // namespace

bool SiegeRules::typeOf(const FormFields& form, int& type)
{
    return form.number("type", type) && type >= 0 && type < kTypes;
}

void SiegeRules::index(const Player& player, game::m_sieges_index& reply)
{
    const SiegeState& siege = player.siege();
    reply.set_remain_siege(siege.remain_siege());
    reply.set_siege_round(siege.siege_round());
    reply.set_siege_star(siege.siege_star());
    reply.set_siege_last_star(siege.siege_last_star());
    reply.set_step(siege.step());
    reply.set_round(siege.round());
    reply.set_star(siege.star());
    reply.set_used_star(siege.used_star());
    reply.set_attack(siege.attack());
    reply.set_defense(siege.defense());
    reply.set_blood(siege.blood());
    reply.set_force(siege.force());
    reply.set_rank(siege.rank());
}

int SiegeRules::top(const PlayerWorld& world, const FormFields& form, game::m_sieges_top& reply, std::string& cause)
{
    int type = 0;
    if (!typeOf(form, type))
    {
        cause = "no ladder type 0 to 3";
        return ErrorCodes::kBadSiegeType;
    }
    for (const SiegeLadder& ladder : world.siege_ladders())
    {
        if (ladder.type() == type)
        {
            *reply.mutable_users() = ladder.users();
            return 0;
        }
    }
    return 0;
}

int SiegeRules::start(Player& player, const FormFields& form, bool& started, std::string& cause)
{
    started = false;
    if (form.value("a") != kStartField)
    {
        cause = "no a=1";
        return ErrorCodes::kBadForm;
    }
    SiegeState& siege = *player.mutable_siege();
    if (siege.remain_siege() <= 0)
    {
        return 0;
    }
    const int remain = siege.remain_siege() - 1;
    const int lastStar = siege.siege_last_star();
    const int siegeRound = siege.siege_round();
    const int siegeStar = siege.siege_star();
    const int rank = siege.rank();
    siege.Clear();
    siege.set_remain_siege(remain);
    siege.set_siege_last_star(lastStar);
    siege.set_siege_round(siegeRound);
    siege.set_siege_star(siegeStar);
    siege.set_rank(rank);
    siege.set_step(lastStar >= 1 ? kChoosing : kFighting);
    started = true;
    return 0;
}

int SiegeRules::addition(Player& player, const FormFields& form, game::m_sieges_addition& reply, std::string& cause)
{
    int type = 0;
    if (!typeOf(form, type))
    {
        cause = "no attribute type 0 to 3";
        return ErrorCodes::kBadSiegeType;
    }
    SiegeState& siege = *player.mutable_siege();
    if (siege.step() != kChoosing)
    {
        cause = "the siege offers no attribute now";
        return ErrorCodes::kSiegeStep;
    }
    const int bonus = siege.siege_last_star() / kStarsPerPercent;
    switch (type)
    {
    case kHp:
        siege.set_blood(siege.blood() + bonus);
        break;
    case kAttack:
        siege.set_attack(siege.attack() + bonus);
        break;
    case kDefence:
        siege.set_defense(siege.defense() + bonus);
        break;
    default:
        siege.set_force(siege.force() + bonus);
        break;
    }
    siege.set_step(kFighting);
    reply.set_attack(siege.attack());
    reply.set_defense(siege.defense());
    reply.set_blood(siege.blood());
    reply.set_force(siege.force());
    return 0;
}

} // namespace standin

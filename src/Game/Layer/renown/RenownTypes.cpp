/*
 * Answers lookups about renown types from one small table and from arithmetic on the type number,
 * and keeps no state. The table covers the main types by position, while keys and picture names
 * are computed from the distance to kBase, so they work for types without a table row. Nothing
 * here checks the range for the caller; inTables is the test for that.
 */
#include "Game/Layer/renown/RenownTypes.h"

#include "Common/CheckedFormat.h"
#include "game.pb.h"

namespace {

constexpr int kBase = 23000;

const RenownTypes::Main kMains[RenownTypes::kMainCount] = {{23006, "s_cj06.png", 10, 10}, {23004, "s_cj04.png", 1, 10},
                                                           {23005, "s_cj05.png", 1, 10}, {23003, "s_cj03.png", 10000, 10},
                                                           {23001, "s_cj01.png", 1, 10}, {23002, "s_cj02.png", 1, 5}};

bool within(int type, int first, int last)
{
    return type >= first && type <= last;
}

} // namespace

const RenownTypes::Main* RenownTypes::mainAt(int position)
{
    return position >= 1 && position <= kMainCount ? &kMains[position - 1] : nullptr;
}

int RenownTypes::positionOf(int type)
{
    for (int position = 1; position <= kMainCount; ++position)
    {
        if (kMains[position - 1].type == type)
        {
            return position;
        }
    }
    return 0;
}

void RenownTypes::defaultRecord(const Main& main, game::Renown& record)
{
    record.set_renown_type(main.type);
    record.set_level(0);
    record.set_num(0);
    record.set_upgrade_need(main.upgradeNeed);
    record.set_upgrade_num(main.upgradeNum);
}

bool RenownTypes::inTables(int type)
{
    return within(type, kFirst, kLast);
}

// Name and condition keys alternate: 23006 gives Y_11 here and Y_12 from conditionKey, and the
// last type, 23024, ends at Y_47 and Y_48.
std::string RenownTypes::nameKey(int type)
{
    return CheckedFormat::Text("Y_%d", {2 * (type - kBase) - 1});
}

std::string RenownTypes::conditionKey(int type)
{
    return CheckedFormat::Text("Y_%d", {2 * (type - kBase)});
}

std::string RenownTypes::smallIcon(int type)
{
    return CheckedFormat::Text("s_cj%02d.png", {type - kBase});
}

std::string RenownTypes::bigIcon(int type)
{
    return CheckedFormat::Text("B_cj%02d.png", {type - kBase});
}

// The order of the tests matters: 23017 is picked out before the ranges, and what no test catches,
// such as 23007 or 23018, falls to Y_50. Types above 23024 also get Y_52.
const char* RenownTypes::categoryKey(int type)
{
    if (type < kFirst)
    {
        return "Y_53";
    }
    if (type == 23017 || type > 23022)
    {
        return "Y_52";
    }
    if (within(type, 23008, 23014) || within(type, 23019, 23022))
    {
        return "Y_51";
    }
    return "Y_50";
}

const game::Renown* RenownTypes::find(const game::m_renowns_index* renowns, int type)
{
    if (!renowns)
    {
        return nullptr;
    }
    for (const game::Renown& renown : renowns->renowns())
    {
        if (renown.renown_type() == type)
        {
            return &renown;
        }
    }
    return nullptr;
}

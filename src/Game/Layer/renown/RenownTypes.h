#ifndef GAME_LAYER_RENOWNTYPES_H
#define GAME_LAYER_RENOWNTYPES_H

#include <string>

namespace game {
class Renown;
class m_renowns_index;
} // namespace game

// The renown types 23001 to 23024 as the renown panels and scene show them: the six main
// types by icon position with the record shown while the player has none, the text keys
// and icon pictures of every type, and its category.
class RenownTypes
{
public:
    static constexpr int kFirst = 23001;
    static constexpr int kLast = 23024;
    static constexpr int kMainCount = 6;

    struct Main
    {
        int type;
        const char* icon;
        int upgradeNeed;
        int upgradeNum;
    };

    // Positions 1 to 6; null outside.
    static const Main* mainAt(int position);
    // The position of a main type, 0 for any other.
    static int positionOf(int type);
    // Level 0, no bonus, the next level of the table.
    static void defaultRecord(const Main& main, game::Renown& record);

    static bool inTables(int type);
    static std::string nameKey(int type);
    static std::string conditionKey(int type);
    static std::string smallIcon(int type);
    static std::string bigIcon(int type);
    static const char* categoryKey(int type);

    // The first renown of the type in the list, or null.
    static const game::Renown* find(const game::m_renowns_index* renowns, int type);
};

#endif

#ifndef TOOLS_SERVER_SIEGERULES_H
#define TOOLS_SERVER_SIEGERULES_H

#include "FormFields.h"
#include "world.pb.h"

#include <string>

namespace standin {

// A player's siege: the index of its state, the ladders of the four team sizes, the start
// of a siege (one of three a day; with none left it does not start) and the attribute bonus
// chosen after it, one percent per three stars kept from the last siege. Each answers 0 or
// the error code, with the cause.
class SiegeRules
{
public:
    static constexpr int kTypes = 4;
    static constexpr int kStarsPerPercent = 3;

    enum Step
    {
        kIdle = 0,
        kChoosing = 1,
        kFighting = 2,
    };

    static void index(const Player& player, game::m_sieges_index& reply);
    static int top(const PlayerWorld& world, const FormFields& form, game::m_sieges_top& reply, std::string& cause);
    static int start(Player& player, const FormFields& form, bool& started, std::string& cause);
    static int addition(Player& player, const FormFields& form, game::m_sieges_addition& reply, std::string& cause);

private:
    // The form's "type" when it is 0 to 3.
    static bool typeOf(const FormFields& form, int& type);
};

} // namespace standin

#endif

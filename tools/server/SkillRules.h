#ifndef TOOLS_SERVER_SKILLRULES_H
#define TOOLS_SERVER_SKILLRULES_H

#include "world.pb.h"

#include <string>
#include <vector>

namespace standin {

// The upgrade of a held skill, or of a card's innate skill, by feeding it other held skills:
// each fed skill gives its type's feed experience, or 0.8 of its own experience when that is
// more; the fed skills go and the target's level follows the skill level table of its star,
// never falling below the level it held.
// A fed skill not held, named twice, or the target itself refuses the whole upgrade.
// Answers 0 or the error code, with the cause.
class SkillRules
{
public:
    struct Result
    {
        int level = 0;
        float exp = 0.0f;
    };

    static int upgrade(const PlayerWorld& world, Player& player, const std::string& skillId,
                       const std::vector<std::string>& fedIds, Result& result, std::string& cause);
    static int upgradeInnate(const PlayerWorld& world, Player& player, const std::string& cardId,
                             const std::vector<std::string>& fedIds, Result& result, std::string& cause);
    // The level the experience reaches at the star: 1 for a star the table does not know.
    static int levelOf(float exp, int star);
    // The star of a skill type as the world lists it; 2 for a type it does not list.
    static int starOf(const PlayerWorld& world, int skillType);

private:
    static float feedExpOf(const PlayerWorld& world, int skillType);
    // The experience the fed skills give, or an error code with the cause.
    static int gainOf(const PlayerWorld& world, const Player& player, const std::string& targetId,
                      const std::vector<std::string>& fedIds, float& gain, std::string& cause);
    static void removeFed(Player& player, const std::vector<std::string>& fedIds);
};

} // namespace standin

#endif

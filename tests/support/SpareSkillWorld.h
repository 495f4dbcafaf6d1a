#ifndef TESTS_SUPPORT_SPARESKILLWORLD_H
#define TESTS_SUPPORT_SPARESKILLWORLD_H

#include <string>

namespace testkit {

// Unequipped skills the veteran holds in the spare-skill world, for the skill upgrades.
struct SpareSkill
{
    const char* id;
    int type;
    int star;
    int level;
    float exp;
};

// The target of the upgrade tests: 1025, star 3, level 2.
extern const SpareSkill kSpareTarget;
// Two of star 3 and 2 (the right panel) and one of star 4 (the left panel).
extern const SpareSkill kSpareFeeds[3];

// The world file's text with the spare skills added to the veteran's; empty when the file
// cannot be read or holds no veteran skill to add them after.
std::string spareSkillWorld(const std::string& worldFile);

} // namespace testkit

#endif

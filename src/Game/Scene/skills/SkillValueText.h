#ifndef GAME_GAME_SCENE_SKILLVALUETEXT_H
#define GAME_GAME_SCENE_SKILLVALUETEXT_H

#include <string>

// How both skill upgrade screens word a skill's value: passive kinds raise an attribute by a
// percentage and name it ("A16" to "A19"); the others deal damage ("A850").
class SkillValueText
{
public:
    static bool isPassive(int kind);
    // The string-table key of what the value measures.
    static std::string headingKey(int kind);
    // The value as shown: a percentage for passive kinds.
    static std::string value(int kind, int amount);
};

#endif

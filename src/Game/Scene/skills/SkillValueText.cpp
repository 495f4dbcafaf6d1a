/*
 * Words a skill's value by testing its kind against one closed range, 7002 to 7005, so the heading
 * and the percent sign change together.
 */
#include "Game/Scene/skills/SkillValueText.h"

namespace {

const int kFirstPassive = 7002;
const int kLastPassive = 7005;
// Passive kind 7002 is named by "A16", 7003 by "A17" ...
const int kPassiveNameBase = 6986;
const char kDamageKey[] = "A850";

} // namespace

bool SkillValueText::isPassive(int kind)
{
    return kind >= kFirstPassive && kind <= kLastPassive;
}

std::string SkillValueText::headingKey(int kind)
{
    // Kind 7005 gives 7005 - 6986 = 19, hence "A19".
    return isPassive(kind) ? "A" + std::to_string(kind - kPassiveNameBase) : std::string(kDamageKey);
}

std::string SkillValueText::value(int kind, int amount)
{
    return std::to_string(amount) + (isPassive(kind) ? "%" : "");
}

#include "Game/Scene/bag/S_TuJian_Info.h"

#include "Common/Helper.h"

namespace {

struct NameScheme
{
    const char* prefix;
    int offset;
};

// Key number = 2 x id - offset: the first id of each range has number 1.
const NameScheme kSchemes[] = {{"J", 1}, {"L", 3999}, {"M", 5999}, {"N", 7999}, {"P", 9999}, {"K", 1999}};

} // namespace

std::string S_TuJian_Info::GetNameKey() const
{
    if (type < kHero || type > kSkill)
    {
        return std::string();
    }
    const NameScheme& scheme = kSchemes[type];
    return scheme.prefix + std::to_string(2 * static_cast<long long>(id) - scheme.offset);
}

std::string S_TuJian_Info::GetName() const
{
    return Helper::textOf(GetNameKey().c_str());
}

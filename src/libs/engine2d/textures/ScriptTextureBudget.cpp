/*
 * Keeps a ledger of texture bytes by texture address, with a running total checked against a
 * configurable limit. Charging and the fit test act only while script file access is confining;
 * refunds work at any time. The total must equal the sum of the map's entries, so both change
 * together.
 */
#include "textures/ScriptTextureBudget.h"

#include <unordered_map>

#include "CCConfiguration.h"
#include "platform/CCCommon.h"
#include "platform/ScriptFileAccess.h"

NS_CC_BEGIN

namespace {

struct Charges
{
    std::unordered_map<const void*, std::size_t> byTexture;
    std::size_t total = 0;
    bool refused = false;
};

Charges& charges()
{
    static Charges s_charges;
    return s_charges;
}

} // namespace

const char ScriptTextureBudget::kLimitSetting[] = "engine2d.script.max_texture_bytes";
const std::size_t ScriptTextureBudget::kDefaultLimit = 256 * 1024 * 1024;

std::size_t ScriptTextureBudget::limit()
{
    const double limit =
        CCConfiguration::sharedConfiguration()->getNumber(kLimitSetting, static_cast<double>(kDefaultLimit));
    // A NaN setting also fails this comparison and gets the default.
    return limit > 0 ? static_cast<std::size_t>(limit) : kDefaultLimit;
}

bool ScriptTextureBudget::fits(std::size_t bytes)
{
    if (!ScriptFileAccess::confining())
    {
        return true;
    }
    Charges& all = charges();
    const std::size_t budget = limit();
    // The first test keeps the subtraction from wrapping below zero. With a budget of 100 and 80
    // in use, 30 more is refused because 80 > 70.
    if (bytes > budget || all.total > budget - bytes)
    {
        all.refused = true;
        CCLog("engine2d: a texture of %zu bytes refused to a script: scripts' textures hold %zu of their %zu bytes "
              "(%s)",
              bytes, all.total, budget, kLimitSetting);
        return false;
    }
    return true;
}

bool ScriptTextureBudget::charge(const void* texture, std::size_t bytes)
{
    if (!ScriptFileAccess::confining())
    {
        return true;
    }
    if (!fits(bytes))
    {
        return false;
    }
    Charges& all = charges();
    // An address charged before gives up its old amount first, so it is not counted twice.
    refund(texture);
    all.byTexture[texture] = bytes;
    all.total += bytes;
    return true;
}

void ScriptTextureBudget::refund(const void* texture)
{
    Charges& all = charges();
    auto found = all.byTexture.find(texture);
    if (found == all.byTexture.end())
    {
        return;
    }
    all.total -= found->second;
    all.byTexture.erase(found);
}

std::size_t ScriptTextureBudget::bytesInUse()
{
    return charges().total;
}

bool ScriptTextureBudget::takeRefusal()
{
    // Reading clears the flag, so one refusal is reported once.
    const bool refused = charges().refused;
    charges().refused = false;
    return refused;
}

NS_CC_END

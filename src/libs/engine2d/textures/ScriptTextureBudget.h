#ifndef ENGINE2D_TEXTURES_SCRIPTTEXTUREBUDGET_H
#define ENGINE2D_TEXTURES_SCRIPTTEXTUREBUDGET_H

#include <cstddef>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// The texture memory scripts may hold. The Lua state has a cap of its own, but what a script
// makes through the engine (textures, render textures) lies outside it: each texture made
// while a script call runs is charged here by its bytes until it is deleted, and one that
// would pass the budget is not made.
class ScriptTextureBudget
{
public:
    // The engine setting of the budget in bytes; zero or less keeps the default.
    static const char kLimitSetting[];
    static const std::size_t kDefaultLimit;

    // True when the texture may be made: always outside script calls; inside one, when its
    // bytes fit the budget, and they are then charged to it. A refusal is logged.
    static bool charge(const void* texture, std::size_t bytes);
    // Whether bytes more would fit, asked before a large working buffer is made for them;
    // a refusal is logged as by charge.
    static bool fits(std::size_t bytes);
    // Gives back what the texture was charged, if anything.
    static void refund(const void* texture);

    static std::size_t bytesInUse();
    static std::size_t limit();
    // Whether a texture was refused since the last call; the script bindings turn that into
    // an error of the script that asked.
    static bool takeRefusal();
};

NS_CC_END

#endif

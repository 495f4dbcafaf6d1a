/*
 * Gives both hooks a logging default at start-up, so a call made before an owner sets them logs
 * its argument instead of throwing from an empty std::function.
 */
#include "Game/Scene/role/RoleCreationHooks.h"

#include "platform/CCCommon.h"

std::function<void(int)> RoleCreationHooks::setLayerType;
std::function<void(int)> RoleCreationHooks::setHeroId;

void RoleCreationHooks::reset()
{
    setLayerType = [](int type) { engine2d::CCLog("hook not set: role creation layer type %d", type); };
    setHeroId = [](int id) { engine2d::CCLog("hook not set: role creation hero %d", id); };
}

namespace {

// Must stay below the two definitions: statics of one file are initialised in order, and a hook
// constructed later would lose its default.
const bool kDefaultsSet = (RoleCreationHooks::reset(), true);

} // namespace

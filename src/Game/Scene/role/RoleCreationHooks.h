#ifndef GAME_GAME_SCENE_ROLECREATIONHOOKS_H
#define GAME_GAME_SCENE_ROLECREATIONHOOKS_H

#include <functional>

// Where the hero choice and the name entry hand over to the role creation scene, which is
// built elsewhere. Until its owner sets them they only log. Main thread only.
class RoleCreationHooks
{
public:
    // Switches the scene to the layer of a type (3: the story); removes the asking layer.
    static std::function<void(int)> setLayerType;
    // Keeps the first hero the player chose.
    static std::function<void(int)> setHeroId;
    static void reset();
};

#endif

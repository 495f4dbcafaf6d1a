#ifndef GAME_COMMON_SHELLHOOKS_H
#define GAME_COMMON_SHELLHOOKS_H

#include <functional>
#include <string>
#include <vector>

namespace engine2d {
class CCActionInterval;
class CCNode;
class CCPoint;
} // namespace engine2d
class Gift;
class SceneBase;

// The points where the scenes and pop-ups hand work to parts of the shell that are built
// elsewhere (pending orders, the shared layers, result panels, the guide, the ordered
// shutdown). Each hook is a plain function object that its owner sets once at start-up;
// until then it logs what would have happened, except the shared-layer hooks, which run
// every frame and do nothing. Main thread only.
class ShellHooks
{
public:
    using Action = std::function<void()>;
    using SceneAction = std::function<void(SceneBase*)>;

    // Server error 9102: retry the next pending recharge order.
    static Action queryOrder;
    // Server error 9103: drop the order whose recharge request went out last.
    static Action deleteOrder;

    // Makes the pop-up of one granted renown title and hands it the item; returns it
    // autoreleased, or null when it cannot be made. The item lives only for the call: the
    // pop-up copies what it keeps.
    static std::function<engine2d::CCNode*(const Gift&)> makePresentLayer;
    // Makes the player level-up reward panel, autoreleased, or null.
    static std::function<engine2d::CCNode*()> makeLevelUpPanel;
    // Sets the guide's current step to this one and starts it; the guide itself by default.
    static std::function<void(int)> startGuideStep;

    // Plays the intro story from this step on the running scene (the hub's last intro talk).
    static std::function<void(int)> startStoryStep;

    // The effect animations' shake (delay, count, duration, offset), autoreleased, or null;
    // the effect animations' own builder by default.
    static std::function<engine2d::CCActionInterval*(float, int, float, const engine2d::CCPoint&)> makeShakeAction;

    // Ends the program in order (message types 3 and 4).
    static Action quitApplication;
    // Hands a web address to the platform. Never runs a command.
    static std::function<void(const std::string&)> openUrl;
    // The install page of the outside distribution service; empty means none is known.
    static std::string installPageUrl;

    // Before the shared layers are made: starts decoding their pictures.
    static Action prepareSharedLayers;
    // The shared layers: made with the scene manager and deleted with it.
    static Action createSharedLayers;
    static Action destroySharedLayers;
    // Takes every shared layer off the scene before it leaves the screen.
    static SceneAction detachSharedLayers;
    // Once a second: the stamina and combat-point timers.
    static Action sharedLayersSecondTick;
    // Every frame of a scene that shows the notice marquee.
    static Action sharedLayersFrame;
    // Moves the notice marquee into the scene that enters.
    static SceneAction claimMarquee;

    // Every hook back to its logging default.
    static void reset();
};

#endif

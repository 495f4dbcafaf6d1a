#ifndef CLASSES_APPDELEGATE_H
#define CLASSES_APPDELEGATE_H

#include "Game/Fight/FightAnimations.h"
#include "LuaNetResponseHook.h"
#include "LuaWelfareScriptHook.h"
#include "cocoa/CCGeometry.h"
#include "platform/CCEGLViewProtocol.h"
#include "platform/linux/CCApplication.h"

// The game as the engine's application: sets up the director, the first scene, the texture
// format, the script engine and the script search paths at launch, stops and restarts the
// game with the application's life, and ends every shell singleton in a fixed order.
class AppDelegate : public engine2d::CCApplication
{
public:
    static const int kFirstSceneState = 35;
    static constexpr float kDesignWidth = 640.0f;
    static constexpr float kDesignHeight = 960.0f;
    // Screens at least this many times as high as wide keep the design width.
    static constexpr double kFixedWidthRatio = 1.4;

    AppDelegate();
    // The program ends the shell with shutdown(), never by static destruction.
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Ends the shell's singletons in order, each logged, before the director ends; later
    // calls do nothing. It shuts the protobuf library down: once per process.
    void shutdown();

    // The design policy of a window size in points.
    static engine2d::ResolutionPolicy policyFor(const engine2d::CCSize& windowSize);

private:
    // The scenes of the hub and the pages around it, built by the scene manager.
    static void registerHubScenes();
    void runFirstScene();
    void startScriptEngine();
    void addScriptSearchPaths();
    void resumeScripts();

    bool m_bShutDown;
    // Hands every reply to the scripts for as long as the application runs.
    LuaNetResponseHook m_netResponseHook;
    // Runs the welfare page's script each time the page enters.
    LuaWelfareScriptHook m_welfareScriptHook;
    // Shows the passives and skills of every fight.
    FightAnimations m_fightAnimations;
};

#endif

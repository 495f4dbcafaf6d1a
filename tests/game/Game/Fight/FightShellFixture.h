#ifndef TESTS_GAME_GAME_FIGHT_FIGHTSHELLFIXTURE_H
#define TESTS_GAME_GAME_FIGHT_FIGHTSHELLFIXTURE_H

#include "DirectorFrame.h"
#include "FightTraceRecorder.h"
#include "Game/Fight/FightAnimationHooks.h"
#include "Game/Fight/FightTrace.h"
#include "Game/Fight/FightScene.h"
#include "Game/Scene/SceneMgr.h"
#include "SceneShellFixture.h"
#include "network/DataContainer.h"

// A fight pushed over a placeholder main scene on the fixed clock, without music, its trace
// recorded with the time since the fight came on screen.
class FightShell : public SceneShellFixture
{
protected:
    void SetUp() override
    {
        SceneShellFixture::SetUp();
        SceneMgr::getInstance()->changeSceneToscene(SS_Main, PlaceholderScene::create(SS_Main), false);
        frame();
        FightTrace::setSink(&trace);
        FightAnimationHooks::setCurrent(animationHooks());
        DataContainer::getInstance()->setIsMusicBg(false);
    }
    void TearDown() override
    {
        FightTrace::setSink(nullptr);
        FightAnimationHooks::setCurrent(nullptr);
        SceneShellFixture::TearDown();
    }
    // What the fight plays its passives, skills and duel through; null for the defaults.
    virtual FightAnimationHooks* animationHooks() { return nullptr; }

    FightScene* push(const game::Battle& battle, bool hold = false, bool skip = true)
    {
        return fighttrace::pushFight(battle, hold, skip);
    }
    // One frame of the playback. Its steps are what most tests check: unless a test reads the
    // screen, the frame fills a single pixel.
    void playbackFrame()
    {
        clock.step();
        testkit::runDirectorFrame(screenRead);
    }
    // Steps the playback up to a time after it came on screen.
    void runUntil(double seconds)
    {
        fighttrace::runUntil(trace, seconds, [this] { playbackFrame(); });
    }

    fighttrace::TraceRecorder trace;
    // Set by a test that reads the screen's pixels.
    bool screenRead = false;
};

#endif

#ifndef GAME_GAME_SCENE_FIGHTSCENE_H
#define GAME_GAME_SCENE_FIGHTSCENE_H

#include <memory>

#include "Common/SceneBase.h"

namespace game {
class Battle;
class BattleReport;
} // namespace game

// The scene every fight is watched on. A caller makes it with new, runs init, autoreleases
// it, may call setRankData, calls one setFightData, may call setFirstFight, and pushes it
// with SceneMgr::PushState. The fight pops itself when it is over (SceneMgr::PopState with
// true), so the caller learns of the end by its own Resume and onEnter; its actions and
// timers, paused while the fight covers it, run on from there.
//
// This build plays no fight: it keeps what it was given and pops itself after
// kStandInDuration seconds on the scene's own clock.
class FightScene : public SceneBase
{
public:
    static constexpr float kStandInDuration = 1.0f;

    FightScene();
    ~FightScene() override;
    FightScene(const FightScene&) = delete;
    FightScene& operator=(const FightScene&) = delete;

    bool init() override;

    // holdTimer: the skip timer never runs; skipAllowed: the skip button may become active;
    // fixedOwnName: the own side is labelled with the text of "J17" instead of the player's
    // name. The battle's rank becomes the rank; its report (an empty one when absent) is copied.
    void setFightData(const game::Battle* battle, bool holdTimer, bool skipAllowed, bool fixedOwnName);
    // Copies the report.
    void setFightData(const game::BattleReport* report, bool holdTimer, bool skipAllowed, bool fixedOwnName);
    // Signed: the sign gives the winner, a magnitude of 3 or more adds the mounted duel.
    void setRankData(int rank);
    // While set, skip only shows a toast.
    void setFirstFight(bool firstFight);

    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;
    void onEnter() override;
    void onExit() override;

    // The end of the fight: the scene pops itself.
    void fightOver(float dt);

    const game::BattleReport& getReport() const { return *m_report; }
    int getRank() const { return m_rank; }
    bool getHoldTimer() const { return m_holdTimer; }
    bool getSkipAllowed() const { return m_skipAllowed; }
    bool getFixedOwnName() const { return m_fixedOwnName; }
    bool getFirstFight() const { return m_firstFight; }

private:
    std::unique_ptr<game::BattleReport> m_report;
    int m_rank;
    bool m_holdTimer;
    bool m_skipAllowed;
    bool m_fixedOwnName;
    bool m_firstFight;
};

#endif

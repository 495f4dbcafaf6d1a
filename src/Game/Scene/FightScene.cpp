/*
 * Keeps a copy of one fight's report and its display flags, and ends the scene with a one-shot
 * timer. Entering starts the timer, leaving cancels it, and when it fires the scene pops itself
 * off the scene manager.
 */
#include "Game/Scene/FightScene.h"

#include "Game/Scene/SceneMgr.h"
#include "game.pb.h"

using namespace engine2d;

FightScene::FightScene()
    : m_report(std::make_unique<game::BattleReport>()),
      m_rank(0),
      m_holdTimer(false),
      m_skipAllowed(false),
      m_fixedOwnName(false),
      m_firstFight(false)
{
    m_shareLayer = false;
}

FightScene::~FightScene() = default;

bool FightScene::init()
{
    return CCScene::init();
}

void FightScene::setFightData(const game::Battle* battle, bool holdTimer, bool skipAllowed, bool fixedOwnName)
{
    // Overwrites a rank set earlier through setRankData; the overload taking a report leaves the
    // rank alone.
    m_rank = battle->rank();
    setFightData(&battle->report(), holdTimer, skipAllowed, fixedOwnName);
}

void FightScene::setFightData(const game::BattleReport* report, bool holdTimer, bool skipAllowed, bool fixedOwnName)
{
    // A deep copy, so the caller may free its message afterwards.
    m_report->CopyFrom(*report);
    m_holdTimer = holdTimer;
    m_skipAllowed = skipAllowed;
    m_fixedOwnName = fixedOwnName;
}

void FightScene::setRankData(int rank)
{
    m_rank = rank;
}

void FightScene::setFirstFight(bool firstFight)
{
    m_firstFight = firstFight;
}

sceneState_t FightScene::GetSceneState()
{
    return SS_Fight;
}

void FightScene::UpdateScene(float)
{
}

void FightScene::MapTouchKey()
{
}

void FightScene::onEnter()
{
    SceneBase::onEnter();
    // Repeat 0 means a single call after the delay; entering again starts the full delay anew.
    schedule(schedule_selector(FightScene::fightOver), 0.0f, 0, kStandInDuration);
}

void FightScene::onExit()
{
    unschedule(schedule_selector(FightScene::fightOver));
    SceneBase::onExit();
}

void FightScene::fightOver(float)
{
    SceneMgr::getInstance()->PopState(true);
}

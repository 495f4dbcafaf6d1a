#ifndef TESTS_GAME_GAME_FIGHT_FIGHTANIMATIONSFIXTURE_H
#define TESTS_GAME_GAME_FIGHT_FIGHTANIMATIONSFIXTURE_H

#include <algorithm>
#include <string>
#include <vector>

#include "DesignDataFixture.h"
#include "DesignTableWriter.h"
#include "FightTraceRecorder.h"
#include "Game/Fight/FightAnimations.h"
#include "Game/Record/CDataManager.h"
#include "Game/Scene/FightScene.h"
#include "Game/Scene/SceneMgr.h"
#include "SceneShellFixture.h"
#include "network/DataContainer.h"
#include "platform/CCFileUtils.h"

// The fight playback with its animations over the sample design tables, traced on the
// fixed clock from the frame the fight comes on screen.
class FightAnimationsTest : public SceneShellFixture
{
protected:
    void SetUp() override
    {
        SceneShellFixture::SetUp();
        SceneMgr::getInstance()->changeSceneToscene(SS_Main, PlaceholderScene::create(SS_Main), false);
        frame();
        FightTrace::setSink(&trace);
        FightAnimationHooks::setCurrent(&animations);
        DataContainer::getInstance()->setIsMusicBg(false);
    }
    void TearDown() override
    {
        FightTrace::setSink(nullptr);
        FightAnimationHooks::setCurrent(nullptr);
        CDataManager::Destory();
        DesignDataFixture::clearXmlTables();
        SceneShellFixture::TearDown();
    }

    // The sample design tables, with the skill table replaced when rows are given.
    void loadTables(const std::vector<resgen::SkillRow>& skills = {})
    {
        if (!skills.empty())
        {
            resgen::DesignTableWriter table;
            for (const resgen::SkillRow& row : skills)
            {
                table.skill(row);
            }
            tables.writeFile("res/skill.bin", table.bytes());
            engine2d::CCFileUtils::sharedFileUtils()->setSearchPaths({tables.path()});
        }
        CDataManager::Create();
    }

    FightScene* push(const game::Battle& battle)
    {
        return fighttrace::pushFight(battle);
    }
    void runUntil(double seconds)
    {
        fighttrace::runUntil(trace, seconds, [this] { frame(); });
    }
    bool played(const std::string& armature) const
    {
        return std::find(trace.names.begin(), trace.names.end(), armature) != trace.names.end();
    }
    // Round 1 of a one-row fight without passives: entry, flash, passives, mark.
    static constexpr double kRoundOne = 0.2 + 1.5 + 1.5 + 0.5 + 0.5;

    fighttrace::TraceRecorder trace;
    FightAnimations animations;
    testkit::TempDir tables;
};

#endif

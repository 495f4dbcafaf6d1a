#ifndef TESTS_GAME_GAME_FIGHT_FIGHTANIMATIONSFIXTURE_H
#define TESTS_GAME_GAME_FIGHT_FIGHTANIMATIONSFIXTURE_H

#include <algorithm>
#include <string>
#include <vector>

#include "DesignDataFixture.h"
#include "DesignTableWriter.h"
#include "FightShellFixture.h"
#include "Game/Fight/FightAnimations.h"
#include "Game/Record/CDataManager.h"
#include "platform/CCFileUtils.h"

// The fight playback with its animations over the sample design tables, traced on the
// fixed clock from the frame the fight comes on screen.
class FightAnimationsTest : public FightShell
{
protected:
    void TearDown() override
    {
        CDataManager::Destory();
        DesignDataFixture::clearXmlTables();
        FightShell::TearDown();
    }
    FightAnimationHooks* animationHooks() override { return &animations; }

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

    bool played(const std::string& armature) const
    {
        return std::any_of(trace.steps.begin(), trace.steps.end(),
                           [&armature](const fighttrace::Step& step) { return step.name == armature; });
    }
    // Round 1 of a one-row fight without passives: entry, flash, passives, mark.
    static constexpr double kRoundOne = 0.2 + 1.5 + 1.5 + 0.5 + 0.5;

    FightAnimations animations;
    testkit::TempDir tables;
};

#endif

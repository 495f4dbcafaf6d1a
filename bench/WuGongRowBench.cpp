// One frame of the martial arts list while it fills: the row the frame adds (its icon, name,
// stars, level and choose button) and the drawing of the list that holds it. The list adds
// one row a frame, so this is what a frame costs on top of the rest of the screen.
// `martialArtsRowBuilt` adds the rows without drawing: the frame's cost on the build side alone.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchSurface.h"
#include "GameScreenBench.h"
#include "ListRowFrames.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UILayer.h"
#include "Editor/GUI/UIImageView.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Skill.h"
#include "Game/Scene/skills/S_Skill_Data.h"
#include "cocoa/CCPoolManager.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// A long list: the rows start again from the top once it is full.
const int kRows = 40;
const float kRowHeight = 130.0f;
const int kSkillTypes[] = {1001, 1002, 1003, 1004, 1005, 1025};

void martialArtsRowFrames(benchmark::State& state, bool draw)
{
    if (!bench::openGameScreens(state))
    {
        return;
    }
    CCPoolManager::sharedPoolManager()->push();
    std::vector<Skill*> skills;
    for (int i = 0; i < kRows; ++i)
    {
        Skill* skill = new Skill(kSkillTypes[i % (sizeof kSkillTypes / sizeof kSkillTypes[0])]);
        skill->setUniqueId("k" + std::to_string(i));
        skill->setLevel(1 + i % 7);
        skills.push_back(skill);
    }
    UILayer* layer = UILayer::create();
    layer->retain();
    UIDragPanel* list = UIDragPanel::create();
    list->setSize(CCSize(620.0f, 620.0f));
    list->setInnerContainerSize(CCSize(620.0f, kRows * kRowHeight + 120.0f));
    layer->addWidget(list);
    layer->onEnter();
    bench::setSurfaceProjection();
    bench::runListRowFrames(state, layer, list, kRows, draw, [&](int row) {
        S_Skill_Data built;
        built.fill(skills[static_cast<size_t>(row)], row, nullptr, nullptr);
        built.background->setPosition(
            CCPoint(310.0f, list->getInnerContainerSize().height - 65.0f - kRowHeight * static_cast<float>(row)));
        list->addChild(built.background);
    });
    layer->onExit();
    layer->release();
    for (Skill* skill : skills)
    {
        delete skill;
    }
    CCPoolManager::sharedPoolManager()->pop();
    CDataManager::Destory();
}

void martialArtsRowFrame(benchmark::State& state)
{
    martialArtsRowFrames(state, true);
}

void martialArtsRowBuilt(benchmark::State& state)
{
    martialArtsRowFrames(state, false);
}

// The same frames drawn as before subtrees out of view were passed over.
void martialArtsRowFrameUnculled(benchmark::State& state)
{
    bench::runUnculled(state, martialArtsRowFrame);
}

} // namespace

BENCHMARK(martialArtsRowFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(martialArtsRowBuilt)->Unit(benchmark::kMicrosecond);
BENCHMARK(martialArtsRowFrameUnculled)->Unit(benchmark::kMicrosecond)->UseRealTime();

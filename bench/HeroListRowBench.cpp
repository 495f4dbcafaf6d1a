// One frame of the hero scene's list while it fills: the row the frame adds (its layout read,
// the hero's head, name, level and stars) and the drawing of the list. The list adds one row
// a frame; the layout reader keeps each file's parsed document, and the second benchmark
// forgets it before every row to show what a frame cost when every row parsed its file.
// `heroRowBuilt` adds the rows without drawing: the frame's cost on the build side alone.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchSurface.h"
#include "GameScreenBench.h"
#include "ListRowFrames.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UILayer.h"
#include "Editor/Reader/CCSGUIReader.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Hero.h"
#include "Game/Scene/heroes/WujiangJichengItem.h"
#include "cocoa/CCPoolManager.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const int kRows = 40;
const float kRowHeight = 126.0f;
const int kHeroTypes[] = {2, 3, 4, 5, 6, 18, 27, 45};

void heroRowFrames(benchmark::State& state, bool keepDocuments, bool draw)
{
    if (!bench::openGameScreens(state))
    {
        return;
    }
    CCPoolManager::sharedPoolManager()->push();
    std::vector<Hero*> heroes;
    for (int i = 0; i < kRows; ++i)
    {
        Hero* hero = new Hero();
        hero->SetID(kHeroTypes[i % (sizeof kHeroTypes / sizeof kHeroTypes[0])]);
        hero->setUniqueId("c" + std::to_string(i));
        hero->SetLevel(1 + i);
        heroes.push_back(hero);
    }
    UILayer* layer = UILayer::create();
    layer->retain();
    UIDragPanel* list = UIDragPanel::create();
    list->setSize(CCSize(618.0f, 480.0f));
    list->setInnerContainerSize(CCSize(618.0f, kRows * kRowHeight));
    layer->addWidget(list);
    layer->onEnter();
    bench::setSurfaceProjection();
    bench::runListRowFrames(state, layer, list, kRows, draw, [&](int row) {
        if (!keepDocuments)
        {
            CCSGUIReader::purgeCCSGUIReader();
        }
        WujiangJichengItem* item = WujiangJichengItem::create();
        item->setHero(heroes[static_cast<size_t>(row)]);
        item->setPosition(CCPoint(0.0f, list->getInnerContainerSize().height - kRowHeight * static_cast<float>(row + 1)));
        list->addChild(item);
    });
    layer->onExit();
    layer->release();
    for (Hero* hero : heroes)
    {
        delete hero;
    }
    CCPoolManager::sharedPoolManager()->pop();
    CCSGUIReader::purgeCCSGUIReader();
    CDataManager::Destory();
}

void heroRowFrame(benchmark::State& state)
{
    heroRowFrames(state, true, true);
}

void heroRowFrameParsingEachRow(benchmark::State& state)
{
    heroRowFrames(state, false, true);
}

void heroRowBuilt(benchmark::State& state)
{
    heroRowFrames(state, true, false);
}

// The same frames drawn as before subtrees out of view were passed over.
void heroRowFrameUnculled(benchmark::State& state)
{
    bench::runUnculled(state, heroRowFrame);
}

} // namespace

BENCHMARK(heroRowFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(heroRowFrameParsingEachRow)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(heroRowBuilt)->Unit(benchmark::kMicrosecond);
BENCHMARK(heroRowFrameUnculled)->Unit(benchmark::kMicrosecond)->UseRealTime();

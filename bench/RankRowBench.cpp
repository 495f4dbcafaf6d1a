// One frame of the arena ladder while it fills: the row the frame adds (place digits, name,
// level, score, three hero heads and the challenge button) and the drawing of the list that
// holds it. The ladder adds one row a frame, so this is what a frame costs on top of the rest
// of the screen (the aim is under 2 ms). `arenaRowBuilt` adds the rows without drawing: the
// frame's cost on the build side alone.

#include <string>

#include <benchmark/benchmark.h>

#include "BenchSurface.h"
#include "GameScreenBench.h"
#include "ListRowFrames.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UILayer.h"
#include "Game/Record/CDataManager.h"
#include "Game/Scene/arena/RankItem.h"
#include "Game/Scene/arena/RankLadder.h"
#include "cocoa/CCPoolManager.h"
#include "game.pb.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// The stand-in's ladder size: the rows start again from the top once it is full.
const int kRows = 30;
const int kHeroTypes[] = {1, 2, 3, 4, 5, 6};

game::Rank entryOf(int row)
{
    game::Rank entry;
    entry.set_id("2" + std::to_string(row));
    entry.set_name("独孤" + std::to_string(row));
    entry.set_level(20 + row);
    entry.set_rank(50 + row);
    entry.set_type(1);
    for (int i = 0; i < 3; ++i)
    {
        entry.add_cards(kHeroTypes[(row + i) % 6]);
    }
    return entry;
}

void arenaRowFrames(benchmark::State& state, bool draw)
{
    if (!bench::openGameScreens(state))
    {
        return;
    }
    CCPoolManager::sharedPoolManager()->push();
    UILayer* layer = UILayer::create();
    layer->retain();
    UIDragPanel* list = UIDragPanel::create();
    list->setSize(CCSize(RankLadder::kListWidth, 620.0f));
    const float height = RankLadder::ladderHeight(kRows);
    list->setInnerContainerSize(CCSize(RankLadder::kListWidth, height));
    layer->addWidget(list);
    layer->onEnter();
    bench::setSurfaceProjection();
    bench::runListRowFrames(state, layer, list, kRows, draw, [&](int row) {
        const game::Rank entry = entryOf(row);
        RankItem* item = RankItem::create();
        item->setPlayer(entry, RankLadder::rowTypeOf(entry.type()));
        item->setPosition(RankLadder::rowPosition(height, row, entry.rank(), 0));
        list->addChild(item);
    });
    layer->onExit();
    layer->release();
    CCPoolManager::sharedPoolManager()->pop();
    CDataManager::Destory();
}

void arenaRowFrame(benchmark::State& state)
{
    arenaRowFrames(state, true);
}

void arenaRowBuilt(benchmark::State& state)
{
    arenaRowFrames(state, false);
}

// The same frames drawn as before subtrees out of view were passed over.
void arenaRowFrameUnculled(benchmark::State& state)
{
    bench::runUnculled(state, arenaRowFrame);
}

} // namespace

BENCHMARK(arenaRowFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(arenaRowBuilt)->Unit(benchmark::kMicrosecond);
BENCHMARK(arenaRowFrameUnculled)->Unit(benchmark::kMicrosecond)->UseRealTime();

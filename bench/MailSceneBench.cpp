// The messages scene entered with 200 mails: the frame in which the list reply lands builds
// the system tab's rows (text, buttons and their outlined titles) and draws the screen. Every
// mail of every entry is worded differently, so each entry draws its rows' texts anew, as the
// first entry does. The worst of these frames is what a player waits on when the screen opens.

#include <algorithm>
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchSurface.h"
#include "GameScreenBench.h"
#include "Common/PlayMusicMgr.h"
#include "Editor/Action/ActionManager.h"
#include "Editor/GUI/UIHelper.h"
#include "Game/Scene/social/SC_XiaoXi.h"
#include "Game/Scene/SceneMgr.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCPoolManager.h"
#include "game.pb.h"
#include "network/DataContainer.h"
#include "platform/CCGLDispatch.h"

using namespace engine2d;

namespace {

const int kMails = 200;
// Every mail type the screen knows, the gift of the package mails a known package.
const int kMailTypes = 12;
const int kPackageMailType = 4;
const int kKnownPackage = 9001;

void fillMails(game::m_messages_index& list, int entry)
{
    list.Clear();
    for (int i = 0; i < kMails; ++i)
    {
        game::Message& message = *list.add_messages();
        message.set_id(1000 + i);
        message.set_sender_id("1003");
        message.set_content("Rival " + std::to_string(entry) + "-" + std::to_string(i));
        message.set_message_type(i % kMailTypes);
        message.set_gift_type(i % kMailTypes == kPackageMailType ? kKnownPackage : 1);
        message.set_open(0);
        message.set_timestamp(i);
    }
}

void mailSceneEntryFrame(benchmark::State& state)
{
    if (!bench::openGameScreens(state))
    {
        return;
    }
    CCPoolManager::sharedPoolManager()->push();
    game::m_messages_index list;
    SC_XiaoXi* scene = static_cast<SC_XiaoXi*>(SceneMgr::newScene<SC_XiaoXi>());
    scene->retain();
    scene->buildPage();
    scene->SceneBase::onEnter();
    bench::setSurfaceProjection();
    double worstMs = 0.0;
    int entry = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        fillMails(list, entry++);
        DataContainer::getInstance()->clearMessageData();
        DataContainer::getInstance()->addMessageData(&list);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        scene->onRecvMessages(&list);
        engine2d::glClear(GL_COLOR_BUFFER_BIT);
        scene->visit();
        engine2d::glFinish();
        worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        CCPoolManager::sharedPoolManager()->getCurReleasePool()->clear();
    }
    if (!bench::frameShowsSomething())
    {
        state.SkipWithError("the frame drew nothing");
    }
    state.counters["mails"] = kMails;
    state.counters["worst_ms"] = worstMs;
    scene->onExit();
    scene->cleanup();
    scene->release();
    CCPoolManager::sharedPoolManager()->pop();
    DataContainer::getInstance()->clearMessageData();
    extension::ActionManager::purgeActionManager();
    extension::UIHelper::purgeUIHelper();
    // The scene's sounds opened the audio device: it is closed as the game's shutdown closes it.
    PlayMusicMgr::destroy();
}

} // namespace

BENCHMARK(mailSceneEntryFrame)->Unit(benchmark::kMillisecond);

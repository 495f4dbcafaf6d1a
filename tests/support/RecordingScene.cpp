/*
 * Logs each life-cycle call before handing it to CCScene, so the scene's own line precedes
 * whatever the base call sets off. Scenes given the same log show their calls interleaved in real
 * order.
 */
#include "RecordingScene.h"

using namespace engine2d;

RecordingScene* RecordingScene::create(const std::string& name, Log* log, bool logsDraws)
{
    RecordingScene* scene = new RecordingScene();
    scene->init();
    scene->m_name = name;
    // Kept as a plain pointer: the log must outlive the scene's last recorded call.
    scene->m_log = log;
    scene->m_logsDraws = logsDraws;
    scene->autorelease();
    return scene;
}

void RecordingScene::onEnter()
{
    record("enter");
    CCScene::onEnter();
}

void RecordingScene::onEnterTransitionDidFinish()
{
    record("enterDone");
    CCScene::onEnterTransitionDidFinish();
}

void RecordingScene::onExitTransitionDidStart()
{
    record("exitStart");
    CCScene::onExitTransitionDidStart();
}

void RecordingScene::onExit()
{
    record("exit");
    CCScene::onExit();
}

void RecordingScene::cleanup()
{
    record("cleanup");
    CCScene::cleanup();
}

void RecordingScene::draw()
{
    if (m_logsDraws)
    {
        record("draw");
    }
}

void RecordingScene::record(const char* what)
{
    m_log->push_back(m_name + "." + what);
}

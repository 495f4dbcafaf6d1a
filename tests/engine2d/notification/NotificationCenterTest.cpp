/*
 * Registers, posts to and removes script observers on the shared notification centre, with a fake
 * script engine in place of a real one. For each observer a posting reaches, the centre calls the
 * engine, which asks the centre back for the handler to run and records the number. The tests
 * compare that record, so it shows both who was reached and in what order. The centre has to be
 * purged while the engine and the observed objects still exist.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineReset.h"
#include "FakeScriptEngine.h"
#include "cocoa/CCPoolManager.h"
#include "support/CCNotificationCenter.h"

using namespace engine2d;
using testkit::FakeScriptEngine;

namespace {

// Asks the centre, inside each notification event, which handler it should run (as the
// script engine does) and can act on the centre while the posting is under way.
class AskingEngine : public FakeScriptEngine
{
public:
    int executeNotificationEvent(CCNotificationCenter* center, const char* name) override
    {
        FakeScriptEngine::executeNotificationEvent(center, name);
        // The lookup takes place inside the posting, where the answer depends on the observer
        // being served and not on the name alone. It also comes before onEvent, so changes made
        // there cannot alter the number just recorded.
        handlersRun.push_back(center->getObserverHandlerByName(name));
        if (onEvent)
        {
            onEvent();
        }
        return 0;
    }
    std::vector<int> handlersRun;
    std::function<void()> onEvent;
};

class NotificationCenterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine = new AskingEngine();
        CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
        center = CCNotificationCenter::sharedNotificationCenter();
        // These objects serve as observer targets by identity alone. Each starts with one
        // reference, which TearDown gives up.
        a = new CCObject();
        b = new CCObject();
        c = new CCObject();
    }
    void TearDown() override
    {
        // The centre goes first because an observer that is destroyed has its handler removed
        // through the script engine.
        CCNotificationCenter::purgeNotificationCenter();
        a->release();
        b->release();
        c->release();
        testkit::purgeEngine();
    }

    AskingEngine* engine = nullptr;
    CCNotificationCenter* center = nullptr;
    CCObject* a = nullptr;
    CCObject* b = nullptr;
    CCObject* c = nullptr;
};

TEST_F(NotificationCenterTest, EachObserverRunsItsOwnHandler)
{
    center->registerScriptObserver(a, 10, "ping");
    center->registerScriptObserver(b, 20, "ping");
    center->registerScriptObserver(c, 30, "other");
    // Observers of a name are reached in the order they registered; c listens to another name and
    // stays silent.
    center->postNotification("ping");
    EXPECT_EQ((std::vector<int>{10, 20}), engine->handlersRun);
    // Outside a posting the first observer of the name answers.
    EXPECT_EQ(10, center->getObserverHandlerByName("ping"));
    EXPECT_EQ(-1, center->getObserverHandlerByName("nobody"));
    EXPECT_EQ(-1, center->getObserverHandlerByName(""));
    EXPECT_EQ(-1, center->getObserverHandlerByName(nullptr));
}

TEST_F(NotificationCenterTest, RegisteringTwiceKeepsTheFirstHandler)
{
    center->registerScriptObserver(a, 10, "ping");
    // A second registration of the same target and name is ignored: handler 11 neither replaces 10
    // nor runs beside it.
    center->registerScriptObserver(a, 11, "ping");
    EXPECT_TRUE(center->observerExisted(a, "ping"));
    EXPECT_FALSE(center->observerExisted(a, "Ping"));
    center->postNotification("ping");
    EXPECT_EQ((std::vector<int>{10}), engine->handlersRun);
}

// A script may pass nil for a name: it stands for the empty name, never a crash.
TEST_F(NotificationCenterTest, MissingNameIsTheEmptyName)
{
    center->registerScriptObserver(a, 10, nullptr);
    EXPECT_TRUE(center->observerExisted(a, ""));
    center->postNotification(nullptr);
    center->postNotification("");
    EXPECT_EQ(2u, engine->handlersRun.size());
    center->unregisterScriptObserver(a, nullptr);
    EXPECT_FALSE(center->observerExisted(a, nullptr));
}

TEST_F(NotificationCenterTest, PostingWithAnObjectStillReachesScriptObservers)
{
    center->registerScriptObserver(a, 10, "ping");
    // Here b is the object sent along, not an observer, and it does not narrow down who is
    // reached.
    center->postNotification("ping", b);
    EXPECT_EQ((std::vector<int>{10}), engine->handlersRun);
}

TEST_F(NotificationCenterTest, PostingSeesTheObserversOfItsStart)
{
    center->registerScriptObserver(a, 10, "ping");
    center->registerScriptObserver(b, 20, "ping");
    // This runs in both events of the first posting. The second time, b is already gone and c
    // already registered, so the repeat changes nothing.
    engine->onEvent = [this] {
        center->unregisterScriptObserver(b, "ping");
        center->registerScriptObserver(c, 30, "ping");
    };
    center->postNotification("ping");
    // b was removed during the posting but still heard it, with its own handler; c came too late.
    EXPECT_EQ((std::vector<int>{10, 20}), engine->handlersRun);
    // With the hook removed, the second posting meets a settled list of a and c, hence 10 and 30.
    engine->onEvent = nullptr;
    engine->handlersRun.clear();
    center->postNotification("ping");
    EXPECT_EQ((std::vector<int>{10, 30}), engine->handlersRun);
}

TEST_F(NotificationCenterTest, UnregisteringDropsTheScriptHandlerOnce)
{
    center->registerScriptObserver(a, 10, "ping");
    center->registerScriptObserver(b, 20, "ping");
    center->unregisterScriptObserver(a, "ping");
    // The repeated call finds nothing to remove, so just one removal, that of handler 10, is
    // recorded below.
    center->unregisterScriptObserver(a, "ping");
    // The observer goes with the frame's autorelease pool, and its handler with it.
    CCPoolManager::sharedPoolManager()->pop();
    auto removed = FakeScriptEngine::callsNamed("removeScriptHandler");
    ASSERT_EQ(1u, removed.size());
    EXPECT_EQ(10, removed[0].number);
    center->postNotification("ping");
    EXPECT_EQ((std::vector<int>{20}), engine->handlersRun);
}

TEST_F(NotificationCenterTest, RemoveAllObserversOfATarget)
{
    // Two observers of a are neighbours and another is last, so a removal loop that steps over the
    // entry after a deleted one would return less than 3.
    center->registerScriptObserver(b, 1, "x");
    center->registerScriptObserver(a, 2, "x");
    center->registerScriptObserver(a, 3, "y");
    center->registerScriptObserver(c, 4, "y");
    center->registerScriptObserver(a, 5, "z");
    EXPECT_EQ(3, center->removeAllObservers(a));
    EXPECT_EQ(0, center->removeAllObservers(a));
    center->postNotification("x");
    center->postNotification("y");
    center->postNotification("z");
    EXPECT_EQ((std::vector<int>{1, 4}), engine->handlersRun);
}

TEST_F(NotificationCenterTest, PurgedCenterComesBackEmpty)
{
    center->registerScriptObserver(a, 10, "ping");
    CCNotificationCenter::purgeNotificationCenter();
    // The purge gives up the old centre, so the fixture's pointer is fetched again before it is
    // used.
    center = CCNotificationCenter::sharedNotificationCenter();
    EXPECT_FALSE(center->observerExisted(a, "ping"));
    EXPECT_EQ(-1, center->getObserverHandlerByName("ping"));
    EXPECT_EQ(0, center->getScriptHandler());
}

} // namespace

/*
 * Pins down how MessageCenter delivers events to registered targets, above all when a handler
 * changes the registrations or pushes another event during a delivery. Listener objects append to
 * one shared log, so a single comparison shows who was called, through which handler and in what
 * order. Many tests push twice: the first push shows the delivery in progress, the second the
 * registrations it left behind.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameShellFixture.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"

namespace {

const int kEvent = 42;
const int kOtherEvent = 43;

// A screen that records each call of its handlers, and may act while being called.
class Listener : public engine2d::CCObject
{
public:
    Listener(std::vector<std::string>* calls, const std::string& name) : m_calls(calls), m_name(name) {}

    void onFirst(void* payload) { record("first", payload); }
    void onSecond(void* payload) { record("second", payload); }

    // Runs after the call is logged, so anything it triggers appears later in the log.
    std::function<void()> whileCalled;
    // Starts as a non-null value, so a null payload can be told from a handler that was never
    // called.
    void* lastPayload = reinterpret_cast<void*>(1);

private:
    void record(const char* handler, void* payload)
    {
        m_calls->push_back(m_name + "." + handler);
        lastPayload = payload;
        if (whileCalled)
        {
            whileCalled();
        }
    }

    std::vector<std::string>* m_calls;
    std::string m_name;
};

class MessageCenterTest : public GameShellFixture
{
protected:
    MessageCenter* bus() { return MessageCenter::getInstance(); }

    void observe(Listener& target, int id = kEvent)
    {
        bus()->addObserver(&target, id, message_selector(Listener::onFirst));
    }

    // Declared before the listeners, which hold its address, so it is built first and destroyed
    // last.
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    Listener b{&calls, "b"};
    Listener c{&calls, "c"};
};

using Calls = std::vector<std::string>;

// A registration is identified by target and event id alone. The second call is ignored, so it
// neither replaces the handler nor adds a second call.
TEST_F(MessageCenterTest, SecondRegistrationOfATargetKeepsTheFirstSelector)
{
    bus()->addObserver(&a, kEvent, message_selector(Listener::onFirst));
    bus()->addObserver(&a, kEvent, message_selector(Listener::onSecond));
    bus()->pushMessage(kEvent, nullptr);
    EXPECT_EQ(Calls{"a.first"}, calls);
}

TEST_F(MessageCenterTest, ObserversAreCalledInRegistrationOrderWithThePayload)
{
    observe(b);
    observe(a);
    // Registered for another id, so its absence from the log shows that delivery filters by event.
    observe(c, kOtherEvent);
    int payload = 7;
    bus()->pushMessage(kEvent, &payload);
    EXPECT_EQ((Calls{"b.first", "a.first"}), calls);
    EXPECT_EQ(&payload, a.lastPayload);
}

// The first push must still reach b after a has removed itself; the second confirms that a is
// gone.
TEST_F(MessageCenterTest, ObserverRemovingItselfDoesNotStopTheDelivery)
{
    observe(a);
    observe(b);
    a.whileCalled = [this] { bus()->removeObserver(&a, kEvent); };
    bus()->pushMessage(kEvent, nullptr);
    bus()->pushMessage(kEvent, nullptr);
    EXPECT_EQ((Calls{"a.first", "b.first", "b.first"}), calls);
}

// Removal takes effect from the next push: b is called once more in the running delivery, then no
// longer.
TEST_F(MessageCenterTest, ObserverRemovedLaterInTheSameDeliveryIsStillCalled)
{
    observe(a);
    observe(b);
    a.whileCalled = [this] { bus()->removeAllObservers(&b); };
    bus()->pushMessage(kEvent, nullptr);
    bus()->pushMessage(kEvent, nullptr);
    EXPECT_EQ((Calls{"a.first", "b.first", "a.first"}), calls);
}

TEST_F(MessageCenterTest, ObserverAddedDuringADeliveryWaitsForTheNextPush)
{
    observe(a);
    // This runs on both pushes, but the second registration of b is a duplicate and changes
    // nothing.
    a.whileCalled = [this] { observe(b); };
    bus()->pushMessage(kEvent, nullptr);
    EXPECT_EQ(Calls{"a.first"}, calls);
    bus()->pushMessage(kEvent, nullptr);
    EXPECT_EQ((Calls{"a.first", "a.first", "b.first"}), calls);
}

// Delivery is nested, not queued: c hears the inner event before b hears the outer one.
TEST_F(MessageCenterTest, PushFromAnObserverIsDeliveredWholeBeforeTheOuterDeliveryGoesOn)
{
    observe(a);
    observe(b);
    bus()->addObserver(&c, kOtherEvent, message_selector(Listener::onSecond));
    a.whileCalled = [this] {
        a.whileCalled = nullptr;
        bus()->pushMessage(kOtherEvent, nullptr);
    };
    bus()->pushMessage(kEvent, nullptr);
    EXPECT_EQ((Calls{"a.first", "c.second", "b.first"}), calls);
}

TEST_F(MessageCenterTest, PushOfZeroOrOfAnUnobservedIdCallsNobody)
{
    observe(a);
    bus()->pushMessage(GameEvent::kDeferredQueueEnd, nullptr);
    bus()->pushMessage(kOtherEvent, nullptr);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessageCenterTest, RemovingATargetRemovesItsThreeEventsAndKeepsTheOthersInOrder)
{
    observe(b);
    observe(a, kEvent);
    observe(c);
    observe(a, kOtherEvent);
    observe(a, GameEvent::kPlayerNumbersChanged);
    observe(b, kOtherEvent);

    // The result is the number of registrations removed, here three for one target across three
    // events. What stays keeps its order, b before c.
    EXPECT_EQ(3, bus()->removeAllObservers(&a));
    bus()->pushMessage(kEvent, nullptr);
    bus()->pushMessage(kOtherEvent, nullptr);
    bus()->pushMessage(GameEvent::kPlayerNumbersChanged, nullptr);
    EXPECT_EQ((Calls{"b.first", "c.first", "b.first"}), calls);
    EXPECT_EQ(0, bus()->removeAllObservers(&a));
}

TEST_F(MessageCenterTest, RemovalByIdAndFirstMatchRemoval)
{
    observe(a);
    observe(b);
    observe(c, kOtherEvent);
    // This overload takes an event id and removes its observers whoever they are, so c stays
    // registered for the other event.
    EXPECT_EQ(2, bus()->removeAllObservers(kEvent));
    bus()->pushMessage(kEvent, nullptr);
    // There is no such pair any more, so c must keep its registration for the other event and
    // receive the next push.
    bus()->removeObserver(&c, kEvent);
    bus()->pushMessage(kOtherEvent, nullptr);
    bus()->removeObserver(&c, kOtherEvent);
    bus()->pushMessage(kOtherEvent, nullptr);
    EXPECT_EQ(Calls{"c.first"}, calls);
}

TEST_F(MessageCenterTest, LineUpChangeReachesTheInvitationHandlerWithANullPayload)
{
    bus()->addObserver(&a, GameEvent::kLineUpChanged, message_selector(Listener::onFirst));
    bus()->addObserver(&b, GameEvent::kLineUpChanged, message_selector(Listener::onSecond));
    bus()->pushMessage(GameEvent::kLineUpChanged, nullptr);
    EXPECT_EQ((Calls{"a.first", "b.second"}), calls);
    EXPECT_EQ(nullptr, b.lastPayload);
}

TEST_F(MessageCenterTest, PurgeForgetsEveryObserver)
{
    observe(a);
    // The next bus() call fetches the instance anew, and that one must know nothing of a.
    MessageCenter::purge();
    bus()->pushMessage(kEvent, nullptr);
    EXPECT_TRUE(calls.empty());
}

} // namespace

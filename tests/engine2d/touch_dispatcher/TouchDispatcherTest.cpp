/*
 * Sends touch events through CCTouchDispatcher and checks which delegates hear of them, and in
 * what order. Receivers write each callback into the fixture's journal, so a test registers
 * receivers, calls send and compares the journal with the expected list. Targeted delegates get
 * one call per touch and may claim it; standard delegates get one call with a set. Several tests
 * change the registrations from inside a callback, through the onBegan hook, to check when such
 * changes take effect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AssertCatcher.h"
#include "cocoa/CCPoolManager.h"
#include "cocoa/CCSet.h"
#include "script_support/CCScriptSupport.h"
#include "touch_dispatcher/CCStandardTouchHandler.h"
#include "touch_dispatcher/CCTargetedTouchHandler.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

using namespace engine2d;

namespace {

// A receiver that writes "name:operation" (with the touch id for one-touch calls, the ids
// in the set for set calls) into a shared journal and can run a hook on began.
class Receiver : public CCObject, public CCTouchDelegate
{
public:
    // The journal is kept by reference, so it must outlive the receiver. The fixture releases its
    // receivers in TearDown, while its journal member still exists.
    Receiver(const std::string& name, std::vector<std::string>& journal)
        : m_name(name), m_journal(journal) {}

    bool claims = false;
    std::function<void(CCTouch*)> onBegan;
    std::vector<int> lastSetIds;

    bool ccTouchBegan(CCTouch* pTouch, CCEvent*) override
    {
        note("began", pTouch);
        // The hook runs before claims is read, so it can decide the answer for this very touch.
        if (onBegan)
        {
            onBegan(pTouch);
        }
        return claims;
    }
    void ccTouchMoved(CCTouch* pTouch, CCEvent*) override { note("moved", pTouch); }
    void ccTouchEnded(CCTouch* pTouch, CCEvent*) override { note("ended", pTouch); }
    void ccTouchCancelled(CCTouch* pTouch, CCEvent*) override { note("cancelled", pTouch); }
    void ccTouchesBegan(CCSet* pTouches, CCEvent*) override { noteSet("Began", pTouches); }
    void ccTouchesMoved(CCSet* pTouches, CCEvent*) override { noteSet("Moved", pTouches); }
    void ccTouchesEnded(CCSet* pTouches, CCEvent*) override { noteSet("Ended", pTouches); }
    void ccTouchesCancelled(CCSet* pTouches, CCEvent*) override { noteSet("Cancelled", pTouches); }

private:
    void note(const char* operation, CCTouch* pTouch)
    {
        m_journal.push_back(m_name + ":" + operation + std::to_string(pTouch->getID()));
    }
    void noteSet(const char* operation, CCSet* pTouches)
    {
        std::string entry = m_name + ":touches" + operation;
        // Only the ids of the latest set are kept. In the journal they are joined without a
        // separator, so touches 0 and 1 give "touchesMoved01".
        lastSetIds.clear();
        for (CCSetIterator it = pTouches->begin(); it != pTouches->end(); ++it)
        {
            lastSetIds.push_back(static_cast<CCTouch*>(*it)->getID());
        }
        for (int id : lastSetIds)
        {
            entry += std::to_string(id);
        }
        m_journal.push_back(entry);
    }

    std::string m_name;
    std::vector<std::string>& m_journal;
};

class TouchDispatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CCPoolManager::sharedPoolManager()->push();
        dispatcher = new CCTouchDispatcher();
        dispatcher->init();
        // A set walks its touches in address order; the journals expect touch 0 first.
        touch_[0] = new CCTouch();
        touch_[1] = new CCTouch();
        // std::less gives a defined order even for pointers to unrelated objects. Ids are handed
        // out after the swap, so id 0 is on the touch with the lower address.
        if (std::less<CCTouch*>()(touch_[1], touch_[0]))
        {
            std::swap(touch_[0], touch_[1]);
        }
        for (int id = 0; id < 2; ++id)
        {
            touch_[id]->setTouchInfo(id, 10.0f * id, 20.0f);
        }
    }

    // The dispatcher goes first, since its handlers hold references to the receivers. The pool
    // manager is purged rather than popped, because HandlerKeepsTheDelegateAliveUntilRemoved has
    // already popped the pool pushed in SetUp.
    void TearDown() override
    {
        dispatcher->release();
        for (Receiver* receiver : receivers)
        {
            receiver->release();
        }
        for (CCTouch* touch : touch_)
        {
            touch->release();
        }
        CCPoolManager::purgePoolManager();
        CCScriptEngineManager::purgeSharedManager();
    }

    // The fixture keeps the reference made by new and gives it up in TearDown, so tests must not
    // release what they get here.
    Receiver* receiver(const std::string& name)
    {
        Receiver* r = new Receiver(name, journal);
        receivers.push_back(r);
        return r;
    }

    // Sends one event whose set holds the given touches.
    void send(unsigned int type, std::initializer_list<int> ids)
    {
        CCSet* set = new CCSet();
        for (int id : ids)
        {
            set->addObject(touch_[id]);
        }
        dispatcher->touches(set, nullptr, type);
        // The count is taken after the dispatch, so a test can tell whether swallowing removed
        // touches from the caller's set.
        lastSetCount = set->count();
        set->release();
    }

    CCTouchDispatcher* dispatcher = nullptr;
    CCTouch* touch_[2] = {};
    std::vector<Receiver*> receivers;
    std::vector<std::string> journal;
    int lastSetCount = 0;
};

using Journal = std::vector<std::string>;

TEST(TouchTest, FirstInfoFixesStartAndLeavesPreviousAtZero)
{
    CCTouch touch;
    touch.setTouchInfo(3, 5.0f, 6.0f);
    // The second call moves the current location (5, 6) to previous and stores (7, 9); start stays
    // at (5, 6). After a first call, as with fresh below, previous is still (0, 0).
    touch.setTouchInfo(3, 7.0f, 9.0f);

    EXPECT_EQ(3, touch.getID());
    EXPECT_TRUE(touch.getStartLocationInView().equals(CCPoint(5, 6)));
    EXPECT_TRUE(touch.getPreviousLocationInView().equals(CCPoint(5, 6)));
    EXPECT_TRUE(touch.getLocationInView().equals(CCPoint(7, 9)));

    CCTouch fresh;
    fresh.setTouchInfo(0, 5.0f, 6.0f);
    EXPECT_TRUE(fresh.getPreviousLocationInView().equals(CCPointZero));
}

// S2 has the lowest priority number of all, -5, and still comes after every targeted delegate:
// priorities are compared within one list. B precedes A because it was added later with the same
// priority.
TEST_F(TouchDispatcherTest, TargetedBeforeStandardEachInAscendingPriorityNewestFirstAmongEquals)
{
    dispatcher->addStandardDelegate(receiver("S1"), 0);
    dispatcher->addStandardDelegate(receiver("S2"), -5);
    dispatcher->addTargetedDelegate(receiver("A"), 0, false);
    dispatcher->addTargetedDelegate(receiver("B"), 0, false);
    dispatcher->addTargetedDelegate(receiver("C"), -1, false);

    send(CCTOUCHBEGAN, {0});

    EXPECT_EQ((Journal{"C:began0", "B:began0", "A:began0", "S2:touchesBegan0", "S1:touchesBegan0"}), journal);
}

TEST_F(TouchDispatcherTest, SwallowedTouchIsHiddenFromLaterTargetedAndFromStandardHandlers)
{
    Receiver* first = receiver("A");
    first->claims = true;
    // Claims touch 0 and refuses touch 1, replacing the initial value on each call. Touch 0
    // therefore stops at A, while touch 1 goes on to B and then to S.
    first->onBegan = [&](CCTouch* touch) { first->claims = touch->getID() == 0; };
    dispatcher->addTargetedDelegate(first, -1, true);
    dispatcher->addTargetedDelegate(receiver("B"), 0, false);
    Receiver* standard = receiver("S");
    dispatcher->addStandardDelegate(standard, 0);

    send(CCTOUCHBEGAN, {0, 1});

    EXPECT_EQ((Journal{"A:began0", "A:began1", "B:began1", "S:touchesBegan1"}), journal);
    EXPECT_EQ(2, lastSetCount) << "the caller's set keeps every touch";
}

TEST_F(TouchDispatcherTest, StandardHandlersAreSkippedWhenEveryTouchIsSwallowed)
{
    Receiver* swallower = receiver("A");
    swallower->claims = true;
    dispatcher->addTargetedDelegate(swallower, 0, true);
    dispatcher->addStandardDelegate(receiver("S"), 0);

    send(CCTOUCHBEGAN, {0, 1});
    // The claims made on began bring the ended calls to A, and they keep hiding both touches from
    // S.
    send(CCTOUCHENDED, {0, 1});

    EXPECT_EQ((Journal{"A:began0", "A:began1", "A:ended0", "A:ended1"}), journal);
}

TEST_F(TouchDispatcherTest, TargetedOnlySwallowLeavesTheGivenSetWhole)
{
    Receiver* swallower = receiver("A");
    swallower->claims = true;
    dispatcher->addTargetedDelegate(swallower, 0, true);

    send(CCTOUCHBEGAN, {0, 1});

    EXPECT_EQ((Journal{"A:began0", "A:began1"}), journal);
    EXPECT_EQ(2, lastSetCount);
}

// Both receivers hold a claim on the same touch, so both hear moved and ended.
TEST_F(TouchDispatcherTest, ClaimWithoutSwallowLetsTheNextHandlerClaimToo)
{
    Receiver* first = receiver("A");
    Receiver* second = receiver("B");
    first->claims = true;
    second->claims = true;
    dispatcher->addTargetedDelegate(first, 0, false);
    dispatcher->addTargetedDelegate(second, 1, false);

    send(CCTOUCHBEGAN, {0});
    send(CCTOUCHMOVED, {0});
    send(CCTOUCHENDED, {0});
    // Ended dropped the claims, so this event adds nothing to the journal.
    send(CCTOUCHMOVED, {0});

    EXPECT_EQ((Journal{"A:began0", "B:began0", "A:moved0", "B:moved0", "A:ended0", "B:ended0"}), journal);
    // The cast is valid because this delegate was registered as targeted and in no other way.
    CCTargetedTouchHandler* handler = static_cast<CCTargetedTouchHandler*>(dispatcher->findHandler(first));
    EXPECT_EQ(0, handler->getClaimedTouches()->count());
}

// No began was sent, so there is no claim by which moved or cancelled could find the handler.
TEST_F(TouchDispatcherTest, UnclaimedTouchReachesNoTargetedHandlerAfterBegan)
{
    dispatcher->addTargetedDelegate(receiver("A"), 0, true);
    send(CCTOUCHMOVED, {0});
    send(CCTOUCHCANCELLED, {0});
    EXPECT_TRUE(journal.empty());
}

TEST_F(TouchDispatcherTest, StandardOnlyHandlersReceiveTheWholeSet)
{
    Receiver* standard = receiver("S");
    dispatcher->addStandardDelegate(standard, 0);
    send(CCTOUCHMOVED, {0, 1});
    EXPECT_EQ((std::vector<int>{0, 1}).size(), standard->lastSetIds.size());
    EXPECT_EQ((Journal{"S:touchesMoved01"}), journal);
}

TEST_F(TouchDispatcherTest, DelegateRemovedInsideItsCallbackFinishesTheEventThenIsGone)
{
    Receiver* leaver = receiver("A");
    leaver->claims = true;
    // The removal waits until the event is over, so touch 1 is still delivered and asks for it
    // again, harmlessly. The claims vanish with the handler, so ended reaches nobody.
    leaver->onBegan = [&](CCTouch*) { dispatcher->removeDelegate(leaver); };
    dispatcher->addTargetedDelegate(leaver, 0, false);

    send(CCTOUCHBEGAN, {0, 1});
    send(CCTOUCHENDED, {0, 1});

    EXPECT_EQ((Journal{"A:began0", "A:began1"}), journal);
    EXPECT_EQ(nullptr, dispatcher->findHandler(leaver));
}

TEST_F(TouchDispatcherTest, DelegateAddedInsideACallbackStartsWithTheNextEvent)
{
    Receiver* adder = receiver("A");
    Receiver* late = receiver("B");
    adder->onBegan = [&](CCTouch*) {
        // The hook runs again in the second event, when B is already registered; adding it twice
        // would be an assertion.
        if (!dispatcher->findHandler(late))
        {
            dispatcher->addTargetedDelegate(late, -10, false);
        }
    };
    dispatcher->addTargetedDelegate(adder, 0, false);

    send(CCTOUCHBEGAN, {0});
    EXPECT_EQ((Journal{"A:began0"}), journal);
    // Priority -10 puts B ahead of A from now on, though it missed the event in which it was
    // added.
    send(CCTOUCHBEGAN, {1});
    EXPECT_EQ((Journal{"A:began0", "B:began1", "A:began1"}), journal);
}

// The two calls cancel out: the handler keeps priority 3 and swallowing, and the values 42 and
// false are dropped.
TEST_F(TouchDispatcherTest, RemoveThenAddInOneEventKeepsTheOldRegistration)
{
    Receiver* layer = receiver("A");
    layer->onBegan = [&](CCTouch*) {
        dispatcher->removeDelegate(layer);
        dispatcher->addTargetedDelegate(layer, 42, false);
    };
    dispatcher->addTargetedDelegate(layer, 3, true);

    send(CCTOUCHBEGAN, {0});

    CCTargetedTouchHandler* handler = static_cast<CCTargetedTouchHandler*>(dispatcher->findHandler(layer));
    ASSERT_NE(nullptr, handler);
    EXPECT_EQ(3, handler->getPriority());
    EXPECT_TRUE(handler->isSwallowsTouches());
}

// The add is still pending when the removal is asked for, so the removal has to cancel it rather
// than look for a registered handler.
TEST_F(TouchDispatcherTest, AddThenRemoveInOneEventLeavesNoRegistration)
{
    Receiver* adder = receiver("A");
    Receiver* passing = receiver("B");
    adder->onBegan = [&](CCTouch*) {
        dispatcher->addStandardDelegate(passing, 0);
        dispatcher->removeDelegate(passing);
    };
    dispatcher->addTargetedDelegate(adder, 0, false);

    send(CCTOUCHBEGAN, {0});

    EXPECT_EQ(nullptr, dispatcher->findHandler(passing));
}

// S has not yet been called when A clears the lists, yet it still gets touch 0. Touch 1 then finds
// no delegates.
TEST_F(TouchDispatcherTest, RemoveAllInsideACallbackEmptiesBothListsAfterTheEvent)
{
    Receiver* quitter = receiver("A");
    quitter->onBegan = [&](CCTouch*) { dispatcher->removeAllDelegates(); };
    dispatcher->addTargetedDelegate(quitter, 0, false);
    dispatcher->addStandardDelegate(receiver("S"), 0);

    send(CCTOUCHBEGAN, {0});
    send(CCTOUCHBEGAN, {1});

    EXPECT_EQ((Journal{"A:began0", "S:touchesBegan0"}), journal);
}

TEST_F(TouchDispatcherTest, DisabledDispatchDropsEventsSoLaterEventsFindNoClaim)
{
    Receiver* claimer = receiver("A");
    claimer->claims = true;
    dispatcher->addTargetedDelegate(claimer, 0, true);

    CCSet* set = new CCSet();
    set->addObject(touch_[0]);
    dispatcher->setDispatchEvents(false);
    // This began is lost, so A never gets the chance to claim. Dispatch is on again for moved and
    // ended, but they look for a claim and find none.
    dispatcher->touchesBegan(set, nullptr);
    dispatcher->setDispatchEvents(true);
    dispatcher->touchesMoved(set, nullptr);
    dispatcher->touchesEnded(set, nullptr);
    set->release();

    EXPECT_TRUE(journal.empty());
}

TEST_F(TouchDispatcherTest, SetPriorityResortsOnlyOnChange)
{
    Receiver* a = receiver("A");
    Receiver* b = receiver("B");
    dispatcher->addTargetedDelegate(a, 0, false);
    dispatcher->addTargetedDelegate(b, 0, false);

    // The priority is already 0, so B, the newer one, stays first. A new sort would be free to
    // change the order of equals.
    dispatcher->setPriority(0, a);
    send(CCTOUCHBEGAN, {0});
    EXPECT_EQ((Journal{"B:began0", "A:began0"}), journal);

    journal.clear();
    dispatcher->setPriority(-1, a);
    send(CCTOUCHBEGAN, {0});
    EXPECT_EQ((Journal{"A:began0", "B:began0"}), journal);
}

TEST_F(TouchDispatcherTest, HandlerKeepsTheDelegateAliveUntilRemoved)
{
    Receiver* r = receiver("A");
    dispatcher->addTargetedDelegate(r, 0, true);
    // Popping drops the pool's reference to the handler, leaving it owned by the dispatcher alone.
    // Otherwise the handler would survive removeDelegate below and still hold the receiver.
    CCPoolManager::sharedPoolManager()->pop();
    // One reference is the fixture's and one the handler's.
    EXPECT_EQ(2u, r->retainCount());
    dispatcher->removeDelegate(r);
    EXPECT_EQ(1u, r->retainCount());
}

// Covers adding a delegate twice to the targeted list, changing the priority of one that is not
// registered, an event type of 4, and a handler without a delegate.
TEST_F(TouchDispatcherTest, MisuseIsAnAssertion)
{
    Receiver* r = receiver("A");
    dispatcher->addTargetedDelegate(r, 0, false);
    CCSet* set = new CCSet();

    EXPECT_ENGINE_ASSERT(dispatcher->addTargetedDelegate(r, 1, false), "");
    EXPECT_ENGINE_ASSERT(dispatcher->setPriority(1, receiver("B")), "");
    EXPECT_ENGINE_ASSERT(dispatcher->touches(set, nullptr, 4), "");
    set->release();

    CCStandardTouchHandler handler;
    EXPECT_ENGINE_ASSERT(handler.initWithDelegate(nullptr, 0), "touch delegate should not be null");
}

// Registering twice is refused within a list but allowed across the two lists. One removeDelegate
// call clears both, so the second began leaves no trace.
TEST_F(TouchDispatcherTest, SameDelegateMayHoldOneHandlerInEachList)
{
    Receiver* r = receiver("A");
    dispatcher->addTargetedDelegate(r, 0, false);
    dispatcher->addStandardDelegate(r, 0);

    send(CCTOUCHBEGAN, {0});
    dispatcher->removeDelegate(r);
    send(CCTOUCHBEGAN, {1});

    EXPECT_EQ((Journal{"A:began0", "A:touchesBegan0"}), journal);
}

} // namespace

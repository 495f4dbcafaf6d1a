/*
 * Checks how CCKeypadDispatcher registers delegates and passes back and menu keys to them. Each
 * KeyReceiver writes its name and key into one journal owned by the fixture, so the order of calls
 * across receivers can be compared as a list. Hooks run from inside a delivery add or remove
 * delegates while the dispatcher is still working. Retain counts show whether a registration holds
 * its delegate.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AssertCatcher.h"
#include "cocoa/CCPoolManager.h"
#include "keypad_dispatcher/CCKeypadDispatcher.h"
#include "keypad_dispatcher/CCKeypadHandler.h"
#include "script_support/CCScriptSupport.h"

using namespace engine2d;

namespace {

class KeyReceiver : public CCObject, public CCKeypadDelegate
{
public:
    KeyReceiver(const std::string& name, std::vector<std::string>& journal)
        : m_name(name), m_journal(journal) {}

    // Runs inside keyBackClicked after the journal entry, so whatever it does to the dispatcher
    // happens in the middle of a delivery.
    std::function<void()> onBack;

    void keyBackClicked() override
    {
        m_journal.push_back(m_name + ":back");
        if (onBack)
        {
            onBack();
        }
    }
    void keyMenuClicked() override { m_journal.push_back(m_name + ":menu"); }

private:
    std::string m_name;
    std::vector<std::string>& m_journal;
};

class KeypadDispatcherTest : public ::testing::Test
{
protected:
    void SetUp() override { CCPoolManager::sharedPoolManager()->push(); }

    void TearDown() override
    {
        // The dispatcher goes first, while the fixture's own references still keep the receivers
        // alive.
        dispatcher->release();
        for (KeyReceiver* receiver : receivers)
        {
            receiver->release();
        }
        CCPoolManager::purgePoolManager();
        CCScriptEngineManager::purgeSharedManager();
    }

    // The fixture keeps the reference from new until TearDown, so an unregistered receiver has a
    // retain count of 1.
    KeyReceiver* receiver(const std::string& name)
    {
        receivers.push_back(new KeyReceiver(name, journal));
        return receivers.back();
    }

    CCKeypadDispatcher* dispatcher = new CCKeypadDispatcher();
    std::vector<KeyReceiver*> receivers;
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(KeypadDispatcherTest, AddedTwiceNeedsTwoRemovals)
{
    KeyReceiver* layer = receiver("A");
    dispatcher->addDelegate(layer);
    dispatcher->addDelegate(layer);
    // Two adds less one removal leave one registration, which gets the key once. Of the two
    // removals further down, the second finds nothing and is ignored.
    dispatcher->removeDelegate(layer);

    dispatcher->dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_EQ((Journal{"A:back"}), journal);

    dispatcher->removeDelegate(layer);
    dispatcher->removeDelegate(layer);
    dispatcher->dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_EQ((Journal{"A:back"}), journal);
}

TEST_F(KeypadDispatcherTest, RegistrationKeepsTheDelegateAlive)
{
    KeyReceiver* layer = receiver("A");
    dispatcher->addDelegate(layer);
    // Draining the pool drops temporary references, so the count of 2 is the fixture's reference
    // plus the registration's.
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(2u, layer->retainCount());
    dispatcher->removeDelegate(layer);
    EXPECT_EQ(1u, layer->retainCount());
}

TEST_F(KeypadDispatcherTest, NullAndUnknownDelegatesAreIgnored)
{
    dispatcher->addDelegate(nullptr);
    dispatcher->removeDelegate(nullptr);
    dispatcher->removeDelegate(receiver("A"));
    EXPECT_TRUE(dispatcher->dispatchKeypadMSG(kTypeMenuClicked));
    EXPECT_TRUE(journal.empty());
}

TEST_F(KeypadDispatcherTest, KeysReachEveryDelegateInRegistrationOrder)
{
    dispatcher->addDelegate(receiver("A"));
    dispatcher->addDelegate(receiver("B"));

    EXPECT_TRUE(dispatcher->dispatchKeypadMSG(kTypeBackClicked));
    EXPECT_TRUE(dispatcher->dispatchKeypadMSG(kTypeMenuClicked));
    // A message that is neither key returns false and reaches no delegate, unlike a known key,
    // which returns true even with nobody registered.
    EXPECT_FALSE(dispatcher->dispatchKeypadMSG(0));

    EXPECT_EQ((Journal{"A:back", "B:back", "A:menu", "B:menu"}), journal);
}

TEST_F(KeypadDispatcherTest, ChangesDuringDeliveryApplyAfterIt)
{
    KeyReceiver* first = receiver("A");
    KeyReceiver* second = receiver("B");
    KeyReceiver* late = receiver("C");
    first->onBack = [&] {
        dispatcher->removeDelegate(second);
        dispatcher->addDelegate(late);
    };
    dispatcher->addDelegate(first);
    dispatcher->addDelegate(second);

    dispatcher->dispatchKeypadMSG(kTypeBackClicked);
    // B is removed before its turn and already misses this key, while C, added during the
    // delivery, has to wait for the next one.
    EXPECT_EQ((Journal{"A:back"}), journal);

    // Without this the second delivery would remove B and add C once more.
    first->onBack = nullptr;
    dispatcher->dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_EQ((Journal{"A:back", "A:back", "C:back"}), journal);
}

TEST_F(KeypadDispatcherTest, DelegateAddedAndRemovedDuringDeliveryIsNotKept)
{
    KeyReceiver* first = receiver("A");
    KeyReceiver* passing = receiver("B");
    first->onBack = [&] {
        dispatcher->addDelegate(passing);
        dispatcher->removeDelegate(passing);
    };
    dispatcher->addDelegate(first);

    dispatcher->dispatchKeypadMSG(kTypeBackClicked);
    // Only the fixture's reference is left, so the add and the removal cancelled out.
    EXPECT_EQ(1u, passing->retainCount());
}

TEST_F(KeypadDispatcherTest, HandlerWithoutDelegateIsAnAssertion)
{
    CCKeypadHandler handler;
    EXPECT_ENGINE_ASSERT(handler.initWithDelegate(nullptr), "It's a wrong delegate!");
}

} // namespace

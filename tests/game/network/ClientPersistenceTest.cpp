#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Awaiting.h"
#include "CCDirector.h"
#include "Common/ShellHooks.h"
#include "FixedStepClock.h"
#include "GameShellFixture.h"
#include "LogCapture.h"
#include "StandInFixture.h"
#include "login.pb.h"
#include "network/Client.h"
#include "network/MD5.h"
#include "platform/linux/CCUserDefaultStore.h"
#include "support/user_default/CCUserDefault.h"

namespace {

// An upper limit for a wait, which ends as soon as the requests are there.
const std::chrono::seconds kDeadline(10);

engine2d::CCUserDefault* store()
{
    return engine2d::CCUserDefault::sharedUserDefault();
}

game::m_server server(const char* id, const char* url, const char* name)
{
    game::m_server entry;
    entry.set_id(id);
    entry.set_url(url);
    entry.set_name(name);
    entry.set_power(0);
    return entry;
}

// Returns a raw allocation. Tests hand it to addOrder and do not delete it; the one order that is
// never added sits in a unique_ptr instead.
st_order* order(const char* productId, const char* receipt, int tries)
{
    st_order* made = new st_order();
    made->productId = productId;
    made->receipt = receipt;
    made->tries = tries;
    return made;
}

// The client over a settings file of the test's own; recharge requests reach the local
// stand-in, and the director runs on a fixed clock.
class ClientPersistence : public GameShellFixture
{
protected:
    void SetUp() override
    {
        GameShellFixture::SetUp();
        ASSERT_TRUE(m_server.start(testkit::StandInFixture::Hosts::GameServer));
    }

    void TearDown() override
    {
        ShellHooks::reset();
        Client::purge();
        // Stopping puts the server setting back, so it must happen before the base teardown
        // flushes and purges the settings store.
        m_server.stop();
        GameShellFixture::TearDown();
    }

    Client* client() { return Client::getInstance(); }

    // A new client over what the store holds now.
    Client* reloaded()
    {
        store()->flush();
        // Client pointers taken before this call must not be used afterwards; tests go on with the
        // returned one.
        Client::purge();
        return Client::getInstance();
    }

    void runSeconds(double seconds)
    {
        // Counts 60 frames to a second and rounds to the nearest frame: 9.5 seconds give 570
        // frames and 0.6 give 36.
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame)
        {
            m_clock.step();
            engine2d::CCDirector::sharedDirector()->mainLoop();
        }
    }

    size_t rechargesReceived()
    {
        size_t count = 0;
        for (const standin::ReceivedRequest& request : m_server->received())
        {
            // The comparison adds 1 for a POST whose target starts with /recharges and 0 for other
            // requests.
            count += request.target.rfind("/recharges", 0) == 0 && request.method == "POST";
        }
        return count;
    }

    bool awaitRecharges(size_t count)
    {
        // Runs director frames without stepping m_clock, unlike runSeconds.
        return testkit::awaitWithSteps([&] { return rechargesReceived() >= count; },
                                       [] { engine2d::CCDirector::sharedDirector()->mainLoop(); }, kDeadline);
    }

    testkit::StandInFixture m_server;
    testkit::FixedStepClock m_clock;
};

TEST_F(ClientPersistence, AnEmptyRecentServerLoadsNeitherEvenWithAPreviousOne)
{
    // Only the second slot is filled. The first one is missing, and that alone keeps the valid
    // second entry from loading.
    store()->setStringForKey("server2", "2,http://b,B");
    Client* loaded = reloaded();
    EXPECT_EQ(nullptr, loaded->getRecentLoginServer(0));
    EXPECT_EQ(nullptr, loaded->getRecentLoginServer(1));
    EXPECT_TRUE(loaded->getRecentLoginServer().empty());
}

TEST_F(ClientPersistence, RecentServersMoveDownAndARepeatChangesNothing)
{
    game::m_server a = server("1", "http://a", "A");
    game::m_server b = server("2", "http://b", "B");
    client()->setRecentLoginServer(&a);
    // Saving the same server again must not push it into the second slot, which stays empty until
    // B arrives and moves A down. The null server further on changes neither slot.
    client()->setRecentLoginServer(&a);
    EXPECT_EQ("1,http://a,A", store()->getStringForKey("server1"));
    EXPECT_EQ("", store()->getStringForKey("server2"));
    client()->setRecentLoginServer(&b);
    client()->setRecentLoginServer(nullptr);
    EXPECT_EQ("2,http://b,B", store()->getStringForKey("server1"));
    EXPECT_EQ("1,http://a,A", store()->getStringForKey("server2"));
    // The loaded copies stay as they were when the client was made.
    EXPECT_EQ(nullptr, client()->getRecentLoginServer(0));

    Client* loaded = reloaded();
    ASSERT_NE(nullptr, loaded->getRecentLoginServer(0));
    ASSERT_NE(nullptr, loaded->getRecentLoginServer(1));
    EXPECT_EQ("B", loaded->getRecentLoginServer(0)->name());
    EXPECT_EQ("http://a", loaded->getRecentLoginServer(1)->url());
    const std::vector<game::m_server> both = loaded->getRecentLoginServer();
    ASSERT_EQ(2u, both.size());
    EXPECT_EQ("2", both[0].id());
    EXPECT_EQ("1", both[1].id());
    EXPECT_EQ(nullptr, loaded->getRecentLoginServer(2));
    EXPECT_EQ(nullptr, loaded->getRecentLoginServer(-1));
}

TEST_F(ClientPersistence, AServerWithoutANameOrWithACommaInItIsNotLoaded)
{
    // The first record has an empty third field, and the comma in the second one's name splits it
    // into four fields.
    store()->setStringForKey("server1", "1,http://a,");
    store()->setStringForKey("server2", "2,http://b,B,C");
    Client* loaded = reloaded();
    EXPECT_EQ(nullptr, loaded->getRecentLoginServer(0));
    EXPECT_EQ(nullptr, loaded->getRecentLoginServer(1));
}

TEST_F(ClientPersistence, ThePasswordIsKeptAsItsDigestOnlyAndNeverLogged)
{
    MD5 digest;
    digest.update("hunter22");
    const std::string hex = digest.toString();
    testkit::LogCapture log;
    client()->saveAccountData("me@example.com", hex);
    ASSERT_TRUE(store()->flush());
    EXPECT_EQ((std::vector<std::string>{"me@example.com", hex}), reloaded()->loadAccountData());

    // A password that is not a digest is not stored: the account name is kept and the password
    // loads back empty.
    client()->saveAccountData("me@example.com", "hunter22");
    EXPECT_EQ((std::vector<std::string>{"me@example.com", ""}), client()->loadAccountData());
    for (const std::string& line : log.lines())
    {
        // Neither the plain password nor its digest may show up in a log line.
        EXPECT_EQ(std::string::npos, line.find("hunter22")) << line;
        EXPECT_EQ(std::string::npos, line.find(hex)) << line;
    }

    ASSERT_TRUE(store()->flush());
    struct stat info;
    ASSERT_EQ(0, stat(writable.pathOf(engine2d::CCUserDefaultStore::kFileName).c_str(), &info));
    // The mask keeps the permission bits, and 0600 lets only the owner read and write the file.
    // The flush above makes sure the file is there to look at.
    EXPECT_EQ(0600u, info.st_mode & 0777u);
}

TEST_F(ClientPersistence, OrdersLoadInOrderWithTheLastCloseOptionalAndBadRecordsSkipped)
{
    // The record called broken has one field and the p9 record has four, so both are dropped,
    // while the last one loads without its closing semicolon. Saving writes that semicolon and
    // leaves the dropped records out.
    store()->setStringForKey("orders", "p1,r1,3;broken;p9,r9,1,extra;p2,r2,0");
    Client* loaded = reloaded();
    ASSERT_EQ(2u, loaded->getOrders().size());
    EXPECT_EQ("p1", loaded->getOrders()[0]->productId);
    EXPECT_EQ("r1", loaded->getOrders()[0]->receipt);
    EXPECT_EQ(3, loaded->getOrders()[0]->tries);
    EXPECT_EQ("r2", loaded->getOrders()[1]->receipt);
    EXPECT_EQ(0, loaded->getOrders()[1]->tries);
    loaded->saveOrders();
    EXPECT_EQ("p1,r1,3;p2,r2,0;", store()->getStringForKey("orders"));
}

TEST_F(ClientPersistence, ADuplicateReceiptIsDroppedWithoutWritingTheStore)
{
    client()->addOrder(order("p1", "r1", 0));
    // Overwrites what the first addOrder stored, so a write by the second one would replace the
    // marker. The two orders differ in product and share the receipt, which shows that the receipt
    // alone makes a duplicate.
    store()->setStringForKey("orders", "marker");
    client()->addOrder(order("p2", "r1", 0));
    EXPECT_EQ("marker", store()->getStringForKey("orders"));
    ASSERT_EQ(1u, client()->getOrders().size());
    EXPECT_EQ("p1", client()->getOrders()[0]->productId);
}

TEST_F(ClientPersistence, AStepSkipsSpentOrdersSendsTheNextAndReArmsAfterTheEnd)
{
    // With 5 tries r1 is spent and passed over. Sending r2 raises its tries from 2 to 3 and leaves
    // the index at 2, one past the order sent.
    store()->setStringForKey("orders", "p1,r1,5;p2,r2,2;");
    Client* loaded = reloaded();
    loaded->queryOrder(0);
    ASSERT_TRUE(awaitRecharges(1));
    const standin::ReceivedRequest sent = m_server->received().back();
    EXPECT_NE(std::string::npos, sent.body.find("receipt=r2&"));
    EXPECT_NE(std::string::npos, sent.body.find("product_id=p2&"));
    EXPECT_EQ(2u, loaded->getOrderIndex());
    EXPECT_EQ(loaded->getOrders()[1], loaded->getCurrentOrder());
    EXPECT_EQ(3, loaded->getOrders()[1]->tries);

    // This step finds no order left after r2, so it goes back to the start, clears the current
    // order and sets the timer.
    loaded->queryOrder(0);
    EXPECT_EQ(0u, loaded->getOrderIndex());
    EXPECT_EQ(nullptr, loaded->getCurrentOrder());
    runSeconds(9.5);
    EXPECT_EQ(3, loaded->getOrders()[1]->tries);
    // Brings the total to 10.1 seconds. The timer has fired by now, though not at 9.5, and r2 went
    // out again with its tries raised to 4.
    runSeconds(0.6);
    EXPECT_EQ(4, loaded->getOrders()[1]->tries);
    ASSERT_TRUE(awaitRecharges(2));
    // The timer acted once: nothing more without a new step.
    runSeconds(11);
    EXPECT_EQ(4, loaded->getOrders()[1]->tries);
}

TEST_F(ClientPersistence, WithEveryOrderSpentOrNoneAStepStopsTheQuery)
{
    // Both 5 and 7 tries count as spent, so a step sends nothing.
    store()->setStringForKey("orders", "p1,r1,5;p2,r2,7;");
    Client* loaded = reloaded();
    loaded->queryOrder(0);
    EXPECT_EQ(0u, loaded->getOrderIndex());
    EXPECT_EQ(nullptr, loaded->getCurrentOrder());
    // Eleven seconds is longer than the delay after which a timer would have tried again, so no
    // request means that none was set.
    runSeconds(11);
    EXPECT_EQ(0u, rechargesReceived());
    EXPECT_EQ(5, loaded->getOrders()[0]->tries);

    store()->setStringForKey("orders", "");
    Client* empty = reloaded();
    empty->queryOrder(0);
    runSeconds(11);
    EXPECT_EQ(0u, empty->getOrderIndex());
    EXPECT_EQ(0u, rechargesReceived());
}

TEST_F(ClientPersistence, DeletingTheCurrentOrderForgetsItAndANullOrderDoesNothing)
{
    client()->addOrder(order("p1", "r1", 0));
    client()->addOrder(order("p2", "r2", 0));
    client()->queryOrder(0);
    ASSERT_NE(nullptr, client()->getCurrentOrder());
    // The first order was the one sent. Deleting it also rewrites the store, where p2 remains with
    // 0 tries because it was never sent.
    client()->deleteOrder(client()->getCurrentOrder());
    EXPECT_EQ(nullptr, client()->getCurrentOrder());
    EXPECT_EQ("p2,r2,0;", store()->getStringForKey("orders"));
    // Error 9103 with no current order.
    client()->deleteOrder(client()->getCurrentOrder());
    EXPECT_EQ(1u, client()->getOrders().size());
}

TEST_F(ClientPersistence, TheErrorHooksTryTheNextOrderAndDropTheOneSent)
{
    // From here on the calls through ShellHooks act on the client's orders.
    Client::installOrderHooks();
    client()->addOrder(order("p1", "r1", 0));
    client()->addOrder(order("p2", "r2", 0));
    // Error 9103 before any order was sent.
    ShellHooks::deleteOrder();
    EXPECT_EQ(2u, client()->getOrders().size());
    ShellHooks::queryOrder();
    EXPECT_EQ("r1", client()->getCurrentOrder()->receipt);
    ShellHooks::queryOrder();
    EXPECT_EQ("r2", client()->getCurrentOrder()->receipt);
    // Drops r2, the order sent last, and leaves r1 stored with the one try it has used.
    ShellHooks::deleteOrder();
    EXPECT_EQ(nullptr, client()->getCurrentOrder());
    EXPECT_EQ("p1,r1,1;", store()->getStringForKey("orders"));
    // Both requests still arrive, although the second order has been deleted by now.
    ASSERT_TRUE(awaitRecharges(2));
}

TEST_F(ClientPersistence, DeletingAnUnlistedOrderLeavesItToTheCaller)
{
    client()->addOrder(order("p1", "r1", 0));
    // It shares the product p1 with the listed order but not the receipt. The unique_ptr still
    // owns it after deleteOrder, so the client must not free it.
    std::unique_ptr<st_order> stranger(order("p1", "r9", 0));
    client()->deleteOrder(stranger.get());
    EXPECT_EQ(1u, client()->getOrders().size());
}

} // namespace

/*
 * Checks which game events follow from the store platform's answers. The fixture subscribes a
 * recording observer to six event ids and makes a RootViewController the platform's delegate; a
 * test then triggers an answer, steps the scheduler by one frame and compares the recorded ids.
 * The message center, the platform and the login token are shared by the whole process, so each
 * test has to leave them reset.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "Common/Recharge.h"
#include "Common/StandInAnswers.h"
#include "Common/StorePlatform.h"
#include "LogCapture.h"
#include "RootViewController.h"
#include "ScopedSetting.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"

namespace {

// TearDown walks this list to unsubscribe, so an event newly observed in SetUp belongs here too.
const std::vector<int> kStoreEvents = {GameEvent::kPurchaseFailed, GameEvent::kPurchaseSucceeded,
                                       GameEvent::kStorePlatformLogin, GameEvent::kStorePlatformPageClosed,
                                       GameEvent::kStorePlatformLogOff, GameEvent::kStorePlatformWebPageClosed};

// Records the ids of the events it observes, in order.
class EventLog : public engine2d::CCObject
{
public:
    // The handlers ignore their argument and record a fixed id, so SetUp must pair each one with
    // its own number.
    void on171(void*) { ids.push_back(171); }
    void on172(void*) { ids.push_back(172); }
    void on200(void*)
    {
        ids.push_back(200);
        // Read inside the handler to prove the order: a check after the frame would also pass if
        // the token were stored after the event.
        tokenAtLogin = getPPToken();
    }
    void on201(void*) { ids.push_back(201); }
    void on202(void*) { ids.push_back(202); }
    void on203(void*) { ids.push_back(203); }
    std::vector<int> ids;
    std::string tokenAtLogin;
};

// The store platform stand-in answering the root view controller, driven frame by frame.
class StoreCallbackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageCenter* center = MessageCenter::getInstance();
        center->addObserver(&events, 171, message_selector(EventLog::on171));
        center->addObserver(&events, 172, message_selector(EventLog::on172));
        center->addObserver(&events, 200, message_selector(EventLog::on200));
        center->addObserver(&events, 201, message_selector(EventLog::on201));
        center->addObserver(&events, 202, message_selector(EventLog::on202));
        center->addObserver(&events, 203, message_selector(EventLog::on203));
        // The platform outlives the fixture but now points at one of its members; TearDown purges
        // it while the controller still exists.
        StorePlatform::sharedPlatform()->setDelegate(&controller);
    }

    // Observers are removed before the center is purged, since getInstance() is needed to reach
    // it. Clearing the token keeps one test's login from showing up in the next.
    void TearDown() override
    {
        for (int id : kStoreEvents)
        {
            MessageCenter::getInstance()->removeObserver(&events, id);
        }
        MessageCenter::purge();
        StandInAnswers::purge();
        StorePlatform::purge();
        setPPToken("");
    }

    // Steps the scheduler alone by a sixtieth of a second, without running the director's main
    // loop.
    void frame() { engine2d::CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60); }

    RootViewController controller;
    EventLog events;
};

struct CallbackCase
{
    const char* label;
    // A plain function pointer, so the table's lambdas must not capture anything.
    void (*answer)(StorePlatform*);
    // The exact ids expected, in order; empty means that the answer raises no event.
    std::vector<int> events;
};

class StoreCallbackTableTest : public StoreCallbackTest, public ::testing::WithParamInterface<CallbackCase>
{
};

TEST_P(StoreCallbackTableTest, RaisesItsEventsOnALaterFrame)
{
    GetParam().answer(StorePlatform::sharedPlatform());
    // Nothing may arrive during the call itself: the answer is delivered by the scheduler, on the
    // next frame.
    EXPECT_TRUE(events.ids.empty());
    frame();
    EXPECT_EQ(GetParam().events, events.ids);
}

// Pay result 0 raises 172, while -1 and 1 both raise 171. The page rows test each side of a range:
// 1 and 3 raise 201, 0 and 4 nothing.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, StoreCallbackTableTest,
    ::testing::Values(CallbackCase{"PayZero", [](StorePlatform* p) { p->answerPayResult(0); }, {172}},
                      CallbackCase{"PayMinusOne", [](StorePlatform* p) { p->answerPayResult(-1); }, {171}},
                      CallbackCase{"PayOne", [](StorePlatform* p) { p->answerPayResult(1); }, {171}},
                      CallbackCase{"PageZero", [](StorePlatform* p) { p->answerPageClosed(0); }, {}},
                      CallbackCase{"PageOne", [](StorePlatform* p) { p->answerPageClosed(1); }, {201}},
                      CallbackCase{"PageThree", [](StorePlatform* p) { p->answerPageClosed(3); }, {201}},
                      CallbackCase{"PageFour", [](StorePlatform* p) { p->answerPageClosed(4); }, {}},
                      CallbackCase{"WebPageOne", [](StorePlatform* p) { p->answerWebPageClosed(1); }, {203}},
                      CallbackCase{"WebPageTwo", [](StorePlatform* p) { p->answerWebPageClosed(2); }, {203}},
                      CallbackCase{"WebPageThree", [](StorePlatform* p) { p->answerWebPageClosed(3); }, {}},
                      CallbackCase{"LogOff", [](StorePlatform* p) { p->answerLogOff(); }, {202}}),
    [](const ::testing::TestParamInfo<CallbackCase>& info) { return std::string(info.param.label); });

TEST_F(StoreCallbackTest, LoginWithAConfiguredTokenStoresItBeforeTheEvent)
{
    testkit::ScopedSetting token(StorePlatform::kLoginTokenSetting, "session-token-123");
    testkit::LogCapture log;
    showPPLogin();
    frame();
    EXPECT_EQ(std::vector<int>{200}, events.ids);
    EXPECT_EQ("session-token-123", events.tokenAtLogin);
    EXPECT_EQ(1, getPPLoginState());
    // "session-token-123" has 17 characters; the log may give the length, and the loop below
    // checks that no line holds the token.
    EXPECT_TRUE(log.contains("Engine2d: on login call back (token of 17 characters)"));
    for (const std::string& line : log.lines())
    {
        EXPECT_EQ(std::string::npos, line.find("session-token-123")) << line;
    }
}

TEST_F(StoreCallbackTest, LoginWithoutAConfiguredTokenIsNeverReportedDone)
{
    showPPLogin();
    frame();
    // The login ends with 201, the event of a closed page, and 200 never comes.
    EXPECT_EQ(std::vector<int>{201}, events.ids);
    EXPECT_STREQ("", getPPToken());
    EXPECT_EQ(0, getPPLoginState());
}

TEST_F(StoreCallbackTest, ExchangeIsPaidOnlyWhenConfigured)
{
    request_pp_recharge(6, "bill-1");
    frame();
    EXPECT_EQ(std::vector<int>{203}, events.ids);
    // Without this the second comparison would still see the first request's 203.
    events.ids.clear();
    // Set only now, so the first request ran without a pay result. "0" then adds the success event
    // 172 ahead of 203.
    testkit::ScopedSetting result(StorePlatform::kPayResultSetting, "0");
    request_pp_recharge(6, "bill-2");
    frame();
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ((std::vector<int>{172, 203}), events.ids);
}

} // namespace

/*
 * Exercises purchases, the device identifier, the account page and movie playback in a frame loop
 * that the tests step by hand. A test usually registers a counter for an event, starts an action,
 * advances the scheduler and compares how often the event came. Settings that decide an outcome
 * are put in place only for the scope that needs them. The managers are shared by the whole
 * process, so teardown removes the counters and purges the managers before the base fixture is
 * taken down.
 */
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "Common/AdvertisingIdentifier.h"
#include "Common/Device_UUID.h"
#include "Common/InAppPurchaseManager.h"
#include "Common/MoviePlayerController.h"
#include "Common/PaymentQueue.h"
#include "Common/Recharge.h"
#include "Common/StandInAnswers.h"
#include "Common/StorePlatform.h"
#include "Common/UrlOpener.h"
#include "Common/VideoPlayerManager.h"
#include "GameShellFixture.h"
#include "LogCapture.h"
#include "ScopedSetting.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "support/user_default/CCUserDefault.h"

namespace {

// Counts the events it observes and keeps the last payload as text.
class EventCounter : public engine2d::CCObject
{
public:
    // The payload is read as a C string and copied, so the text can be checked after the sender's
    // buffer is gone. A null payload leaves an empty text.
    void onEvent(void* payload)
    {
        ++count;
        text = payload ? static_cast<const char*>(payload) : "";
    }
    int count = 0;
    std::string text;
};

class PlatformStandInTest : public GameShellFixture
{
protected:
    void TearDown() override
    {
        // The observers are removed first: the counters live in this fixture, and the message
        // center would otherwise be left with pointers to destroyed objects.
        for (auto& counter : m_counters)
        {
            MessageCenter::getInstance()->removeObserver(&counter.second, counter.first);
        }
        InAppPurchaseManager::purge();
        PaymentQueue::purge();
        StorePlatform::purge();
        VideoPlayerManager::purge();
        StandInAnswers::purge();
        UrlOpener::clear();
        GameShellFixture::TearDown();
    }

    EventCounter& watch(int event)
    {
        // The first watch of an event creates its counter. Elements of a std::map do not move when
        // others are added, so both the registered pointer and the returned reference stay valid;
        // a vector would not give that.
        EventCounter& counter = m_counters[event];
        MessageCenter::getInstance()->addObserver(&counter, event, message_selector(EventCounter::onEvent));
        return counter;
    }

    // Time passes only through these updates, not by the clock. At the default step 30 frames are
    // half a second, which makes the movie tests repeatable.
    void frames(int count, float dt = 1.0f / 60)
    {
        for (int i = 0; i < count; ++i)
        {
            engine2d::CCDirector::sharedDirector()->getScheduler()->update(dt);
        }
    }

    // Only the state and the error code vary; product and receipt are the same for each
    // transaction, so tests can compare against one fixed receipt.
    static PaymentTransaction transaction(PaymentTransaction::State state, int errorCode = 0)
    {
        return PaymentTransaction{state, errorCode, "gold_60", "receipt bytes"};
    }

    std::map<int, EventCounter> m_counters;
};

TEST_F(PlatformStandInTest, ProductsResponseKeepsTheLastProductAndRaises170Once)
{
    EventCounter& loaded = watch(GameEvent::kStoreProductsLoaded);
    InAppPurchaseManager* manager = InAppPurchaseManager::getInstance();
    // Three products arrive in one response, so the event must come once for the response and not
    // once for each product.
    manager->productsRequestDidReceiveResponse(
        {StoreProduct{"gold_6", "6", "", "6"}, StoreProduct{"gold_30", "30", "", "30"}, StoreProduct{"gold_60", "60", "", "60"}});
    EXPECT_EQ(1, loaded.count);
    ASSERT_TRUE(manager->m_product);
    EXPECT_EQ("gold_60", manager->m_product->productIdentifier);
    EXPECT_EQ(3u, manager->products.size());
}

TEST_F(PlatformStandInTest, ProductsRequestAnswersOnALaterFrameOnlyWithConfiguredProducts)
{
    EventCounter& loaded = watch(GameEvent::kStoreProductsLoaded);
    testkit::LogCapture log;
    // No products are configured yet, so the request ends in a logged error. Even that answer must
    // wait for a frame, and it must not raise the loaded event.
    InAppPurchaseManager::getInstance()->loadStoreWithIdentifiers({"gold_6"});
    EXPECT_EQ(0, loaded.count);
    frames(1);
    EXPECT_EQ(0, loaded.count);
    EXPECT_TRUE(log.contains("Engine2d: iTunes Error"));

    // Two products are configured but one is asked for, so the list must hold one: the answer
    // covers only the requested products.
    testkit::ScopedSetting products(PaymentQueue::kProductsSetting, "gold_6,gold_60");
    InAppPurchaseManager::getInstance()->loadStoreWithIdentifiers({"gold_6"});
    frames(1);
    EXPECT_EQ(1, loaded.count);
    EXPECT_EQ(1u, InAppPurchaseManager::getInstance()->products.size());
}

TEST_F(PlatformStandInTest, PurchasedAndRestoredRaise172WithTheReceiptPurchasingNothing)
{
    EventCounter& succeeded = watch(GameEvent::kPurchaseSucceeded);
    EventCounter& failed = watch(GameEvent::kPurchaseFailed);
    testkit::LogCapture log;
    // Of the three transactions two are finished, so the success event comes twice. The one still
    // in progress counts neither as success nor as failure.
    InAppPurchaseManager::getInstance()->paymentQueueUpdatedTransactions(
        {transaction(PaymentTransaction::kPurchased), transaction(PaymentTransaction::kPurchasing),
         transaction(PaymentTransaction::kRestored)});
    EXPECT_EQ(2, succeeded.count);
    EXPECT_EQ(0, failed.count);
    // The receipt travels as Base64: its 13 bytes become 20 characters, the length the log line
    // reports.
    EXPECT_EQ("cmVjZWlwdCBieXRlcw==", succeeded.text);
    EXPECT_TRUE(log.contains("Engine2d: transaction receipt : (20 characters) "));
}

TEST_F(PlatformStandInTest, CancelledPaymentRaisesNothingOtherFailures171)
{
    EventCounter& succeeded = watch(GameEvent::kPurchaseSucceeded);
    EventCounter& failed = watch(GameEvent::kPurchaseFailed);
    InAppPurchaseManager* manager = InAppPurchaseManager::getInstance();
    // A cancelled payment has the same failed state as an error; only the error code tells them
    // apart. The next call uses code 0 and must therefore be reported.
    manager->paymentQueueUpdatedTransactions({transaction(PaymentTransaction::kFailed, PaymentTransaction::kPaymentCancelled)});
    EXPECT_EQ(0, failed.count);
    manager->paymentQueueUpdatedTransactions({transaction(PaymentTransaction::kFailed, 0)});
    EXPECT_EQ(1, failed.count);
    EXPECT_EQ(0, succeeded.count);
}

TEST_F(PlatformStandInTest, PurchaseCompletesOnlyWhenConfigured)
{
    EventCounter& succeeded = watch(GameEvent::kPurchaseSucceeded);
    InAppPurchaseManager* manager = InAppPurchaseManager::getInstance();
    // Without a product from the store there is nothing to buy, so the request is refused with 0.
    EXPECT_EQ(0, request_purchase());
    manager->productsRequestDidReceiveResponse({StoreProduct{"gold_6", "6", "", "6"}});
    // The manager must observe the queue, or the outcome of a payment would not reach it.
    PaymentQueue::defaultQueue()->addTransactionObserver(manager);
    EXPECT_EQ(1, request_purchase());
    // The request was accepted, but with no outcome configured it stays without a result.
    frames(2);
    EXPECT_EQ(0, succeeded.count);

    testkit::ScopedSetting outcome(PaymentQueue::kOutcomeSetting, "purchased");
    EXPECT_EQ(1, request_purchase());
    // The success must not arrive inside the request itself. After one frame the count is 1, not
    // 2, so the earlier request without an outcome is not completed along with this one.
    EXPECT_EQ(0, succeeded.count);
    frames(1);
    EXPECT_EQ(1, succeeded.count);
}

TEST_F(PlatformStandInTest, RechargeTitleCountsTenGoldPerStoreUnit)
{
    // The amount stays 6 store units while the title shows 6 * 10 = 60 gold.
    request_pp_recharge(6, "bill-1");
    EXPECT_EQ("exchangeGoods amount=6 billNo=bill-1 billTitle=60元宝(6PP币) roleId=0 zoneId=0",
              StorePlatform::sharedPlatform()->calls().back());
}

TEST_F(PlatformStandInTest, TokenIsKeptUntilTheNextOne)
{
    setPPToken("first");
    EXPECT_STREQ("first", getPPToken());
    setPPToken("second");
    EXPECT_STREQ("second", getPPToken());
}

TEST_F(PlatformStandInTest, ForgottenPasswordPageIsOnTheAccountHost)
{
    testkit::ScopedSetting host("GAME_ACCOUNT_HOST", "https://accounts.example");
    open_forget_pass_url();
    EXPECT_EQ(std::vector<std::string>{"https://accounts.example/accounts/forgot_password"}, UrlOpener::openedURLs());
}

TEST_F(PlatformStandInTest, StoredUuidSkipsTheAdvertisingIdentifier)
{
    // A value stored under this key takes precedence: the identifier is neither requested nor
    // written to its file.
    engine2d::CCUserDefault::sharedUserDefault()->setStringForKey("uuid", "stored-device");
    // The count is compared with its earlier value because it may already be above zero from other
    // tests in the process.
    const int before = AdvertisingIdentifier::requestCount();
    EXPECT_EQ("stored-device", Device_UUID::getUUID());
    EXPECT_EQ(before, AdvertisingIdentifier::requestCount());
    EXPECT_FALSE(writable.exists(AdvertisingIdentifier::kFileName));
}

TEST_F(PlatformStandInTest, AdvertisingIdentifierIsMadeOnceAndKeptInItsOwnFile)
{
    const std::string first = Device_UUID::getUUID();
    // A UUID in text form has 36 characters: 32 digits and four hyphens.
    EXPECT_EQ(36u, first.size());
    EXPECT_EQ(first, Device_UUID::getUUID());
    restart();
    EXPECT_EQ(first, Device_UUID::getUUID());
    EXPECT_EQ(first, writable.readFile(AdvertisingIdentifier::kFileName));
    // The made identifier is kept in its file alone and must not appear under the key that holds a
    // stored one.
    EXPECT_EQ("", engine2d::CCUserDefault::sharedUserDefault()->getStringForKey("uuid"));
    // Masks out the owner's bits, so any access for the group or others fails the check.
    const auto permissions = std::filesystem::status(writable.pathOf(AdvertisingIdentifier::kFileName)).permissions();
    EXPECT_EQ(std::filesystem::perms::none, permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all));
}

// A damaged identifier is replaced as a whole new private file: a link planted in its place
// is replaced, not followed, and a file others could read does not keep its mode.
TEST_F(PlatformStandInTest, DamagedAdvertisingIdentifierIsReplacedNotWrittenThrough)
{
    // The link leads to text that is no identifier. Writing through the link would change this
    // outside file, which the check below would show.
    const std::string outside = writable.writeFile("outside.txt", "not an identifier");
    std::filesystem::create_symlink(outside, writable.pathOf(AdvertisingIdentifier::kFileName));
    const std::string made = Device_UUID::getUUID();
    EXPECT_EQ("not an identifier", writable.readFile("outside.txt"));
    EXPECT_FALSE(std::filesystem::is_symlink(writable.pathOf(AdvertisingIdentifier::kFileName)));
    EXPECT_EQ(made, writable.readFile(AdvertisingIdentifier::kFileName));

    restart();
    writable.writeFile(AdvertisingIdentifier::kFileName, "cut-short");
    // Opens the file to everyone first. Rewriting it in place would keep these bits, so the
    // permission check passes only if the mode is changed or the file is new.
    std::filesystem::permissions(writable.pathOf(AdvertisingIdentifier::kFileName), std::filesystem::perms::all);
    const std::string remade = Device_UUID::getUUID();
    EXPECT_EQ(remade, writable.readFile(AdvertisingIdentifier::kFileName));
    const auto permissions = std::filesystem::status(writable.pathOf(AdvertisingIdentifier::kFileName)).permissions();
    EXPECT_EQ(std::filesystem::perms::none, permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all));
}

TEST_F(PlatformStandInTest, MovieRaises199OnceAtItsEnd)
{
    testkit::ScopedSetting duration(MoviePlayerController::kDurationSetting, "1");
    EventCounter& finished = watch(GameEvent::kIntroMovieFinished);
    playVideo("begin.mp4");
    // 30 frames are 0.5 s of a one-second movie. The 31 that follow make 61, one more than needed,
    // so rounding in the summed steps cannot leave it short.
    frames(30);
    EXPECT_EQ(0, finished.count);
    frames(31);
    EXPECT_EQ(1, finished.count);
    EXPECT_EQ(nullptr, VideoPlayerManager::getInstance()->movePlayer());
    // Another second passes to show that the finish is not raised again.
    frames(60);
    EXPECT_EQ(1, finished.count);
}

TEST_F(PlatformStandInTest, SkippedMovieEndsOnTheNextFrame)
{
    testkit::ScopedSetting skip(MoviePlayerController::kSkipSetting, "1");
    EventCounter& finished = watch(GameEvent::kIntroMovieFinished);
    playVideo("begin.mp4");
    // Even a skipped movie does not finish inside playVideo; the caller gets control back before
    // the event.
    EXPECT_EQ(0, finished.count);
    frames(1);
    EXPECT_EQ(1, finished.count);
}

TEST_F(PlatformStandInTest, MoviePausedInTheBackgroundResumesWhenTold)
{
    testkit::ScopedSetting duration(MoviePlayerController::kDurationSetting, "1");
    EventCounter& finished = watch(GameEvent::kIntroMovieFinished);
    playVideo("begin.mp4");
    frames(30);
    VideoPlayerManager::getInstance()->pauseForBackground();
    // Two seconds pass while paused, longer than the whole movie, so paused time must not count.
    // The 30 frames before and 40 after make 70, past the 60 needed, whereas a restart from zero
    // would still be unfinished at 40.
    frames(120);
    EXPECT_EQ(0, finished.count);
    resumeVideoPlay();
    frames(40);
    EXPECT_EQ(1, finished.count);
}

TEST_F(PlatformStandInTest, SecondMovieReplacesTheFirstWithoutItsFinish)
{
    testkit::ScopedSetting duration(MoviePlayerController::kDurationSetting, "1");
    EventCounter& finished = watch(GameEvent::kIntroMovieFinished);
    playVideo("first.mp4");
    frames(30);
    playVideo("second.mp4");
    // The first movie would have ended 30 frames after the switch, so 40 frames without an event
    // show that it was dropped. The second ends within the next 30, at 60 of its own 70 frames.
    frames(40);
    EXPECT_EQ(0, finished.count);
    frames(30);
    EXPECT_EQ(1, finished.count);
}

} // namespace

// The GAME_* settings of the platform stand-ins, as a player or a test kit may set them:
// the input's texts between zero bytes are the values, in the order of kSettings (an empty
// one unsets it). Each reader takes what it can use and falls back for the rest; the
// answers come on the next frame and reach their receivers.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "Common/MoviePlayerController.h"
#include "Common/PaymentQueue.h"
#include "Common/SocialShare.h"
#include "Common/StandInAnswers.h"
#include "Common/StorePlatform.h"
#include "FuzzInput.h"
#include "FuzzLog.h"
#include "cocoa/CCPoolManager.h"

using namespace engine2d;

namespace {

// The position in this list is part of the input format: inserting or moving an entry makes saved
// inputs set other variables, so new settings belong at the end.
const char* const kSettings[] = {
    MoviePlayerController::kDurationSetting, MoviePlayerController::kSkipSetting, StorePlatform::kUpdateCheckSetting,
    StorePlatform::kLoginTokenSetting,       StorePlatform::kPayResultSetting,    SocialShare::kShareStatusSetting,
    SocialShare::kAuthStatusSetting,         SocialShare::kUidSetting,            PaymentQueue::kProductsSetting,
    PaymentQueue::kOutcomeSetting,
};
const float kFrame = 1.0f / 60;
const float kLongFrame = 100.0f;
const int kFrames = 3;

class Receiver : public ProductsRequestDelegate, public PaymentTransactionObserver
{
public:
    // The extra one makes an empty product list count as an answer: no products add 1, two
    // products add 3.
    void productsRequestDidReceiveResponse(const std::vector<StoreProduct>& products) override
    {
        answers += static_cast<int>(products.size()) + 1;
    }
    void requestDidFailWithError() override { ++answers; }
    void paymentQueueUpdatedTransactions(const std::vector<PaymentTransaction>& transactions) override
    {
        answers += static_cast<int>(transactions.size());
    }

    int answers = 0;
};

// The environment outlives a call, so settings without a value are unset too, or they would leak
// into the next input. The three values "a", "" and "b" set the first and third settings and unset
// the other eight; values past the tenth are ignored.
void applySettings(const std::vector<std::string>& values)
{
    for (size_t i = 0; i < sizeof(kSettings) / sizeof(kSettings[0]); ++i)
    {
        if (i < values.size() && !values[i].empty())
        {
            setenv(kSettings[i], values[i].c_str(), 1);
        }
        else
        {
            unsetenv(kSettings[i]);
        }
    }
}

void shareAnswer(int, int, const std::string&) {}

// Time moves only through this direct scheduler update; no main loop runs here.
void step(float seconds)
{
    CCDirector::sharedDirector()->getScheduler()->update(seconds);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::silenceEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    applySettings(fuzzkit::splitAtZeros(data, size));
    CCPoolManager::sharedPoolManager()->push();
    // Lives on the stack while the queue is given its address, so it has to be unregistered before
    // this function returns.
    Receiver receiver;
    MoviePlayerController* movie = MoviePlayerController::create("intro.mp4");
    bool movieEnded = false;
    movie->setPlaybackDidFinish([&movieEnded] { movieEnded = true; });
    movie->play();
    StorePlatform::sharedPlatform()->checkGameUpdate([](int, int, int) {});
    StorePlatform::sharedPlatform()->showLogin();
    StorePlatform::sharedPlatform()->exchangeGoods(6, "bill", "title", "role", 1);
    SocialShare::getInstance()->directShare(1, "text", "", shareAnswer);
    PaymentQueue::defaultQueue()->addTransactionObserver(&receiver);
    PaymentQueue::defaultQueue()->startProductsRequest({"gold", "gems", ""}, &receiver);
    PaymentQueue::defaultQueue()->addPayment(StoreProduct{"gold", "gold", "gold", "6"});
    for (int i = 0; i < kFrames; ++i)
    {
        step(kFrame);
    }
    // A single step of 100 seconds follows the three short frames, so that longer waits can run
    // out without many iterations.
    step(kLongFrame);
    movie->stop();
    // The products request and the payment should bring at least one answer each, hence two. The
    // movie's end is demanded only when the skip setting is exactly "1".
    if (receiver.answers < 2 || (std::getenv(MoviePlayerController::kSkipSetting)
                                 && std::string(std::getenv(MoviePlayerController::kSkipSetting)) == "1" && !movieEnded))
    {
        std::abort();
    }
    PaymentQueue::defaultQueue()->removeTransactionObserver(&receiver);
    // The shared instances are dropped after each input, so that the next one starts with new ones
    // under its own settings.
    PaymentQueue::purge();
    SocialShare::purge();
    StorePlatform::purge();
    StandInAnswers::purge();
    CCPoolManager::sharedPoolManager()->pop();
    return 0;
}

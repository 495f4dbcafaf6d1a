/*
 * Answers store calls from environment variables instead of a real store. Each request is
 * recorded, its answer is worked out at once from the settings, and StandInAnswers hands it over
 * later, so callers are not called back from inside their own request. Payment results go to the
 * registered observers, product lists to the delegate given with the request.
 */
#include "Common/PaymentQueue.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "Common/StandInAnswers.h"
#include "platform/CCCommon.h"

const char PaymentQueue::kOutcomeSetting[] = "GAME_IAP_OUTCOME";
const char PaymentQueue::kProductsSetting[] = "GAME_IAP_PRODUCTS";

PaymentQueue* PaymentQueue::s_instance = nullptr;

namespace {

const char kPurchased[] = "purchased";
const char kFailedPrefix[] = "failed:";

// An empty variable counts as unset.
const char* setting(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

} // namespace

PaymentQueue* PaymentQueue::defaultQueue()
{
    if (!s_instance)
    {
        s_instance = new PaymentQueue();
    }
    return s_instance;
}

// Observers, recorded calls and the receipt count go with the instance, and the next
// defaultQueue() starts afresh. Calling it with no instance does nothing.
void PaymentQueue::purge()
{
    delete s_instance;
    s_instance = nullptr;
}

void PaymentQueue::record(const std::string& call)
{
    m_calls.push_back(call);
    engine2d::CCLog("payment queue: %s", call.c_str());
}

void PaymentQueue::addTransactionObserver(PaymentTransactionObserver* observer)
{
    // An observer added twice is kept once, so it hears of each delivery once.
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
    {
        m_observers.push_back(observer);
    }
}

void PaymentQueue::removeTransactionObserver(PaymentTransactionObserver* observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void PaymentQueue::addPayment(const StoreProduct& product)
{
    record("addPayment " + product.productIdentifier);
    // The outcome is fixed now; changing the setting before the delivery does not alter this
    // payment.
    deliver({configuredOutcome(product)});
}

void PaymentQueue::restoreCompletedTransactions()
{
    record("restoreCompletedTransactions");
}

void PaymentQueue::finishTransaction(const PaymentTransaction& transaction)
{
    record("finishTransaction " + transaction.productIdentifier);
}

void PaymentQueue::startProductsRequest(const std::set<std::string>& identifiers, ProductsRequestDelegate* delegate)
{
    record("startProductsRequest (" + std::to_string(identifiers.size()) + " identifiers)");
    const char* known = setting(kProductsSetting);
    if (!known)
    {
        StandInAnswers::getInstance()->later([delegate] { delegate->requestDidFailWithError(); });
        return;
    }
    std::vector<StoreProduct> products;
    std::istringstream list(known);
    std::string identifier;
    while (std::getline(list, identifier, ','))
    {
        // With "a,b,c" configured and b and d requested, only b is returned. Identifiers must
        // match exactly, as spaces around commas are kept. If none match, the answer is an empty
        // list, not a failure.
        if (identifiers.count(identifier))
        {
            products.push_back(StoreProduct{identifier, identifier, identifier, "0"});
        }
    }
    StandInAnswers::getInstance()->later([delegate, products] { delegate->productsRequestDidReceiveResponse(products); });
}

void PaymentQueue::deliver(const std::vector<PaymentTransaction>& transactions)
{
    // The queue is looked up when the answer runs, not captured, so a purge in between leads to a
    // new instance without observers instead of a deleted one. Observers added before the delivery
    // are told too.
    StandInAnswers::getInstance()->later([transactions] {
        // An observer may go away while the others are told.
        const std::vector<PaymentTransactionObserver*> observers = PaymentQueue::defaultQueue()->m_observers;
        for (PaymentTransactionObserver* observer : observers)
        {
            observer->paymentQueueUpdatedTransactions(transactions);
        }
    });
}

PaymentTransaction PaymentQueue::configuredOutcome(const StoreProduct& product)
{
    // Starts as a payment cancelled by the user; an unset or unrecognised outcome leaves it so.
    PaymentTransaction transaction{PaymentTransaction::kFailed, PaymentTransaction::kPaymentCancelled,
                                   product.productIdentifier, std::string()};
    const char* outcome = setting(kOutcomeSetting);
    if (outcome && std::strcmp(outcome, kPurchased) == 0)
    {
        transaction.transactionState = PaymentTransaction::kPurchased;
        transaction.errorCode = 0;
        // The running number keeps receipts for the same product apart within one instance.
        transaction.transactionReceipt = "stand-in receipt " + std::to_string(++m_receipts) + " for " +
            product.productIdentifier;
    }
    else if (outcome && std::strncmp(outcome, kFailedPrefix, std::strlen(kFailedPrefix)) == 0)
    {
        // "failed:7" gives error code 7; text that is no number after the colon gives 0. The state
        // stays kFailed from the start value.
        transaction.errorCode = std::atoi(outcome + std::strlen(kFailedPrefix));
    }
    return transaction;
}

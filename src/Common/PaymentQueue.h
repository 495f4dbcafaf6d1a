#ifndef COMMON_PAYMENTQUEUE_H
#define COMMON_PAYMENTQUEUE_H

#include <set>
#include <string>
#include <vector>

struct StoreProduct
{
    std::string productIdentifier;
    std::string localizedTitle;
    std::string localizedDescription;
    std::string price;
};

struct PaymentTransaction
{
    enum State
    {
        kPurchasing = 0,
        kPurchased = 1,
        kFailed = 2,
        kRestored = 3,
    };
    // The error code of a payment the user cancelled.
    static const int kPaymentCancelled = 2;

    State transactionState;
    int errorCode;
    std::string productIdentifier;
    // The store's receipt bytes.
    std::string transactionReceipt;
};

class PaymentTransactionObserver
{
public:
    virtual void paymentQueueUpdatedTransactions(const std::vector<PaymentTransaction>& transactions) = 0;

protected:
    ~PaymentTransactionObserver() = default;
};

class ProductsRequestDelegate
{
public:
    virtual void productsRequestDidReceiveResponse(const std::vector<StoreProduct>& products) = 0;
    virtual void requestDidFailWithError() = 0;

protected:
    ~ProductsRequestDelegate() = default;
};

// Stands in for the App Store's payment queue and product requests. Calls are recorded and
// answered on a later frame from the settings: a payment completes only when configured to.
class PaymentQueue
{
public:
    // "purchased", or "failed:CODE"; unset, a payment ends as cancelled by the user.
    static const char kOutcomeSetting[];
    // The product identifiers the store knows, comma-separated; unset, a products request fails.
    static const char kProductsSetting[];

    static PaymentQueue* defaultQueue();
    static void purge();

    bool canMakePayments() const { return true; }
    void addTransactionObserver(PaymentTransactionObserver* observer);
    void removeTransactionObserver(PaymentTransactionObserver* observer);
    void addPayment(const StoreProduct& product);
    void restoreCompletedTransactions();
    void finishTransaction(const PaymentTransaction& transaction);
    void startProductsRequest(const std::set<std::string>& identifiers, ProductsRequestDelegate* delegate);

    // The store's word on transactions, handed to the observers on a later frame.
    void deliver(const std::vector<PaymentTransaction>& transactions);

    const std::vector<std::string>& calls() const { return m_calls; }

private:
    PaymentQueue() = default;
    void record(const std::string& call);
    PaymentTransaction configuredOutcome(const StoreProduct& product);

    static PaymentQueue* s_instance;
    std::vector<PaymentTransactionObserver*> m_observers;
    std::vector<std::string> m_calls;
    int m_receipts = 0;
};

#endif

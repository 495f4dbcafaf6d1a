#ifndef COMMON_INAPPPURCHASEMANAGER_H
#define COMMON_INAPPPURCHASEMANAGER_H

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/PaymentQueue.h"

// Buys currency products through the store: loads the products, buys the last one loaded,
// and turns the store's answers into message-bus events (170 loaded, 171 failed, 172 done
// with the receipt). A paid purchase stays unfinished in the store's queue until the game
// server has credited its bill, so that a run ending before then is handed it again.
class InAppPurchaseManager final : public PaymentTransactionObserver, public ProductsRequestDelegate
{
public:
    static InAppPurchaseManager* getInstance();
    // The manager when one was made, else null.
    static InAppPurchaseManager* existing() { return s_instance; }
    static void purge();

    void loadStoreWithIdentifiers(const std::set<std::string>& identifiers);
    bool canMakePurchases() const;
    void purchaseProduct(const StoreProduct& product);
    void restoreProducts();

    void productsRequestDidReceiveResponse(const std::vector<StoreProduct>& products) override;
    void requestDidFailWithError() override;
    void paymentQueueUpdatedTransactions(const std::vector<PaymentTransaction>& transactions) override;

    // Ties the paid purchases not yet tied to a bill to the bill the game sends for them.
    void awaitCredit(const std::string& bill);
    // Finishes the purchases of a bill the server has credited.
    void finishCredited(const std::string& bill);
    // Paid purchases the server has not credited yet.
    size_t unfinishedCount() const { return m_awaitingCredit.size(); }

    std::vector<StoreProduct> products;
    // The product to buy: the last of the last products response.
    std::unique_ptr<StoreProduct> m_product;

private:
    struct AwaitedCredit
    {
        PaymentTransaction transaction;
        std::string bill;
    };

    InAppPurchaseManager() = default;
    ~InAppPurchaseManager() = default;

    void completeTransaction(const PaymentTransaction& transaction);
    void restoreTransaction(const PaymentTransaction& transaction);
    void failedTransaction(const PaymentTransaction& transaction);
    void reportPaid(const PaymentTransaction& transaction);
    void reportFailed();

    std::vector<AwaitedCredit> m_awaitingCredit;
    static InAppPurchaseManager* s_instance;
};

#endif

#ifndef COMMON_INAPPPURCHASEMANAGER_H
#define COMMON_INAPPPURCHASEMANAGER_H

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/PaymentQueue.h"

// Buys currency products through the store: loads the products, buys the last one loaded,
// and turns the store's answers into message-bus events (170 loaded, 171 failed, 172 done
// with the receipt).
class InAppPurchaseManager final : public PaymentTransactionObserver, public ProductsRequestDelegate
{
public:
    static InAppPurchaseManager* getInstance();
    static void purge();

    void loadStoreWithIdentifiers(const std::set<std::string>& identifiers);
    bool canMakePurchases() const;
    void purchaseProduct(const StoreProduct& product);
    void restoreProducts();

    void productsRequestDidReceiveResponse(const std::vector<StoreProduct>& products) override;
    void requestDidFailWithError() override;
    void paymentQueueUpdatedTransactions(const std::vector<PaymentTransaction>& transactions) override;

    std::vector<StoreProduct> products;
    // The product to buy: the last of the last products response.
    std::unique_ptr<StoreProduct> m_product;

private:
    InAppPurchaseManager() = default;
    ~InAppPurchaseManager() = default;

    void completeTransaction(const PaymentTransaction& transaction);
    void restoreTransaction(const PaymentTransaction& transaction);
    void failedTransaction(const PaymentTransaction& transaction);
    void finishTransaction(const PaymentTransaction& transaction, bool wasSuccessful);

    static InAppPurchaseManager* s_instance;
};

#endif

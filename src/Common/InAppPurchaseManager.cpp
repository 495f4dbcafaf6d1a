/*
 * Carries purchases between the store's payment queue and the message bus, and remembers which
 * paid ones still wait for the server. Loading registers the manager as queue observer and
 * requests the products. Transactions then arrive in paymentQueueUpdatedTransactions: failed ones
 * are finished at once, while purchased and restored ones join m_awaitingCredit and are announced
 * with their receipt. From there awaitCredit must tie a bill to them before finishCredited, called
 * with the same bill, can finish them in the queue.
 */
#include "Common/InAppPurchaseManager.h"

#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "platform/CCCommon.h"

InAppPurchaseManager* InAppPurchaseManager::s_instance = nullptr;

namespace {

const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become four characters; a remainder of one or two bytes is padded to four with "=="
// or "=". The bytes "Ma" give "TWE=", and empty input gives empty text.
std::string base64(const std::string& bytes)
{
    std::string text;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3)
    {
        // Without the casts, a byte of 0x80 or more would be negative where char is signed, and
        // its sign bits would spoil the neighbouring bytes.
        const unsigned value = (static_cast<unsigned char>(bytes[i]) << 16) |
            (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6)
        {
            text += kBase64Alphabet[(value >> shift) & 0x3f];
        }
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0)
    {
        unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2)
        {
            value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        text += kBase64Alphabet[(value >> 18) & 0x3f];
        text += kBase64Alphabet[(value >> 12) & 0x3f];
        text += rest == 2 ? kBase64Alphabet[(value >> 6) & 0x3f] : '=';
        text += '=';
    }
    return text;
}

} // namespace

InAppPurchaseManager* InAppPurchaseManager::getInstance()
{
    if (!s_instance)
    {
        s_instance = new InAppPurchaseManager();
    }
    return s_instance;
}

void InAppPurchaseManager::purge()
{
    if (s_instance)
    {
        // The queue must drop the observer before the delete, or it would be left with a pointer
        // to a destroyed object.
        PaymentQueue::defaultQueue()->removeTransactionObserver(s_instance);
        delete s_instance;
        s_instance = nullptr;
    }
}

void InAppPurchaseManager::loadStoreWithIdentifiers(const std::set<std::string>& identifiers)
{
    PaymentQueue::defaultQueue()->addTransactionObserver(this);
    PaymentQueue::defaultQueue()->startProductsRequest(identifiers, this);
}

void InAppPurchaseManager::productsRequestDidReceiveResponse(const std::vector<StoreProduct>& response)
{
    products = response;
    for (const StoreProduct& product : products)
    {
        // Each pass replaces the one before, so the last product remains. An empty response
        // empties products but leaves m_product as it was.
        m_product.reset(new StoreProduct(product));
        engine2d::CCLog("Product title: %s", product.localizedTitle.c_str());
        engine2d::CCLog("Product description: %s", product.localizedDescription.c_str());
        engine2d::CCLog("product price: %s", product.price.c_str());
        engine2d::CCLog("get iTunes product id: %s", product.productIdentifier.c_str());
    }
    MessageCenter::getInstance()->pushMessage(GameEvent::kStoreProductsLoaded, nullptr);
}

void InAppPurchaseManager::requestDidFailWithError()
{
    engine2d::CCLog("iTunes Error");
}

bool InAppPurchaseManager::canMakePurchases() const
{
    return PaymentQueue::defaultQueue()->canMakePayments();
}

void InAppPurchaseManager::purchaseProduct(const StoreProduct& product)
{
    PaymentQueue::defaultQueue()->addPayment(product);
}

void InAppPurchaseManager::restoreProducts()
{
    PaymentQueue::defaultQueue()->restoreCompletedTransactions();
}

void InAppPurchaseManager::paymentQueueUpdatedTransactions(const std::vector<PaymentTransaction>& transactions)
{
    for (const PaymentTransaction& transaction : transactions)
    {
        switch (transaction.transactionState)
        {
        case PaymentTransaction::kPurchased:
            completeTransaction(transaction);
            break;
        case PaymentTransaction::kFailed:
            failedTransaction(transaction);
            break;
        case PaymentTransaction::kRestored:
            restoreTransaction(transaction);
            break;
        case PaymentTransaction::kPurchasing:
            break;
        }
    }
}

void InAppPurchaseManager::completeTransaction(const PaymentTransaction& transaction)
{
    reportPaid(transaction);
}

void InAppPurchaseManager::restoreTransaction(const PaymentTransaction& transaction)
{
    reportPaid(transaction);
}

// A payment the user cancelled is no failure to report.
void InAppPurchaseManager::failedTransaction(const PaymentTransaction& transaction)
{
    // Finished whether cancelled or not, since no server credit will come to close it later.
    PaymentQueue::defaultQueue()->finishTransaction(transaction);
    if (transaction.errorCode != PaymentTransaction::kPaymentCancelled)
    {
        reportFailed();
    }
}

void InAppPurchaseManager::reportFailed()
{
    MessageCenter::getInstance()->pushMessage(GameEvent::kPurchaseFailed, nullptr);
}

// The receipt proves a purchase: the log shows its length only. The transaction is left
// open: only the server's credit finishes it.
void InAppPurchaseManager::reportPaid(const PaymentTransaction& transaction)
{
    // Recorded before the message goes out, so that an observer calling awaitCredit while handling
    // it finds this purchase. The empty bill marks it as not yet tied.
    m_awaitingCredit.push_back(AwaitedCredit{transaction, std::string()});
    const std::string receipt = base64(transaction.transactionReceipt);
    engine2d::CCLog("transaction receipt : (%zu characters) ", receipt.size());
    // The pointer leads into a local string and is valid only until this function returns.
    MessageCenter::getInstance()->pushMessage(GameEvent::kPurchaseSucceeded, const_cast<char*>(receipt.c_str()));
}

void InAppPurchaseManager::awaitCredit(const std::string& bill)
{
    for (AwaitedCredit& awaited : m_awaitingCredit)
    {
        // Every untied purchase takes the bill and tied ones keep theirs: "A", "", "" becomes "A",
        // "B", "B" after a call with "B".
        awaited.bill = awaited.bill.empty() ? bill : awaited.bill;
    }
}

void InAppPurchaseManager::finishCredited(const std::string& bill)
{
    // An empty bill would match the purchases not yet tied and finish them without any credit.
    if (bill.empty())
    {
        return;
    }
    // What stays open is gathered apart and swapped in at the end, so nothing is erased from the
    // list being walked. Several purchases may share one bill, and all of them are finished.
    std::vector<AwaitedCredit> open;
    for (const AwaitedCredit& awaited : m_awaitingCredit)
    {
        if (awaited.bill == bill)
        {
            PaymentQueue::defaultQueue()->finishTransaction(awaited.transaction);
        }
        else
        {
            open.push_back(awaited);
        }
    }
    m_awaitingCredit.swap(open);
}

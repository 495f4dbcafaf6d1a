/*
 * Forwards the screens' requests to the store platform, the URL opener and the in-app purchase
 * manager; the only state kept here is the login token.
 */
#include "Common/Recharge.h"

#include <cstdio>
#include <string>

#include "Common/InAppPurchaseManager.h"
#include "Common/StorePlatform.h"
#include "Common/UrlOpener.h"
#include "Game/SLayer/LoadingLayer.h"
#include "network/Client.h"

namespace {

const int kGoldPerStoreUnit = 10;
const size_t kTitleSize = 128;
const size_t kUrlSize = 1024;
const char kRoleId[] = "0";
const int kZoneId = 0;

std::string s_ppToken;

} // namespace

void showPPLogin()
{
    StorePlatform::sharedPlatform()->showLogin();
}

void showPPUserCenter()
{
    StorePlatform::sharedPlatform()->showCenter();
}

int getPPLoginState()
{
    return StorePlatform::sharedPlatform()->loginState();
}

void setPPToken(const char* token)
{
    // Null is stored as an empty token, so getPPToken has a string to return in either case.
    s_ppToken = token ? token : "";
}

const char* getPPToken()
{
    return s_ppToken.c_str();
}

void request_pp_recharge(int amount, const char* billNo)
{
    char title[kTitleSize];
    // An amount of 6 gives the title "60元宝(6PP币)". The size passed to snprintf keeps the text and
    // its terminator inside the buffer.
    std::snprintf(title, sizeof(title), "%d元宝(%dPP币)", amount * kGoldPerStoreUnit, amount);
    StorePlatform::sharedPlatform()->exchangeGoods(amount, billNo ? billNo : "", title, kRoleId, kZoneId);
}

void open_url(const char* url)
{
    UrlOpener::openURL(url ? url : "");
}

void open_forget_pass_url()
{
    char url[kUrlSize];
    std::snprintf(url, sizeof(url), "%s%s", Client::getAccountHost().c_str(), "/accounts/forgot_password");
    UrlOpener::openURL(url);
}

int request_purchase()
{
    InAppPurchaseManager* manager = InAppPurchaseManager::getInstance();
    if (manager->m_product)
    {
        manager->purchaseProduct(*manager->m_product);
        return 1;
    }
    // No purchase follows on this path, so the loading layer is closed here.
    LoadingLayer::close();
    return 0;
}

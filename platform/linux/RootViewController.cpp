/*
 * Forwards store platform callbacks to the message bus as events without a payload, so listeners
 * learn what happened but not the code behind it. The two page callbacks push an event only for
 * codes within their range and otherwise drop the call.
 */
#include "RootViewController.h"

#include "Common/Recharge.h"
#include "Common/StorePlatform.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "platform/CCCommon.h"

namespace {

const int kFirstClosedPage = 1;
const int kLastClosedPage = 3;
const int kFirstClosedWebPage = 1;
const int kLastClosedWebPage = 2;
const int kPaySucceeded = 0;

void push(int event)
{
    MessageCenter::getInstance()->pushMessage(event, nullptr);
}

} // namespace

// The session token is a credential: the log shows its length only.
void RootViewController::loginCallBack(const std::string& token)
{
    engine2d::CCLog("on login call back (token of %zu characters)", token.size());
    StorePlatform::sharedPlatform()->getUserInfoSecurity();
    // Handed over before the event is pushed, so setPPToken() has already run when a listener
    // hears of the login.
    setPPToken(token.c_str());
    push(GameEvent::kStorePlatformLogin);
}

void RootViewController::logOffCallBack()
{
    push(GameEvent::kStorePlatformLogOff);
}

void RootViewController::closedPageCallBack(int pageCode)
{
    if (pageCode >= kFirstClosedPage && pageCode <= kLastClosedPage)
    {
        push(GameEvent::kStorePlatformPageClosed);
    }
}

void RootViewController::closedWebViewCallBack(int code)
{
    engine2d::CCLog("当前关闭的WEB页面回调是:%d", code);
    if (code >= kFirstClosedWebPage && code <= kLastClosedWebPage)
    {
        push(GameEvent::kStorePlatformWebPageClosed);
    }
}

void RootViewController::payResultCallBack(int resultCode)
{
    // Every code other than 0 counts as a failed purchase.
    push(resultCode == kPaySucceeded ? GameEvent::kPurchaseSucceeded : GameEvent::kPurchaseFailed);
}

/*
 * Records each platform call in m_calls and the log, and queues an outcome for the calls that have
 * one. Outcomes are chosen from environment variables read at the time of the call, then handed to
 * StandInAnswers for a later frame. Delegate callbacks pass through answer(), which looks up the
 * delegate on delivery; the update check carries its own callback instead.
 */
#include "Common/StorePlatform.h"

#include <cstdio>
#include <cstdlib>

#include "Common/StandInAnswers.h"
#include "Common/StorePlatformDelegate.h"
#include "platform/CCCommon.h"

const char StorePlatform::kLoginTokenSetting[] = "GAME_PP_LOGIN_TOKEN";
const char StorePlatform::kPayResultSetting[] = "GAME_PP_PAY_RESULT";
const char StorePlatform::kUpdateCheckSetting[] = "GAME_PP_UPDATE_CHECK";

StorePlatform* StorePlatform::s_instance = nullptr;

namespace {

// A variable set to nothing counts as unset, so callers need only test for null.
const char* setting(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::string onOff(bool on)
{
    return on ? "on" : "off";
}

// Runs the callback on a later frame, if the platform and its delegate are still there.
void answer(const std::function<void(StorePlatformDelegate*)>& callback)
{
    StandInAnswers::getInstance()->later([callback] {
        // Looked up on delivery, not when queued: a delegate set in between gets the answer, and a
        // cleared one drops it. After purge() this makes a new platform with a null delegate, so
        // the answer is dropped too.
        StorePlatform* platform = StorePlatform::sharedPlatform();
        if (platform->delegate())
        {
            callback(platform->delegate());
        }
    });
}

} // namespace

StorePlatform* StorePlatform::sharedPlatform()
{
    if (!s_instance)
    {
        s_instance = new StorePlatform();
    }
    return s_instance;
}

// The delegate is only borrowed and is not deleted here.
void StorePlatform::purge()
{
    delete s_instance;
    s_instance = nullptr;
}

void StorePlatform::record(const std::string& call)
{
    m_calls.push_back(call);
    engine2d::CCLog("store platform: %s", call.c_str());
}

// The parameter stays unnamed and only the call's name is recorded, because record() also prints
// to the log.
void StorePlatform::setAppId(int)
{
    record("setAppId");
}

void StorePlatform::setAppKey(const std::string&)
{
    record("setAppKey");
}

void StorePlatform::setIsNSlogData(bool on)
{
    record("setIsNSlogData " + onOff(on));
}

void StorePlatform::setIsLogOutPushLoginView(bool on)
{
    record("setIsLogOutPushLoginView " + onOff(on));
}

void StorePlatform::setIsLongComet(bool on)
{
    record("setIsLongComet " + onOff(on));
}

void StorePlatform::setRechargeOpen(bool on)
{
    record("setRechargeOpen " + onOff(on));
}

void StorePlatform::setRechargeAmount(int amount)
{
    record("setRechargeAmount " + std::to_string(amount));
}

void StorePlatform::setIsDeviceOrientationPortrait(bool on)
{
    record("setIsDeviceOrientationPortrait " + onOff(on));
}

void StorePlatform::checkGameUpdate(const UpdateCheckAnswer& answerCheck)
{
    record("checkGameUpdate");
    int checked = 1;
    int newer = 0;
    int forced = 0;
    if (const char* configured = setting(kUpdateCheckSetting))
    {
        // Numbers that cannot be read keep their defaults: "1,1" gives checked 1, newer 1 and
        // forced 0.
        std::sscanf(configured, "%d,%d,%d", &checked, &newer, &forced);
    }
    // Queued directly and not through answer(), so it arrives even when no delegate is set. The
    // callback must not be empty, since calling an empty std::function throws.
    StandInAnswers::getInstance()->later([answerCheck, checked, newer, forced] { answerCheck(checked, newer, forced); });
}

void StorePlatform::showLogin()
{
    record("showLogin");
    // Only one of the two outcomes is queued: a login with the token, or the closing of the login
    // page. loginState() does not change before the answer is delivered.
    if (const char* token = setting(kLoginTokenSetting))
    {
        answerLogin(token);
    }
    else
    {
        answerPageClosed(kLoginPageCode);
    }
}

void StorePlatform::showCenter()
{
    record("showCenter");
}

void StorePlatform::getUserInfoSecurity()
{
    record("getUserInfoSecurity");
}

void StorePlatform::exchangeGoods(int amount, const std::string& billNo, const std::string& billTitle,
                                  const std::string& roleId, int zoneId)
{
    record("exchangeGoods amount=" + std::to_string(amount) + " billNo=" + billNo + " billTitle=" + billTitle +
           " roleId=" + roleId + " zoneId=" + std::to_string(zoneId));
    // The result is queued ahead of the page closing, and both run in that order on the same
    // frame. With "0" the delegate gets payResultCallBack(0), then closedWebViewCallBack(2); with
    // no setting it gets only the second.
    if (const char* result = setting(kPayResultSetting))
    {
        answerPayResult(std::atoi(result));
    }
    answerWebPageClosed(kExchangeWebPageCode);
}

void StorePlatform::answerLogin(const std::string& token)
{
    answer([token](StorePlatformDelegate* delegate) {
        // Set before the callback, so a delegate that reads loginState() inside loginCallBack
        // already sees 1. Without a delegate the state stays as it was.
        StorePlatform::sharedPlatform()->m_loginState = 1;
        delegate->loginCallBack(token);
    });
}

void StorePlatform::answerLogOff()
{
    answer([](StorePlatformDelegate* delegate) {
        // Cleared first for the same reason: logOffCallBack sees the state as 0.
        StorePlatform::sharedPlatform()->m_loginState = 0;
        delegate->logOffCallBack();
    });
}

void StorePlatform::answerPageClosed(int pageCode)
{
    answer([pageCode](StorePlatformDelegate* delegate) { delegate->closedPageCallBack(pageCode); });
}

void StorePlatform::answerWebPageClosed(int code)
{
    answer([code](StorePlatformDelegate* delegate) { delegate->closedWebViewCallBack(code); });
}

void StorePlatform::answerPayResult(int resultCode)
{
    answer([resultCode](StorePlatformDelegate* delegate) { delegate->payResultCallBack(resultCode); });
}

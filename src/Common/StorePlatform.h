#ifndef COMMON_STOREPLATFORM_H
#define COMMON_STOREPLATFORM_H

#include <functional>
#include <string>
#include <vector>

class StorePlatformDelegate;

// Stands in for the store platform's SDK: its set-up, login page, user centre, login state
// and goods exchange. It records every call and answers on a later frame from its settings:
// a login succeeds only with a configured token, an exchange only with a configured result.
// Ids, keys and tokens never reach the log or the record in clear.
class StorePlatform
{
public:
    // The session token a login answers with; without it the login page closes unanswered.
    static const char kLoginTokenSetting[];
    // The pay result an exchange answers with (0 done, anything else failed); without it the
    // exchange page closes with no result.
    static const char kPayResultSetting[];
    // Three numbers "checked,newer,forced" the update check answers with (default "1,0,0").
    static const char kUpdateCheckSetting[];
    // The page codes the stand-in closes its pages with.
    static const int kLoginPageCode = 1;
    static const int kExchangeWebPageCode = 2;

    typedef std::function<void(int checked, int newer, int forced)> UpdateCheckAnswer;

    static StorePlatform* sharedPlatform();
    static void purge();

    // Set-up.
    void setAppId(int appId);
    void setAppKey(const std::string& appKey);
    void setIsNSlogData(bool on);
    void setIsLogOutPushLoginView(bool on);
    void setIsLongComet(bool on);
    void setRechargeOpen(bool on);
    void setRechargeAmount(int amount);
    void setDelegate(StorePlatformDelegate* delegate) { m_delegate = delegate; }
    StorePlatformDelegate* delegate() const { return m_delegate; }
    void setIsDeviceOrientationPortrait(bool on);
    void checkGameUpdate(const UpdateCheckAnswer& answer);

    // Use.
    void showLogin();
    void showCenter();
    void getUserInfoSecurity();
    int loginState() const { return m_loginState; }
    void exchangeGoods(int amount, const std::string& billNo, const std::string& billTitle, const std::string& roleId,
                       int zoneId);

    // The platform's own callbacks, as its pages would raise them, answered on a later frame.
    void answerLogin(const std::string& token);
    void answerLogOff();
    void answerPageClosed(int pageCode);
    void answerWebPageClosed(int code);
    void answerPayResult(int resultCode);

    // Every call so far, oldest first.
    const std::vector<std::string>& calls() const { return m_calls; }

private:
    StorePlatform() = default;
    void record(const std::string& call);

    static StorePlatform* s_instance;
    StorePlatformDelegate* m_delegate = nullptr;
    int m_loginState = 0;
    std::vector<std::string> m_calls;
};

#endif

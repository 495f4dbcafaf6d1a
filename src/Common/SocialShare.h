#ifndef GAME_COMMON_SOCIALSHARE_H
#define GAME_COMMON_SOCIALSHARE_H

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "cocoa/CCObject.h"

// The social-share service of this platform: a stand-in with the service's calls and
// answers. Every call is recorded; each answer reaches its callback on a later frame, on
// the main thread. An answer comes from the script a test sets, else from the settings;
// without either the service answers -1, so it never reports a share or an authorisation
// as done unless it was configured to.
class SocialShare : public engine2d::CCObject
{
public:
    typedef void (*ShareCallback)(int platform, int status, const std::string& message);
    typedef void (*AuthCallback)(int platform, int status, const std::map<std::string, std::string>& data);

    // Settings: the share key and target URL (never logged), the status every share and
    // every authorisation answers, and the "uid" an authorisation answers with.
    static const char kShareKeySetting[];
    static const char kTargetUrlSetting[];
    static const char kShareStatusSetting[];
    static const char kAuthStatusSetting[];
    static const char kUidSetting[];
    static const int kStatusDone = 200;
    static const int kStatusFailed = -1;
    static const char kUidKey[];

    struct Answer
    {
        int status;
        std::string uid;
    };

    // What the game asked for: "share", "authorize", "deleteAuthorization" or "isAuthorized".
    struct Call
    {
        std::string kind;
        int platform;
        std::string text;
        std::string image;
    };

    static SocialShare* getInstance();
    static void purge();

    // The share object of the service, made with the game's key.
    void open(const std::string& key);
    void setTargetUrl(const std::string& url);
    void directShare(int platform, const std::string& text, const std::string& image, ShareCallback callback);
    void authorize(int platform, AuthCallback callback);
    void deleteAuthorization(int platform, AuthCallback callback);
    bool isAuthorized(int platform);

    // Answers for the next calls, in order, ahead of the settings.
    void script(const Answer& answer);
    const std::vector<Call>& calls() const { return m_calls; }
    const std::string& key() const { return m_key; }
    const std::string& targetUrl() const { return m_targetUrl; }

private:
    struct Pending
    {
        int platform;
        Answer answer;
        ShareCallback share;
        AuthCallback auth;
        bool removesAuthorization;
    };

    SocialShare();

    Answer nextAnswer(const char* statusSetting);
    void queue(const Pending& pending);
    void deliver(float elapsed);

    static SocialShare* s_instance;

    std::string m_key;
    std::string m_targetUrl;
    std::vector<Call> m_calls;
    std::deque<Answer> m_script;
    std::deque<Pending> m_pending;
    std::map<int, bool> m_authorized;
};

#endif

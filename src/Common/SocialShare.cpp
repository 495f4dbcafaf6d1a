/*
 * Answers share and authorization requests through callbacks, without contacting any service
 * itself. Each request is recorded and given its answer at once, from the scripted answers or else
 * from environment variables, and then waits in a queue. A scheduled selector runs only while that
 * queue holds something and delivers from its front, updating the authorization state before the
 * callback hears of it.
 */
#include "Common/SocialShare.h"

#include <cstdlib>

#include "CCDirector.h"
#include "CCScheduler.h"

const char SocialShare::kShareKeySetting[] = "GAME_SHARE_KEY";
const char SocialShare::kTargetUrlSetting[] = "GAME_SHARE_URL";
const char SocialShare::kShareStatusSetting[] = "GAME_SHARE_STATUS";
const char SocialShare::kAuthStatusSetting[] = "GAME_SHARE_AUTH_STATUS";
const char SocialShare::kUidSetting[] = "GAME_SHARE_UID";
const char SocialShare::kUidKey[] = "uid";

SocialShare* SocialShare::s_instance = nullptr;

namespace {

std::string setting(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable gives null, which a std::string can't be built from, so unset and empty
    // read the same.
    return value ? value : "";
}

engine2d::CCScheduler* scheduler()
{
    return engine2d::CCDirector::sharedDirector()->getScheduler();
}

} // namespace

SocialShare* SocialShare::getInstance()
{
    if (!s_instance)
    {
        s_instance = new SocialShare();
    }
    return s_instance;
}

void SocialShare::purge()
{
    if (s_instance)
    {
        // Unscheduled before the release so that the scheduler makes no more calls for this
        // instance. Requests still waiting get no callback.
        scheduler()->unscheduleSelector(schedule_selector(SocialShare::deliver), s_instance);
        s_instance->release();
        s_instance = nullptr;
    }
}

SocialShare::SocialShare() {}

void SocialShare::open(const std::string& key)
{
    m_key = key;
}

void SocialShare::setTargetUrl(const std::string& url)
{
    m_targetUrl = url;
}

void SocialShare::directShare(int platform, const std::string& text, const std::string& image, ShareCallback callback)
{
    m_calls.push_back(Call{"share", platform, text, image});
    // The answer is picked now, not at delivery, so scripted answers must be added before the
    // request they are meant for.
    queue(Pending{platform, nextAnswer(kShareStatusSetting), callback, nullptr, false});
}

void SocialShare::authorize(int platform, AuthCallback callback)
{
    m_calls.push_back(Call{"authorize", platform, std::string(), std::string()});
    queue(Pending{platform, nextAnswer(kAuthStatusSetting), nullptr, callback, false});
}

void SocialShare::deleteAuthorization(int platform, AuthCallback callback)
{
    m_calls.push_back(Call{"deleteAuthorization", platform, std::string(), std::string()});
    queue(Pending{platform, nextAnswer(kAuthStatusSetting), nullptr, callback, true});
}

bool SocialShare::isAuthorized(int platform)
{
    m_calls.push_back(Call{"isAuthorized", platform, std::string(), std::string()});
    // Changes only when an answer is delivered: straight after authorize this still gives the old
    // state.
    return m_authorized[platform];
}

void SocialShare::script(const Answer& answer)
{
    m_script.push_back(answer);
}

SocialShare::Answer SocialShare::nextAnswer(const char* statusSetting)
{
    // Scripted answers are used up in order by shares and authorizations alike, one per request,
    // and take precedence over the environment.
    if (!m_script.empty())
    {
        const Answer answer = m_script.front();
        m_script.pop_front();
        return answer;
    }
    const std::string status = setting(statusSetting);
    if (status.empty())
    {
        return Answer{kStatusFailed, std::string()};
    }
    // Text that doesn't start with a number becomes status 0.
    return Answer{std::atoi(status.c_str()), setting(kUidSetting)};
}

void SocialShare::queue(const Pending& pending)
{
    // Must be read before the push. Only the step from empty to filled schedules deliver; later
    // requests join the run already under way.
    const bool idle = m_pending.empty();
    m_pending.push_back(pending);
    if (idle)
    {
        scheduler()->scheduleSelector(schedule_selector(SocialShare::deliver), this, 0, false);
    }
}

// One answer a frame, so that a callback that calls the service again waits its turn.
void SocialShare::deliver(float)
{
    // Copied out, because the entry is removed before its callback runs and the callback may add
    // to the queue.
    const Pending pending = m_pending.front();
    m_pending.pop_front();
    if (m_pending.empty())
    {
        // Done before the callback: a request made inside it finds the queue empty and schedules
        // deliver again, which unscheduling afterwards would cancel.
        scheduler()->unscheduleSelector(schedule_selector(SocialShare::deliver), this);
    }
    if (pending.share)
    {
        pending.share(pending.platform, pending.answer.status, std::string());
        return;
    }
    std::map<std::string, std::string> data;
    if (pending.answer.status == kStatusDone)
    {
        // Any other status leaves the state as it was, so a failed removal keeps the platform
        // authorized.
        m_authorized[pending.platform] = !pending.removesAuthorization;
        if (!pending.removesAuthorization && !pending.answer.uid.empty())
        {
            data[kUidKey] = pending.answer.uid;
        }
    }
    // The callback may be null; the new state has been recorded by then.
    if (pending.auth)
    {
        pending.auth(pending.platform, pending.answer.status, data);
    }
}

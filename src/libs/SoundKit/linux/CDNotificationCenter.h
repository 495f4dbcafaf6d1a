#ifndef SOUNDKIT_CDNOTIFICATIONCENTER_H
#define SOUNDKIT_CDNOTIFICATIONCENTER_H

#include <functional>
#include <mutex>
#include <string>
#include <vector>

// The audio engine's notifications: posted by name and delivered at once on the posting
// thread, which may be a loader thread, so the observer list is guarded.
class CDNotificationCenter
{
public:
    typedef std::function<void()> Handler;

    static CDNotificationCenter* defaultCenter();

    void addObserver(const void* observer, const std::string& name, Handler handler);
    // Every registration of the observer.
    void removeObserver(const void* observer);
    void postNotification(const std::string& name);

private:
    struct Registration
    {
        const void* observer;
        std::string name;
        Handler handler;
    };

    std::mutex m_mutex;
    std::vector<Registration> m_registrations;
};

#endif

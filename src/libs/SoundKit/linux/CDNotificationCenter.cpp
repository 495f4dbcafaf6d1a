/*
 * Keeps one mutex-guarded list of observer, name and handler, and runs the handlers that match a
 * posted name in the order they were added.
 */
#include "CDNotificationCenter.h"

#include <algorithm>

CDNotificationCenter* CDNotificationCenter::defaultCenter()
{
    static CDNotificationCenter s_center;
    return &s_center;
}

void CDNotificationCenter::addObserver(const void* observer, const std::string& name, Handler handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Duplicates are kept: an observer added twice under one name is called twice for each post.
    m_registrations.push_back(Registration{observer, name, std::move(handler)});
}

void CDNotificationCenter::removeObserver(const void* observer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_registrations.erase(std::remove_if(m_registrations.begin(), m_registrations.end(),
                                         [observer](const Registration& r) { return r.observer == observer; }),
                          m_registrations.end());
}

void CDNotificationCenter::postNotification(const std::string& name)
{
    // Handlers run outside the lock so that they may register, unregister or post again.
    std::vector<Handler> handlers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const Registration& r : m_registrations)
        {
            if (r.name == name)
            {
                // The handler is copied, so one that is unregistered during the delivery still
                // runs this time, and one added meanwhile waits for the next post.
                handlers.push_back(r.handler);
            }
        }
    }
    for (const Handler& handler : handlers)
    {
        handler();
    }
}

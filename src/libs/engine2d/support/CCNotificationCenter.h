#ifndef ENGINE2D_SUPPORT_CCNOTIFICATIONCENTER_H
#define ENGINE2D_SUPPORT_CCNOTIFICATIONCENTER_H

#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCArray;
class CCNotificationObserver;

// Broadcasts named notifications to the observers registered for the name, at once and
// on the caller's thread.
class CCNotificationCenter : public CCObject
{
public:
    CCNotificationCenter();
    virtual ~CCNotificationCenter();

    static CCNotificationCenter* sharedNotificationCenter();
    static void purgeNotificationCenter();

    void registerScriptObserver(CCObject* target, int handler, const char* name);
    void unregisterScriptObserver(CCObject* target, const char* name);
    int removeAllObservers(CCObject* target);

    void postNotification(const char* name);
    void postNotification(const char* name, CCObject* object);

    int getScriptHandler() const { return m_scriptHandler; }

    // The handler the script engine runs for a notification event of this name: during a
    // posting, that of the observer being notified; otherwise that of the first observer
    // registered under the name. -1 for a null or empty name or when none matches.
    int getObserverHandlerByName(const char* name);

    bool observerExisted(CCObject* target, const char* name);

private:
    CCArray* m_observers;
    int m_scriptHandler;
    CCNotificationObserver* m_pNotifyingObserver;
};

NS_CC_END

#endif

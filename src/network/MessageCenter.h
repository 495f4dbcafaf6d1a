#ifndef GAME_NETWORK_MESSAGECENTER_H
#define GAME_NETWORK_MESSAGECENTER_H

#include <functional>

#include "cocoa/CCObject.h"
#include "network/MessageObserver.h"

namespace engine2d {
class CCArray;
}

// The process-wide bus through which results travel to the screens: a push calls every
// observer of the event at once, in registration order, over a snapshot of the list, so
// observers added during a delivery wait for the next push and observers removed during it
// are still called. Main thread only.
class MessageCenter : public engine2d::CCObject
{
public:
    static MessageCenter* getInstance();
    static void purge();

    ~MessageCenter() override;

    // A target observes an event once: a second registration, whatever its selector, changes
    // nothing.
    void addObserver(engine2d::CCObject* target, int id, SEL_MessageHandler selector);
    // The first registration of the target for the event.
    void removeObserver(engine2d::CCObject* target, int id);
    // Each returns how many registrations went.
    int removeAllObservers(engine2d::CCObject* target);
    int removeAllObservers(int id);
    void removeAllObservers();

    // The payload is the producer's and lives only for the delivery.
    void pushMessage(int id, void* payload);

private:
    MessageCenter();

    bool isObserving(engine2d::CCObject* target, int id);
    // Removes every matching registration in one step; returns how many went.
    int removeMatching(const std::function<bool(MessageObserver*)>& matches);

    engine2d::CCArray* m_observers;
};

#endif

#ifndef GAME_NETWORK_MESSAGEOBSERVER_H
#define GAME_NETWORK_MESSAGEOBSERVER_H

#include "cocoa/CCObject.h"

// A handler of a bus event: a member function of the target taking the event's payload.
typedef void (engine2d::CCObject::*SEL_MessageHandler)(void*);
#define message_selector(_SELECTOR) (SEL_MessageHandler)(&_SELECTOR)

// One registration on the message bus. The target is not retained: it must unregister
// before it goes.
class MessageObserver : public engine2d::CCObject
{
public:
    // Autoreleased.
    static MessageObserver* create(engine2d::CCObject* target, int id, SEL_MessageHandler selector);

    MessageObserver(engine2d::CCObject* target, int id, SEL_MessageHandler selector);

    virtual engine2d::CCObject* getTarget();
    virtual SEL_MessageHandler getSelector();
    virtual int getID();

private:
    engine2d::CCObject* m_target;
    SEL_MessageHandler m_selector;
    int m_id;
};

#endif

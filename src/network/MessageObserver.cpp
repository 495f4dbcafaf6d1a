/*
 * Stores the target, id and member function pointer unchanged for the bus to read back; create
 * leaves the new object to the autorelease pool, so whoever keeps it must retain it.
 */
#include "network/MessageObserver.h"

MessageObserver* MessageObserver::create(engine2d::CCObject* target, int id, SEL_MessageHandler selector)
{
    MessageObserver* observer = new MessageObserver(target, id, selector);
    observer->autorelease();
    return observer;
}

MessageObserver::MessageObserver(engine2d::CCObject* target, int id, SEL_MessageHandler selector)
    : m_target(target)
    , m_selector(selector)
    , m_id(id)
{
}

engine2d::CCObject* MessageObserver::getTarget()
{
    return m_target;
}

SEL_MessageHandler MessageObserver::getSelector()
{
    return m_selector;
}

int MessageObserver::getID()
{
    return m_id;
}

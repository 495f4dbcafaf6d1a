/*
 * Keeps one array of registrations and searches it from the front by target and id. addObserver
 * refuses a pair that is already in the array, which is why removeObserver can stop at its first
 * hit. Bulk removal by target or by id shares removeMatching. The single center is built on first
 * use and dropped by purge, after which the next getInstance starts with an empty one.
 */
#include "network/MessageCenter.h"

#include "cocoa/CCArray.h"

using engine2d::CCArray;
using engine2d::CCObject;

namespace {

MessageCenter* s_center = nullptr;

const unsigned int kInitialCapacity = 3;

MessageObserver* observerAt(CCArray* observers, unsigned int index)
{
    return static_cast<MessageObserver*>(observers->objectAtIndex(index));
}

} // namespace

MessageCenter* MessageCenter::getInstance()
{
    if (!s_center)
    {
        s_center = new MessageCenter();
    }
    return s_center;
}

void MessageCenter::purge()
{
    if (s_center)
    {
        // The list is emptied explicitly because release frees the center only if nobody else
        // holds a reference to it.
        s_center->removeAllObservers();
        s_center->release();
        s_center = nullptr;
    }
}

MessageCenter::MessageCenter()
    : m_observers(CCArray::createWithCapacity(kInitialCapacity))
{
    // This reference belongs to the center and is given back in the destructor; without it the
    // array would go with the autorelease pool.
    m_observers->retain();
}

MessageCenter::~MessageCenter()
{
    m_observers->release();
}

bool MessageCenter::isObserving(CCObject* target, int id)
{
    for (unsigned int i = 0; i < m_observers->count(); ++i)
    {
        MessageObserver* observer = observerAt(m_observers, i);
        if (observer->getTarget() == target && observer->getID() == id)
        {
            return true;
        }
    }
    return false;
}

void MessageCenter::addObserver(CCObject* target, int id, SEL_MessageHandler selector)
{
    if (isObserving(target, id))
    {
        return;
    }
    m_observers->addObject(MessageObserver::create(target, id, selector));
}

void MessageCenter::removeObserver(CCObject* target, int id)
{
    for (unsigned int i = 0; i < m_observers->count(); ++i)
    {
        MessageObserver* observer = observerAt(m_observers, i);
        if (observer->getTarget() == target && observer->getID() == id)
        {
            // The entries behind i move down by one here, so the loop must end rather than go on
            // with the next index.
            m_observers->removeObjectAtIndex(i);
            return;
        }
    }
}

int MessageCenter::removeMatching(const std::function<bool(MessageObserver*)>& matches)
{
    // Matches are gathered first and removed afterwards: removing inside the loop would shift the
    // later entries down and skip the one behind each match. With no match the result is 0.
    CCArray* matched = CCArray::create();
    for (unsigned int i = 0; i < m_observers->count(); ++i)
    {
        MessageObserver* observer = observerAt(m_observers, i);
        if (matches(observer))
        {
            matched->addObject(observer);
        }
    }
    m_observers->removeObjectsInArray(matched);
    return static_cast<int>(matched->count());
}

int MessageCenter::removeAllObservers(CCObject* target)
{
    return removeMatching([target](MessageObserver* observer) { return observer->getTarget() == target; });
}

int MessageCenter::removeAllObservers(int id)
{
    return removeMatching([id](MessageObserver* observer) { return observer->getID() == id; });
}

void MessageCenter::removeAllObservers()
{
    m_observers->removeAllObjects();
}

void MessageCenter::pushMessage(int id, void* payload)
{
    // Observers may register or unregister while they are called; the snapshot keeps this
    // delivery to the observers there were when it began, and keeps them alive.
    CCArray* snapshot = CCArray::createWithCapacity(m_observers->count());
    snapshot->addObjectsFromArray(m_observers);
    for (unsigned int i = 0; i < snapshot->count(); ++i)
    {
        MessageObserver* observer = observerAt(snapshot, i);
        CCObject* target = observer->getTarget();
        // A registration with a null target is passed over, even when its id matches.
        if (observer->getID() == id && target)
        {
            // A handler may remove its own layer from the screen; it is freed after the call.
            target->retain();
            (target->*observer->getSelector())(payload);
            target->release();
        }
    }
}

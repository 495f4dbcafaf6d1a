/*
 * Delivers named notifications to registered observers, either through a selector or through the
 * script engine. Observers sit in one array and are notified in the order they were added; a
 * posting walks a snapshot of it and filters by name and object. The script engine is handed the
 * centre and the name but no handler, so the centre notes which observer is being notified and
 * getObserverHandlerByName answers from that note.
 */
#include "support/CCNotificationCenter.h"

#include <cstring>

#include "cocoa/CCArray.h"
#include "script_support/CCScriptSupport.h"
#include "support/CCNotificationObserver.h"

NS_CC_BEGIN

namespace {

// Initial room only; the array grows when more observers register.
const unsigned int kObserverCapacity = 3;
const int kNoHandler = -1;

CCNotificationCenter* s_sharedNotifCenter = nullptr;

CCNotificationObserver* observerAt(CCArray* pArray, unsigned int index)
{
    return static_cast<CCNotificationObserver*>(pArray->objectAtIndex(index));
}

// A missing name (a script's nil) is the empty name.
bool sameName(const CCNotificationObserver* observer, const char* name)
{
    return strcmp(name ? name : "", observer->getName()) == 0;
}

// Keeps the centre's notion of the observer being notified right when a handler posts
// again or throws (a script error may unwind through here).
class NotifyingObserverScope
{
public:
    NotifyingObserverScope(CCNotificationObserver*& slot, CCNotificationObserver* observer)
        : m_slot(slot), m_previous(slot)
    {
        // The previous observer was saved in the initialiser list, before this overwrite. If A's
        // handler posts to B, the slot goes A, B, back to A, and then null.
        m_slot = observer;
    }
    ~NotifyingObserverScope() { m_slot = m_previous; }
    // A copy would restore the slot a second time, possibly after another posting had set it.
    NotifyingObserverScope(const NotifyingObserverScope&) = delete;
    NotifyingObserverScope& operator=(const NotifyingObserverScope&) = delete;

private:
    CCNotificationObserver*& m_slot;
    CCNotificationObserver* m_previous;
};

} // namespace

CCNotificationCenter::CCNotificationCenter()
    : m_observers(CCArray::createWithCapacity(kObserverCapacity))
    , m_scriptHandler(0)
    , m_pNotifyingObserver(nullptr)
{
    // createWithCapacity returns an autoreleased array, so the centre needs its own reference.
    m_observers->retain();
}

CCNotificationCenter::~CCNotificationCenter()
{
    m_observers->release();
}

CCNotificationCenter* CCNotificationCenter::sharedNotificationCenter()
{
    if (!s_sharedNotifCenter)
    {
        s_sharedNotifCenter = new CCNotificationCenter();
    }
    return s_sharedNotifCenter;
}

void CCNotificationCenter::purgeNotificationCenter()
{
    CC_SAFE_RELEASE(s_sharedNotifCenter);
    s_sharedNotifCenter = nullptr;
}

bool CCNotificationCenter::observerExisted(CCObject* target, const char* name)
{
    for (unsigned int i = 0; i < m_observers->count(); ++i)
    {
        CCNotificationObserver* observer = observerAt(m_observers, i);
        // Target and name together identify an observer; the object it listens for plays no part.
        if (observer->getTarget() == target && sameName(observer, name))
        {
            return true;
        }
    }
    return false;
}

void CCNotificationCenter::registerScriptObserver(CCObject* target, int handler, const char* name)
{
    // A second registration for the same target and name is dropped, and the first handler stays
    // in force.
    if (observerExisted(target, name))
    {
        return;
    }
    CCNotificationObserver* observer = new CCNotificationObserver(target, nullptr, name, nullptr);
    // The selector is null, so the nonzero handler is what makes postNotification choose the
    // script route.
    observer->setHandler(handler);
    observer->autorelease();
    m_observers->addObject(observer);
}

void CCNotificationCenter::unregisterScriptObserver(CCObject* target, const char* name)
{
    for (unsigned int i = 0; i < m_observers->count();)
    {
        CCNotificationObserver* observer = observerAt(m_observers, i);
        if (sameName(observer, name) && observer->getTarget() == target)
        {
            // The index stays put after a removal because the next observer moves into this slot;
            // advancing would skip it.
            m_observers->removeObjectAtIndex(i);
        }
        else
        {
            ++i;
        }
    }
}

int CCNotificationCenter::removeAllObservers(CCObject* target)
{
    CCArray* toRemove = CCArray::create();
    for (unsigned int i = 0; i < m_observers->count(); ++i)
    {
        CCNotificationObserver* observer = observerAt(m_observers, i);
        if (observer->getTarget() == target)
        {
            toRemove->addObject(observer);
        }
    }
    // Removed after the walk so that indices do not shift during it. The count returned is 0 when
    // the target had no observers.
    m_observers->removeObjectsInArray(toRemove);
    return static_cast<int>(toRemove->count());
}

void CCNotificationCenter::postNotification(const char* name)
{
    postNotification(name, nullptr);
}

void CCNotificationCenter::postNotification(const char* name, CCObject* object)
{
    // Handlers may register or unregister while they run; this posting reaches exactly the
    // observers registered when it began.
    CCArray* snapshot = CCArray::createWithCapacity(m_observers->count());
    // The snapshot retains its observers, so one that is unregistered midway stays alive and is
    // still notified.
    snapshot->addObjectsFromArray(m_observers);
    for (unsigned int i = 0; i < snapshot->count(); ++i)
    {
        CCNotificationObserver* observer = observerAt(snapshot, i);
        // Null on either side matches anything. An observer for object X gets postings with X or
        // with null, but not those with another object Y.
        const bool matches = sameName(observer, name)
            && (observer->getObject() == object || observer->getObject() == nullptr || object == nullptr);
        if (!matches)
        {
            continue;
        }
        if (observer->getHandler() != 0)
        {
            CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine();
            // Without a script engine, script observers are passed over silently and the rest are
            // still notified.
            if (engine)
            {
                NotifyingObserverScope scope(m_pNotifyingObserver, observer);
                engine->executeNotificationEvent(this, name);
            }
        }
        else
        {
            observer->performSelector(object);
        }
    }
}

int CCNotificationCenter::getObserverHandlerByName(const char* name)
{
    if (!name || name[0] == '\0')
    {
        return kNoHandler;
    }
    // Several targets may share a name, so the observer being notified takes precedence. With
    // handlers 5 and 9 on "score", the answer is 9 while the second is notified, but 5, the first
    // registered, outside a posting.
    if (m_pNotifyingObserver && sameName(m_pNotifyingObserver, name))
    {
        return m_pNotifyingObserver->getHandler();
    }
    for (unsigned int i = 0; i < m_observers->count(); ++i)
    {
        CCNotificationObserver* observer = observerAt(m_observers, i);
        if (sameName(observer, name))
        {
            return observer->getHandler();
        }
    }
    return kNoHandler;
}

NS_CC_END

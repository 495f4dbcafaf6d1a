#ifndef ENGINE2D_SUPPORT_CCNOTIFICATIONOBSERVER_H
#define ENGINE2D_SUPPORT_CCNOTIFICATIONOBSERVER_H

#include <string>

#include "cocoa/CCObject.h"

NS_CC_BEGIN

typedef void (CCObject::*SEL_CallFuncO)(CCObject*);

// One registration with the notification centre: a name, the target that registered, and
// either a member function or a script handler to run when the name is posted.
class CCNotificationObserver : public CCObject
{
public:
    CCNotificationObserver(CCObject* target, SEL_CallFuncO selector, const char* name, CCObject* obj);
    // Drops the script handler: once the observer is gone nothing will run it again.
    virtual ~CCNotificationObserver();

    void performSelector(CCObject* obj);

    virtual CCObject* getTarget() const { return m_target; }
    virtual SEL_CallFuncO getSelector() const { return m_selector; }
    virtual const char* getName() const { return m_name.c_str(); }
    virtual CCObject* getObject() const { return m_object; }
    virtual int getHandler() const { return m_nHandler; }
    virtual void setHandler(int handler) { m_nHandler = handler; }

private:
    CCObject* m_target;
    SEL_CallFuncO m_selector;
    std::string m_name;
    CCObject* m_object;
    int m_nHandler;
};

NS_CC_END

#endif

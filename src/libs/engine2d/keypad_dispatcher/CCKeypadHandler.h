#ifndef ENGINE2D_KEYPAD_DISPATCHER_CCKEYPADHANDLER_H
#define ENGINE2D_KEYPAD_DISPATCHER_CCKEYPADHANDLER_H

#include "cocoa/CCObject.h"
#include "keypad_dispatcher/CCKeypadDelegate.h"

NS_CC_BEGIN

// A delegate's registration with the keypad dispatcher; keeps the delegate's object alive.
class CCKeypadHandler : public CCObject
{
public:
    CCKeypadHandler();
    ~CCKeypadHandler() override;

    static CCKeypadHandler* handlerWithDelegate(CCKeypadDelegate* pDelegate);
    virtual bool initWithDelegate(CCKeypadDelegate* pDelegate);

    CCKeypadDelegate* getDelegate() const { return m_pDelegate; }

private:
    CCKeypadDelegate* m_pDelegate;
};

NS_CC_END

#endif

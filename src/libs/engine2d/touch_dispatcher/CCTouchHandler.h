#ifndef ENGINE2D_TOUCH_DISPATCHER_CCTOUCHHANDLER_H
#define ENGINE2D_TOUCH_DISPATCHER_CCTOUCHHANDLER_H

#include "cocoa/CCObject.h"
#include "touch_dispatcher/CCTouchDelegate.h"

NS_CC_BEGIN

// A delegate's entry in one of the dispatcher's lists; it keeps the delegate's object
// alive for as long as the entry exists.
class CCTouchHandler : public CCObject
{
public:
    CCTouchHandler();
    ~CCTouchHandler() override;

    virtual bool initWithDelegate(CCTouchDelegate* pDelegate, int nPriority);

    CCTouchDelegate* getDelegate() const { return m_pDelegate; }
    int getPriority() const { return m_nPriority; }
    // Stores only: re-sorting the lists is the dispatcher's business.
    void setPriority(int nPriority) { m_nPriority = nPriority; }

protected:
    CCTouchDelegate* m_pDelegate;
    int m_nPriority;
};

NS_CC_END

#endif

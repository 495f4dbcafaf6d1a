/*
 * Registers a delegate with the shared dispatcher when it is constructed, removes it when it is
 * destroyed, and forwards its attach and detach requests there.
 */
#include "text_input_node/CCIMEDelegate.h"

#include "text_input_node/CCIMEDispatcher.h"

NS_CC_BEGIN

CCIMEDelegate::CCIMEDelegate()
{
    CCIMEDispatcher::sharedDispatcher()->addDelegate(this);
}

CCIMEDelegate::~CCIMEDelegate()
{
    CCIMEDispatcher::sharedDispatcher()->removeDelegate(this);
}

bool CCIMEDelegate::attachWithIME()
{
    return CCIMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this);
}

bool CCIMEDelegate::detachWithIME()
{
    return CCIMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this);
}

NS_CC_END

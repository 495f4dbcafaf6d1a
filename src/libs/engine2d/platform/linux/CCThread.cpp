/*
 * Gives the worker thread's autorelease pool call its empty body.
 */
#include "platform/linux/CCThread.h"

NS_CC_BEGIN

void CCThread::createAutoreleasePool()
{
}

NS_CC_END

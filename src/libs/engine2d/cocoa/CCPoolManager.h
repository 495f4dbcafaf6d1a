#ifndef ENGINE2D_COCOA_CCPOOLMANAGER_H
#define ENGINE2D_COCOA_CCPOOLMANAGER_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCArray;
class CCAutoreleasePool;
class CCObject;

// The stack of autorelease pools; the top one is current.
class CCPoolManager
{
public:
    CCPoolManager();
    ~CCPoolManager();
    CCPoolManager(const CCPoolManager&) = delete;
    CCPoolManager& operator=(const CCPoolManager&) = delete;

    static CCPoolManager* sharedPoolManager();
    static void purgePoolManager();

    void finalize();
    void push();
    // Drains the current pool; drops it unless it is the bottom one.
    void pop();

    void removeObject(CCObject* pObject);
    void addObject(CCObject* pObject);

    CCAutoreleasePool* getCurReleasePool();

private:
    CCArray* m_pPoolStack;
    CCAutoreleasePool* m_pCurReleasePool;
};

NS_CC_END

#endif

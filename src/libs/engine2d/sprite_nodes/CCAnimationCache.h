#ifndef ENGINE2D_SPRITE_NODES_CCANIMATIONCACHE_H
#define ENGINE2D_SPRITE_NODES_CCANIMATIONCACHE_H

#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCAnimation;
class CCDictionary;

// The process-wide registry of frame animations by name, filled by code or from animation
// property lists (format versions 1 and 2).
class CCAnimationCache : public CCObject
{
public:
    CCAnimationCache();
    virtual ~CCAnimationCache();

    static CCAnimationCache* sharedAnimationCache(void);
    static void purgeSharedAnimationCache(void);

    bool init(void);
    void addAnimation(CCAnimation* animation, const char* name);
    void removeAnimationByName(const char* name);
    CCAnimation* animationByName(const char* name);
    void addAnimationsWithDictionary(CCDictionary* dictionary);
    void addAnimationsWithFile(const char* plist);

private:
    void parseVersion1(CCDictionary* animations);
    void parseVersion2(CCDictionary* animations);

    CCDictionary* m_pAnimations;
};

NS_CC_END

#endif

#ifndef ENGINE2D_ACTIONS_CCACTIONTWEEN_H
#define ENGINE2D_ACTIONS_CCACTIONTWEEN_H

#include <string>

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

// A node that accepts named float values from a tween; the key says which property.
class CCActionTweenDelegate
{
public:
    virtual ~CCActionTweenDelegate() {}
    virtual void updateTweenAction(float value, const char* key) = 0;
};

// Drives one named float of a tweenable node from one value to another.
class CCActionTween : public CCActionInterval
{
public:
    CCActionTween();

    static CCActionTween* create(float duration, const char* key, float from, float to);

    bool initWithDuration(float duration, const char* key, float from, float to);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;
    CCActionInterval* reverse() override;

private:
    std::string m_strKey;
    float m_fFrom;
    float m_fTo;
    float m_fDelta;
};

NS_CC_END

#endif

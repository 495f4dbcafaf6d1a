#ifndef ENGINE2D_ACTIONS_CCACTIONTWEEN_H
#define ENGINE2D_ACTIONS_CCACTIONTWEEN_H

#include <string>

#include "actions/CCActionInterval.h"
#include "actions/CCActionTweenDelegate.h"

NS_CC_BEGIN

// Feeds a named float, from one value to another, to a node that takes tweens.
class CCActionTween : public CCActionInterval
{
public:
    CCActionTween();

    static CCActionTween* create(float aDuration, const char* key, float from, float to);
    bool initWithDuration(float aDuration, const char* key, float from, float to);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float dt) override;
    CCActionInterval* reverse() override;

protected:
    std::string m_strKey;
    float m_fFrom;
    float m_fTo;
    float m_fDelta;
};

NS_CC_END

#endif

#ifndef ENGINE2D_ACTIONS_CCSCALETO_H
#define ENGINE2D_ACTIONS_CCSCALETO_H

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

// Scales the target from its scale at start to the given scale.
class CCScaleTo : public CCActionInterval
{
public:
    CCScaleTo();

    static CCScaleTo* create(float duration, float s);
    static CCScaleTo* create(float duration, float sx, float sy);

    bool initWithDuration(float duration, float s);
    bool initWithDuration(float duration, float sx, float sy);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

    // The update of this very class, for the actions that hold it and know its class (see
    // ccIntervalUpdateOf); defined in CCIntervalDispatch.h, where the compiler can inline it.
    // A target known to keep the node's own accessors is read and written through them.
    template <bool TargetKeepsAccessors>
    inline void updateDirectly(float time);

protected:
    float m_startScaleX;
    float m_startScaleY;
    float m_endScaleX;
    float m_endScaleY;
    float m_deltaX;
    float m_deltaY;
};

NS_CC_END

#endif

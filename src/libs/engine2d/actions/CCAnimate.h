#ifndef ENGINE2D_ACTIONS_CCANIMATE_H
#define ENGINE2D_ACTIONS_CCANIMATE_H

#include <vector>

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

class CCAnimation;
class CCSpriteFrame;

// Plays a frame animation on a sprite: each frame is shown from its place in the loop, the
// sequence repeats for the animation's loops, and the sprite's frame from before the run can
// be put back when the action stops. The target must be a CCSprite.
class CCAnimate : public CCActionInterval
{
public:
    CCAnimate();
    virtual ~CCAnimate();

    static CCAnimate* create(CCAnimation* pAnimation);
    bool initWithAnimation(CCAnimation* pAnimation);

    CCObject* copyWithZone(CCZone* pZone) override;
    void stop(void) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float t) override;
    CCActionInterval* reverse(void) override;

    virtual CCAnimation* getAnimation() { return m_pAnimation; }
    virtual void setAnimation(CCAnimation* animation);

private:
    CCAnimation* m_pAnimation;
    // When each frame is shown, as a fraction (0 to 1) of one loop.
    std::vector<float> m_pSplitTimes;
    int m_nNextFrame;
    CCSpriteFrame* m_pOrigFrame;
    unsigned int m_uExecutedLoops;
};

NS_CC_END

#endif

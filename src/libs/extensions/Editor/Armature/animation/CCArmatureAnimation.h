/*
 * Declares the player for an armature's named movements and the callback types through which it
 * reports to listeners. play chooses a movement and fills the tween list, update then drives the
 * clock and that list, and updateHandler sends the movement events as the clock passes its ends.
 * The target and the method of a listener belong together: an event goes out when both are set.
 */
#ifndef EXTENSIONS_EDITOR_ARMATURE_ANIMATION_CCARMATUREANIMATION_H
#define EXTENSIONS_EDITOR_ARMATURE_ANIMATION_CCARMATUREANIMATION_H

#include <string>

#include "Editor/Armature/animation/CCProcessBase.h"

namespace engine2d {
class CCArray;
}

NS_CC_EXT_BEGIN

class CCAnimationData;
class CCArmature;
class CCBone;
class CCMovementData;

// START comes when the lead-in is over, not when play is called. COMPLETE ends a movement that
// runs once, and LOOP_COMPLETE follows a finished pass of a looping one.
enum MovementEventType
{
    START = 0,
    COMPLETE = 1,
    LOOP_COMPLETE = 2,
};

typedef void (CCObject::*SEL_MovementEventCallFunc)(CCArmature*, MovementEventType, const char*);
typedef void (CCObject::*SEL_FrameEventCallFunc)(CCBone*, const char*, int, int);
// The casts let a method of a derived class stand where a CCObject method is expected; the target
// must really be of that class.
#define movementEvent_selector(_SELECTOR) (::engine2d::extension::SEL_MovementEventCallFunc)(&_SELECTOR)
#define frameEvent_selector(_SELECTOR) (::engine2d::extension::SEL_FrameEventCallFunc)(&_SELECTOR)

// The movement player of one armature: runs the movement clock and starts one tween per
// animated bone; movement events come from the clock, frame events from the tweens.
class CCArmatureAnimation : public CCProcessBase
{
public:
    static CCArmatureAnimation* create(CCArmature* armature);

    CCArmatureAnimation();
    ~CCArmatureAnimation() override;

    virtual bool init(CCArmature* armature);

    // -1 for a duration, a negative loop and the easing 10000 take the movement's setting.
    void play(const char* animationName, int durationTo = -1, int durationTween = -1, int loop = -1,
              int tweenEasing = 10000);
    // The index counts in movementNames, from 0; one out of range is logged and ignored.
    void playByIndex(int animationIndex, int durationTo = -1, int durationTween = -1, int loop = -1,
                     int tweenEasing = 10000);
    using CCProcessBase::play;

    void pause() override;
    void resume() override;
    void stop() override;
    void update(float dt) override;
    void updateHandler() override;
    void setAnimationInternal(float animationInternal) override;

    virtual void setAnimationScale(float animationScale);
    virtual float getAnimationScale();
    virtual void setSpeedScale(float speedScale);
    virtual float getSpeedScale();
    virtual CCAnimationData* getAnimationData() { return m_pAnimationData; }
    virtual void setAnimationData(CCAnimationData* data);

    const std::string& getCurrentMovementID() const { return m_strMovementID; }
    CCMovementData* getMovementData() { return m_pMovementData; }
    CCArray* getTweenList() { return m_pTweenList; }

    // The listeners; a target is retained until it is replaced or the player goes.
    void setMovementEventCallFunc(CCObject* target, SEL_MovementEventCallFunc callFunc);
    void setFrameEventCallFunc(CCObject* target, SEL_FrameEventCallFunc callFunc);

    void frameEvent(CCBone* bone, const char* frameEventName, int originFrameIndex, int currentFrameIndex);

private:
    void movementEvent(MovementEventType type);

    CCAnimationData* m_pAnimationData;
    // The caller's factor alone, without the movement's scale.
    float m_fSpeedScale;
    // Null until play has found a movement.
    CCMovementData* m_pMovementData;
    // Not retained; it is passed to the movement listener.
    CCArmature* m_pArmature;
    std::string m_strMovementID;
    CCArray* m_pTweenList;
    SEL_MovementEventCallFunc m_sMovementEventCallFunc;
    SEL_FrameEventCallFunc m_sFrameEventCallFunc;
    CCObject* m_sMovementEventTarget;
    CCObject* m_sFrameEventTarget;
};

NS_CC_EXT_END

#endif

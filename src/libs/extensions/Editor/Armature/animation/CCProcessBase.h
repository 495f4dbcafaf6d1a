#ifndef EXTENSIONS_EDITOR_ARMATURE_ANIMATION_CCPROCESSBASE_H
#define EXTENSIONS_EDITOR_ARMATURE_ANIMATION_CCPROCESSBASE_H

#include "ExtensionMacros.h"
#include "cocoa/CCObject.h"

NS_CC_EXT_BEGIN

// The phase of a clock: negative values are the transition into a movement, the others
// its passes.
enum AnimationType
{
    SINGLE_FRAME = -4,
    ANIMATION_NO_LOOP = -3,
    ANIMATION_TO_LOOP_FRONT = -2,
    ANIMATION_TO_LOOP_BACK = -1,
    ANIMATION_LOOP_FRONT = 0,
    ANIMATION_LOOP_BACK = 1,
    ANIMATION_MAX = 2,
};

// The frame clock shared by the movement player and the bone tweens: frames advance by the
// elapsed time over the animation interval, times the process scale.
class CCProcessBase : public CCObject
{
public:
    CCProcessBase();
    ~CCProcessBase() override;

    // The first phase is the transition, durationTo frames long.
    virtual void play(void* animation, int durationTo, int durationTween, int loop, int tweenEasing);
    virtual void pause();
    virtual void resume();
    virtual void stop();
    virtual void gotoFrame(int frameIndex);
    virtual int getCurrentFrameIndex();
    void update(float dt) override;
    // Called after every clock step that moved the clock.
    virtual void updateHandler() {}

    virtual float getProcessScale() { return m_fProcessScale; }
    virtual void setProcessScale(float scale) { m_fProcessScale = scale; }
    virtual bool getIsPause() { return m_bIsPause; }
    virtual void setIsPause(bool pause) { m_bIsPause = pause; }
    virtual bool getIsComplete() { return m_bIsComplete; }
    virtual void setIsComplete(bool complete) { m_bIsComplete = complete; }
    virtual bool getIsPlaying() { return m_bIsPlaying; }
    virtual void setIsPlaying(bool playing) { m_bIsPlaying = playing; }
    virtual float getCurrentPercent() { return m_fCurrentPercent; }
    virtual void setCurrentPercent(float percent) { m_fCurrentPercent = percent; }
    virtual int getRawDuration() { return m_iRawDuration; }
    virtual void setRawDuration(int duration) { m_iRawDuration = duration; }
    virtual int getLoopType() { return m_eLoopType; }
    virtual void setLoopType(int loopType) { m_eLoopType = loopType; }
    virtual int getTweenEasing() { return m_eTweenEasing; }
    virtual void setTweenEasing(int easing) { m_eTweenEasing = easing; }
    virtual float getAnimationInternal() { return m_fAnimationInternal; }
    virtual void setAnimationInternal(float interval) { m_fAnimationInternal = interval; }

protected:
    float m_fProcessScale;
    bool m_bIsPause;
    bool m_bIsComplete;
    bool m_bIsPlaying;
    float m_fCurrentPercent;
    int m_iRawDuration;
    int m_eLoopType;
    int m_eTweenEasing;
    float m_fAnimationInternal;
    int m_iDurationTween;
    float m_fCurrentFrame;
    int m_iCurFrameIndex;
    int m_iNextFrameIndex;
};

NS_CC_EXT_END

#endif

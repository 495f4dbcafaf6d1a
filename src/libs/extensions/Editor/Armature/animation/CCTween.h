#ifndef EXTENSIONS_EDITOR_ARMATURE_ANIMATION_CCTWEEN_H
#define EXTENSIONS_EDITOR_ARMATURE_ANIMATION_CCTWEEN_H

#include "Editor/Armature/animation/CCProcessBase.h"

NS_CC_EXT_BEGIN

class CCArmatureAnimation;
class CCBone;
class CCFrameData;
class CCMovementBoneData;

// Plays one bone's track of a movement: finds the key-frame span the clock is in, eases
// between its two frames and writes the result into the bone's tween data.
class CCTween : public CCProcessBase
{
public:
    static CCTween* create(CCBone* bone);

    CCTween();
    ~CCTween() override;

    virtual bool init(CCBone* bone);
    virtual void play(CCMovementBoneData* movementBoneData, int durationTo, int durationTween, int loop,
                      int tweenEasing);
    using CCProcessBase::play;
    void updateHandler() override;

    // The eased percent within the current span.
    virtual float updateFrameData(float currentPercent);
    virtual void setBetween(CCFrameData* from, CCFrameData* to, bool limit = true);
    virtual CCFrameData* tweenNodeTo(float percent, CCFrameData* node = nullptr);
    virtual void tweenColorTo(float percent, CCFrameData* node);
    virtual void arriveKeyFrame(CCFrameData* keyFrameData);

    virtual CCMovementBoneData* getMovementBoneData() { return m_pMovementBoneData; }
    virtual void setMovementBoneData(CCMovementBoneData* data) { m_pMovementBoneData = data; }
    void setAnimation(CCArmatureAnimation* animation) { m_pAnimation = animation; }
    CCArmatureAnimation* getAnimation() { return m_pAnimation; }

private:
    void resetSpan();
    void complete();
    // Searches the key frames for the span holding the played time, raising the events of
    // every key frame passed.
    void findSpan(float playedTime);

    CCMovementBoneData* m_pMovementBoneData;
    CCFrameData* m_pTweenData;
    CCFrameData* m_pFrom;
    CCFrameData* m_pBetween;
    CCBone* m_pBone;
    int m_eFrameTweenEasing;
    int m_iBetweenDuration;
    int m_iTotalDuration;
    int m_iFromIndex;
    int m_iToIndex;
    CCArmatureAnimation* m_pAnimation;
};

NS_CC_EXT_END

#endif

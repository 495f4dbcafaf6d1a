/*
 * Turns a bone's key-frame track into its current pose. play() picks the first pair of poses and a
 * transition phase; each clock step then reaches updateHandler(), which changes phase once the
 * percent is 1, asks updateFrameData() for the place within a key-frame span and has tweenNodeTo()
 * write the pose. m_pFrom holds the start of the span and m_pBetween the change to its end, so
 * setBetween() has to run before tweenNodeTo(). init() must come before play(), as it creates both
 * records.
 */
#include "Editor/Armature/animation/CCTween.h"

#include <cmath>

#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/CCBone.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/Armature/datas/CCFrameData.h"
#include "Editor/Armature/datas/CCMovementBoneData.h"
#include "Editor/Armature/display/CCDisplayManager.h"
#include "Editor/Armature/utils/CCTweenFunction.h"

NS_CC_EXT_BEGIN

namespace {

const double kHalfPi = 3.141592653589793 / 2.0;

CCFrameData* keyFrameAt(CCMovementBoneData* track, int index)
{
    return static_cast<CCFrameData*>(track->frameList.objectAtIndex(static_cast<unsigned int>(index)));
}

} // namespace

CCTween* CCTween::create(CCBone* bone)
{
    CCTween* tween = new CCTween();
    if (tween->init(bone))
    {
        tween->autorelease();
        return tween;
    }
    delete tween;
    return nullptr;
}

CCTween::CCTween()
    : m_pMovementBoneData(nullptr)
    , m_pTweenData(nullptr)
    , m_pFrom(nullptr)
    , m_pBetween(nullptr)
    , m_pBone(nullptr)
    , m_eFrameTweenEasing(Linear)
    , m_iBetweenDuration(0)
    , m_iTotalDuration(0)
    , m_iFromIndex(0)
    , m_iToIndex(0)
    , m_pAnimation(nullptr)
{
}

// Only the two records made in init() are released here; the bone, its tween data, the track and
// the animation are borrowed.
CCTween::~CCTween()
{
    CC_SAFE_RELEASE(m_pFrom);
    CC_SAFE_RELEASE(m_pBetween);
}

bool CCTween::init(CCBone* bone)
{
    CC_SAFE_RELEASE(m_pFrom);
    CC_SAFE_RELEASE(m_pBetween);
    m_pFrom = new CCFrameData();
    m_pBetween = new CCFrameData();
    m_pBone = bone;
    m_pTweenData = m_pBone->getTweenData();
    m_pTweenData->displayIndex = -1;
    // Without an armature there is no animation, and findSpan() raises no events until
    // setAnimation() supplies one.
    m_pAnimation = m_pBone->getArmature() ? m_pBone->getArmature()->getAnimation() : nullptr;
    return true;
}

// Empties the cached span, so the next updateFrameData() at frame 0 or later searches again from
// the first key frame.
void CCTween::resetSpan()
{
    m_iBetweenDuration = 0;
    m_iTotalDuration = 0;
    m_iFromIndex = 0;
    m_iToIndex = 0;
}

void CCTween::complete()
{
    m_fCurrentPercent = 1.0f;
    m_bIsComplete = true;
    m_bIsPlaying = false;
}

void CCTween::play(CCMovementBoneData* movementBoneData, int durationTo, int durationTween, int loop,
                   int tweenEasing)
{
    CCProcessBase::play(nullptr, durationTo, durationTween, loop, tweenEasing);
    // Both cases start in a negative phase, the transition; updateHandler() moves on from it. Any
    // non-zero loop counts as looping, -1 included.
    m_eLoopType = loop ? ANIMATION_TO_LOOP_BACK : ANIMATION_NO_LOOP;
    resetSpan();

    const bool differentMovement = movementBoneData != m_pMovementBoneData;
    m_pMovementBoneData = movementBoneData;
    m_iRawDuration = static_cast<int>(m_pMovementBoneData->duration);

    CCFrameData* nextKeyFrame = m_pMovementBoneData->getFrameData(0);
    // Set before setBetween(), which shows the display of its first argument: a blend out of the
    // old pose already wears the new track's first display.
    m_pTweenData->displayIndex = nextKeyFrame->displayIndex;

    if (m_iRawDuration == 0)
    {
        m_eLoopType = SINGLE_FRAME;
        if (durationTo == 0)
        {
            setBetween(nextKeyFrame, nextKeyFrame);
        }
        else
        {
            setBetween(m_pTweenData, nextKeyFrame);
        }
        // Replaces a TWEEN_EASING_MAX left by an earlier span, which would make updateHandler()
        // skip the pose.
        m_eFrameTweenEasing = Linear;
    }
    else if (m_pMovementBoneData->frameList.count() > 1)
    {
        // The track's scale stretches the pass: 20 frames at scale 1.5 play over 30.
        m_iDurationTween = static_cast<int>(durationTween * m_pMovementBoneData->scale);
        if (loop && m_pMovementBoneData->delay != 0.0f)
        {
            // A delayed loop blends towards the pose it will start from: with a delay of 0.25 and
            // a duration of 20, that is frame 15. m_pBetween serves first as the buffer for that
            // pose, then takes the difference to it.
            setBetween(m_pTweenData, tweenNodeTo(updateFrameData(1.0f - m_pMovementBoneData->delay), m_pBetween));
        }
        else if (differentMovement && durationTo != 0)
        {
            setBetween(m_pTweenData, nextKeyFrame);
        }
        else
        {
            setBetween(nextKeyFrame, nextKeyFrame);
        }
    }
    // Applies the starting pose now rather than at the first clock step.
    tweenNodeTo(0.0f);
}

void CCTween::updateHandler()
{
    if (m_fCurrentPercent >= 1.0f)
    {
        switch (m_eLoopType)
        {
        case SINGLE_FRAME:
        case ANIMATION_MAX:
            complete();
            break;
        case ANIMATION_NO_LOOP:
        {
            m_eLoopType = ANIMATION_MAX;
            // Time beyond the transition carries into the pass: 1.1 of a 10-frame transition is
            // one frame over, so a 20-frame pass starts at 0.05, frame 1.
            const float rest = m_iDurationTween <= 0
                                   ? 1.0f
                                   : (m_fCurrentPercent - 1.0f) * m_iNextFrameIndex / m_iDurationTween;
            if (rest >= 1.0f)
            {
                complete();
                break;
            }
            m_fCurrentPercent = rest;
            m_iNextFrameIndex = m_iDurationTween;
            m_fCurrentFrame = m_fCurrentPercent * m_iNextFrameIndex;
            resetSpan();
            break;
        }
        case ANIMATION_TO_LOOP_BACK:
            m_eLoopType = ANIMATION_LOOP_BACK;
            // Kept at 1 or more because the looping case takes fmod by it.
            m_iNextFrameIndex = m_iDurationTween > 0 ? m_iDurationTween : 1;
            if (m_pMovementBoneData->delay != 0.0f)
            {
                m_fCurrentFrame = (1.0f - m_pMovementBoneData->delay) * m_iNextFrameIndex;
                m_fCurrentPercent = m_fCurrentFrame / m_iNextFrameIndex;
            }
            else
            {
                m_fCurrentPercent = 0.0f;
                m_fCurrentFrame = 0.0f;
            }
            resetSpan();
            break;
        default:
            m_fCurrentFrame = std::fmod(m_fCurrentFrame, static_cast<float>(m_iNextFrameIndex));
            resetSpan();
            break;
        }
    }

    float percent = m_fCurrentPercent;
    if (m_eLoopType < ANIMATION_LOOP_FRONT)
    {
        // The transition eases out of the bone's previous pose, whatever the key frames say.
        if (percent < 1.0f)
        {
            percent = static_cast<float>(std::sin(percent * kHalfPi));
            // Storing the eased value does not compound it: the next clock step works the percent
            // out afresh from m_fCurrentFrame.
            m_fCurrentPercent = percent;
        }
    }
    else
    {
        percent = updateFrameData(percent);
    }

    // With TWEEN_EASING_MAX the pose is not interpolated; the key frame's display, z-order and
    // blend were already applied by arriveKeyFrame().
    if (m_eFrameTweenEasing != TWEEN_EASING_MAX)
    {
        tweenNodeTo(percent);
    }
}

void CCTween::setBetween(CCFrameData* from, CCFrameData* to, bool limit)
{
    // A negative display index on one side only means there is nothing to blend with, so the pose
    // of the side that has a display is held. Subtracting a frame from itself leaves no change
    // except its extraTurn.
    if (from->displayIndex < 0 && to->displayIndex >= 0)
    {
        m_pFrom->copy(to);
        m_pBetween->subtract(to, to, limit);
    }
    else if (to->displayIndex < 0 && from->displayIndex >= 0)
    {
        m_pFrom->copy(from);
        m_pBetween->subtract(to, to, limit);
    }
    else
    {
        m_pFrom->copy(from);
        m_pBetween->subtract(from, to, limit);
    }
    // tweenNodeTo() writes nothing for an untweened start, so its pose is applied here in one go.
    // The flag is turned back on because m_pTweenData is itself the start of later transitions and
    // would freeze them.
    if (!from->isTweened)
    {
        m_pTweenData->copy(from);
        m_pTweenData->isTweened = true;
    }
    arriveKeyFrame(from);
}

void CCTween::arriveKeyFrame(CCFrameData* keyFrameData)
{
    if (!keyFrameData)
    {
        return;
    }
    CCDisplayManager* displayManager = m_pBone->getDisplayManager();
    // A forced display stays as it is; the z-order and blend type below still follow the key
    // frame.
    if (!displayManager->getForceChangeDisplay())
    {
        displayManager->changeDisplayByIndex(keyFrameData->displayIndex, false);
    }
    m_pTweenData->zOrder = keyFrameData->zOrder;
    m_pBone->updateZOrder();
    m_pBone->setBlendType(keyFrameData->blendType);

    CCArmature* childArmature = m_pBone->getChildArmature();
    if (childArmature && !keyFrameData->movementName.empty())
    {
        childArmature->getAnimation()->play(keyFrameData->movementName.c_str(), -1, -1, -1, TWEEN_EASING_MAX);
    }
}

CCFrameData* CCTween::tweenNodeTo(float percent, CCFrameData* node)
{
    if (!node)
    {
        node = m_pTweenData;
    }
    // The caller gets the held frame itself and node is left untouched, so use the returned
    // pointer rather than the argument.
    if (!m_pFrom->isTweened)
    {
        return m_pFrom;
    }
    node->x = m_pFrom->x + percent * m_pBetween->x;
    node->y = m_pFrom->y + percent * m_pBetween->y;
    node->scaleX = m_pFrom->scaleX + percent * m_pBetween->scaleX;
    node->scaleY = m_pFrom->scaleY + percent * m_pBetween->scaleY;
    node->skewX = m_pFrom->skewX + percent * m_pBetween->skewX;
    node->skewY = m_pFrom->skewY + percent * m_pBetween->skewY;
    m_pBone->setTransformDirty(true);
    if (m_pBetween->usesColour)
    {
        tweenColorTo(percent, node);
    }
    return node;
}

void CCTween::tweenColorTo(float percent, CCFrameData* node)
{
    // The casts drop the fraction: halfway from 255 to 0 is 127.5 and gives 127.
    node->a = static_cast<int>(m_pFrom->a + percent * m_pBetween->a);
    node->r = static_cast<int>(m_pFrom->r + percent * m_pBetween->r);
    node->g = static_cast<int>(m_pFrom->g + percent * m_pBetween->g);
    node->b = static_cast<int>(m_pFrom->b + percent * m_pBetween->b);
    m_pBone->updateColor();
}

void CCTween::findSpan(float playedTime)
{
    const int length = static_cast<int>(m_pMovementBoneData->frameList.count());
    CCFrameData* from = nullptr;
    CCFrameData* to = nullptr;
    // The indices persist between calls, so the search resumes where the last span ended and wraps
    // at the end of the list. With key frames at 0, 10 and 20 and a played time of 12, a fresh
    // search rejects 0 to 10 and stops at 10 to 20. It ends because updateFrameData() has ruled
    // out times before the first key frame and from the last one on.
    do
    {
        from = keyFrameAt(m_pMovementBoneData, m_iFromIndex);
        m_iTotalDuration = from->startFrame;
        if (++m_iToIndex >= length)
        {
            m_iToIndex = 0;
        }
        m_iFromIndex = m_iToIndex;
        to = keyFrameAt(m_pMovementBoneData, m_iToIndex);
        if (!from->eventName.empty() && m_pAnimation)
        {
            m_pAnimation->frameEvent(m_pBone, from->eventName.c_str(), from->startFrame,
                                     static_cast<int>(playedTime));
        }
        // An exact hit is accepted even if the next key frame starts at the same time;
        // updateFrameData() handles the empty span.
        if (playedTime == from->startFrame)
        {
            break;
        }
    } while (playedTime < from->startFrame || playedTime >= to->startFrame);

    m_iBetweenDuration = to->startFrame - from->startFrame;
    m_eFrameTweenEasing = from->easingId;
    // No limit inside a track: a turn of more than half a circle between key frames is kept, while
    // the transitions set up by play() take the shorter way.
    setBetween(from, to, false);
}

float CCTween::updateFrameData(float currentPercent)
{
    // Only a delayed track wraps here. Without a delay, 1.05 of 20 frames is 21, so a track whose
    // last key frame is at 20 shows that frame at the end of a pass.
    if (currentPercent > 1.0f && m_pMovementBoneData->delay != 0.0f)
    {
        currentPercent = std::fmod(currentPercent, 1.0f);
    }
    const float playedTime = m_iRawDuration * currentPercent;

    // The search runs only when the time has left the cached span, so key-frame events are not
    // raised again on steps within it.
    if (playedTime < m_iTotalDuration || playedTime >= m_iTotalDuration + m_iBetweenDuration)
    {
        CCFrameData* first = keyFrameAt(m_pMovementBoneData, 0);
        CCFrameData* last =
            keyFrameAt(m_pMovementBoneData, static_cast<int>(m_pMovementBoneData->frameList.count()) - 1);
        if (playedTime < first->startFrame)
        {
            setBetween(first, first);
            return currentPercent;
        }
        if (playedTime >= last->startFrame)
        {
            setBetween(last, last);
            return currentPercent;
        }
        findSpan(playedTime);
    }

    // Rescales to the span: at 0.6 of 20 frames the time is 12, which is 0.2 of the way from 10 to
    // 20. A span of no length counts as its start.
    currentPercent = m_iBetweenDuration == 0 ? 0.0f : (playedTime - m_iTotalDuration) / m_iBetweenDuration;

    if (m_eFrameTweenEasing == TWEEN_EASING_MAX)
    {
        return currentPercent;
    }
    // The easing given to play() overrides the key frame's own; TWEEN_EASING_MAX there means no
    // override.
    const int tweenType = m_eTweenEasing != TWEEN_EASING_MAX ? m_eTweenEasing : m_eFrameTweenEasing;
    if (tweenType == Linear || tweenType == TWEEN_EASING_MAX)
    {
        return currentPercent;
    }
    return CCTweenFunction::tweenTo(0.0f, 1.0f, currentPercent, 1.0f, tweenType);
}

NS_CC_EXT_END

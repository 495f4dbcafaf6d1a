/*
 * Plays one movement of an armature at a time by running a movement clock from the base class next
 * to one tween for each bone that has key frames. play finds the movement by name, fills in the
 * settings the caller left open and starts the clock and the tweens with the same values. update
 * advances the clock first, whose updateHandler moves from the lead-in to the movement itself and
 * sends the events, and then the tweens. Speed changes are passed on to the bones' tweens and to
 * nested armatures. init creates the tween list and has to run first.
 */
#include "Editor/Armature/animation/CCArmatureAnimation.h"

#include <cmath>

#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/CCBone.h"
#include "Editor/Armature/animation/CCTween.h"
#include "Editor/Armature/datas/CCAnimationData.h"
#include "Editor/Armature/datas/CCMovementBoneData.h"
#include "Editor/Armature/datas/CCMovementData.h"
#include "Editor/Armature/display/CCDisplayManager.h"
#include "Editor/Armature/utils/CCTweenFunction.h"
#include "platform/CCCommon.h"
#include "ccMacros.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"

NS_CC_EXT_BEGIN

namespace {

CCTween* tweenAt(CCArray* list, unsigned int index)
{
    return static_cast<CCTween*>(list->objectAtIndex(index));
}

// Calls the function on every bone of the armature, in the dictionary's order.
template <typename Function>
void forEachBone(CCArmature* armature, Function function)
{
    CCDictionary* bones = armature ? armature->getBoneDic() : nullptr;
    if (!bones)
    {
        return;
    }
    for (CCDictElement* element = bones->m_pElementTable; element;
         element = static_cast<CCDictElement*>(element->hh.next))
    {
        // The next element is read from this one afterwards, so the function must not remove the
        // bone from the dictionary.
        function(static_cast<CCBone*>(element->getObject()));
    }
}

} // namespace

CCArmatureAnimation* CCArmatureAnimation::create(CCArmature* armature)
{
    CCArmatureAnimation* animation = new CCArmatureAnimation();
    if (animation->init(armature))
    {
        animation->autorelease();
        return animation;
    }
    delete animation;
    return nullptr;
}

CCArmatureAnimation::CCArmatureAnimation()
    : m_pAnimationData(nullptr)
    , m_fSpeedScale(1.0f)
    , m_pMovementData(nullptr)
    , m_pArmature(nullptr)
    , m_pTweenList(nullptr)
    , m_sMovementEventCallFunc(nullptr)
    , m_sFrameEventCallFunc(nullptr)
    , m_sMovementEventTarget(nullptr)
    , m_sFrameEventTarget(nullptr)
{
}

CCArmatureAnimation::~CCArmatureAnimation()
{
    CC_SAFE_RELEASE(m_pTweenList);
    CC_SAFE_RELEASE(m_pAnimationData);
    CC_SAFE_RELEASE(m_sMovementEventTarget);
    CC_SAFE_RELEASE(m_sFrameEventTarget);
}

bool CCArmatureAnimation::init(CCArmature* armature)
{
    m_pArmature = armature;
    CC_SAFE_RELEASE(m_pTweenList);
    m_pTweenList = new CCArray();
    m_pTweenList->init();
    return true;
}

void CCArmatureAnimation::pause()
{
    for (unsigned int i = 0; i < m_pTweenList->count(); i++)
    {
        tweenAt(m_pTweenList, i)->pause();
    }
    CCProcessBase::pause();
}

void CCArmatureAnimation::resume()
{
    for (unsigned int i = 0; i < m_pTweenList->count(); i++)
    {
        tweenAt(m_pTweenList, i)->resume();
    }
    CCProcessBase::resume();
}

// The tweens are stopped before the list is emptied; a resume after this finds no tweens to
// restart.
void CCArmatureAnimation::stop()
{
    for (unsigned int i = 0; i < m_pTweenList->count(); i++)
    {
        tweenAt(m_pTweenList, i)->stop();
    }
    m_pTweenList->removeAllObjects();
    CCProcessBase::stop();
}

void CCArmatureAnimation::setAnimationScale(float animationScale)
{
    setSpeedScale(animationScale);
}

float CCArmatureAnimation::getAnimationScale()
{
    return getSpeedScale();
}

void CCArmatureAnimation::setSpeedScale(float speedScale)
{
    if (speedScale == m_fSpeedScale)
    {
        return;
    }
    m_fSpeedScale = speedScale;
    // The caller's speed and the movement's scale multiply: speed 2 on a movement with scale 0.5
    // runs at 1. Before a first play the speed counts alone.
    m_fProcessScale = m_pMovementData ? m_fSpeedScale * m_pMovementData->scale : m_fSpeedScale;
    forEachBone(m_pArmature, [this](CCBone* bone) {
        bone->getTween()->setProcessScale(m_fProcessScale);
        if (bone->getChildArmature())
        {
            // Sets the running scale alone; the nested animation's own speed setting stays, and
            // its next play works out the scale afresh from that.
            bone->getChildArmature()->getAnimation()->setProcessScale(m_fProcessScale);
        }
    });
}

float CCArmatureAnimation::getSpeedScale()
{
    return m_fSpeedScale;
}

void CCArmatureAnimation::setAnimationInternal(float animationInternal)
{
    if (animationInternal == m_fAnimationInternal)
    {
        return;
    }
    m_fAnimationInternal = animationInternal;
    forEachBone(m_pArmature, [animationInternal](CCBone* bone) {
        bone->getTween()->setAnimationInternal(animationInternal);
        if (bone->getChildArmature())
        {
            bone->getChildArmature()->getAnimation()->setAnimationInternal(animationInternal);
        }
    });
}

void CCArmatureAnimation::setAnimationData(CCAnimationData* data)
{
    CC_SAFE_RETAIN(data);
    CC_SAFE_RELEASE(m_pAnimationData);
    m_pAnimationData = data;
}

void CCArmatureAnimation::play(const char* animationName, int durationTo, int durationTween, int loop,
                               int tweenEasing)
{
    CCAssert(m_pAnimationData, "m_pAnimationData can not be null");
    if (!m_pAnimationData)
    {
        return;
    }
    m_pMovementData = animationName ? m_pAnimationData->getMovement(animationName) : nullptr;
    // The movement names come from the exported animation file: a name it lacks is refused.
    if (!m_pMovementData)
    {
        CCLog("armature animation: %s has no movement %s", m_pAnimationData->name.c_str(),
              animationName ? animationName : "(none)");
        return;
    }

    m_iRawDuration = m_pMovementData->duration;
    m_strMovementID = animationName;
    m_fProcessScale = m_fSpeedScale * m_pMovementData->scale;

    // The order matters, as the movement's own tween length may be 0: with -1 given, tweenFrames 0
    // and duration 30, the length goes from -1 to 0 and then to 30. Loop -1 becomes 1 or 0 by the
    // movement's flag.
    durationTo = durationTo == -1 ? m_pMovementData->transitionFrames : durationTo;
    durationTween = durationTween == -1 ? m_pMovementData->tweenFrames : durationTween;
    durationTween = durationTween == 0 ? m_pMovementData->duration : durationTween;
    tweenEasing = tweenEasing == TWEEN_EASING_MAX ? m_pMovementData->easingId : tweenEasing;
    loop = loop < 0 ? (m_pMovementData->loop ? 1 : 0) : loop;

    CCProcessBase::play(nullptr, durationTo, durationTween, loop, tweenEasing);

    if (m_iRawDuration == 0)
    {
        // A movement of no length has one pose to show and completes as soon as the lead-in is
        // over.
        m_eLoopType = SINGLE_FRAME;
    }
    else
    {
        if (loop)
        {
            m_eLoopType = ANIMATION_TO_LOOP_FRONT;
        }
        else
        {
            m_eLoopType = ANIMATION_NO_LOOP;
            // Frames count from 0, so a movement of 30 frames that runs once ends on frame 29.
            m_iRawDuration--;
        }
        m_iDurationTween = durationTween;
    }

    m_pTweenList->removeAllObjects();
    forEachBone(m_pArmature, [&](CCBone* bone) {
        CCMovementBoneData* track = m_pMovementData->getMovementBoneData(bone->getName().c_str());
        CCTween* tween = bone->getTween();
        if (track && track->frameList.count() > 0)
        {
            m_pTweenList->addObject(tween);
            // The bone's track takes over the movement's length, so that the bones it animates
            // share one length.
            track->duration = static_cast<float>(m_pMovementData->duration);
            tween->play(track, durationTo, durationTween, loop, tweenEasing);
            tween->setProcessScale(m_fProcessScale);
            tween->setAnimationInternal(m_fAnimationInternal);
            if (bone->getChildArmature())
            {
                bone->getChildArmature()->getAnimation()->setProcessScale(m_fProcessScale);
                bone->getChildArmature()->getAnimation()->setAnimationInternal(m_fAnimationInternal);
            }
        }
        else if (!bone->getIgnoreMovementBoneData())
        {
            // A bone this movement has no key frames for loses its display and stops, so it does
            // not stay behind in the pose of the last movement.
            bone->getDisplayManager()->changeDisplayByIndex(-1, false);
            tween->stop();
        }
    });
}

void CCArmatureAnimation::playByIndex(int animationIndex, int durationTo, int durationTween, int loop,
                                      int tweenEasing)
{
    CCAssert(m_pAnimationData, "m_pAnimationData can not be null");
    if (!m_pAnimationData)
    {
        return;
    }
    const std::vector<std::string>& movementNames = m_pAnimationData->movementNames;
    if (animationIndex < 0 || static_cast<size_t>(animationIndex) >= movementNames.size())
    {
        CCLog("armature animation: %s has no movement number %d", m_pAnimationData->name.c_str(), animationIndex);
        return;
    }
    // A copy: playing may not keep the list's storage where it is.
    const std::string name = movementNames[static_cast<size_t>(animationIndex)];
    play(name.c_str(), durationTo, durationTween, loop, tweenEasing);
}

// The clock goes first: when its event starts another movement, the loop below already runs the
// new tweens in the same step.
void CCArmatureAnimation::update(float dt)
{
    CCProcessBase::update(dt);
    // Indexed afresh each step: an event listener may start another movement meanwhile.
    for (unsigned int i = 0; i < m_pTweenList->count(); i++)
    {
        tweenAt(m_pTweenList, i)->update(dt);
    }
}

// Works as a small state machine whose state is the loop type, and acts when the percentage
// reaches 1. The two lead-in types change to the type of the movement proper on their first pass.
// Events are sent last in a branch, because a listener may call play and set these fields anew.
void CCArmatureAnimation::updateHandler()
{
    if (m_fCurrentPercent < 1.0f)
    {
        return;
    }
    switch (m_eLoopType)
    {
    case ANIMATION_NO_LOOP:
        m_eLoopType = ANIMATION_MAX;
        // Carries the overshoot of the lead-in into the movement: at 1.1 with a lead-in of 10
        // frames, 0.1 * 10 puts it on frame 1, which is 0.05 of a 20 frame movement.
        m_fCurrentFrame = (m_fCurrentPercent - 1.0f) * m_iNextFrameIndex;
        m_fCurrentPercent = m_iDurationTween > 0 ? m_fCurrentFrame / m_iDurationTween : 1.0f;
        if (m_fCurrentPercent >= 1.0f)
        {
            break;
        }
        m_iNextFrameIndex = m_iDurationTween;
        movementEvent(START);
        break;
    case ANIMATION_TO_LOOP_FRONT:
        m_eLoopType = ANIMATION_LOOP_FRONT;
        m_fCurrentPercent = std::fmod(m_fCurrentPercent, 1.0f);
        // The remainder by zero would be NaN, so a lead-in of 0 frames starts at frame 0. Frame 11
        // after a lead-in of 10 starts at 1.
        m_fCurrentFrame = m_iNextFrameIndex == 0 ? 0.0f
                                                 : std::fmod(m_fCurrentFrame, static_cast<float>(m_iNextFrameIndex));
        // At least 1, since the looping case below takes the remainder by this value.
        m_iNextFrameIndex = m_iDurationTween > 0 ? m_iDurationTween : 1;
        movementEvent(START);
        break;
    case ANIMATION_MAX:
    case SINGLE_FRAME:
        m_fCurrentPercent = 1.0f;
        m_bIsComplete = true;
        // Cleared before the event, or a movement started by the listener would be switched off
        // again.
        m_bIsPlaying = false;
        movementEvent(COMPLETE);
        break;
    default:
        // Reached while looping: with 30 frames, frame 33 wraps to 3 and the loop goes on.
        m_fCurrentFrame = std::fmod(m_fCurrentFrame, static_cast<float>(m_iNextFrameIndex));
        movementEvent(LOOP_COMPLETE);
        break;
    }
}

// A null target turns the events off.
void CCArmatureAnimation::setMovementEventCallFunc(CCObject* target, SEL_MovementEventCallFunc callFunc)
{
    CC_SAFE_RETAIN(target);
    CC_SAFE_RELEASE(m_sMovementEventTarget);
    m_sMovementEventTarget = target;
    m_sMovementEventCallFunc = callFunc;
}

void CCArmatureAnimation::setFrameEventCallFunc(CCObject* target, SEL_FrameEventCallFunc callFunc)
{
    CC_SAFE_RETAIN(target);
    CC_SAFE_RELEASE(m_sFrameEventTarget);
    m_sFrameEventTarget = target;
    m_sFrameEventCallFunc = callFunc;
}

void CCArmatureAnimation::movementEvent(MovementEventType type)
{
    if (m_sMovementEventTarget && m_sMovementEventCallFunc)
    {
        // A copy: the listener may start another movement while it holds the name.
        const std::string movementID = m_strMovementID;
        (m_sMovementEventTarget->*m_sMovementEventCallFunc)(m_pArmature, type, movementID.c_str());
    }
}

// The name is passed on uncopied and has to stay valid while the listener runs.
void CCArmatureAnimation::frameEvent(CCBone* bone, const char* frameEventName, int originFrameIndex,
                                     int currentFrameIndex)
{
    if (m_sFrameEventTarget && m_sFrameEventCallFunc)
    {
        (m_sFrameEventTarget->*m_sFrameEventCallFunc)(bone, frameEventName, originFrameIndex, currentFrameIndex);
    }
}

NS_CC_EXT_END

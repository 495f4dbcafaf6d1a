#ifndef ENGINE2D_ACTIONS_CCINTERVALDISPATCH_H
#define ENGINE2D_ACTIONS_CCINTERVALDISPATCH_H

// The updates of the classes that looping motions are made of, where the actions holding them
// can inline them: a looping motion's frame then runs as one stretch of code instead of a chain
// of virtual calls, doing the same arithmetic in the same order.

#include "actions/CCActionMath.h"
#include "actions/CCEaseIn.h"
#include "actions/CCEaseInOut.h"
#include "actions/CCEaseOut.h"
#include "actions/CCIntervalClock.h"
#include "actions/CCMoveBy.h"
#include "actions/CCRotateBy.h"
#include "actions/CCScaleTo.h"
#include "actions/CCSequence.h"
#include "actions/CCTargetAccess.h"

NS_CC_BEGIN

// ccUpdateDirectly out of line: for actions nested deeper than a composite's inner leaves.
template <bool TargetKeepsAccessors>
void ccUpdateNestedDirectly(CCIntervalUpdate kind, CCFiniteTimeAction* pAction, float time);

extern template void ccUpdateNestedDirectly<false>(CCIntervalUpdate, CCFiniteTimeAction*, float);
extern template void ccUpdateNestedDirectly<true>(CCIntervalUpdate, CCFiniteTimeAction*, float);

// An inner action of a composite: the plain motions inline, anything else out of line.
template <bool TargetKeepsAccessors>
[[gnu::always_inline]] inline void ccUpdateInnerDirectly(CCIntervalUpdate kind, CCFiniteTimeAction* pAction,
                                                         float time)
{
    switch (kind)
    {
    case CCIntervalUpdate::MoveBy:
        static_cast<CCMoveBy*>(pAction)->updateDirectly<TargetKeepsAccessors>(time);
        return;
    case CCIntervalUpdate::RotateBy:
        static_cast<CCRotateBy*>(pAction)->updateDirectly<TargetKeepsAccessors>(time);
        return;
    case CCIntervalUpdate::ScaleTo:
        static_cast<CCScaleTo*>(pAction)->updateDirectly<TargetKeepsAccessors>(time);
        return;
    default:
        ccUpdateNestedDirectly<TargetKeepsAccessors>(kind, pAction, time);
        return;
    }
}

// Updates the action as its class would, given the kind ccIntervalUpdateOf found for it. The
// composites' own inner actions go through ccUpdateInnerDirectly, so that the whole of a
// looping motion's frame is inlined without the compiler meeting a recursion.
template <bool TargetKeepsAccessors>
[[gnu::always_inline]] inline void ccUpdateDirectly(CCIntervalUpdate kind, CCFiniteTimeAction* pAction, float time)
{
    // Asked first: most looping motions are sequences, and a compare costs less than the
    // switch's jump.
    if (kind == CCIntervalUpdate::Sequence)
    {
        static_cast<CCSequence*>(pAction)->updateDirectly<TargetKeepsAccessors>(time);
        return;
    }
    switch (kind)
    {
    case CCIntervalUpdate::EaseIn:
        static_cast<CCEaseIn*>(pAction)->updateDirectly<TargetKeepsAccessors>(time);
        return;
    case CCIntervalUpdate::EaseOut:
        static_cast<CCEaseOut*>(pAction)->updateDirectly<TargetKeepsAccessors>(time);
        return;
    case CCIntervalUpdate::EaseInOut:
        static_cast<CCEaseInOut*>(pAction)->updateDirectly<TargetKeepsAccessors>(time);
        return;
    case CCIntervalUpdate::Virtual:
        pAction->update(time);
        return;
    default:
        // The plain motions, inlined as inner actions are.
        ccUpdateInnerDirectly<TargetKeepsAccessors>(kind, pAction, time);
        return;
    }
}

template <bool TargetKeepsAccessors>
[[gnu::always_inline]] inline void CCMoveBy::placeStacked(CCNode* pTarget, CCPoint& startPosition,
                                                          CCPoint& previousPosition, const CCPoint& offset)
{
    CCPoint currentPosition = CCTargetAccess<TargetKeepsAccessors>::position(pTarget);
    startPosition = startPosition + (currentPosition - previousPosition);
    CCPoint newPosition = startPosition + offset;
    CCTargetAccess<TargetKeepsAccessors>::setPosition(pTarget, newPosition);
    previousPosition = newPosition;
}

template <bool TargetKeepsAccessors>
[[gnu::always_inline]] inline void CCMoveBy::updateDirectly(float time)
{
    if (getTarget())
    {
        placeStacked<TargetKeepsAccessors>(getTarget(), m_startPosition, m_previousPosition, m_positionDelta * time);
    }
}

template <bool TargetKeepsAccessors>
[[gnu::always_inline]] inline void CCRotateBy::updateDirectly(float time)
{
    if (CCNode* pTarget = getTarget())
    {
        CCTargetAccess<TargetKeepsAccessors>::setRotation(pTarget, m_startAngleX + m_angleX * time,
                                                          m_startAngleY + m_angleY * time);
    }
}

template <bool TargetKeepsAccessors>
[[gnu::always_inline]] inline void CCScaleTo::updateDirectly(float time)
{
    if (CCNode* pTarget = getTarget())
    {
        CCTargetAccess<TargetKeepsAccessors>::setScale(pTarget, m_startScaleX + m_deltaX * time,
                                                       m_startScaleY + m_deltaY * time);
    }
}

template <bool TargetKeepsAccessors>
[[gnu::always_inline]] inline void CCEaseIn::updateDirectly(float time)
{
    ccUpdateInnerDirectly<TargetKeepsAccessors>(m_innerUpdate, m_pInner, ccActionPower(time, m_fRate));
}

template <bool TargetKeepsAccessors>
[[gnu::always_inline]] inline void CCEaseOut::updateDirectly(float time)
{
    ccUpdateInnerDirectly<TargetKeepsAccessors>(m_innerUpdate, m_pInner, ccActionPower(time, 1 / m_fRate));
}

template <bool TargetKeepsAccessors>
[[gnu::always_inline]] inline void CCEaseInOut::updateDirectly(float time)
{
    time *= 2;
    if (time < 1)
    {
        ccUpdateInnerDirectly<TargetKeepsAccessors>(m_innerUpdate, m_pInner, 0.5f * ccActionPower(time, m_fRate));
    }
    else
    {
        ccUpdateInnerDirectly<TargetKeepsAccessors>(m_innerUpdate, m_pInner,
                                                    1.0f - 0.5f * ccActionPower(2 - time, m_fRate));
    }
}

// Asked every frame: a half whose class keeps the interval's clock is asked directly.
[[gnu::always_inline]] inline bool CCSequence::isHalfDone(int half)
{
    CCFiniteTimeAction* pHalf = m_pActions[half];
    if (m_halfKeepsTheIntervalClock[half])
    {
        return static_cast<CCActionInterval*>(pHalf)->CCActionInterval::isDone();
    }
    return pHalf->isDone();
}

inline float CCSequence::halfTime(int half, float t) const
{
    if (half == 0)
    {
        return m_split != 0.0f ? t / m_split : 1.0f;
    }
    return m_split == 1.0f ? 1.0f : (t - m_split) / (1.0f - m_split);
}

template <bool TargetKeepsAccessors>
[[gnu::always_inline]] inline void CCSequence::updateDirectly(float t)
{
    if (t < m_split)
    {
        updateHalfDirectly<TargetKeepsAccessors, 0>(t);
    }
    else
    {
        updateHalfDirectly<TargetKeepsAccessors, 1>(t);
    }
}

// Most frames stay in the half the last one ran: the change of half, with its calls out, is
// kept out of the frame's code.
template <bool TargetKeepsAccessors, int Half>
[[gnu::always_inline]] inline void CCSequence::updateHalfDirectly(float t)
{
    if (Half != m_last)
    {
        enterHalf<TargetKeepsAccessors>(Half, t);
        return;
    }
    // An instant action already executed in this half must not run again.
    if (isHalfDone(Half))
    {
        return;
    }
    ccUpdateInnerDirectly<TargetKeepsAccessors>(m_halfUpdates[Half], m_pActions[Half], halfTime(Half, t));
}

template <bool TargetKeepsAccessors>
[[gnu::noinline]] void CCSequence::enterHalf(int found, float t)
{
    const float localTime = halfTime(found, t);
    CCFiniteTimeAction* pCurrent = m_pActions[found];
    settleSkippedHalf(found);
    pCurrent->startWithTarget(getTarget());
    ccUpdateInnerDirectly<TargetKeepsAccessors>(m_halfUpdates[found], pCurrent, localTime);
    m_last = found;
}

NS_CC_END

#endif

/*
 * Advances a frame counter from elapsed time and turns it into a percent of the current phase.
 * play() arms the clock; update() steps it and then calls updateHandler(), where a subclass can
 * react to a percent of 1 or more and set up the next phase. Pausing and completing use separate
 * flags, so resume() alone does not restart a clock that is complete.
 */
#include "Editor/Armature/animation/CCProcessBase.h"

#include <cmath>

#include "CCDirector.h"

NS_CC_EXT_BEGIN

namespace {

// A longer step is a stall: it is dropped rather than caught up.
const float kLongestStep = 1.0f;

} // namespace

CCProcessBase::CCProcessBase()
    : m_fProcessScale(1.0f)
    , m_bIsPause(true)
    , m_bIsComplete(true)
    , m_bIsPlaying(false)
    , m_fCurrentPercent(0.0f)
    , m_iRawDuration(0)
    , m_eLoopType(ANIMATION_LOOP_BACK)
    , m_eTweenEasing(0)
    , m_fAnimationInternal(static_cast<float>(CCDirector::sharedDirector()->getAnimationInterval()))
    , m_iDurationTween(0)
    , m_fCurrentFrame(0.0f)
    , m_iCurFrameIndex(0)
    , m_iNextFrameIndex(0)
{
}

CCProcessBase::~CCProcessBase()
{
}

void CCProcessBase::play(void*, int durationTo, int, int, int tweenEasing)
{
    m_bIsComplete = false;
    m_bIsPause = false;
    m_bIsPlaying = true;
    m_fCurrentFrame = 0.0f;
    m_iNextFrameIndex = durationTo;
    m_eTweenEasing = tweenEasing;
}

void CCProcessBase::pause()
{
    m_bIsPause = true;
    m_bIsPlaying = false;
}

void CCProcessBase::resume()
{
    m_bIsPause = false;
    m_bIsPlaying = true;
}

void CCProcessBase::stop()
{
    m_bIsComplete = true;
    m_bIsPlaying = false;
    m_fCurrentFrame = 0.0f;
    m_fCurrentPercent = 0.0f;
}

void CCProcessBase::gotoFrame(int frameIndex)
{
    m_iCurFrameIndex = frameIndex;
    pause();
}

int CCProcessBase::getCurrentFrameIndex()
{
    // Truncates: half of a 25-frame duration is 12.5 and gives 12.
    m_iCurFrameIndex = static_cast<int>(m_fCurrentPercent * m_iRawDuration);
    return m_iCurFrameIndex;
}

void CCProcessBase::update(float dt)
{
    if (m_bIsComplete || m_bIsPause || m_iRawDuration < 1 || dt > kLongestStep)
    {
        return;
    }
    // A phase of no frames is over at once, which also avoids dividing by zero below.
    if (m_iNextFrameIndex <= 0)
    {
        m_fCurrentPercent = 1.0f;
        m_fCurrentFrame = 0.0f;
    }
    else
    {
        m_fCurrentFrame += m_fProcessScale * (dt / m_fAnimationInternal);
        // Taken before the wrap, so updateHandler() can see the overshoot: 10.5 of 10 frames gives
        // 1.05, and the counter then keeps 0.5.
        m_fCurrentPercent = m_fCurrentFrame / m_iNextFrameIndex;
        m_fCurrentFrame = std::fmod(m_fCurrentFrame, static_cast<float>(m_iNextFrameIndex));
    }
    updateHandler();
}

NS_CC_EXT_END

/*
 * Plays an animation's frames on a sprite over one or more loops. Initialising turns the frames'
 * delay units into start times within a loop, and update maps the action's overall progress to a
 * loop and a fraction, then shows the frames that have come due. The next frame index and loop
 * count carry over between updates, so startWithTarget has to reset them before each run. The
 * animation and the sprite's original frame are both held by retain.
 */
#include "actions/CCAnimate.h"

#include <algorithm>
#include <cmath>

#include "actions/CCCopyChain.h"
#include "ccMacros.h"
#include "cocoa/CCArray.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCAnimationFrame.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"

NS_CC_BEGIN

namespace {

// The static_casts in initWithAnimation and update take the element type for granted; it is
// checked here, once per list, instead of on each update.
void assertAnimationFrames(CCArray* frames)
{
    for (unsigned int i = 0; i < frames->count(); ++i)
    {
        CCAssert(dynamic_cast<CCAnimationFrame*>(frames->objectAtIndex(i)) != nullptr, "element type is wrong!");
    }
}

} // namespace

CCAnimate::CCAnimate()
    : m_pAnimation(nullptr)
    , m_nNextFrame(0)
    , m_pOrigFrame(nullptr)
    , m_uExecutedLoops(0)
{
}

CCAnimate::~CCAnimate()
{
    CC_SAFE_RELEASE(m_pAnimation);
    CC_SAFE_RELEASE(m_pOrigFrame);
}

CCAnimate* CCAnimate::create(CCAnimation* pAnimation)
{
    // Checked before anything is made, so an assertion turned script error leaks nothing.
    CCAssert(pAnimation != nullptr, "Animate: argument Animation must be non-NULL");
    CCAnimate* pAnimate = new CCAnimate();
    pAnimate->initWithAnimation(pAnimation);
    pAnimate->autorelease();
    return pAnimate;
}

bool CCAnimate::initWithAnimation(CCAnimation* pAnimation)
{
    CCAssert(pAnimation != nullptr, "Animate: argument Animation must be non-NULL");

    const float singleDuration = pAnimation->getDuration();
    // The action lasts for all loops together: a 2 second animation with 3 loops runs for 6
    // seconds.
    initWithDuration(singleDuration * pAnimation->getLoops());
    m_nNextFrame = 0;
    setAnimation(pAnimation);
    // A frame kept from an earlier run belongs to the old animation's run, so initialising again
    // drops it.
    CC_SAFE_RELEASE_NULL(m_pOrigFrame);
    m_uExecutedLoops = 0;

    CCArray* frames = pAnimation->getFrames();
    assertAnimationFrames(frames);
    m_pSplitTimes.clear();
    m_pSplitTimes.reserve(frames->count());

    float accumUnitsOfTime = 0.0f;
    const float newUnitOfTimeValue = singleDuration / pAnimation->getTotalDelayUnits();
    for (unsigned int i = 0; i < frames->count(); ++i)
    {
        CCAnimationFrame* frame = static_cast<CCAnimationFrame*>(frames->objectAtIndex(i));
        // Each entry is the sum of the delays before that frame, as a share of the loop. Delay
        // units 1, 2, 1 with a total of 4 give 0, 0.25 and 0.75, so the first frame is due at
        // once.
        m_pSplitTimes.push_back((accumUnitsOfTime * newUnitOfTimeValue) / singleDuration);
        accumUnitsOfTime += frame->getDelayUnits();
    }
    return true;
}

void CCAnimate::setAnimation(CCAnimation* animation)
{
    if (m_pAnimation != animation)
    {
        // Retained before the old one is released, in case the old animation holds the last other
        // reference to the new one.
        CC_SAFE_RETAIN(animation);
        CC_SAFE_RELEASE(m_pAnimation);
        m_pAnimation = animation;
    }
}

CCObject* CCAnimate::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCAnimate> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    CCAnimation* animationCopy = static_cast<CCAnimation*>(m_pAnimation->copy());
    // The new action takes its own retain in initWithAnimation, so the reference from copy() is
    // handed to the autorelease pool.
    animationCopy->autorelease();
    chain.copy()->initWithAnimation(animationCopy);
    return chain.copy();
}

void CCAnimate::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // Only a sprite has frames to show; any other target is left alone.
    CCSprite* pSprite = dynamic_cast<CCSprite*>(pTarget);

    CC_SAFE_RELEASE_NULL(m_pOrigFrame);
    if (pSprite && m_pAnimation->getRestoreOriginalFrame())
    {
        m_pOrigFrame = pSprite->displayFrame();
        // The sprite will switch to other frames during the run, so the action needs its own
        // reference to be able to put this one back.
        m_pOrigFrame->retain();
    }
    m_nNextFrame = 0;
    m_uExecutedLoops = 0;
}

void CCAnimate::stop()
{
    // The frame is restored before the base class stop, as this step still needs m_pTarget.
    CCSprite* pSprite = dynamic_cast<CCSprite*>(m_pTarget);
    if (m_pAnimation->getRestoreOriginalFrame() && pSprite && m_pOrigFrame)
    {
        pSprite->setDisplayFrame(m_pOrigFrame);
    }
    CCActionInterval::stop();
}

void CCAnimate::update(float t)
{
    // The last update of a run comes with t = 1 unscaled, so it ends on the last frame.
    if (t < 1.0f)
    {
        // With 3 loops, progress 0.5 becomes 1.5: loop number 1, halfway through. Entering a new
        // loop starts the frame scan again from index 0.
        t *= m_pAnimation->getLoops();
        const unsigned int loopNumber = static_cast<unsigned int>(t);
        if (loopNumber > m_uExecutedLoops)
        {
            m_nNextFrame = 0;
            m_uExecutedLoops++;
        }
        t = fmodf(t, 1.0f);
    }

    CCSprite* pSprite = dynamic_cast<CCSprite*>(m_pTarget);
    if (!pSprite)
    {
        return;
    }
    CCArray* frames = m_pAnimation->getFrames();
    // The animation's frame list may change after the split times were computed, so the smaller
    // count bounds both lookups.
    const unsigned int numberOfFrames = std::min(frames->count(), static_cast<unsigned int>(m_pSplitTimes.size()));
    for (unsigned int i = static_cast<unsigned int>(m_nNextFrame); i < numberOfFrames; i++)
    {
        // Start times are a running sum, so the first one still ahead ends the scan. A long step
        // passes through each frame it skipped and leaves the latest due one showing.
        if (m_pSplitTimes[i] > t)
        {
            break;
        }
        CCAnimationFrame* frame = static_cast<CCAnimationFrame*>(frames->objectAtIndex(i));
        pSprite->setDisplayFrame(frame->getSpriteFrame());
        m_nNextFrame = static_cast<int>(i) + 1;
    }
}

CCActionInterval* CCAnimate::reverse()
{
    CCArray* pOldArray = m_pAnimation->getFrames();
    assertAnimationFrames(pOldArray);
    CCArray* pNewArray = CCArray::createWithCapacity(pOldArray->count());
    // Counting from count down to 1 keeps the unsigned index from wrapping below zero, also for an
    // empty list.
    for (unsigned int i = pOldArray->count(); i > 0; --i)
    {
        CCObject* frameCopy = pOldArray->objectAtIndex(i - 1)->copy();
        frameCopy->autorelease();
        pNewArray->addObject(frameCopy);
    }

    CCAnimation* newAnim = CCAnimation::create(pNewArray, m_pAnimation->getDelayPerUnit(), m_pAnimation->getLoops());
    newAnim->setRestoreOriginalFrame(m_pAnimation->getRestoreOriginalFrame());
    return create(newAnim);
}

NS_CC_END

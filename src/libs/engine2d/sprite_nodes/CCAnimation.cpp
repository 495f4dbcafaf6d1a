/*
 * Stores an animation as an array of frames plus a running total of their delay units, from which
 * the duration is worked out. Plain sprite frames are wrapped one by one into animation frames of
 * one unit each, while ready-made animation frames are copied and their units summed. Both
 * initialisers expect a freshly constructed object, because they add to the total that the
 * constructor set to zero. An initialiser must run before frames are added, since it supplies the
 * array.
 */
#include "sprite_nodes/CCAnimation.h"

#include "actions/CCCopyChain.h"
#include "ccMacros.h"
#include "cocoa/CCArray.h"
#include "sprite_nodes/CCAnimationFrame.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

NS_CC_BEGIN

namespace {

// Frames added one sprite frame at a time last one unit each.
const float kOneDelayUnit = 1.0f;

// A null array passes, since the initialisers accept it as having no frames. A null element fails
// like one of the wrong type, because dynamic_cast yields null for both.
template <typename T>
void assertElementsAre(CCArray* array)
{
    if (!array)
    {
        return;
    }
    for (unsigned int i = 0; i < array->count(); ++i)
    {
        CCAssert(dynamic_cast<T*>(array->objectAtIndex(i)) != nullptr, "element type is wrong!");
    }
}

} // namespace

CCAnimation::CCAnimation()
    : m_fTotalDelayUnits(0.0f)
    , m_fDelayPerUnit(0.0f)
    , m_pFrames(nullptr)
    , m_bRestoreOriginalFrame(false)
    , m_uLoops(0)
{
}

CCAnimation::~CCAnimation()
{
    CC_SAFE_RELEASE(m_pFrames);
}

CCAnimation* CCAnimation::create()
{
    CCAnimation* pAnimation = new CCAnimation();
    pAnimation->init();
    pAnimation->autorelease();
    return pAnimation;
}

// The elements are checked before allocating: a script error raised by the assertion
// unwinds through here.
CCAnimation* CCAnimation::createWithSpriteFrames(CCArray* frames, float delay)
{
    assertElementsAre<CCSpriteFrame>(frames);
    CCAnimation* pAnimation = new CCAnimation();
    pAnimation->initWithSpriteFrames(frames, delay);
    pAnimation->autorelease();
    return pAnimation;
}

CCAnimation* CCAnimation::create(CCArray* arrayOfAnimationFrameNames, float delayPerUnit, unsigned int loops)
{
    assertElementsAre<CCAnimationFrame>(arrayOfAnimationFrameNames);
    CCAnimation* pAnimation = new CCAnimation();
    pAnimation->initWithAnimationFrames(arrayOfAnimationFrameNames, delayPerUnit, loops);
    pAnimation->autorelease();
    return pAnimation;
}

bool CCAnimation::init()
{
    return initWithSpriteFrames(nullptr, 0.0f);
}

bool CCAnimation::initWithSpriteFrames(CCArray* pFrames, float delay)
{
    // Checked here as well for callers that construct the object themselves, and because the
    // elements are cast without a test below.
    assertElementsAre<CCSpriteFrame>(pFrames);
    m_uLoops = 1;
    m_fDelayPerUnit = delay;
    CCArray* pTmpFrames = CCArray::create();
    // The array has to be in place before the loop, as addSpriteFrame appends to m_pFrames.
    setFrames(pTmpFrames);
    if (pFrames)
    {
        for (unsigned int i = 0; i < pFrames->count(); ++i)
        {
            addSpriteFrame(static_cast<CCSpriteFrame*>(pFrames->objectAtIndex(i)));
        }
    }
    return true;
}

bool CCAnimation::initWithAnimationFrames(CCArray* arrayOfAnimationFrames, float delayPerUnit, unsigned int loops)
{
    assertElementsAre<CCAnimationFrame>(arrayOfAnimationFrames);
    m_fDelayPerUnit = delayPerUnit;
    m_uLoops = loops;

    // The animation keeps copies, so it never shares frame objects with the caller.
    CCArray* copies = CCArray::create();
    if (arrayOfAnimationFrames)
    {
        for (unsigned int i = 0; i < arrayOfAnimationFrames->count(); ++i)
        {
            CCObject* frameCopy = arrayOfAnimationFrames->objectAtIndex(i)->copy();
            copies->addObject(frameCopy);
            // The array has retained the copy, so the reference that came from copy() is given up.
            frameCopy->release();
        }
    }
    setFrames(copies);
    for (unsigned int i = 0; i < m_pFrames->count(); ++i)
    {
        // Frames may last different numbers of units: 1, 2 and 1 give a total of 4.
        m_fTotalDelayUnits += static_cast<CCAnimationFrame*>(m_pFrames->objectAtIndex(i))->getDelayUnits();
    }
    return true;
}

void CCAnimation::addSpriteFrame(CCSpriteFrame* pFrame)
{
    CCAnimationFrame* animFrame = new CCAnimationFrame();
    animFrame->initWithSpriteFrame(pFrame, kOneDelayUnit, nullptr);
    m_pFrames->addObject(animFrame);
    animFrame->release();
    m_fTotalDelayUnits += kOneDelayUnit;
}

void CCAnimation::addSpriteFrameWithFileName(const char* pszFileName)
{
    CCTexture2D* pTexture = CCTextureCache::sharedTextureCache()->addImage(pszFileName);
    // An image that cannot be loaded adds no frame.
    if (!pTexture)
    {
        return;
    }
    // A rectangle at the origin with the texture's content size, so the frame shows the whole
    // image.
    CCRect rect = CCRectZero;
    rect.size = pTexture->getContentSize();
    addSpriteFrame(CCSpriteFrame::createWithTexture(pTexture, rect));
}

void CCAnimation::addSpriteFrameWithTexture(CCTexture2D* pobTexture, const CCRect& rect)
{
    addSpriteFrame(CCSpriteFrame::createWithTexture(pobTexture, rect));
}

float CCAnimation::getDuration()
{
    // Four one-unit frames at 0.25 per unit last 1 second. With the default delay of 0 the
    // duration is 0.
    return m_fTotalDelayUnits * m_fDelayPerUnit;
}

// Replaces the array without recounting the delay units; the initialisers here do that themselves.
void CCAnimation::setFrames(CCArray* frames)
{
    if (m_pFrames != frames)
    {
        // The new array is retained before the old one is released, so it survives even if the old
        // one held the last reference to it.
        CC_SAFE_RETAIN(frames);
        CC_SAFE_RELEASE(m_pFrames);
        m_pFrames = frames;
    }
}

CCObject* CCAnimation::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCAnimation> chain(pZone);
    // The initialiser copies each frame and sums the units again, so changes to the copy's frames
    // do not reach this animation. The restore flag is not among its parameters and is carried
    // over separately.
    chain.copy()->initWithAnimationFrames(m_pFrames, m_fDelayPerUnit, m_uLoops);
    chain.copy()->setRestoreOriginalFrame(m_bRestoreOriginalFrame);
    return chain.copy();
}

NS_CC_END

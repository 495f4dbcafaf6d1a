/*
 * Converts between screen pixels and the design resolution, and turns raw platform touches into
 * CCTouch objects for the delegate. setFrameSize has to come before setDesignResolutionSize, which
 * derives the scales and the viewport rectangle from the screen size; the viewport, scissor and
 * touch conversions then read those values. A touch holds one slot from its begin until its end or
 * cancel. The slot tables are shared by the view objects and have no lock.
 */
#include "platform/CCEGLViewProtocol.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CCDirector.h"
#include "ccMacros.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCInteger.h"
#include "cocoa/CCSet.h"
#include "platform/CCGLDispatch.h"
#include "touch_dispatcher/CCTouch.h"

NS_CC_BEGIN

namespace {

// Touch bookkeeping shared by every view object for the whole run: one CCTouch per busy
// slot (the slot owns its reference), a bit per busy slot, and the slot index of every
// raw platform identifier that is down.
CCTouch* s_pTouches[CCEGLViewProtocol::kMaxTouches] = {};
// Bit i is set while slot i is busy. A begin fills this mask, s_pTouches and the dictionary
// together, and an end or cancel clears all three; they must stay in step.
unsigned int s_indexBitsUsed = 0;
CCDictionary* s_TouchesIntergerDict = nullptr;

// Created at the first touch lookup and then kept for the rest of the run.
CCDictionary* touchIndexes()
{
    if (!s_TouchesIntergerDict)
    {
        s_TouchesIntergerDict = new CCDictionary();
    }
    return s_TouchesIntergerDict;
}

// The lowest free slot, now taken; -1 when all are busy.
int getUnUsedIndex()
{
    // With slots 0 and 2 busy the mask is 5, so slot 1 is returned and the mask becomes 7.
    for (int i = 0; i < CCEGLViewProtocol::kMaxTouches; ++i)
    {
        const unsigned int bit = 1u << i;
        if ((s_indexBitsUsed & bit) == 0)
        {
            s_indexBitsUsed |= bit;
            return i;
        }
    }
    return -1;
}

void removeUsedIndexBit(int index)
{
    // An index out of range would make the shift below undefined.
    if (index < 0 || index >= CCEGLViewProtocol::kMaxTouches)
    {
        return;
    }
    s_indexBitsUsed &= ~(1u << index);
}

// Null means the identifier is not down. The slot is boxed in an object so that slot 0 can be told
// apart from no entry.
CCInteger* slotOf(int rawId)
{
    return static_cast<CCInteger*>(touchIndexes()->objectForKey(rawId));
}

} // namespace

CCEGLViewProtocol::CCEGLViewProtocol()
    : m_pDelegate(nullptr)
    , m_fScaleX(1.0f)
    , m_fScaleY(1.0f)
    , m_eResolutionPolicy(kResolutionUnKnown)
{
    // The zeroed last byte also serves setViewName, which never writes to it and so keeps the name
    // terminated.
    std::memset(m_szViewName, 0, sizeof(m_szViewName));
}

CCEGLViewProtocol::~CCEGLViewProtocol()
{
}

const CCSize& CCEGLViewProtocol::getFrameSize() const
{
    return m_obScreenSize;
}

// Resets the design size to the screen size but leaves the scales and the viewport rectangle
// alone, so setDesignResolutionSize has to follow for them to match.
void CCEGLViewProtocol::setFrameSize(float width, float height)
{
    m_obDesignResolutionSize = m_obScreenSize = CCSizeMake(width, height);
}

CCSize CCEGLViewProtocol::getVisibleSize() const
{
    // Only this policy lets the design area run past the screen. On a 960 by 640 screen with a 480
    // by 480 design the scale is 2, and 480 by 320 of the design shows.
    if (m_eResolutionPolicy == kResolutionNoBorder)
    {
        return CCSizeMake(m_obScreenSize.width / m_fScaleX, m_obScreenSize.height / m_fScaleY);
    }
    return m_obDesignResolutionSize;
}

CCPoint CCEGLViewProtocol::getVisibleOrigin() const
{
    if (m_eResolutionPolicy == kResolutionNoBorder)
    {
        // Half of what is cut off: in the 480 by 480 example, 160 units of height are hidden, so
        // the visible part starts at (0, 80).
        return CCPointMake((m_obDesignResolutionSize.width - m_obScreenSize.width / m_fScaleX) / 2,
                           (m_obDesignResolutionSize.height - m_obScreenSize.height / m_fScaleY) / 2);
    }
    return CCPointZero;
}

// Derives the scales, the design size and the centred viewport for a policy. A 500 by 400 design
// on a 1000 by 600 screen starts with scales 2 and 1.5. No border takes 2 for both and show all
// takes 1.5; keep height and keep width take one scale and recompute the other design side. Other
// policies keep both scales and stretch.
void CCEGLViewProtocol::setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy)
{
    CCAssert(resolutionPolicy != kResolutionUnKnown, "should set resolutionPolicy");
    // A zero side would divide by zero below; the previous settings stay in force.
    if (width == 0.0f || height == 0.0f)
    {
        return;
    }
    m_obDesignResolutionSize.setSize(width, height);
    m_fScaleX = m_obScreenSize.width / width;
    m_fScaleY = m_obScreenSize.height / height;

    switch (resolutionPolicy)
    {
    case kResolutionNoBorder:
        m_fScaleX = m_fScaleY = std::max(m_fScaleX, m_fScaleY);
        break;
    case kResolutionShowAll:
        m_fScaleX = m_fScaleY = std::min(m_fScaleX, m_fScaleY);
        break;
    case kResolutionKeepHeight:
        m_fScaleX = m_fScaleY;
        // Here 1000 / 1.5 is rounded up to 667, so the viewport is never narrower than the screen
        // through rounding.
        m_obDesignResolutionSize.width = ceilf(m_obScreenSize.width / m_fScaleX);
        break;
    case kResolutionKeepWidth:
        m_fScaleY = m_fScaleX;
        m_obDesignResolutionSize.height = ceilf(m_obScreenSize.height / m_fScaleY);
        break;
    default:
        break;
    }

    const float viewPortW = m_obDesignResolutionSize.width * m_fScaleX;
    const float viewPortH = m_obDesignResolutionSize.height * m_fScaleY;
    // Centred on the screen. In the example show all gives a 750 by 600 viewport at x = 125, while
    // no border gives 1000 by 800 at y = -100, partly off the screen.
    m_obViewPortRect.setRect((m_obScreenSize.width - viewPortW) / 2, (m_obScreenSize.height - viewPortH) / 2,
                             viewPortW, viewPortH);
    m_eResolutionPolicy = resolutionPolicy;

    // The director keeps its own copy of the design size. These calls come last, so whatever they
    // ask of this view is already up to date.
    CCDirector* pDirector = CCDirector::sharedDirector();
    pDirector->m_obWinSizeInPoints = getDesignResolutionSize();
    pDirector->createStatsLabel();
    pDirector->setGLDefaultValues();
}

const CCSize& CCEGLViewProtocol::getDesignResolutionSize() const
{
    return m_obDesignResolutionSize;
}

void CCEGLViewProtocol::setTouchDelegate(EGLTouchDelegate* pDelegate)
{
    m_pDelegate = pDelegate;
}

void CCEGLViewProtocol::setViewPortInPoints(float x, float y, float w, float h)
{
    // Scales design units to pixels and shifts by the viewport origin: with show all above, the
    // full 500 by 400 area becomes 750 by 600 at (125, 0). The casts drop fractions of a pixel.
    glViewport(static_cast<GLint>(x * m_fScaleX + m_obViewPortRect.origin.x),
               static_cast<GLint>(y * m_fScaleY + m_obViewPortRect.origin.y),
               static_cast<GLsizei>(w * m_fScaleX), static_cast<GLsizei>(h * m_fScaleY));
}

void CCEGLViewProtocol::setScissorInPoints(float x, float y, float w, float h)
{
    glScissor(static_cast<GLint>(x * m_fScaleX + m_obViewPortRect.origin.x),
              static_cast<GLint>(y * m_fScaleY + m_obViewPortRect.origin.y),
              static_cast<GLsizei>(w * m_fScaleX), static_cast<GLsizei>(h * m_fScaleY));
}

bool CCEGLViewProtocol::isScissorEnabled()
{
    return glIsEnabled(GL_SCISSOR_TEST) != GL_FALSE;
}

CCRect CCEGLViewProtocol::getScissorRect()
{
    GLfloat params[4];
    glGetFloatv(GL_SCISSOR_BOX, params);
    // Undoes the conversion of setScissorInPoints, but from whole pixels: at scale 1.5 a width of
    // 101 was set as 151 and is read back as about 100.67.
    float x = (params[0] - m_obViewPortRect.origin.x) / m_fScaleX;
    float y = (params[1] - m_obViewPortRect.origin.y) / m_fScaleY;
    float w = params[2] / m_fScaleX;
    float h = params[3] / m_fScaleY;
    return CCRectMake(x, y, w, h);
}

void CCEGLViewProtocol::setViewName(const char* pszViewName)
{
    if (pszViewName && pszViewName[0] != '\0')
    {
        std::strncpy(m_szViewName, pszViewName, sizeof(m_szViewName) - 1);
    }
}

// The reverse of the viewport mapping. With show all above, pixel (500, 300) gives (250, 200), the
// centre of the design; a touch on the border beside the viewport gives coordinates outside it.
CCPoint CCEGLViewProtocol::designPointOf(float x, float y) const
{
    return CCPoint((x - m_obViewPortRect.origin.x) / m_fScaleX, (y - m_obViewPortRect.origin.y) / m_fScaleY);
}

void CCEGLViewProtocol::handleTouchesBegin(int num, int ids[], float xs[], float ys[])
{
    // On the heap: a receiver may keep the set beyond this call.
    CCSet* pSet = new CCSet();
    for (int i = 0; i < num; ++i)
    {
        const int rawId = ids[i];
        // An identifier that is already down keeps its slot and touch; a second entry would leave
        // the first slot busy for good.
        if (slotOf(rawId))
        {
            continue;
        }
        const int slot = getUnUsedIndex();
        // The touch is dropped without an entry in the dictionary, so its later moves and end are
        // logged as unknown and skipped.
        if (slot == -1)
        {
            CCLog("The touches is more than MAX_TOUCHES, nUnusedIndex = %d", slot);
            continue;
        }
        CCTouch* pTouch = new CCTouch();
        s_pTouches[slot] = pTouch;
        const CCPoint point = designPointOf(xs[i], ys[i]);
        // Receivers see the slot as the touch's identifier, not the raw platform value.
        pTouch->setTouchInfo(slot, point.x, point.y);

        CCInteger* pSlot = new CCInteger(slot);
        touchIndexes()->setObject(pSlot, rawId);
        // The dictionary holds its own reference, so the one from new is given back. The touch's
        // own is kept for s_pTouches until the touch ends.
        pSlot->release();

        pSet->addObject(pTouch);
    }

    if (pSet->count() == 0)
    {
        CCLog("touchesBegan: count = 0");
    }
    else if (m_pDelegate)
    {
        m_pDelegate->touchesBegan(pSet, nullptr);
    }
    pSet->release();
}

void CCEGLViewProtocol::handleTouchesMove(int num, int ids[], float xs[], float ys[])
{
    CCSet* pSet = new CCSet();
    // On false the delegate hears nothing, not even of the touches gathered before the failure.
    if (collectMovedTouches(*pSet, num, ids, xs, ys))
    {
        if (pSet->count() == 0)
        {
            CCLog("touchesMoved: count = 0");
        }
        else if (m_pDelegate)
        {
            m_pDelegate->touchesMoved(pSet, nullptr);
        }
    }
    pSet->release();
}

bool CCEGLViewProtocol::collectMovedTouches(CCSet& set, int num, int ids[], float xs[], float ys[])
{
    for (int i = 0; i < num; ++i)
    {
        const int rawId = ids[i];
        CCInteger* pSlot = slotOf(rawId);
        if (!pSlot)
        {
            CCLog("if the index doesn't exist, it is an error");
            continue;
        }
        CCTouch* pTouch = s_pTouches[pSlot->getValue()];
        // The dictionary knows the identifier but the slot is empty, so the tables disagree and
        // the whole batch is abandoned. Touches handled earlier in the loop keep their new
        // positions.
        if (!pTouch)
        {
            CCLog("Moving touches with id: %d error", rawId);
            return false;
        }
        const CCPoint point = designPointOf(xs[i], ys[i]);
        pTouch->setTouchInfo(pSlot->getValue(), point.x, point.y);
        set.addObject(pTouch);
    }
    return true;
}

void CCEGLViewProtocol::getSetOfTouchesEndOrCancel(CCSet& set, int num, int ids[], float xs[], float ys[])
{
    for (int i = 0; i < num; ++i)
    {
        const int rawId = ids[i];
        CCInteger* pSlot = slotOf(rawId);
        if (!pSlot)
        {
            CCLog("if the index doesn't exist, it is an error");
            continue;
        }
        // Copied out now, because removing the dictionary entry below may destroy pSlot.
        const int slot = pSlot->getValue();
        CCTouch* pTouch = s_pTouches[slot];
        if (!pTouch)
        {
            CCLog("Ending touches with id: %d error", rawId);
            return;
        }
        const CCPoint point = designPointOf(xs[i], ys[i]);
        pTouch->setTouchInfo(slot, point.x, point.y);
        // The set takes its reference before the slot's is released, which keeps the touch alive
        // until the delegate has seen it.
        set.addObject(pTouch);

        pTouch->release();
        s_pTouches[slot] = nullptr;
        removeUsedIndexBit(slot);
        touchIndexes()->removeObjectForKey(rawId);
    }

    if (set.count() == 0)
    {
        CCLog("touchesEnded or touchesCancel: count = 0");
    }
}

void CCEGLViewProtocol::handleTouchesEnd(int num, int ids[], float xs[], float ys[])
{
    CCSet* pSet = new CCSet();
    getSetOfTouchesEndOrCancel(*pSet, num, ids, xs, ys);
    // Unlike begin and move, the delegate is called even when the set is empty.
    if (m_pDelegate)
    {
        m_pDelegate->touchesEnded(pSet, nullptr);
    }
    pSet->release();
}

void CCEGLViewProtocol::handleTouchesCancel(int num, int ids[], float xs[], float ys[])
{
    CCSet* pSet = new CCSet();
    // A cancel frees the slots exactly as an end does; only the callback differs.
    getSetOfTouchesEndOrCancel(*pSet, num, ids, xs, ys);
    if (m_pDelegate)
    {
        m_pDelegate->touchesCancelled(pSet, nullptr);
    }
    pSet->release();
}

const CCRect& CCEGLViewProtocol::getViewPortRect() const
{
    return m_obViewPortRect;
}

float CCEGLViewProtocol::getScaleX() const
{
    return m_fScaleX;
}

float CCEGLViewProtocol::getScaleY() const
{
    return m_fScaleY;
}

NS_CC_END

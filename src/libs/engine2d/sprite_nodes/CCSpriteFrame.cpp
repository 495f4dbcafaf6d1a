/*
 * Builds frames from a texture or a file name and keeps their points and pixel geometry in step.
 * The factories allocate, initialise and autorelease. Initialisers taking a rectangle alone
 * convert it to pixels and forward to the longer ones, which share setGeometryInPixels. A frame
 * made by file name holds no texture until setTexture gives it one.
 */
#include "sprite_nodes/CCSpriteFrame.h"

#include "CCDirector.h"
#include "ccMacros.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

NS_CC_BEGIN

CCSpriteFrame::CCSpriteFrame()
    : m_bRotated(false)
    , m_pobTexture(nullptr)
{
}

CCSpriteFrame::~CCSpriteFrame()
{
    CC_SAFE_RELEASE(m_pobTexture);
}

CCSpriteFrame* CCSpriteFrame::create(const char* filename, const CCRect& rect)
{
    CCSpriteFrame* frame = new CCSpriteFrame();
    frame->initWithTextureFilename(filename, rect);
    frame->autorelease();
    return frame;
}

CCSpriteFrame* CCSpriteFrame::create(const char* filename, const CCRect& rect, bool rotated,
                                     const CCPoint& offset, const CCSize& originalSize)
{
    CCSpriteFrame* frame = new CCSpriteFrame();
    frame->initWithTextureFilename(filename, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* texture, const CCRect& rect)
{
    CCSpriteFrame* frame = new CCSpriteFrame();
    frame->initWithTexture(texture, rect);
    frame->autorelease();
    return frame;
}

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated,
                                                const CCPoint& offset, const CCSize& originalSize)
{
    CCSpriteFrame* frame = new CCSpriteFrame();
    frame->initWithTexture(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

bool CCSpriteFrame::initWithTexture(CCTexture2D* texture, const CCRect& rect)
{
    // The longer overload expects pixels, so the conversion happens once, here. At a content scale
    // factor of 2, a rectangle of 50 by 30 points becomes 100 by 60 pixels, and that is also the
    // untrimmed size.
    const CCRect rectInPixels = CC_RECT_POINTS_TO_PIXELS(rect);
    return initWithTexture(texture, rectInPixels, false, CCPointZero, rectInPixels.size);
}

bool CCSpriteFrame::initWithTextureFilename(const char* filename, const CCRect& rect)
{
    const CCRect rectInPixels = CC_RECT_POINTS_TO_PIXELS(rect);
    return initWithTextureFilename(filename, rectInPixels, false, CCPointZero, rectInPixels.size);
}

bool CCSpriteFrame::initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated,
                                    const CCPoint& offset, const CCSize& originalSize)
{
    // Expects a frame that holds no texture yet, because the old pointer is overwritten without a
    // release. The destructor gives back this reference.
    CC_SAFE_RETAIN(texture);
    m_pobTexture = texture;
    setGeometryInPixels(rect, rotated, offset, originalSize);
    return true;
}

bool CCSpriteFrame::initWithTextureFilename(const char* filename, const CCRect& rect, bool rotated,
                                            const CCPoint& offset, const CCSize& originalSize)
{
    m_pobTexture = nullptr;
    // A std::string may not be built from a null pointer, so null becomes the empty name, which
    // getTexture treats as no file.
    m_strTextureFilename = filename ? filename : "";
    setGeometryInPixels(rect, rotated, offset, originalSize);
    return true;
}

void CCSpriteFrame::setGeometryInPixels(const CCRect& rect, bool rotated, const CCPoint& offset,
                                        const CCSize& originalSize)
{
    setRectInPixels(rect);
    setOffsetInPixels(offset);
    m_obOriginalSizeInPixels = originalSize;
    // The untrimmed size is converted here because its header setters each change one unit alone,
    // unlike those of the rectangle and offset.
    m_obOriginalSize = CC_SIZE_PIXELS_TO_POINTS(originalSize);
    m_bRotated = rotated;
}

void CCSpriteFrame::setRect(const CCRect& rect)
{
    m_obRect = rect;
    m_obRectInPixels = CC_RECT_POINTS_TO_PIXELS(rect);
}

void CCSpriteFrame::setRectInPixels(const CCRect& rectInPixels)
{
    m_obRectInPixels = rectInPixels;
    m_obRect = CC_RECT_PIXELS_TO_POINTS(rectInPixels);
}

void CCSpriteFrame::setOffset(const CCPoint& offset)
{
    m_obOffset = offset;
    m_obOffsetInPixels = CC_POINT_POINTS_TO_PIXELS(offset);
}

void CCSpriteFrame::setOffsetInPixels(const CCPoint& offsetInPixels)
{
    m_obOffsetInPixels = offsetInPixels;
    m_obOffset = CC_POINT_PIXELS_TO_POINTS(offsetInPixels);
}

CCTexture2D* CCSpriteFrame::getTexture()
{
    if (m_pobTexture)
    {
        return m_pobTexture;
    }
    // The texture found by name is not stored, so the frame takes no reference to it and a later
    // call asks the cache again.
    if (!m_strTextureFilename.empty())
    {
        return CCTextureCache::sharedTextureCache()->addImage(m_strTextureFilename.c_str());
    }
    return nullptr;
}

void CCSpriteFrame::setTexture(CCTexture2D* texture)
{
    // Without this check, setting the same texture again could release its last reference before
    // the retain.
    if (m_pobTexture == texture)
    {
        return;
    }
    CC_SAFE_RELEASE(m_pobTexture);
    CC_SAFE_RETAIN(texture);
    m_pobTexture = texture;
}

CCObject* CCSpriteFrame::copyWithZone(CCZone* pZone)
{
    CC_UNUSED_PARAM(pZone);
    CCSpriteFrame* copy = new CCSpriteFrame();
    // Pixel values are passed because this initialiser takes pixels; the copy's points are
    // recomputed from the current scale factor.
    copy->initWithTextureFilename(m_strTextureFilename.c_str(), m_obRectInPixels, m_bRotated,
                                  m_obOffsetInPixels, m_obOriginalSizeInPixels);
    // Has to follow the initialiser, which sets the texture pointer to null. With no texture here
    // the call does nothing, and the copy still finds its texture by file name.
    copy->setTexture(m_pobTexture);
    return copy;
}

NS_CC_END

#ifndef ENGINE2D_SPRITE_NODES_CCSPRITEFRAME_H
#define ENGINE2D_SPRITE_NODES_CCSPRITEFRAME_H

#include <string>

#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCTexture2D;

// One region of a texture with what it takes to draw it as the whole untrimmed image it
// was cut from. Geometry is kept twice, in points and in pixels (points times the content
// scale factor at the moment of the conversion). The texture is either held directly or
// named by file, in which case the texture cache is asked for it on every request.
class CCSpriteFrame : public CCObject
{
public:
    CCSpriteFrame();
    ~CCSpriteFrame() override;

    // Rectangle in points; unrotated, no offset, untrimmed size = the rectangle's size.
    static CCSpriteFrame* create(const char* filename, const CCRect& rect);
    // Everything in pixels.
    static CCSpriteFrame* create(const char* filename, const CCRect& rect, bool rotated,
                                 const CCPoint& offset, const CCSize& originalSize);
    static CCSpriteFrame* createWithTexture(CCTexture2D* texture, const CCRect& rect);
    static CCSpriteFrame* createWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated,
                                            const CCPoint& offset, const CCSize& originalSize);

    bool initWithTexture(CCTexture2D* texture, const CCRect& rect);
    bool initWithTextureFilename(const char* filename, const CCRect& rect);
    bool initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated,
                         const CCPoint& offset, const CCSize& originalSize);
    bool initWithTextureFilename(const char* filename, const CCRect& rect, bool rotated,
                                 const CCPoint& offset, const CCSize& originalSize);

    const CCRect& getRect() const { return m_obRect; }
    void setRect(const CCRect& rect);
    const CCRect& getRectInPixels() const { return m_obRectInPixels; }
    void setRectInPixels(const CCRect& rectInPixels);
    bool isRotated() const { return m_bRotated; }
    void setRotated(bool rotated) { m_bRotated = rotated; }
    const CCPoint& getOffset() const { return m_obOffset; }
    void setOffset(const CCPoint& offset);
    const CCPoint& getOffsetInPixels() const { return m_obOffsetInPixels; }
    void setOffsetInPixels(const CCPoint& offsetInPixels);
    const CCSize& getOriginalSize() const { return m_obOriginalSize; }
    void setOriginalSize(const CCSize& size) { m_obOriginalSize = size; }
    const CCSize& getOriginalSizeInPixels() const { return m_obOriginalSizeInPixels; }
    void setOriginalSizeInPixels(const CCSize& size) { m_obOriginalSizeInPixels = size; }

    CCTexture2D* getTexture();
    void setTexture(CCTexture2D* texture);

    // A copy the caller owns, with the same texture, file name and geometry.
    CCObject* copyWithZone(CCZone* pZone) override;

private:
    void setGeometryInPixels(const CCRect& rect, bool rotated, const CCPoint& offset,
                             const CCSize& originalSize);

    CCPoint m_obOffset;
    CCSize m_obOriginalSize;
    CCRect m_obRectInPixels;
    bool m_bRotated;
    CCRect m_obRect;
    CCPoint m_obOffsetInPixels;
    CCSize m_obOriginalSizeInPixels;
    CCTexture2D* m_pobTexture;
    std::string m_strTextureFilename;
};

NS_CC_END

#endif

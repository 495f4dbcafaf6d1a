/*
 * Declares a scene node that takes its picture from a batch node, a file, a sprite frame or a
 * sprite frame name, with matching static creators and init methods for the last three. The image
 * region and the cap insets are separate rectangles; the insets can also be given as four edge
 * distances. Size, colour and opacity calls are overridden because the visible output comes from
 * several sprites and not from the node itself. The pieces are built by private helpers and held
 * as plain pointers that stay null until an image is loaded.
 */
#ifndef EXTENSIONS_GUI_CCCONTROLEXTENSION_CCSCALE9SPRITE_H
#define EXTENSIONS_GUI_CCCONTROLEXTENSION_CCSCALE9SPRITE_H

#include "ExtensionMacros.h"
#include "base_nodes/CCNodeRGBA.h"
#include "cocoa/CCGeometry.h"

namespace engine2d {
// Forward declarations are enough because the header handles these types only through pointers;
// code that calls into a returned batch node or sprite must include the full class.
class CCSprite;
class CCSpriteBatchNode;
class CCSpriteFrame;
}

NS_CC_EXT_BEGIN

// One image region stretched to any size with undistorted borders: the region is cut into
// three columns by three rows, corners keep their natural size, edges stretch along one
// axis and the centre along both. The nine pieces share one batch node, so one draw call.
class CCScale9Sprite : public CCNodeRGBA
{
public:
    CCScale9Sprite();
    virtual ~CCScale9Sprite();

    static CCScale9Sprite* create();
    static CCScale9Sprite* create(const char* file, CCRect rect, CCRect capInsets);
    static CCScale9Sprite* create(const char* file, CCRect rect);
    // Argument order alone separates this overload from the one above: create(file, r) reads r as
    // the image region, while create(r, file) reads it as the cap insets. Swapping the arguments
    // still compiles and silently changes the meaning. The two matching initWithFile overloads
    // follow the same rule.
    static CCScale9Sprite* create(CCRect capInsets, const char* file);
    static CCScale9Sprite* create(const char* file);
    static CCScale9Sprite* createWithSpriteFrame(CCSpriteFrame* spriteFrame, CCRect capInsets);
    static CCScale9Sprite* createWithSpriteFrame(CCSpriteFrame* spriteFrame);
    static CCScale9Sprite* createWithSpriteFrameName(const char* spriteFrameName, CCRect capInsets);
    static CCScale9Sprite* createWithSpriteFrameName(const char* spriteFrameName);

    bool init() override;
    void setContentSize(const CCSize& size) override;
    void visit() override;

    GLubyte getOpacity() override;
    void setOpacity(GLubyte opacity) override;
    void updateDisplayedOpacity(GLubyte parentOpacity) override;
    const ccColor3B& getColor() override;
    void setColor(const ccColor3B& color) override;
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    void setOpacityModifyRGB(bool value) override;
    bool isOpacityModifyRGB() override;

    virtual CCSize getOriginalSize() const;
    virtual CCSize getPreferredSize() const;
    virtual void setPreferredSize(CCSize size);
    virtual CCRect getCapInsets() const;
    virtual void setCapInsets(CCRect capInsets);
    virtual float getInsetLeft() const;
    virtual void setInsetLeft(float value);
    virtual float getInsetTop() const;
    virtual void setInsetTop(float value);
    virtual float getInsetRight() const;
    virtual void setInsetRight(float value);
    virtual float getInsetBottom() const;
    virtual void setInsetBottom(float value);

    // Success is reported through the return value, so code that constructs a sprite itself has to
    // check it before using the object.
    virtual bool initWithBatchNode(CCSpriteBatchNode* batchnode, CCRect rect, bool rotated, CCRect capInsets);
    virtual bool initWithBatchNode(CCSpriteBatchNode* batchnode, CCRect rect, CCRect capInsets);
    virtual bool initWithFile(const char* file, CCRect rect, CCRect capInsets);
    virtual bool initWithFile(const char* file, CCRect rect);
    virtual bool initWithFile(CCRect capInsets, const char* file);
    virtual bool initWithFile(const char* file);
    virtual bool initWithSpriteFrame(CCSpriteFrame* spriteFrame, CCRect capInsets);
    virtual bool initWithSpriteFrame(CCSpriteFrame* spriteFrame);
    virtual bool initWithSpriteFrameName(const char* spriteFrameName, CCRect capInsets);
    virtual bool initWithSpriteFrameName(const char* spriteFrameName);
    virtual bool updateWithBatchNode(CCSpriteBatchNode* batchnode, CCRect rect, bool rotated, CCRect capInsets);
    virtual void setSpriteFrame(CCSpriteFrame* spriteFrame);

    void updatePositions();
    void updateCapInset();
    CCScale9Sprite* resizableSpriteWithCapInsets(CCRect capInsets);

    // The pieces, for inspection; none before the first image is loaded.
    CCSpriteBatchNode* getBatchNode() const { return scale9Image; }
    CCSprite* getCentre() const { return centre; }

private:
    void releasePieces();
    CCSprite* addPiece(CCRect pieceRect, int zOrder, int tag);
    // The body can stay in the source file because a private template can only be instantiated by
    // the class's own code.
    template <typename Apply>
    void applyToRGBAChildren(Apply apply);

    CCSize m_originalSize;
    CCSize m_preferredSize;
    CCRect m_capInsets;
    float m_insetLeft = 0;
    float m_insetTop = 0;
    float m_insetRight = 0;
    float m_insetBottom = 0;
    bool piecesBuilt = false;
    CCRect regionRect;
    bool regionRotated = false;
    CCRect cuttingInsets;
    bool placementDirty = false;
    CCSpriteBatchNode* scale9Image = nullptr;
    CCSprite* topLeft = nullptr;
    CCSprite* top = nullptr;
    CCSprite* topRight = nullptr;
    CCSprite* left = nullptr;
    CCSprite* centre = nullptr;
    CCSprite* right = nullptr;
    CCSprite* bottomLeft = nullptr;
    CCSprite* bottom = nullptr;
    CCSprite* bottomRight = nullptr;
    bool m_bOpacityModifyRGB = false;
    // One byte, so the range is 0 to 255 and the node starts fully opaque; an int of 256 passed to
    // the setter would wrap to 0.
    GLubyte m_cOpacity = 255;
    // Has no initializer here, unlike the opacity above, so the constructor has to supply the
    // starting colour.
    ccColor3B m_tColor;
};

NS_CC_EXT_END

#endif

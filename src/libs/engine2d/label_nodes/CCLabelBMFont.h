/*
 * Declares a label built on a sprite batch that also answers for text, colour and opacity, so one
 * object carries the setters of three bases. The text is held both as UTF-8 bytes and as arrays of
 * 16-bit units, and layout breaks lines first and aligns them after. Colour and opacity are each
 * kept twice, as the label's own value and as the one displayed under its parent.
 */
#ifndef ENGINE2D_LABEL_NODES_CCLABELBMFONT_H
#define ENGINE2D_LABEL_NODES_CCLABELBMFONT_H

#include <string>
#include <vector>

#include "base_nodes/CCLabelProtocol.h"
#include "base_nodes/CCRGBAProtocol.h"
#include "sprite_nodes/CCSpriteBatchNode.h"

NS_CC_BEGIN

class CCBMFontConfiguration;
class CCSprite;

// A label width of this value (or any other not above 0) means no wrapping.
static const float kCCLabelAutomaticWidth = -1.0f;

// Text drawn with a bitmap font: one sprite per glyph, all in one batch. The glyph sprite of
// the character at index i has tag and z-order i; sprites are reused across texts and only
// hidden when a text does not use them.
class CCLabelBMFont : public CCSpriteBatchNode, public CCLabelProtocol, public CCRGBAProtocol
{
public:
    CCLabelBMFont();
    virtual ~CCLabelBMFont();

    // Drops every cached font configuration.
    static void purgeCachedData();

    static CCLabelBMFont* create();
    static CCLabelBMFont* create(const char* str, const char* fntFile);
    static CCLabelBMFont* create(const char* str, const char* fntFile, float width, CCTextAlignment alignment);
    static CCLabelBMFont* create(const char* str, const char* fntFile, float width, CCTextAlignment alignment,
                                 CCPoint imageOffset);

    virtual bool init() override;
    // With just a text and a font file the label is left-aligned and does not wrap, since the
    // default width of -1 is not above 0.
    bool initWithString(const char* str, const char* fntFile, float width = kCCLabelAutomaticWidth,
                        CCTextAlignment alignment = kCCTextAlignmentLeft, CCPoint imageOffset = CCPointZero);

    virtual void setString(const char* newString) override;
    virtual void setString(const char* newString, bool needUpdateLabel);
    virtual const char* getString(void) override;
    virtual void setCString(const char* label);
    // Lays the text out again from the text as set: wrapping, then alignment.
    virtual void updateLabel();
    virtual void setAlignment(CCTextAlignment alignment);
    virtual void setWidth(float width);
    virtual void setLineBreakWithoutSpace(bool breakWithoutSpace);

    virtual bool isOpacityModifyRGB() override;
    virtual void setOpacityModifyRGB(bool isOpacityModifyRGB) override;
    virtual GLubyte getOpacity() override;
    virtual GLubyte getDisplayedOpacity() override;
    virtual void setOpacity(GLubyte opacity) override;
    virtual void updateDisplayedOpacity(GLubyte parentOpacity) override;
    virtual bool isCascadeOpacityEnabled() override;
    virtual void setCascadeOpacityEnabled(bool cascadeOpacityEnabled) override;
    virtual const ccColor3B& getColor() override;
    virtual const ccColor3B& getDisplayedColor() override;
    virtual void setColor(const ccColor3B& color) override;
    virtual void updateDisplayedColor(const ccColor3B& parentColor) override;
    virtual bool isCascadeColorEnabled() override;
    virtual void setCascadeColorEnabled(bool cascadeColorEnabled) override;

    // A bare nullptr with a bool matches this overload and the const char* one equally well and
    // does not compile; such a caller must cast.
    virtual void setString(unsigned short* newString, bool needUpdateLabel);

    using CCSpriteBatchNode::setScale;
    virtual void setScaleX(float scaleX) override;
    virtual void setScaleY(float scaleY) override;
    // Declaring setScale here hides overloads of the same name in the base; the using-declaration
    // above keeps them callable on a label.
    virtual void setScale(float scale) override;
    virtual void setAnchorPoint(const CCPoint& var) override;

    void setFntFile(const char* fntFile);
    const char* getFntFile();
    CCBMFontConfiguration* getConfiguration() const { return m_pConfiguration; }

protected:
    void createFontChars();
    int kerningAmountForFirst(unsigned short first, unsigned short second);
    float getLetterPosXLeft(CCSprite* characterSprite);
    float getLetterPosXRight(CCSprite* characterSprite);
    void wrapDisplayString();
    // Has to follow wrapping, because the width of a line is known only once its breaks are fixed.
    void alignLines();
    void hideAllCharacters();
    CCSprite* glyphSprite(int index, const CCRect& rect);

    std::vector<unsigned short> m_sString;
    std::string m_sFntFile;
    // Wrapping must start from text without added breaks: those put in for a narrow width would
    // otherwise remain when the label is made wider.
    std::vector<unsigned short> m_sInitialString;
    std::string m_sInitialStringUTF8;
    CCTextAlignment m_pAlignment;
    float m_fWidth;
    CCBMFontConfiguration* m_pConfiguration;
    bool m_bLineBreakWithoutSpaces;
    CCPoint m_tImageOffset;
    // The displayed value is kept apart from the real one so that a parent's change can be worked
    // out afresh from the label's own opacity, not from an already dimmed result.
    GLubyte m_cDisplayedOpacity;
    GLubyte m_cRealOpacity;
    ccColor3B m_tDisplayedColor;
    ccColor3B m_tRealColor;
    bool m_bCascadeColorEnabled;
    bool m_bCascadeOpacityEnabled;
    bool m_bIsOpacityModifyRGB;
};

NS_CC_END

#endif

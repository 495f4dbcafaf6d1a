#ifndef ENGINE2D_LABEL_NODES_CCLABELTTF_H
#define ENGINE2D_LABEL_NODES_CCLABELTTF_H

#include <string>

#include "base_nodes/CCLabelProtocol.h"
#include "ccFontDefinition.h"
#include "sprite_nodes/CCSprite.h"

NS_CC_BEGIN

// A text in a system font, shown as a sprite whose texture is the whole text drawn once.
// Every change that shows differently draws the text again into a new texture; changes
// to an empty label are kept until it has text. The label takes its size from the text at
// once but draws the text only when it is first drawn or its texture is asked for, so the
// rows of a long list that never come into view cost no drawing.
class CCLabelTTF : public CCSprite, public CCLabelProtocol
{
public:
    CCLabelTTF();

    static CCLabelTTF* create();
    // Centred horizontally, unlike the matching initWithString.
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize);
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                              CCTextAlignment hAlignment);
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                              CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment);

    bool init() override;
    bool initWithString(const char* string, const char* fontName, float fontSize);
    bool initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                        CCTextAlignment hAlignment);
    bool initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                        CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment);

    // The text, UTF-8; setting the same bytes again draws nothing.
    void setString(const char* label) override;
    const char* getString() override;

    CCTextAlignment getHorizontalAlignment() const { return m_hAlignment; }
    void setHorizontalAlignment(CCTextAlignment alignment);
    CCVerticalTextAlignment getVerticalAlignment() const { return m_vAlignment; }
    void setVerticalAlignment(CCVerticalTextAlignment verticalAlignment);
    // In points; (0, 0) lets the bitmap fit the text.
    CCSize getDimensions() const { return m_tDimensions; }
    void setDimensions(const CCSize& dim);
    float getFontSize() const { return m_fFontSize; }
    void setFontSize(float fontSize);
    const char* getFontName() const { return m_fontName.c_str(); }
    void setFontName(const char* fontName);

    CCTexture2D* getTexture() override;
    void draw() override;

protected:
    // Draws the text into a fresh texture and shows all of it.
    bool updateTexture();
    // The label's style in pixels when adjusting for the content scale factor.
    ccFontDefinition _prepareTextDefinition(bool adjustForResolution);

    CCSize m_tDimensions;
    CCTextAlignment m_hAlignment;
    CCVerticalTextAlignment m_vAlignment;
    std::string m_fontName;
    float m_fFontSize;
    std::string m_string;
    bool m_shadowEnabled;
    CCSize m_shadowOffset;
    float m_shadowOpacity;
    float m_shadowBlur;
    bool m_strokeEnabled;
    ccColor3B m_strokeColor;
    float m_strokeSize;
    ccColor3B m_textFillColor;

private:
    CCLabelTTF(const CCLabelTTF&) = delete;
    CCLabelTTF& operator=(const CCLabelTTF&) = delete;

    void updateTextureUnlessEmpty();
    void showText(CCTexture2D* texture);
    void drawPendingText();

    // The text is measured and laid out, its texture not drawn yet.
    bool m_textPending;
};

NS_CC_END

#endif

#ifndef ENGINE2D_CCFONTDEFINITION_H
#define ENGINE2D_CCFONTDEFINITION_H

#include <string>

#include "ccTypes.h"

NS_CC_BEGIN

// A text's drop shadow, in pixels.
typedef struct _ccFontShadow
{
    bool m_shadowEnabled = false;
    CCSize m_shadowOffset;
    float m_shadowBlur = 0.0f;
    float m_shadowOpacity = 0.0f;
} ccFontShadow;

// A text's outline, in pixels.
typedef struct _ccFontStroke
{
    bool m_strokeEnabled = false;
    ccColor3B m_strokeColor = { 0, 0, 0 };
    float m_strokeSize = 0.0f;
} ccFontStroke;

// Everything a text's look needs on its way from a TTF label to the text renderer;
// sizes in pixels.
typedef struct _ccFontDefinition
{
    std::string m_fontName;
    int m_fontSize = 0;
    CCTextAlignment m_alignment = kCCTextAlignmentCenter;
    CCVerticalTextAlignment m_vertAlignment = kCCVerticalTextAlignmentTop;
    CCSize m_dimensions;
    ccColor3B m_fontFillColor = { 255, 255, 255 };
    ccFontShadow m_shadow;
    ccFontStroke m_stroke;
} ccFontDefinition;

NS_CC_END

#endif

/*
 * Turns a text and a style into one textured sprite in two stages. A change goes to updateTexture,
 * which shows a texture the shared cache already holds or else just measures the text, sizes the
 * sprite and marks the text pending. Later draw or getTexture finishes the work through
 * drawPendingText. Measuring, cache lookup and drawing each take their style from
 * _prepareTextDefinition, so the style fields must be stored before any of them runs.
 */
#include "label_nodes/CCLabelTTF.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "CCDirector.h"
#include "ccMacros.h"
#include "label_nodes/CCLabelTextureCache.h"
#include "shaders/CCGLProgram.h"
#include "shaders/CCShaderCache.h"
#include "sprite_nodes/CCClipVolume.h"
#include "textures/CCTexture2D.h"

NS_CC_BEGIN

namespace {

// Used by init() alone. A null font name given elsewhere becomes an empty string, not this
// default.
const char kDefaultFontName[] = "Helvetica";
const float kDefaultFontSize = 12.0f;
const ccColor3B kWhite = { 255, 255, 255 };
// Premultiplied pixels already carry their alpha, so the source factor is one: white at half alpha
// is stored as 0.5, and multiplying by alpha again would darken it to 0.25.
const ccBlendFunc kPremultipliedBlend = { GL_ONE, GL_ONE_MINUS_SRC_ALPHA };

// The label is handed out autoreleased, so a caller that keeps it must retain it. A failed init
// deletes it and gives nullptr.
template <typename Init>
CCLabelTTF* createLabel(Init init)
{
    CCLabelTTF* label = new CCLabelTTF();
    if (init(label))
    {
        label->autorelease();
        return label;
    }
    CC_SAFE_DELETE(label);
    return nullptr;
}

// Font sizes reach the renderer as whole pixels, truncated toward zero; sizes no int can
// hold are held at its limits rather than converted out of range.
int truncatedToInt(float value)
{
    // NaN fails both range tests below and would reach the cast, whose result is then undefined.
    if (std::isnan(value))
    {
        return 0;
    }
    // INT_MAX as a float rounds up to 2147483648, one more than an int holds, so the test must
    // include equality.
    if (value >= static_cast<float>(INT_MAX))
    {
        return INT_MAX;
    }
    return value <= static_cast<float>(INT_MIN) ? INT_MIN : static_cast<int>(value);
}

} // namespace

CCLabelTTF::CCLabelTTF()
    : m_tDimensions(CCSizeZero)
    , m_hAlignment(kCCTextAlignmentCenter)
    , m_vAlignment(kCCVerticalTextAlignmentTop)
    , m_fFontSize(0.0f)
    , m_shadowEnabled(false)
    , m_shadowOffset(CCSizeZero)
    , m_shadowOpacity(0.0f)
    , m_shadowBlur(0.0f)
    , m_strokeEnabled(false)
    , m_strokeColor(kWhite)
    , m_strokeSize(0.0f)
    , m_textFillColor(kWhite)
    , m_textPending(false)
{
}

CCLabelTTF* CCLabelTTF::create()
{
    return createLabel([](CCLabelTTF* label) { return label->init(); });
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize)
{
    return create(string, fontName, fontSize, CCSizeZero, kCCTextAlignmentCenter, kCCVerticalTextAlignmentTop);
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                               CCTextAlignment hAlignment)
{
    return create(string, fontName, fontSize, dimensions, hAlignment, kCCVerticalTextAlignmentTop);
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                               CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment)
{
    return createLabel([&](CCLabelTTF* label) {
        return label->initWithString(string, fontName, fontSize, dimensions, hAlignment, vAlignment);
    });
}

// On a fresh label the empty text equals m_string, so setString returns early and nothing is
// measured or drawn yet.
bool CCLabelTTF::init()
{
    return initWithString("", kDefaultFontName, kDefaultFontSize, CCSizeZero, kCCTextAlignmentLeft,
                          kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize)
{
    return initWithString(string, fontName, fontSize, CCSizeZero, kCCTextAlignmentLeft,
                          kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                                CCTextAlignment hAlignment)
{
    return initWithString(string, fontName, fontSize, dimensions, hAlignment, kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                                CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment)
{
    if (!CCSprite::init())
    {
        return false;
    }
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    // Stored before setString, which measures the text with these fields.
    m_tDimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    m_fontName = fontName ? fontName : "";
    m_fFontSize = fontSize;
    // Through the virtual setter, so a subclass sees the first text as it sees every other.
    setString(string);
    return true;
}

void CCLabelTTF::setString(const char* label)
{
    CCAssert(label != nullptr, "Invalid string");
    // The null test must come first, as comparing a std::string with a null pointer is undefined.
    // Clearing a shown text does go on to updateTexture, because the old picture has to be
    // replaced.
    if (!label || m_string == label)
    {
        return;
    }
    m_string = label;
    updateTexture();
}

const char* CCLabelTTF::getString()
{
    // The pointer is good until the text next changes; copy it to keep it longer.
    return m_string.c_str();
}

void CCLabelTTF::setHorizontalAlignment(CCTextAlignment alignment)
{
    if (alignment != m_hAlignment)
    {
        m_hAlignment = alignment;
        updateTextureUnlessEmpty();
    }
}

void CCLabelTTF::setVerticalAlignment(CCVerticalTextAlignment verticalAlignment)
{
    if (verticalAlignment != m_vAlignment)
    {
        m_vAlignment = verticalAlignment;
        updateTextureUnlessEmpty();
    }
}

void CCLabelTTF::setDimensions(const CCSize& dim)
{
    if (dim.width != m_tDimensions.width || dim.height != m_tDimensions.height)
    {
        m_tDimensions = dim;
        updateTextureUnlessEmpty();
    }
}

void CCLabelTTF::setFontSize(float fontSize)
{
    if (fontSize != m_fFontSize)
    {
        m_fFontSize = fontSize;
        updateTextureUnlessEmpty();
    }
}

void CCLabelTTF::setFontName(const char* fontName)
{
    const char* name = fontName ? fontName : "";
    if (m_fontName != name)
    {
        m_fontName = name;
        updateTextureUnlessEmpty();
    }
}

void CCLabelTTF::updateTextureUnlessEmpty()
{
    if (!m_string.empty())
    {
        updateTexture();
    }
}

// Returns true on each path, even for a text that cannot be drawn, so the result does not tell
// whether anything will show.
bool CCLabelTTF::updateTexture()
{
    CCLabelTextureCache& cache = CCLabelTextureCache::shared();
    const ccFontDefinition definition = _prepareTextDefinition(true);
    if (CCTexture2D* kept = cache.keptTextureFor(m_string.c_str(), definition))
    {
        showText(kept);
        return true;
    }
    CCSize pixels;
    if (!CCLabelTextureCache::measure(m_string.c_str(), definition, pixels))
    {
        // A text that cannot be drawn leaves an empty texture: the label shows nothing.
        showText(cache.textureFor(m_string.c_str(), definition));
        return true;
    }
    // From here until drawPendingText the sprite has the new text's rectangle but still the
    // previous texture, which is why draw and getTexture check this flag first.
    m_textPending = true;
    // What a drawn text's texture sets on arrival: its pixels come premultiplied.
    setBlendFunc(kPremultipliedBlend);
    setOpacityModifyRGB(true);
    // Measured pixels go back to points: 200 x 40 pixels at a scale factor of 2 make a sprite of
    // 100 x 20.
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    setTextureRect(CCRect(0.0f, 0.0f, pixels.width / scale, pixels.height / scale));
    return true;
}

// Takes over the caller's reference to the texture and shows all of it.
void CCLabelTTF::showText(CCTexture2D* texture)
{
    // Cleared before setTexture, so that a getTexture call made on the way finds nothing pending
    // and does not start the drawing again.
    m_textPending = false;
    setTexture(texture);
    // The sprite has its own reference by now. For a text that could not be drawn the cache keeps
    // none, so the sprite's is what keeps the texture alive for the lines below.
    texture->release();

    CCRect rect = CCRectZero;
    rect.size = texture->getContentSize();
    setTextureRect(rect);
}

// The look set since the text changed stays: the texture arrives as if it had come then.
void CCLabelTTF::drawPendingText()
{
    if (!m_textPending)
    {
        return;
    }
    // Read before showText, since setting a texture can replace both values.
    const ccBlendFunc blend = getBlendFunc();
    const bool opacityModifiesColour = isOpacityModifyRGB();
    showText(CCLabelTextureCache::shared().textureFor(m_string.c_str(), _prepareTextDefinition(true)));
    setBlendFunc(blend);
    setOpacityModifyRGB(opacityModifiesColour);
}

CCTexture2D* CCLabelTTF::getTexture()
{
    drawPendingText();
    return CCSprite::getTexture();
}

// A label the clip volume leaves out keeps its text undrawn.
void CCLabelTTF::draw()
{
    // The quad already has the new text's size, so this test works before the texture exists. A
    // label left out stays pending and is tested again at the next draw.
    if (m_textPending && !ccQuadOutsideClipVolume(getQuad()))
    {
        drawPendingText();
    }
    CCSprite::draw();
}

ccFontDefinition CCLabelTTF::_prepareTextDefinition(bool adjustForResolution)
{
    // A font size of 13 at a scale factor of 1.5 becomes 19.5 and is then cut to 19 pixels.
    const auto scaled = [adjustForResolution](float value) {
        return adjustForResolution ? value * CCDirector::sharedDirector()->getContentScaleFactor() : value;
    };
    ccFontDefinition definition;
    definition.m_fontSize = truncatedToInt(scaled(m_fFontSize));
    definition.m_fontName = m_fontName;
    definition.m_alignment = m_hAlignment;
    definition.m_vertAlignment = m_vAlignment;
    definition.m_dimensions = CCSize(scaled(m_tDimensions.width), scaled(m_tDimensions.height));

    definition.m_stroke.m_strokeEnabled = m_strokeEnabled;
    // Values of a disabled stroke or shadow are left out, as they are from the cache key, so
    // labels differing just in those share a texture.
    if (m_strokeEnabled)
    {
        definition.m_stroke.m_strokeColor = m_strokeColor;
        definition.m_stroke.m_strokeSize = scaled(m_strokeSize);
    }
    definition.m_shadow.m_shadowEnabled = m_shadowEnabled;
    if (m_shadowEnabled)
    {
        definition.m_shadow.m_shadowBlur = m_shadowBlur;
        definition.m_shadow.m_shadowOpacity = m_shadowOpacity;
        definition.m_shadow.m_shadowOffset = CCSize(scaled(m_shadowOffset.width), scaled(m_shadowOffset.height));
    }
    definition.m_fontFillColor = m_textFillColor;
    return definition;
}

NS_CC_END

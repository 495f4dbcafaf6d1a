/*
 * Lays out text as a sprite batch, one child sprite per glyph, from a shared font configuration.
 * Two strings are kept: m_sInitialString is what the caller set, and m_sString is what is shown,
 * with line breaks added by wrapping. Setting a text stores the first and runs updateLabel, which
 * copies it to the second, places the glyphs, and then wraps and aligns them if needed. A glyph
 * sprite's tag is its character's index in m_sString; wrapping and alignment find sprites by that
 * tag, so the string and the sprites must stay in step.
 */
#include "label_nodes/CCLabelBMFont.h"

#include <algorithm>
#include <cstring>

#include "CCDirector.h"
#include "ccMacros.h"
#include "label_nodes/CCBMFontConfiguration.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"
#include "support/ccUTF8.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

NS_CC_BEGIN

namespace {

const ccColor3B kWhite = {255, 255, 255};
const GLubyte kOpaque = 255;
const unsigned short kLineFeed = '\n';
const unsigned short kBlank = ' ';
// No character before the first: kerning pairs never start with it.
const unsigned short kNoPreviousCharacter = 0xFFFF;

// The text must end in a zero, which is not copied; null gives an empty vector.
std::vector<unsigned short> copyUTF16(const unsigned short* text)
{
    return text ? std::vector<unsigned short>(text, text + cc_wcslen(text)) : std::vector<unsigned short>();
}

// Moves the word over and leaves it empty, ready to collect the next one.
void appendTo(std::vector<unsigned short>* output, std::vector<unsigned short>* word)
{
    output->insert(output->end(), word->begin(), word->end());
    word->clear();
}

// Also true for an empty text. A line feed is not a blank here, so output that already has a line
// break gives false.
bool holdsOnlyBlanks(const std::vector<unsigned short>& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned short c) { return c == kBlank; });
}

} // namespace

void CCLabelBMFont::purgeCachedData()
{
    FNTConfigRemoveCache();
}

// The width of -1 means no wrapping, since updateLabel wraps only for widths above zero.
CCLabelBMFont::CCLabelBMFont()
    : m_pAlignment(kCCTextAlignmentCenter)
    , m_fWidth(-1.0f)
    , m_pConfiguration(nullptr)
    , m_bLineBreakWithoutSpaces(false)
    , m_tImageOffset(CCPointZero)
    , m_cDisplayedOpacity(kOpaque)
    , m_cRealOpacity(kOpaque)
    , m_tDisplayedColor(kWhite)
    , m_tRealColor(kWhite)
    , m_bCascadeColorEnabled(true)
    , m_bCascadeOpacityEnabled(true)
    , m_bIsOpacityModifyRGB(false)
{
}

CCLabelBMFont::~CCLabelBMFont()
{
    CC_SAFE_RELEASE(m_pConfiguration);
}

CCLabelBMFont* CCLabelBMFont::create()
{
    CCLabelBMFont* pRet = new CCLabelBMFont();
    if (pRet->init())
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

CCLabelBMFont* CCLabelBMFont::create(const char* str, const char* fntFile)
{
    return create(str, fntFile, kCCLabelAutomaticWidth, kCCTextAlignmentLeft, CCPointZero);
}

CCLabelBMFont* CCLabelBMFont::create(const char* str, const char* fntFile, float width, CCTextAlignment alignment)
{
    return create(str, fntFile, width, alignment, CCPointZero);
}

CCLabelBMFont* CCLabelBMFont::create(const char* str, const char* fntFile, float width, CCTextAlignment alignment,
                                     CCPoint imageOffset)
{
    CCLabelBMFont* pRet = new CCLabelBMFont();
    if (pRet->initWithString(str, fntFile, width, alignment, imageOffset))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

// Makes an empty label without a font. m_pConfiguration stays null, so initWithString may be
// called once more to supply the font.
bool CCLabelBMFont::init()
{
    return initWithString(nullptr, nullptr, kCCLabelAutomaticWidth, kCCTextAlignmentLeft, CCPointZero);
}

bool CCLabelBMFont::initWithString(const char* theString, const char* fntFile, float width,
                                   CCTextAlignment alignment, CCPoint imageOffset)
{
    CCAssert(!m_pConfiguration, "re-init is no longer supported");
    // Text and font come together or not at all.
    CCAssert((theString && fntFile) || (theString == nullptr && fntFile == nullptr),
             "Invalid params for CCLabelBMFont");

    CCTexture2D* texture = nullptr;
    if (fntFile)
    {
        // Configuration and texture are both obtained before any member changes, so a failure here
        // leaves the label without a font.
        CCBMFontConfiguration* newConf = FNTConfigLoadFile(fntFile);
        if (!newConf)
        {
            CCLog("engine2d: WARNING. CCLabelBMFont: Impossible to create font. Please check file: '%s'", fntFile);
            return false;
        }
        // A font whose page image cannot be loaded has nothing to draw the glyphs from.
        texture = CCTextureCache::sharedTextureCache()->addImage(newConf->getAtlasName());
        if (!texture)
        {
            CCLog("engine2d: WARNING. CCLabelBMFont: Impossible to create font. Please check file: '%s'", fntFile);
            return false;
        }
        // The label needs its own reference, because purgeCachedData can drop the cache's while
        // the label is in use.
        newConf->retain();
        m_pConfiguration = newConf;
        m_sFntFile = fntFile;
    }
    else
    {
        texture = new CCTexture2D();
        texture->autorelease();
    }

    if (!theString)
    {
        theString = "";
    }

    // An empty label given its font by a second initialisation already has its batch: it
    // only changes texture (it has no glyph sprites, having had no font to lay them out).
    if (getTextureAtlas())
    {
        CCSpriteBatchNode::setTexture(texture);
    }
    else if (!CCSpriteBatchNode::initWithTexture(texture, static_cast<unsigned int>(strlen(theString))))
    {
        return false;
    }

    // The fields are set directly, and the anchor through the base class, because the label's own
    // setters would each lay the text out again. The one layout comes from setString at the end,
    // once everything it reads is in place.
    m_fWidth = width;
    m_pAlignment = alignment;
    m_cDisplayedOpacity = m_cRealOpacity = kOpaque;
    m_tDisplayedColor = m_tRealColor = kWhite;
    m_bCascadeOpacityEnabled = true;
    m_bCascadeColorEnabled = true;
    m_obContentSize = CCSizeZero;
    m_bIsOpacityModifyRGB = getTexture()->hasPremultipliedAlpha();
    CCSpriteBatchNode::setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_tImageOffset = imageOffset;

    setString(theString, true);
    return true;
}

// The key has the same form as the one the font parser stores. The first character is paired with
// kNoPreviousCharacter, and a label without a font has no kerning.
int CCLabelBMFont::kerningAmountForFirst(unsigned short first, unsigned short second)
{
    const unsigned int key = (static_cast<unsigned int>(first) << 16) | (second & 0xffff);
    return m_pConfiguration ? m_pConfiguration->kerningAmountForKey(key) : 0;
}

// Returns the sprite for the character at this index, reusing an earlier one when the tag exists.
// A reused sprite still shows its former glyph, so the caller must set the texture rectangle.
CCSprite* CCLabelBMFont::glyphSprite(int index, const CCRect& rect)
{
    CCSprite* fontChar = static_cast<CCSprite*>(getChildByTag(index));
    if (fontChar)
    {
        fontChar->setVisible(true);
        return fontChar;
    }
    fontChar = new CCSprite();
    // A batch accepts only children that use its own texture, hence getTexture().
    fontChar->initWithTexture(getTexture(), rect);
    addChild(fontChar, index, index);
    // addChild has retained the sprite, so this leaves the batch as its owner.
    fontChar->release();
    // Later changes of colour and opacity are pushed to existing children only, so a new sprite
    // has to be given the current values here.
    fontChar->setOpacityModifyRGB(m_bIsOpacityModifyRGB);
    fontChar->updateDisplayedColor(m_tDisplayedColor);
    fontChar->updateDisplayedOpacity(m_cDisplayedOpacity);
    return fontChar;
}

// Places a sprite for each drawable character of m_sString, moving a pen along in font pixels and
// dividing by the content scale factor only when positions and sizes are handed on. It neither
// wraps nor aligns: every line starts at x = 0.
void CCLabelBMFont::createFontChars()
{
    const int stringLen = static_cast<int>(m_sString.size());
    // A label without a font has nothing to lay its text out with.
    if (stringLen == 0 || !m_pConfiguration)
    {
        return;
    }

    const float scale = CC_CONTENT_SCALE_FACTOR();
    const float commonHeight = static_cast<float>(m_pConfiguration->getCommonHeight());
    int quantityOfLines = 1;
    // The last character is left out, so a trailing line feed adds no line: "a\nb\n" counts as
    // two.
    for (int i = 0; i < stringLen - 1; ++i)
    {
        if (m_sString[i] == kLineFeed)
        {
            quantityOfLines++;
        }
    }
    const float totalHeight = commonHeight * quantityOfLines;
    // The pen's y is the bottom of the current line and y grows upwards. Two lines of height 30
    // start at 30 and 0.
    float nextFontPositionY = commonHeight * (quantityOfLines - 1);
    float nextFontPositionX = 0.0f;
    float longestLine = 0.0f;
    unsigned short prev = kNoPreviousCharacter;
    const _BMFontDef* lastPlaced = nullptr;
    const std::set<unsigned int>* characterSet = m_pConfiguration->getCharacterSet();

    for (int i = 0; i < stringLen; ++i)
    {
        const unsigned short c = m_sString[i];
        if (c == kLineFeed)
        {
            nextFontPositionX = 0.0f;
            nextFontPositionY -= commonHeight;
            continue;
        }
        // A skipped character gets no sprite and no advance, but its index is still used up, so
        // the tags of later glyphs keep matching the string.
        if (characterSet->find(c) == characterSet->end())
        {
            CCLog("%s : engine2d::CCLabelBMFont: Attempted to use character not defined in this bitmap: %d",
                  "createFontChars", c);
            continue;
        }
        const int kerningAmount = kerningAmountForFirst(prev, c);
        const _BMFontDef* fontDef = m_pConfiguration->fontDefForCharacter(c);
        if (!fontDef)
        {
            CCLog("%s : engine2d::CCLabelBMFont: characer not found %d", "createFontChars", c);
            continue;
        }

        CCRect rect(fontDef->rect.origin.x / scale, fontDef->rect.origin.y / scale,
                    fontDef->rect.size.width / scale, fontDef->rect.size.height / scale);
        // Shifts the glyph's rectangle for fonts whose image does not begin at the corner of the
        // texture; the offset is in points, like the rectangle.
        rect.origin.x += m_tImageOffset.x;
        rect.origin.y += m_tImageOffset.y;

        CCSprite* fontChar = glyphSprite(i, rect);
        // Needed for reused sprites, which may carry the rectangle of another character.
        fontChar->setTextureRect(rect, false, rect.size);

        // Sprites are positioned by their centre. With the pen at 10, xOffset 1, width 8 and
        // kerning -1, x is 10 + 1 + 4 - 1 = 14. On a line with its bottom at 0 and height 30,
        // yOffset 5 puts the glyph's top at 25, and a height of 20 puts its centre at y = 15.
        const float x = nextFontPositionX + fontDef->xOffset + fontDef->rect.size.width / 2.0f + kerningAmount;
        const float y = nextFontPositionY + (commonHeight - fontDef->yOffset) - rect.size.height * scale / 2.0f;
        fontChar->setPosition(CCPoint(x / scale, y / scale));

        // The pen moves by the advance, not by the glyph's width, so neighbouring glyphs may
        // overlap or stand apart as the font asks.
        nextFontPositionX += fontDef->xAdvance + kerningAmount;
        prev = c;
        longestLine = std::max(longestLine, nextFontPositionX);
        lastPlaced = fontDef;
    }

    float width = longestLine;
    // A glyph wider than its advance reaches past the pen: with width 12 and advance 9, the label
    // is made 3 pixels wider to cover it.
    if (lastPlaced && lastPlaced->xAdvance < lastPlaced->rect.size.width)
    {
        width += lastPlaced->rect.size.width - lastPlaced->xAdvance;
    }
    setContentSize(CCSize(width / scale, totalHeight / scale));
}

void CCLabelBMFont::setString(const char* newString)
{
    setString(newString, true);
}

void CCLabelBMFont::setString(const char* newString, bool needUpdateLabel)
{
    if (!newString)
    {
        newString = "";
    }
    // Kept only for text set from outside, so getString gives back the caller's text without the
    // breaks added by wrapping.
    if (needUpdateLabel)
    {
        m_sInitialStringUTF8 = newString;
    }
    unsigned short* utf16String = cc_utf8_to_utf16(newString);
    setString(utf16String, needUpdateLabel);
    // The converted array belongs to this method; the overload called above has taken its own
    // copy.
    delete[] utf16String;
}

// With needUpdateLabel the text becomes the new source, and updateLabel calls back here with false
// to set the display string. That second call does not reach updateLabel, which ends the
// recursion.
void CCLabelBMFont::setString(unsigned short* newString, bool needUpdateLabel)
{
    if (needUpdateLabel)
    {
        m_sInitialString = copyUTF16(newString);
    }
    else
    {
        m_sString = copyUTF16(newString);
    }
    // Sprites are hidden, not removed, so that glyphSprite can reuse them. Those left over from a
    // longer text stay hidden, and wrapDisplayString takes a hidden sprite to mean that the
    // character has no glyph.
    hideAllCharacters();
    createFontChars();
    if (needUpdateLabel)
    {
        updateLabel();
    }
}

void CCLabelBMFont::hideAllCharacters()
{
    if (!m_pChildren)
    {
        return;
    }
    for (unsigned int i = 0; i < m_pChildren->count(); ++i)
    {
        static_cast<CCNode*>(m_pChildren->objectAtIndex(i))->setVisible(false);
    }
}

const char* CCLabelBMFont::getString(void)
{
    return m_sInitialStringUTF8.c_str();
}

void CCLabelBMFont::setCString(const char* label)
{
    setString(label);
}

// Rebuilds the display from the source string each time, so breaks from an earlier width and
// shifts from an earlier alignment do not pile up. Wrapping comes before alignment because it
// decides which characters share a line.
void CCLabelBMFont::updateLabel()
{
    std::vector<unsigned short> initial = m_sInitialString;
    // The vector holds no terminator, but the raw overload needs one to find the end; it is added
    // to a copy to keep the stored text unchanged.
    initial.push_back(0);
    setString(initial.data(), false);

    if (m_fWidth > 0)
    {
        wrapDisplayString();
    }
    // createFontChars already starts lines at x = 0, so left alignment needs no further work.
    if (m_pAlignment != kCCTextAlignmentLeft)
    {
        alignLines();
    }
}

// The glyph's left edge with the label's horizontal scale applied, which is why the wrap width
// limits the scaled text. At x = 14, width 8, scale 2 and a centred anchor, the left edge is 28 -
// 8 = 20 and the right edge 28 + 8 = 36.
float CCLabelBMFont::getLetterPosXLeft(CCSprite* sp)
{
    return sp->getPosition().x * m_fScaleX - (sp->getContentSize().width * m_fScaleX * sp->getAnchorPoint().x);
}

float CCLabelBMFont::getLetterPosXRight(CCSprite* sp)
{
    return sp->getPosition().x * m_fScaleX + (sp->getContentSize().width * m_fScaleX * sp->getAnchorPoint().x);
}

// Re-flows the display string at the label's width. The walk follows the string and takes
// each character's edges from its glyph sprite (same index); characters without a glyph
// are carried along without width. A glyph wider than the width on its own line stays
// there, so the walk always moves forward.
void CCLabelBMFont::wrapDisplayString()
{
    const std::vector<unsigned short> text = m_sString;
    // Finished text collects in output, while word holds the characters since the last break
    // opportunity, which may still move to the next line.
    std::vector<unsigned short> output;
    std::vector<unsigned short> word;
    bool wordStarted = false;
    bool lineStarted = false;
    float startOfWord = 0.0f;
    float startOfLine = 0.0f;
    size_t lineStartIndex = 0;

    size_t p = 0;
    while (p < text.size())
    {
        const unsigned short c = text[p];
        if (c == kLineFeed)
        {
            cc_utf8_trim_ws(&word);
            word.push_back(kLineFeed);
            appendTo(&output, &word);
            wordStarted = false;
            lineStarted = false;
            p++;
            continue;
        }

        CCSprite* characterSprite = static_cast<CCSprite*>(getChildByTag(static_cast<int>(p)));
        if (!characterSprite || !characterSprite->isVisible())
        {
            word.push_back(c);
            p++;
            continue;
        }

        if (!wordStarted)
        {
            wordStarted = true;
            startOfWord = getLetterPosXLeft(characterSprite);
        }
        if (!lineStarted)
        {
            lineStarted = true;
            // The line begins at the word's left edge, not at this character's: after a word has
            // moved down, its first letters have already been passed but belong to the new line.
            startOfLine = startOfWord;
            lineStartIndex = p;
        }

        if (isspace_unicode(c))
        {
            word.push_back(c);
            appendTo(&output, &word);
            wordStarted = false;
            p++;
            continue;
        }

        // Positions come from the layout before wrapping, so the line's width so far is measured
        // from where the line began. With glyphs 10 wide, a width of 45 and the text "ab cd", "d"
        // ends at 50: "ab " is trimmed and closed with a line feed, and the result is "ab\ncd".
        if (getLetterPosXRight(characterSprite) - startOfLine > m_fWidth)
        {
            if (!m_bLineBreakWithoutSpaces)
            {
                word.push_back(c);
                // When nothing but blanks comes before the word, they are dropped and no break is
                // added, so an overlong first word does not leave an empty line above it.
                if (holdsOnlyBlanks(output))
                {
                    output.clear();
                }
                else
                {
                    cc_utf8_trim_ws(&output);
                }
                if (!output.empty())
                {
                    output.push_back(kLineFeed);
                }
                // The word moves to the new line, which starts where the word does.
                lineStarted = false;
                p++;
                continue;
            }
            // Breaking inside a word: the break goes before this character, and p stays put so
            // that it is examined again as the start of the new line. There lineStartIndex equals
            // p, so it is accepted even if too wide, which keeps the loop from running forever.
            // With glyphs 10 wide and a width of 25, "abcd" becomes "ab\ncd".
            if (lineStartIndex != p)
            {
                cc_utf8_trim_ws(&word);
                word.push_back(kLineFeed);
                appendTo(&output, &word);
                wordStarted = false;
                lineStarted = false;
                continue;
            }
        }

        word.push_back(c);
        p++;
    }
    appendTo(&output, &word);
    output.push_back(0);
    // Passing false replaces the display string only and places the glyphs again, now with the
    // breaks.
    setString(output.data(), false);
}

// Shifts each line to the centre or the right edge of the content size. The loop runs one step
// past the end so that a last line without a line feed is handled too.
void CCLabelBMFont::alignLines()
{
    const int stringLength = static_cast<int>(m_sString.size());
    int i = 0;
    int lineNumber = 0;
    std::vector<unsigned short> lastLine;
    for (int ctr = 0; ctr <= stringLength; ++ctr)
    {
        if (ctr < stringLength && m_sString[ctr] != kLineFeed)
        {
            lastLine.push_back(m_sString[ctr]);
            continue;
        }
        const int lineLength = static_cast<int>(lastLine.size());
        if (lineLength == 0)
        {
            // An empty line has no glyph to move, but its line feed still takes up an index.
            lineNumber++;
            continue;
        }
        // i counts the characters of earlier lines and lineNumber their line feeds, so i +
        // lineNumber is the index of the line's first character. In "ab\ncde" the second line has
        // i = 2 and lineNumber = 1, and its last character is at 2 + 3 - 1 + 1 = 5.
        const int index = i + lineLength - 1 + lineNumber;
        CCSprite* lastChar = index < 0 ? nullptr : static_cast<CCSprite*>(getChildByTag(index));
        if (lastChar)
        {
            // The right edge of the last glyph serves as the line's width, since lines start at x
            // = 0. In a label 100 wide, a line of 60 moves by 50 - 30 = 20 to be centred, or by 40
            // to sit at the right.
            const float lineWidth = lastChar->getPosition().x + lastChar->getContentSize().width / 2.0f;
            float shift = 0.0f;
            if (m_pAlignment == kCCTextAlignmentCenter)
            {
                shift = getContentSize().width / 2.0f - lineWidth / 2.0f;
            }
            else if (m_pAlignment == kCCTextAlignmentRight)
            {
                shift = getContentSize().width - lineWidth;
            }
            if (shift != 0.0f)
            {
                for (int j = 0; j < lineLength; j++)
                {
                    CCNode* characterSprite = getChildByTag(i + j + lineNumber);
                    // Characters the font does not define may have no sprite.
                    if (characterSprite)
                    {
                        characterSprite->setPosition(ccpAdd(characterSprite->getPosition(), CCPoint(shift, 0.0f)));
                    }
                }
            }
        }
        i += lineLength;
        lineNumber++;
        lastLine.clear();
    }
}

void CCLabelBMFont::setAlignment(CCTextAlignment alignment)
{
    m_pAlignment = alignment;
    updateLabel();
}

void CCLabelBMFont::setWidth(float width)
{
    m_fWidth = width;
    updateLabel();
}

// True allows a line to break between any two characters; false breaks only at white space.
void CCLabelBMFont::setLineBreakWithoutSpace(bool breakWithoutSpace)
{
    m_bLineBreakWithoutSpaces = breakWithoutSpace;
    updateLabel();
}

// Wrapping measures scaled glyph edges, so a new scale can move the line breaks and the text is
// laid out again.
void CCLabelBMFont::setScale(float scale)
{
    CCSpriteBatchNode::setScale(scale);
    updateLabel();
}

void CCLabelBMFont::setScaleX(float scaleX)
{
    CCSpriteBatchNode::setScaleX(scaleX);
    updateLabel();
}

void CCLabelBMFont::setScaleY(float scaleY)
{
    CCSpriteBatchNode::setScaleY(scaleY);
    updateLabel();
}

void CCLabelBMFont::setAnchorPoint(const CCPoint& point)
{
    // An unchanged anchor point skips the layout, which goes through the whole text.
    if (!point.equals(m_obAnchorPoint))
    {
        CCSpriteBatchNode::setAnchorPoint(point);
        updateLabel();
    }
}

void CCLabelBMFont::setFntFile(const char* fntFile)
{
    if (!fntFile || m_sFntFile == fntFile)
    {
        return;
    }
    // A font that cannot be loaded leaves the label with the one it has.
    CCBMFontConfiguration* newConf = FNTConfigLoadFile(fntFile);
    CCTexture2D* texture = newConf ? CCTextureCache::sharedTextureCache()->addImage(newConf->getAtlasName()) : nullptr;
    if (!texture)
    {
        CCLog("engine2d: WARNING. CCLabelBMFont: Impossible to create font. Please check file: '%s'", fntFile);
        return;
    }
    m_sFntFile = fntFile;
    // The new configuration is retained before the old one is released, so it would survive even
    // if both were the same object.
    CC_SAFE_RETAIN(newConf);
    CC_SAFE_RELEASE(m_pConfiguration);
    m_pConfiguration = newConf;
    setTexture(texture);
    createFontChars();
}

const char* CCLabelBMFont::getFntFile()
{
    return m_sFntFile.c_str();
}

// Colour and opacity, cascading from the parent and into the glyph sprites.

bool CCLabelBMFont::isOpacityModifyRGB()
{
    return m_bIsOpacityModifyRGB;
}

void CCLabelBMFont::setOpacityModifyRGB(bool isOpacityModifyRGB)
{
    m_bIsOpacityModifyRGB = isOpacityModifyRGB;
    if (!m_pChildren)
    {
        return;
    }
    // Covers the sprites that exist now; glyphSprite passes the flag to those made later.
    for (unsigned int i = 0; i < m_pChildren->count(); ++i)
    {
        if (CCRGBAProtocol* child = dynamic_cast<CCRGBAProtocol*>(m_pChildren->objectAtIndex(i)))
        {
            child->setOpacityModifyRGB(m_bIsOpacityModifyRGB);
        }
    }
}

// The opacity set on the label itself; getDisplayedOpacity gives the one combined with the
// parent's.
GLubyte CCLabelBMFont::getOpacity()
{
    return m_cRealOpacity;
}

GLubyte CCLabelBMFont::getDisplayedOpacity()
{
    return m_cDisplayedOpacity;
}

void CCLabelBMFont::setOpacity(GLubyte opacity)
{
    m_cDisplayedOpacity = m_cRealOpacity = opacity;
    if (m_bCascadeOpacityEnabled)
    {
        // Without a parent that cascades its opacity, the factor is full opacity and the label's
        // own value is shown.
        GLubyte parentOpacity = kOpaque;
        CCRGBAProtocol* parent = dynamic_cast<CCRGBAProtocol*>(m_pParent);
        if (parent && parent->isCascadeOpacityEnabled())
        {
            parentOpacity = parent->getDisplayedOpacity();
        }
        updateDisplayedOpacity(parentOpacity);
    }
}

void CCLabelBMFont::updateDisplayedOpacity(GLubyte parentOpacity)
{
    // The displayed value is the product of both as fractions of 255: 128 under a parent at 128
    // gives 64. The real value is kept, so a later change of the parent starts from it again.
    m_cDisplayedOpacity = static_cast<GLubyte>(m_cRealOpacity * parentOpacity / 255.0);
    if (!m_pChildren)
    {
        return;
    }
    for (unsigned int i = 0; i < m_pChildren->count(); ++i)
    {
        if (CCRGBAProtocol* child = dynamic_cast<CCRGBAProtocol*>(m_pChildren->objectAtIndex(i)))
        {
            child->updateDisplayedOpacity(m_cDisplayedOpacity);
        }
    }
}

bool CCLabelBMFont::isCascadeOpacityEnabled()
{
    return m_bCascadeOpacityEnabled;
}

// Only stores the flag; the displayed opacity is not worked out again here.
void CCLabelBMFont::setCascadeOpacityEnabled(bool cascadeOpacityEnabled)
{
    m_bCascadeOpacityEnabled = cascadeOpacityEnabled;
}

const ccColor3B& CCLabelBMFont::getColor()
{
    return m_tRealColor;
}

const ccColor3B& CCLabelBMFont::getDisplayedColor()
{
    return m_tDisplayedColor;
}

// Works as setOpacity does, with white as the neutral parent colour.
void CCLabelBMFont::setColor(const ccColor3B& color)
{
    m_tDisplayedColor = m_tRealColor = color;
    if (m_bCascadeColorEnabled)
    {
        ccColor3B parentColor = kWhite;
        CCRGBAProtocol* parent = dynamic_cast<CCRGBAProtocol*>(m_pParent);
        if (parent && parent->isCascadeColorEnabled())
        {
            parentColor = parent->getDisplayedColor();
        }
        updateDisplayedColor(parentColor);
    }
}

// Each channel is multiplied separately, so red 200 under a parent's red of 100 shows as 78. The
// result goes on to the glyph sprites as their parent colour.
void CCLabelBMFont::updateDisplayedColor(const ccColor3B& parentColor)
{
    m_tDisplayedColor.r = static_cast<GLubyte>(m_tRealColor.r * parentColor.r / 255.0);
    m_tDisplayedColor.g = static_cast<GLubyte>(m_tRealColor.g * parentColor.g / 255.0);
    m_tDisplayedColor.b = static_cast<GLubyte>(m_tRealColor.b * parentColor.b / 255.0);
    if (!m_pChildren)
    {
        return;
    }
    for (unsigned int i = 0; i < m_pChildren->count(); ++i)
    {
        if (CCRGBAProtocol* child = dynamic_cast<CCRGBAProtocol*>(m_pChildren->objectAtIndex(i)))
        {
            child->updateDisplayedColor(m_tDisplayedColor);
        }
    }
}

bool CCLabelBMFont::isCascadeColorEnabled()
{
    return m_bCascadeColorEnabled;
}

void CCLabelBMFont::setCascadeColorEnabled(bool cascadeColorEnabled)
{
    m_bCascadeColorEnabled = cascadeColorEnabled;
}

NS_CC_END

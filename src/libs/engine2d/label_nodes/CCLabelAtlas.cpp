/*
 * Draws text from an image of equal cells by writing one textured quad per byte into the atlas of
 * CCAtlasNode. The initialisers lead to the one that takes a texture, which sets up the atlas,
 * stores the start character and calls setString. From there setString makes room in the atlas,
 * stores the text, has updateAtlasValues fill in the quads, and then sets the content size and the
 * number of quads to draw. Cell sizes are kept in points and turned into pixels only for the
 * texture coordinates.
 */
#include "label_nodes/CCLabelAtlas.h"

#include <cstring>

#include "CCDirector.h"
#include "ccMacros.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"
#include "platform/CCFileUtils.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureAtlas.h"
#include "textures/CCTextureCache.h"

NS_CC_BEGIN

namespace {

const int kSupportedDescriptionVersion = 1;
const char* const kUnsupportedVersion = "Unsupported version. Upgrade engine2d version";
// The number of values a text byte can take.
const unsigned int kCharMapCodes = 256;

// A cell size read from a description, in points; a size below zero counts as none.
unsigned int pointsFromPixels(int pixels)
{
    // With a content scale factor of 2, 33 pixels give 16.5 and come out as 16. The test for a
    // positive value also keeps a negative float from being converted to unsigned, which C++
    // leaves undefined.
    const float points = pixels / CC_CONTENT_SCALE_FACTOR();
    return points > 0.0f ? static_cast<unsigned int>(points) : 0u;
}

} // namespace

CCLabelAtlas::CCLabelAtlas()
    : m_uMapStartChar(0)
{
}

CCLabelAtlas::~CCLabelAtlas()
{
    m_sString.clear();
}

CCLabelAtlas* CCLabelAtlas::create(const char* string, const char* charMapFile, unsigned int itemWidth,
                                   unsigned int itemHeight, unsigned int startCharMap)
{
    CCLabelAtlas* pRet = new CCLabelAtlas();
    if (pRet->initWithString(string, charMapFile, itemWidth, itemHeight, startCharMap))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

// A description of another version raises a script error out of the init while a script
// runs: the pool owns the label from the start, so that it is freed either way.
CCLabelAtlas* CCLabelAtlas::create(const char* string, const char* fntFile)
{
    CCLabelAtlas* pRet = new CCLabelAtlas();
    pRet->autorelease();
    return pRet->initWithString(string, fntFile) ? pRet : nullptr;
}

bool CCLabelAtlas::initWithString(const char* string, const char* charMapFile, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap)
{
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(charMapFile);
    return initWithString(string, texture, itemWidth, itemHeight, startCharMap);
}

bool CCLabelAtlas::initWithString(const char* string, CCTexture2D* texture, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap)
{
    // The text is measured with strlen here and in setString, so null is not accepted.
    CCAssert(string != nullptr, "");
    if (!CCAtlasNode::initWithTexture(texture, itemWidth, itemHeight, static_cast<unsigned int>(strlen(string))))
    {
        return false;
    }
    // Must be set before setString, which picks the cells by counting from this character.
    m_uMapStartChar = startCharMap;
    setString(string);
    return true;
}

bool CCLabelAtlas::initWithString(const char* theString, const char* fntFile)
{
    const std::string pathStr = CCFileUtils::sharedFileUtils()->fullPathForFilename(fntFile);
    // The char map is looked for beside the description: "/data/fonts/num.plist" gives the prefix
    // "/data/fonts/", and a path without a slash gives none.
    const std::string::size_type lastSlash = pathStr.rfind('/');
    const std::string relPathStr = lastSlash == std::string::npos ? std::string() : pathStr.substr(0, lastSlash) + "/";

    CCDictionary* dict = CCDictionary::createWithContentsOfFile(pathStr.c_str());
    // A missing description leaves nothing to build the label from: refuse it rather
    // than report a label that has no atlas.
    if (!dict)
    {
        CCLog("engine2d: CCLabelAtlas: could not read the description %s", fntFile);
        return false;
    }
    // A description is outside input: one of another version is reported as an assertion
    // would be, and the label is refused instead of stopping the program.
    if (dict->valueForKey("version")->intValue() != kSupportedDescriptionVersion)
    {
        ccReportContentFault(kUnsupportedVersion);
        return false;
    }

    const std::string textureFilename = relPathStr + dict->valueForKey("textureFilename")->getCString();
    // The description gives cell sizes in pixels, while the initialiser called below takes points.
    const unsigned int width = pointsFromPixels(dict->valueForKey("itemWidth")->intValue());
    const unsigned int height = pointsFromPixels(dict->valueForKey("itemHeight")->intValue());
    const unsigned int startChar = static_cast<unsigned int>(dict->valueForKey("firstChar")->intValue());
    return initWithString(theString, textureFilename.c_str(), width, height, startChar);
}

// Rewrites position, texture coordinates and colour of the quads for the whole text. It relies on
// setString having grown the atlas to at least the text length, since it writes quads 0 to n - 1
// directly.
void CCLabelAtlas::updateAtlasValues()
{
    const unsigned int n = static_cast<unsigned int>(m_sString.length());
    CCTexture2D* texture = m_pTextureAtlas->getTexture();
    const float textureWide = static_cast<float>(texture->getPixelsWide());
    const float textureHigh = static_cast<float>(texture->getPixelsHigh());
    float itemWidthInPixels = static_cast<float>(m_uItemWidth);
    float itemHeightInPixels = static_cast<float>(m_uItemHeight);
    // The item size is in points, but the coordinates below are fractions of the texture's pixel
    // size, so the cell is scaled to pixels unless the node ignores the scale factor.
    if (!m_bIgnoreContentScaleFactor)
    {
        itemWidthInPixels *= CC_CONTENT_SCALE_FACTOR();
        itemHeightInPixels *= CC_CONTENT_SCALE_FACTOR();
    }
    CCAssert(n <= m_pTextureAtlas->getCapacity(), "updateAtlasValues: Invalid String length");
    // A char map narrower than one cell has no rows to count cells along.
    const unsigned int itemsPerRow = m_uItemsPerRow ? m_uItemsPerRow : kCharMapCodes;

    ccV3F_C4B_T2F_Quad* quads = m_pTextureAtlas->getQuads();
    const ccColor4B color = {_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity};
    for (unsigned int i = 0; i < n; i++)
    {
        // The difference is kept as a byte, so a character below the start wraps: code 40 with a
        // start of 48 gives cell 248.
        const unsigned char a = static_cast<unsigned char>(static_cast<unsigned char>(m_sString[i]) - m_uMapStartChar);
        // Here row is the cell's place along its row and col is the number of rows above it. With
        // 16 cells per row and a start of 32, "A" (65) is cell 33, so row is 1 and col is 2. For
        // cells of 10 by 12 pixels in a 160 by 128 texture, left is 10 / 160 = 0.0625 and top is
        // 24 / 128 = 0.1875.
        const float row = static_cast<float>(a % itemsPerRow);
        const float col = static_cast<float>(a / itemsPerRow);

        const float left = row * itemWidthInPixels / textureWide;
        const float right = left + itemWidthInPixels / textureWide;
        const float top = col * itemHeightInPixels / textureHigh;
        const float bottom = top + itemHeightInPixels / textureHigh;

        ccV3F_C4B_T2F_Quad& quad = quads[i];
        quad.tl.texCoords = {left, top};
        quad.tr.texCoords = {right, top};
        quad.bl.texCoords = {left, bottom};
        quad.br.texCoords = {right, bottom};

        // Vertices are in points from the label's lower left corner: with an item width of 10, the
        // third character (i = 2) spans 20 to 30.
        const float x0 = static_cast<float>(i * m_uItemWidth);
        const float x1 = static_cast<float>((i + 1) * m_uItemWidth);
        const float y1 = static_cast<float>(m_uItemHeight);
        quad.bl.vertices = {x0, 0.0f, 0.0f};
        quad.br.vertices = {x1, 0.0f, 0.0f};
        quad.tl.vertices = {x0, y1, 0.0f};
        quad.tr.vertices = {x1, y1, 0.0f};
        quad.tl.colors = color;
        quad.tr.colors = color;
        quad.bl.colors = color;
        quad.br.colors = color;
    }
    // The total only grows. After a shorter text the surplus quads stay in the atlas, and
    // m_uQuadsToDraw, set by setString, tells how many belong to the text.
    if (n > 0)
    {
        m_pTextureAtlas->setDirty(true);
        const unsigned int totalQuads = m_pTextureAtlas->getTotalQuads();
        if (n > totalQuads)
        {
            m_pTextureAtlas->increaseTotalQuadsWith(n - totalQuads);
        }
    }
}

void CCLabelAtlas::setString(const char* label)
{
    const unsigned int len = static_cast<unsigned int>(strlen(label));
    if (len > m_pTextureAtlas->getTotalQuads())
    {
        // Has to happen before updateAtlasValues, which writes one quad per byte into the atlas.
        m_pTextureAtlas->resizeCapacity(len);
    }
    m_sString.clear();
    m_sString = label;
    updateAtlasValues();

    setContentSize(CCSize(static_cast<float>(len * m_uItemWidth), static_cast<float>(m_uItemHeight)));
    m_uQuadsToDraw = len;
}

// The pointer refers to the label's own string and is good until the next setString.
const char* CCLabelAtlas::getString(void)
{
    return m_sString.c_str();
}

NS_CC_END

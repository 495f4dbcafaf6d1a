/*
 * Reads text ".fnt" files into glyph, kerning and line metrics and shares the results through a
 * cache keyed by file name. FNTConfigLoadFile asks the cache first and on a miss runs create,
 * which splits the file into lines and hands each to a parser chosen by the line's opening words.
 * The parsers pull "key=value" fields out with the small helpers above them, and a value the
 * engine cannot use ends the parse and discards the configuration. Labels then look glyphs up by
 * character id and kerning by a packed pair key.
 */
#include "label_nodes/CCBMFontConfiguration.h"

#include <climits>
#include <cstdlib>
#include <vector>

#include "CCConfiguration.h"
#include "ccMacros.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"
#include "platform/CCFileUtils.h"

NS_CC_BEGIN

namespace {

// Created by the first FNTConfigLoadFile and set back to null by FNTConfigRemoveCache, so a load
// after a purge starts a new dictionary.
CCDictionary* s_pConfigurations = nullptr;

bool startsWith(const std::string& line, const char* prefix)
{
    return line.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// The text that follows the first occurrence of the key, up to the next blank or the end
// of the line; false when the line lacks the key.
bool valueAfterKey(const std::string& line, const char* key, std::string* value)
{
    // For "char id=65 x=2 y=3" and the key "x=", the key is found at 11, the value runs from 13 to
    // the blank at 14, and the result is "2". The "=" in the key keeps "x=" from matching
    // "xoffset=".
    const std::string::size_type keyStart = line.find(key);
    if (keyStart == std::string::npos)
    {
        return false;
    }
    const std::string::size_type valueStart = keyStart + std::char_traits<char>::length(key);
    const std::string::size_type valueEnd = line.find(' ', valueStart);
    *value = line.substr(valueStart, valueEnd == std::string::npos ? std::string::npos : valueEnd - valueStart);
    return true;
}

// A decimal integer at the start of the text as "%d" reads it, held to the int range;
// 0 when the text starts with no number.
long long leadingInteger(const char* text, const char** end = nullptr)
{
    char* stop = nullptr;
    // strtoll saturates on overflow, so a number too long even for 64 bits still ends at INT_MAX
    // or INT_MIN below.
    long long value = std::strtoll(text, &stop, 10);
    if (end)
    {
        *end = stop;
    }
    if (value > INT_MAX)
    {
        return INT_MAX;
    }
    if (value < INT_MIN)
    {
        return INT_MIN;
    }
    return value;
}

// Leaves the target untouched when the line lacks the key, so the caller's initial value acts as
// the default.
template <typename T>
void readInteger(const std::string& line, const char* key, T* out)
{
    std::string value;
    if (valueAfterKey(line, key, &value))
    {
        *out = static_cast<T>(leadingInteger(value.c_str()));
    }
}

// Clamps where a plain cast would wrap: 40000 becomes 32767 rather than -25536.
short clampToShort(long long value)
{
    if (value > SHRT_MAX)
    {
        return SHRT_MAX;
    }
    if (value < SHRT_MIN)
    {
        return SHRT_MIN;
    }
    return static_cast<short>(value);
}

void readShort(const std::string& line, const char* key, short* out)
{
    std::string value;
    if (valueAfterKey(line, key, &value))
    {
        *out = clampToShort(leadingInteger(value.c_str()));
    }
}

void readFloat(const std::string& line, const char* key, float* out)
{
    std::string value;
    if (valueAfterKey(line, key, &value))
    {
        *out = std::strtof(value.c_str(), nullptr);
    }
}

// A value checked against what the engine supports; a missing key is not checked.
bool checkValue(const std::string& line, const char* key, bool (*acceptable)(long long), const char* fault)
{
    std::string value;
    if (!valueAfterKey(line, key, &value) || acceptable(leadingInteger(value.c_str())))
    {
        return true;
    }
    // The fault is reported here, so callers only pass the false on to stop the parse.
    ccReportContentFault(fault);
    return false;
}

bool fitsTexture(long long side)
{
    // The limit is known once the GPU has been probed; before that nothing is refused.
    const int maxTextureSize = CCConfiguration::sharedConfiguration()->getMaxTextureSize();
    return maxTextureSize <= 0 || side <= maxTextureSize;
}

bool isOnePage(long long pages)
{
    return pages == 1;
}

bool isFirstPage(long long pageID)
{
    return pageID == 0;
}

// Packs a pair into one map key: 65 followed by 86 gives 65 * 65536 + 86 = 4259926.
// CCLabelBMFont::kerningAmountForFirst builds the same key, so the two must change together.
unsigned int kerningKey(int first, int second)
{
    return (static_cast<unsigned int>(first) << 16) | (static_cast<unsigned int>(second) & 0xffff);
}

} // namespace

// The name is used as the key exactly as passed, before any path lookup. A failed parse is not
// stored, so the next request for that name tries the file again.
CCBMFontConfiguration* FNTConfigLoadFile(const char* fntFile)
{
    if (!s_pConfigurations)
    {
        s_pConfigurations = new CCDictionary();
    }
    CCBMFontConfiguration* pRet = static_cast<CCBMFontConfiguration*>(s_pConfigurations->objectForKey(fntFile));
    if (!pRet)
    {
        pRet = CCBMFontConfiguration::create(fntFile);
        if (pRet)
        {
            // The dictionary's retain is what keeps the configuration alive once the autorelease
            // from create takes effect.
            s_pConfigurations->setObject(pRet, fntFile);
        }
    }
    return pRet;
}

// Releases the cache's own references only; a configuration that a label has retained lives on
// until that label lets go.
void FNTConfigRemoveCache()
{
    if (s_pConfigurations)
    {
        s_pConfigurations->removeAllObjects();
        CC_SAFE_RELEASE_NULL(s_pConfigurations);
    }
}

CCBMFontConfiguration::CCBMFontConfiguration()
    : m_nCommonHeight(0)
    , m_pCharacterSet(nullptr)
{
}

CCBMFontConfiguration::~CCBMFontConfiguration()
{
    purgeFontDefDictionary();
    purgeKerningDictionary();
    m_sAtlasName.clear();
    CC_SAFE_DELETE(m_pCharacterSet);
}

CCBMFontConfiguration* CCBMFontConfiguration::create(const char* FNTfile)
{
    CCBMFontConfiguration* pRet = new CCBMFontConfiguration();
    if (pRet->initWithFNTfile(FNTfile))
    {
        pRet->autorelease();
        return pRet;
    }
    // Nothing else holds the object yet, so it is deleted directly instead of going through the
    // pool.
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

bool CCBMFontConfiguration::initWithFNTfile(const char* FNTfile)
{
    // Old glyphs and pairs go first, because the parsers add to the maps and would otherwise mix
    // two fonts.
    purgeKerningDictionary();
    purgeFontDefDictionary();
    CC_SAFE_DELETE(m_pCharacterSet);
    m_pCharacterSet = parseConfigFile(FNTfile);
    return m_pCharacterSet != nullptr;
}

const _BMFontDef* CCBMFontConfiguration::fontDefForCharacter(unsigned int charID) const
{
    // The returned pointer refers into the map and stays valid until the glyphs are purged or the
    // object is initialised again or destroyed.
    auto found = m_pFontDefDictionary.find(charID);
    return found == m_pFontDefDictionary.end() ? nullptr : &found->second;
}

int CCBMFontConfiguration::kerningAmountForKey(unsigned int pairKey) const
{
    auto found = m_pKerningDictionary.find(pairKey);
    return found == m_pKerningDictionary.end() ? 0 : found->second;
}

// Empties the glyph map but not the character set, so an id found in the set may have no glyph
// afterwards; look-ups must still check for null.
void CCBMFontConfiguration::purgeFontDefDictionary()
{
    m_pFontDefDictionary.clear();
}

void CCBMFontConfiguration::purgeKerningDictionary()
{
    m_pKerningDictionary.clear();
}

// Returns a new set that the caller owns, or null after freeing it when a line is refused. Glyphs
// and pairs go straight into the members as the lines are read.
std::set<unsigned int>* CCBMFontConfiguration::parseConfigFile(const char* controlFile)
{
    const std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(controlFile);
    CCString* contents = CCString::createWithContentsOfFile(fullPath.c_str());
    if (!contents)
    {
        ccReportContentFault("CCBMFontConfiguration::parseConfigFile | Open file error.");
        CCLog("engine2d: Error parsing FNTfile %s", controlFile);
        return nullptr;
    }

    std::set<unsigned int>* validChars = new std::set<unsigned int>();
    const std::string text = contents->getCString();
    std::string::size_type lineStart = 0;
    while (lineStart < text.size())
    {
        std::string::size_type lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos)
        {
            // The last line may lack a line feed. Its end is then the text size, and the step to
            // lineEnd + 1 passes the size and ends the loop.
            lineEnd = text.size();
        }
        if (!parseLine(text.substr(lineStart, lineEnd - lineStart), controlFile, validChars))
        {
            CCLog("engine2d: Error parsing FNTfile %s", controlFile);
            delete validChars;
            return nullptr;
        }
        lineStart = lineEnd + 1;
    }
    return validChars;
}

// The order of the tests matters: "chars c" must come before "char", or the count line would be
// stored as a glyph. Lines of an unknown kind are skipped and count as success.
bool CCBMFontConfiguration::parseLine(const std::string& line, const char* fntFile,
                                      std::set<unsigned int>* validChars)
{
    if (startsWith(line, "info face"))
    {
        parseInfoArguments(line);
    }
    else if (startsWith(line, "common lineHeight"))
    {
        return parseCommonArguments(line);
    }
    else if (startsWith(line, "page id"))
    {
        return parseImageFileName(line, fntFile);
    }
    else if (startsWith(line, "chars c"))
    {
        // The glyph count: the glyph lines themselves say all there is.
    }
    else if (startsWith(line, "char"))
    {
        // A fresh definition for each line, so fields missing from it are zero and not left over
        // from the previous glyph.
        _BMFontDef characterDefinition;
        parseCharacterDefinition(line, &characterDefinition);
        // A later line for the same id wins, as the font tools expect.
        m_pFontDefDictionary[characterDefinition.charID] = characterDefinition;
        validChars->insert(characterDefinition.charID);
    }
    else if (startsWith(line, "kerning first"))
    {
        parseKerningEntry(line);
    }
    return true;
}

void CCBMFontConfiguration::parseInfoArguments(const std::string& line)
{
    std::string value;
    if (!valueAfterKey(line, "padding=", &value))
    {
        return;
    }
    // Numbers are assigned in this order until one is not followed by a comma: "5,6" sets left and
    // top and leaves the other two as they were.
    int* fields[] = {&m_tPadding.left, &m_tPadding.top, &m_tPadding.right, &m_tPadding.bottom};
    const char* cursor = value.c_str();
    for (int* field : fields)
    {
        const char* end = nullptr;
        *field = static_cast<int>(leadingInteger(cursor, &end));
        if (end == cursor || *end != ',')
        {
            break;
        }
        cursor = end + 1;
    }
    CCLog("engine2d: padding: %d,%d,%d,%d", m_tPadding.left, m_tPadding.top, m_tPadding.right, m_tPadding.bottom);
}

bool CCBMFontConfiguration::parseCommonArguments(const std::string& line)
{
    // The checks below are chained with &&, so the first one that fails is the only one reported.
    readInteger(line, "lineHeight=", &m_nCommonHeight);
    return checkValue(line, "scaleW=", fitsTexture, "CCLabelBMFont: page can't be larger than supported")
        && checkValue(line, "scaleH=", fitsTexture, "CCLabelBMFont: page can't be larger than supported")
        && checkValue(line, "pages=", isOnePage, "CCBitfontAtlas: only supports 1 page");
}

bool CCBMFontConfiguration::parseImageFileName(const std::string& line, const char* fntFile)
{
    // The first "=" on a "page id" line is the one of the id, so this tests the page number.
    if (!checkValue(line, "=", isFirstPage, "LabelBMFont file could not be found"))
    {
        return false;
    }
    // The name is taken between the quotes rather than with valueAfterKey, which would cut "my
    // font.png" at its blank. Without a pair of quotes the atlas name is left unchanged.
    const std::string::size_type open = line.find('"');
    const std::string::size_type close = open == std::string::npos ? open : line.find('"', open + 1);
    if (close != std::string::npos)
    {
        const std::string pageFile = line.substr(open + 1, close - open - 1);
        // The page image is named relative to the font file, so its path is resolved against that
        // file.
        m_sAtlasName = CCFileUtils::sharedFileUtils()->fullPathFromRelativeFile(pageFile.c_str(), fntFile);
    }
    return true;
}

void CCBMFontConfiguration::parseCharacterDefinition(const std::string& line, _BMFontDef* characterDefinition)
{
    std::string value;
    if (valueAfterKey(line, "id=", &value))
    {
        characterDefinition->charID = static_cast<unsigned int>(std::strtoul(value.c_str(), nullptr, 10));
    }
    // The rectangle stays in atlas pixels; CCLabelBMFont divides by the content scale factor when
    // it places the glyph.
    readFloat(line, "x=", &characterDefinition->rect.origin.x);
    readFloat(line, "y=", &characterDefinition->rect.origin.y);
    readFloat(line, "width=", &characterDefinition->rect.size.width);
    readFloat(line, "height=", &characterDefinition->rect.size.height);
    readShort(line, "xoffset=", &characterDefinition->xOffset);
    readShort(line, "yoffset=", &characterDefinition->yOffset);
    readShort(line, "xadvance=", &characterDefinition->xAdvance);
}

// Missing fields count as 0, and a later line for the same pair replaces the earlier amount.
void CCBMFontConfiguration::parseKerningEntry(const std::string& line)
{
    int first = 0;
    int second = 0;
    int amount = 0;
    readInteger(line, "first=", &first);
    readInteger(line, "second=", &second);
    readInteger(line, "amount=", &amount);
    m_pKerningDictionary[kerningKey(first, second)] = amount;
}

NS_CC_END

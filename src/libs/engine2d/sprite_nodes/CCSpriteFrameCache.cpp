/*
 * Turns sprite sheets into named frames and serves them by name or alias. A sheet is read into a
 * dictionary, its format picks one of the readFormat functions, and addFrames wraps each resulting
 * SheetFrame in a CCSpriteFrame stored under its name. Lookups try the frame table first and then
 * the alias table, which maps an alias to a frame name, not to a frame. The set of loaded file
 * names is filled by the one-argument load alone, and removals clear or trim it where a sheet may
 * have to be read again. The containers exist only after init, which sharedSpriteFrameCache calls
 * right after construction.
 */
#include "sprite_nodes/CCSpriteFrameCache.h"

#include <cmath>

#include "ccMacros.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCNS.h"
#include "cocoa/CCString.h"
#include "platform/CCFileUtils.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

NS_CC_BEGIN

namespace {

const int kNewestSheetFormat = 3;
const char kUnsupportedFormatMessage[] =
    "format is not supported for CCSpriteFrameCache addSpriteFramesWithDictionary:textureFilename:";
const char kSheetWarningOrigin[] = "addSpriteFramesWithDictionary";
const char kDefaultTextureExtension[] = ".png";

// Where a frame lies in its texture, all in pixels.
struct SheetFrame
{
    CCRect rect;
    // Stays false for formats 0 and 1, which carry no rotation.
    bool rotated = false;
    CCPoint offset;
    CCSize originalSize;
};

// Dereferences the result at once, so it relies on valueForKey giving a string object for a
// missing key too.
const char* textOf(CCDictionary* dict, const char* key)
{
    return dict->valueForKey(key)->getCString();
}

// Format 0 spells the geometry out as separate numbers, where the later formats pack points, sizes
// and rectangles into strings.
SheetFrame readFormat0(CCDictionary* frameDict)
{
    SheetFrame frame;
    frame.rect = CCRect(frameDict->valueForKey("x")->floatValue(), frameDict->valueForKey("y")->floatValue(),
                        frameDict->valueForKey("width")->floatValue(),
                        frameDict->valueForKey("height")->floatValue());
    frame.offset = CCPoint(frameDict->valueForKey("offsetX")->floatValue(),
                           frameDict->valueForKey("offsetY")->floatValue());
    const int originalWidth = frameDict->valueForKey("originalWidth")->intValue();
    const int originalHeight = frameDict->valueForKey("originalHeight")->intValue();
    // A zero in either dimension is only logged; the frame is still built with that zero. A
    // negative value loses its sign below, so -64 becomes 64.
    if (!originalWidth || !originalHeight)
    {
        CCLog("%s : %s", kSheetWarningOrigin,
              "engine2d: WARNING: originalWidth/Height not found on the CCSpriteFrame. AnchorPoint won't work as "
              "expected. Regenrate the .plist");
    }
    // In float, where the lowest integer a file may hold still has a positive counterpart.
    frame.originalSize = CCSize(std::fabs(static_cast<float>(originalWidth)),
                                std::fabs(static_cast<float>(originalHeight)));
    return frame;
}

SheetFrame readFormat1Or2(CCDictionary* frameDict, int format)
{
    SheetFrame frame;
    frame.rect = CCRectFromString(textOf(frameDict, "frame"));
    // Format 1 has no rotation, so a "rotated" key in such a sheet is ignored.
    frame.rotated = format == 2 && frameDict->valueForKey("rotated")->boolValue();
    frame.offset = CCPointFromString(textOf(frameDict, "offset"));
    frame.originalSize = CCSizeFromString(textOf(frameDict, "sourceSize"));
    return frame;
}

SheetFrame readFormat3(CCDictionary* frameDict)
{
    SheetFrame frame;
    const CCRect textureRect = CCRectFromString(textOf(frameDict, "textureRect"));
    // Just the origin of textureRect counts; the size comes from spriteSize. A textureRect of
    // {{4,8},{30,20}} with a spriteSize of {20,30} gives a rectangle at 4,8 that is 20 wide and 30
    // high.
    frame.rect = CCRect(textureRect.origin.x, textureRect.origin.y, 0, 0);
    frame.rect.size = CCSizeFromString(textOf(frameDict, "spriteSize"));
    frame.rotated = frameDict->valueForKey("textureRotated")->boolValue();
    frame.offset = CCPointFromString(textOf(frameDict, "spriteOffset"));
    frame.originalSize = CCSizeFromString(textOf(frameDict, "spriteSourceSize"));
    return frame;
}

SheetFrame readFrame(CCDictionary* frameDict, int format)
{
    switch (format)
    {
    case 0:
        return readFormat0(frameDict);
    case 3:
        return readFormat3(frameDict);
    // Formats 1 and 2 end up here. Other numbers cannot, since addFrames rejects anything outside
    // 0 to 3 before it reads a frame.
    default:
        return readFormat1Or2(frameDict, format);
    }
}

int sheetFormat(CCDictionary* sheet)
{
    CCDictionary* metadata = dynamic_cast<CCDictionary*>(sheet->objectForKey("metadata"));
    // A sheet without a metadata dictionary counts as format 0.
    return metadata ? metadata->valueForKey("format")->intValue() : 0;
}

CCDictionary* sheetFrames(CCDictionary* sheet)
{
    // The cast gives null both when "frames" is missing and when it is something other than a
    // dictionary, so callers test one case.
    return dynamic_cast<CCDictionary*>(sheet->objectForKey("frames"));
}

CCDictElement* nextElement(CCDictElement* element)
{
    // The elements are chained through their hash handle in insertion order; the last one has a
    // null next, which ends the loops.
    return static_cast<CCDictElement*>(element->hh.next);
}

// The texture a sheet without a texture name uses: the sheet's own name with ".png" in
// place of its extension (a name without one just gains ".png").
std::string defaultTexturePath(const std::string& plist)
{
    const size_t lastSlash = plist.rfind('/');
    const size_t lastDot = plist.rfind('.');
    // A dot counts as the start of an extension only after the last slash. "ui/hero.plist" becomes
    // "ui/hero.png", while in "sheets.v2/hero" the dot at 6 lies before the slash at 9, so the
    // result is "sheets.v2/hero.png".
    const bool hasExtension = lastDot != std::string::npos && (lastSlash == std::string::npos || lastDot > lastSlash);
    return (hasExtension ? plist.substr(0, lastDot) : plist) + kDefaultTextureExtension;
}

} // namespace

CCSpriteFrameCache* CCSpriteFrameCache::s_pSharedSpriteFrameCache = nullptr;

CCSpriteFrameCache::CCSpriteFrameCache()
    : m_pSpriteFrames(nullptr)
    , m_pSpriteFramesAliases(nullptr)
    , m_pLoadedFileNames(nullptr)
{
}

CCSpriteFrameCache::~CCSpriteFrameCache()
{
    CC_SAFE_RELEASE(m_pSpriteFrames);
    CC_SAFE_RELEASE(m_pSpriteFramesAliases);
    CC_SAFE_DELETE(m_pLoadedFileNames);
}

CCSpriteFrameCache* CCSpriteFrameCache::sharedSpriteFrameCache()
{
    if (!s_pSharedSpriteFrameCache)
    {
        s_pSharedSpriteFrameCache = new CCSpriteFrameCache();
        s_pSharedSpriteFrameCache->init();
    }
    return s_pSharedSpriteFrameCache;
}

void CCSpriteFrameCache::purgeSharedSpriteFrameCache()
{
    // Nulling the pointer lets the next sharedSpriteFrameCache call build a fresh, empty cache.
    CC_SAFE_RELEASE_NULL(s_pSharedSpriteFrameCache);
}

bool CCSpriteFrameCache::init()
{
    m_pSpriteFrames = new CCDictionary();
    m_pSpriteFramesAliases = new CCDictionary();
    m_pLoadedFileNames = new std::set<std::string>();
    return true;
}

// --- adding -----------------------------------------------------------------------------

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* pszPlist)
{
    CCAssert(pszPlist, "plist filename should not be NULL");
    // Names are compared exactly as passed in, so the same sheet under another spelling is read
    // again; its frames are then skipped in addFrames because their names are taken.
    if (m_pLoadedFileNames->count(pszPlist))
    {
        return;
    }
    CCDictionary* sheet = readSheet(pszPlist);
    if (!sheet)
    {
        return;
    }
    CCDictionary* metadata = dynamic_cast<CCDictionary*>(sheet->objectForKey("metadata"));
    std::string texturePath = metadata ? textOf(metadata, "textureFileName") : "";
    if (!texturePath.empty())
    {
        // A texture name in the metadata is relative to the sheet, so it is resolved against the
        // sheet's path.
        texturePath = CCFileUtils::sharedFileUtils()->fullPathFromRelativeFile(texturePath.c_str(), pszPlist);
    }
    else
    {
        texturePath = defaultTexturePath(pszPlist);
        CCLog("engine2d: CCSpriteFrameCache: Trying to use file %s as texture", texturePath.c_str());
    }

    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(texturePath.c_str());
    if (!texture)
    {
        CCLog("engine2d: CCSpriteFrameCache: Couldn't load texture");
    }
    else if (addFrames(sheet, texture))
    {
        // Recorded only after the texture loaded and the format was accepted. After a failure the
        // name stays out, and a later call tries again.
        m_pLoadedFileNames->insert(pszPlist);
    }
    sheet->release();
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, const char* textureFileName)
{
    CCAssert(textureFileName, "texture name should not be null");
    // The texture is loaded first, so a missing one ends the call before the sheet is read.
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(textureFileName);
    if (!texture)
    {
        CCLog("engine2d: CCSpriteFrameCache: couldn't load texture file. File not found %s", textureFileName);
        return;
    }
    addSpriteFramesWithFile(plist, texture);
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* pszPlist, CCTexture2D* pobTexture)
{
    CCDictionary* sheet = readSheet(pszPlist);
    if (!sheet)
    {
        return;
    }
    // The result is not used and the sheet's name is not recorded, so this overload reads the file
    // on each call.
    addFrames(sheet, pobTexture);
    sheet->release();
}

void CCSpriteFrameCache::addSpriteFramesWithDictionary(CCDictionary* pobDictionary, CCTexture2D* pobTexture)
{
    if (pobDictionary)
    {
        addFrames(pobDictionary, pobTexture);
    }
}

// Registers the sheet's frames, all cut from the one texture. The format is checked before
// anything is added, so a rejected sheet leaves both tables as they were.
bool CCSpriteFrameCache::addFrames(CCDictionary* sheet, CCTexture2D* texture)
{
    const int format = sheetFormat(sheet);
    if (format < 0 || format > kNewestSheetFormat)
    {
        ccReportContentFault(kUnsupportedFormatMessage);
        return false;
    }
    CCDictionary* frames = sheetFrames(sheet);
    if (!frames)
    {
        // A sheet without frames still counts as read, so the one-argument load records it and
        // does not open it again.
        return true;
    }
    for (CCDictElement* element = frames->m_pElementTable; element; element = nextElement(element))
    {
        const char* name = element->getStrKey();
        CCDictionary* frameDict = dynamic_cast<CCDictionary*>(element->getObject());
        // The first frame registered under a name wins: if two sheets both hold "hero.png", the
        // second one's entry is skipped together with its aliases.
        if (!frameDict || name[0] == '\0' || m_pSpriteFrames->objectForKey(name))
        {
            continue;
        }
        const SheetFrame geometry = readFrame(frameDict, format);
        if (format == kNewestSheetFormat)
        {
            addAliases(frameDict, name);
        }
        CCSpriteFrame* frame = new CCSpriteFrame();
        frame->initWithTexture(texture, geometry.rect, geometry.rotated, geometry.offset, geometry.originalSize);
        m_pSpriteFrames->setObject(frame, name);
        // Gives up the reference from new, leaving the table as the sole owner.
        // removeUnusedSpriteFrames depends on this, as it takes a retain count of 1 to mean
        // unused.
        frame->release();
    }
    return true;
}

void CCSpriteFrameCache::addAliases(CCDictionary* frameDict, const char* frameName)
{
    CCArray* aliases = dynamic_cast<CCArray*>(frameDict->objectForKey("aliases"));
    if (!aliases)
    {
        return;
    }
    // One string object is shared by all aliases of the frame. The alias table retains it per
    // entry, so the release at the end drops just the reference from new.
    CCString* frameKey = new CCString(frameName);
    for (unsigned int i = 0; i < aliases->count(); i++)
    {
        CCString* alias = dynamic_cast<CCString*>(aliases->objectAtIndex(i));
        if (!alias || alias->length() == 0)
        {
            continue;
        }
        // A repeated alias is logged and then overwritten, so it leads to the frame added last.
        if (m_pSpriteFramesAliases->objectForKey(alias->getCString()))
        {
            CCLog("%s : engine2d: WARNING: an alias with name %s already exists", kSheetWarningOrigin,
                  alias->getCString());
        }
        m_pSpriteFramesAliases->setObject(frameKey, alias->getCString());
    }
    frameKey->release();
}

void CCSpriteFrameCache::addSpriteFrame(CCSpriteFrame* pobFrame, const char* pszFrameName)
{
    // Unlike loading from a sheet, this replaces a frame already stored under the name.
    m_pSpriteFrames->setObject(pobFrame, pszFrameName);
}

// Returns a dictionary the caller must release, or null after a log line when the file cannot be
// read.
CCDictionary* CCSpriteFrameCache::readSheet(const char* plist)
{
    CCFileUtils* fileUtils = CCFileUtils::sharedFileUtils();
    CCDictionary* sheet = fileUtils->createCCDictionaryWithContentsOfFile(fileUtils->fullPathForFilename(plist));
    if (!sheet)
    {
        CCLog("engine2d: CCSpriteFrameCache: couldn't read sprite sheet %s", plist);
    }
    return sheet;
}

// --- looking up -------------------------------------------------------------------------

CCSpriteFrame* CCSpriteFrameCache::spriteFrameByName(const char* pszName)
{
    if (!pszName)
    {
        return nullptr;
    }
    // A frame name takes precedence over an alias spelled the same. The frame is returned without
    // an extra reference, so a caller that keeps it must retain it, or removeUnusedSpriteFrames
    // may drop it.
    CCSpriteFrame* frame = static_cast<CCSpriteFrame*>(m_pSpriteFrames->objectForKey(pszName));
    if (frame)
    {
        return frame;
    }
    CCString* frameName = dynamic_cast<CCString*>(m_pSpriteFramesAliases->objectForKey(pszName));
    if (!frameName)
    {
        return nullptr;
    }
    // Aliases are followed one step: the mapped name is looked up among the frames, not among the
    // aliases again.
    frame = static_cast<CCSpriteFrame*>(m_pSpriteFrames->objectForKey(frameName->getCString()));
    // Reached when the frame is gone but its alias remains, since several of the removals below
    // leave the alias table alone.
    if (!frame)
    {
        CCLog("engine2d: CCSpriteFrameCache: Frame '%s' not found", pszName);
    }
    return frame;
}

// --- removing ---------------------------------------------------------------------------

void CCSpriteFrameCache::removeSpriteFrames()
{
    // Frames that sprites still retain live on outside the cache. Forgetting the file names as
    // well lets the sheets be loaded again.
    m_pSpriteFrames->removeAllObjects();
    m_pSpriteFramesAliases->removeAllObjects();
    m_pLoadedFileNames->clear();
}

void CCSpriteFrameCache::removeUnusedSpriteFrames()
{
    bool removed = false;
    CCDictElement* element = m_pSpriteFrames->m_pElementTable;
    while (element)
    {
        // Taken before the removal, which frees the element and its link.
        CCDictElement* next = nextElement(element);
        // A count of 1 is the table's own reference, so nobody else holds the frame.
        if (element->getObject()->retainCount() == 1)
        {
            CCLog("engine2d: CCSpriteFrameCache: removing unused frame: %s", element->getStrKey());
            m_pSpriteFrames->removeObjectForElememt(element);
            removed = true;
        }
        element = next;
    }
    // The removed frames can only come back if their sheets are read again.
    if (removed)
    {
        m_pLoadedFileNames->clear();
    }
}

void CCSpriteFrameCache::removeSpriteFrameByName(const char* pszName)
{
    if (!pszName)
    {
        return;
    }
    CCString* frameName = dynamic_cast<CCString*>(m_pSpriteFramesAliases->objectForKey(pszName));
    if (frameName)
    {
        // The frame goes first because frameName belongs to the alias entry and may be freed with
        // it. Other aliases of the same frame stay in the table.
        m_pSpriteFrames->removeObjectForKey(frameName->getCString());
        m_pSpriteFramesAliases->removeObjectForKey(pszName);
    }
    else
    {
        m_pSpriteFrames->removeObjectForKey(pszName);
    }
    // Which sheet the frame came from is not recorded, so every sheet may be read again.
    m_pLoadedFileNames->clear();
}

void CCSpriteFrameCache::removeSpriteFramesFromFile(const char* plist)
{
    // The sheet is read again to learn its frame names. If that fails, nothing is removed and the
    // file still counts as loaded.
    CCDictionary* sheet = readSheet(plist);
    if (!sheet)
    {
        return;
    }
    removeSpriteFramesFromDictionary(sheet);
    // Must be the spelling used for loading, as the set compares plain strings.
    m_pLoadedFileNames->erase(plist);
    sheet->release();
}

void CCSpriteFrameCache::removeSpriteFramesFromDictionary(CCDictionary* dictionary)
{
    CCDictionary* frames = dictionary ? sheetFrames(dictionary) : nullptr;
    if (!frames)
    {
        return;
    }
    // Names are collected first and removed afterwards, so no table changes while it is being
    // walked. Matching is by name alone, so a frame that another sheet registered under a listed
    // name goes too.
    CCArray* names = CCArray::create();
    for (CCDictElement* element = frames->m_pElementTable; element; element = nextElement(element))
    {
        if (m_pSpriteFrames->objectForKey(element->getStrKey()))
        {
            names->addObject(CCString::create(element->getStrKey()));
        }
    }
    m_pSpriteFrames->removeObjectsForKeys(names);
}

void CCSpriteFrameCache::removeSpriteFramesFromTexture(CCTexture2D* texture)
{
    CCArray* names = CCArray::create();
    for (CCDictElement* element = m_pSpriteFrames->m_pElementTable; element; element = nextElement(element))
    {
        // For a frame known only by file name, getTexture goes through the texture cache and may
        // load the image just for this comparison.
        if (static_cast<CCSpriteFrame*>(element->getObject())->getTexture() == texture)
        {
            names->addObject(CCString::create(element->getStrKey()));
        }
    }
    m_pSpriteFrames->removeObjectsForKeys(names);
}

NS_CC_END

/*
 * Reads a TMX tile map with a SAX parser and collects its layers, tilesets, object groups and
 * properties. startElement sends an element to its handler, which appends a record to one of the
 * arrays or completes the newest record there, so document order decides what belongs to what.
 * m_nParentElement remembers which kind of element receives the next property. The text of a data
 * element is gathered by textHandler and decoded into the newest layer by endData. internalInit
 * has to run before a parse because the handlers use the collections it creates. A tileset file is
 * parsed in the middle of the map's own parse, into the same object.
 */
#include "tilemap_parallax_nodes/CCTMXMapInfo.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ccMacros.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"
#include "platform/CCFileUtils.h"
#include "support/base64.h"
#include "support/zip_support/ZipUtils.h"
#include "tilemap_parallax_nodes/CCTMXLayerInfo.h"
#include "tilemap_parallax_nodes/CCTMXObjectGroup.h"
#include "tilemap_parallax_nodes/CCTMXTilesetInfo.h"

NS_CC_BEGIN

namespace {

const unsigned int kObjectGroupsCapacity = 4;
// Cells are copied as raw 4-byte values into unsigned int, with no byte swapping.
const unsigned int kBytesPerCell = 4;
const char* const kEncoding = "UTF-8";
const char* const kSupportedVersion = "1.0";
// Attributes that startObject copies as text. x and y are left out because it computes them;
// height is copied here and also used to work out y.
const char* const kObjectTextKeys[] = { "name", "type", "width", "height", "gid" };

// Text that is empty or does not start with a number gives 0, so a missing attribute reads as 0
// through valueForKey.
float floatOf(const std::string& text)
{
    return static_cast<float>(atof(text.c_str()));
}

// Reading stops at the first character that is not part of an integer, so "12.7" gives 12 and
// empty text gives 0.
int intOf(const std::string& text)
{
    return atoi(text.c_str());
}

// The integer part of a value a file gave, held inside the int range (NaN reads as 0).
int clampToInt(double value)
{
    // NaN is the one value that differs from itself. It has to be caught here, since both range
    // checks below are false for it and converting it to int is undefined.
    if (!(value == value))
    {
        return 0;
    }
    if (value >= static_cast<double>(INT_MAX))
    {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN))
    {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// The fraction is cut toward zero, so 12.9 gives "12" and -12.9 gives "-12". Taking a double lets
// callers add int values without overflow before the result is clamped.
CCString* decimalText(double value)
{
    return CCString::createWithFormat("%d", clampToInt(value));
}

// Empty pieces are kept, so the result has at least one entry: "" gives one empty piece and "3,4"
// gives "3" and "4". startPolygon relies on this when it reads parts[0] unchecked.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;)
    {
        const size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
        {
            return pieces;
        }
        start = end + 1;
    }
}

// Whole, positive sides whose product fits one atlas; the product, or 0 when refused.
unsigned int cellCountOf(const CCSize& size)
{
    // A NaN side fails the >= 1 comparison and is refused with the zero, negative and fractional
    // ones; 10.5 x 8 gives 0.
    const bool whole = size.width >= 1.0f && size.height >= 1.0f && std::floor(size.width) == size.width
                       && std::floor(size.height) == size.height;
    // The product is compared as a double before the integer multiplication below, so huge sides
    // are refused instead of wrapping to a small count.
    if (!whole || static_cast<double>(size.width) * size.height > kCCTMXMaxLayerCells)
    {
        return 0;
    }
    return static_cast<unsigned int>(size.width) * static_cast<unsigned int>(size.height);
}

template <typename T>
T* lastOf(CCArray* array)
{
    // The cast is unchecked, so T has to be the type the array really holds. The result is
    // borrowed, not retained, and is null for a missing or empty array.
    return array && array->count() > 0 ? static_cast<T*>(array->lastObject()) : nullptr;
}

void logOrphan(const char* element)
{
    CCLog("engine2d: TMXFormat: <%s> outside its parent element is ignored", element);
}

} // namespace

// The collections stay null until internalInit fills them, which the destructor's release macros
// accept. The orthogonal default remains in force when the map names an unknown orientation.
CCTMXMapInfo::CCTMXMapInfo()
    : m_nOrientation(CCTMXOrientationOrtho), m_tMapSize(CCSizeZero), m_tTileSize(CCSizeZero), m_pLayers(nullptr),
      m_pTilesets(nullptr), m_pObjectGroups(nullptr), m_nParentElement(TMXPropertyNone), m_uParentGID(0),
      m_nLayerAttribs(TMXLayerAttribNone), m_bStoringCharacters(false), m_pProperties(nullptr),
      m_pTileProperties(nullptr), m_uCurrentFirstGID(0), m_bReadingExternalTileset(false)
{
}

CCTMXMapInfo::~CCTMXMapInfo()
{
    CC_SAFE_RELEASE(m_pTilesets);
    CC_SAFE_RELEASE(m_pLayers);
    CC_SAFE_RELEASE(m_pProperties);
    CC_SAFE_RELEASE(m_pTileProperties);
    CC_SAFE_RELEASE(m_pObjectGroups);
}

CCTMXMapInfo* CCTMXMapInfo::formatWithTMXFile(const char* tmxFile)
{
    CCTMXMapInfo* info = new CCTMXMapInfo();
    if (info->initWithTMXFile(tmxFile))
    {
        // The object is handed to the autorelease pool, so a caller that wants to keep it has to
        // retain it. On failure it is deleted directly, together with what was parsed so far,
        // because nobody else has seen it.
        info->autorelease();
        return info;
    }
    delete info;
    return nullptr;
}

CCTMXMapInfo* CCTMXMapInfo::formatWithXML(const char* tmxString, const char* resourcePath)
{
    CCTMXMapInfo* info = new CCTMXMapInfo();
    if (info->initWithXML(tmxString, resourcePath))
    {
        info->autorelease();
        return info;
    }
    delete info;
    return nullptr;
}

void CCTMXMapInfo::internalInit(const char* tmxFileName, const char* resourcePath)
{
    // The setters retain the new collections, which keeps them alive after the autorelease pool
    // drops its reference, and release those of an earlier run.
    setTilesets(CCArray::create());
    setLayers(CCArray::create());
    setObjectGroups(CCArray::createWithCapacity(kObjectGroupsCapacity));
    // Parsing from a string passes no file name, so directoryPrefix then builds paths from
    // resourcePath instead.
    if (tmxFileName)
    {
        m_sTMXFileName = CCFileUtils::sharedFileUtils()->fullPathForFilename(tmxFileName);
    }
    if (resourcePath)
    {
        m_sResources = resourcePath;
    }
    setProperties(CCDictionary::create());
    setTileProperties(CCDictionary::create());
    m_sCurrentString.clear();
    m_bStoringCharacters = false;
    m_nLayerAttribs = TMXLayerAttribNone;
    m_nParentElement = TMXPropertyNone;
    m_uCurrentFirstGID = 0;
}

bool CCTMXMapInfo::initWithTMXFile(const char* tmxFile)
{
    internalInit(tmxFile, nullptr);
    return parseXMLFile(m_sTMXFileName.c_str());
}

bool CCTMXMapInfo::initWithXML(const char* tmxString, const char* resourcePath)
{
    internalInit(nullptr, resourcePath);
    return parseXMLString(tmxString);
}

bool CCTMXMapInfo::parseXMLString(const char* xmlString)
{
    if (!xmlString || xmlString[0] == '\0')
    {
        return false;
    }
    CCSAXParser parser;
    if (!parser.init(kEncoding))
    {
        return false;
    }
    // The parser calls back into this object while parse runs, so the collections are filled when
    // it returns.
    parser.setDelegator(this);
    return parser.parse(xmlString, static_cast<unsigned int>(strlen(xmlString)));
}

// Also called by startTileset while the map itself is being parsed. The parser is local, so the
// outer one is not disturbed, and internalInit is not run again, so the nested file adds to the
// collections gathered so far.
bool CCTMXMapInfo::parseXMLFile(const char* xmlFilename)
{
    CCSAXParser parser;
    if (!parser.init(kEncoding))
    {
        return false;
    }
    parser.setDelegator(this);
    return parser.parse(CCFileUtils::sharedFileUtils()->fullPathForFilename(xmlFilename).c_str());
}

// Gives the directory that relative file names are appended to. "maps/a/level.tmx" gives
// "maps/a/"; without a slash in the file name, resources "res" give "res/". When the resources are
// empty too, the flag chooses between "/" and "". m_sTMXFileName does not change while a tileset
// file is read, so an image named there also gets the map's directory.
std::string CCTMXMapInfo::directoryPrefix(bool slashAfterEmptyResources)
{
    const size_t slash = m_sTMXFileName.find_last_of('/');
    if (slash != std::string::npos)
    {
        return m_sTMXFileName.substr(0, slash + 1);
    }
    if (m_sResources.empty() && !slashAfterEmptyResources)
    {
        return m_sResources;
    }
    return m_sResources + "/";
}

void CCTMXMapInfo::startElement(void*, const char* name, const char** atts)
{
    Attributes attributes;
    // atts is a flat list of name and value pointers that ends with null. Testing both pointers of
    // a pair keeps the loop from reading past that end.
    for (const char** entry = atts; entry && entry[0] && entry[1]; entry += 2)
    {
        attributes.insert(std::make_pair(std::string(entry[0]), std::string(entry[1])));
    }
    typedef void (CCTMXMapInfo::*Handler)(const Attributes&);
    // Elements not named in this table are skipped without a message, but their child elements
    // still reach startElement on their own. A new element needs an entry here and, if it owns
    // properties, a parent value handled in startProperty.
    static const struct
    {
        const char* element;
        Handler handler;
    } kHandlers[] = {
        { "map", &CCTMXMapInfo::startMap },
        { "tileset", &CCTMXMapInfo::startTileset },
        { "tile", &CCTMXMapInfo::startTile },
        { "layer", &CCTMXMapInfo::startLayer },
        { "objectgroup", &CCTMXMapInfo::startObjectGroup },
        { "image", &CCTMXMapInfo::startImage },
        { "data", &CCTMXMapInfo::startData },
        { "object", &CCTMXMapInfo::startObject },
        { "property", &CCTMXMapInfo::startProperty },
        { "polygon", &CCTMXMapInfo::startPolygon },
    };
    for (const auto& entry : kHandlers)
    {
        if (strcmp(name, entry.element) == 0)
        {
            (this->*entry.handler)(attributes);
            return;
        }
    }
}

namespace {

// A missing attribute and an empty one look the same to callers: both give "", which the number
// helpers turn into 0.
std::string valueForKey(const std::map<std::string, std::string>& attributes, const char* key)
{
    auto found = attributes.find(key);
    return found == attributes.end() ? std::string() : found->second;
}

} // namespace

void CCTMXMapInfo::startMap(const Attributes& attributes)
{
    const std::string version = valueForKey(attributes, "version");
    // A different version is only logged; the map is still read as if it matched.
    if (version != kSupportedVersion)
    {
        CCLog("engine2d: TMXFormat: Unsupported TMX version: %s", version.c_str());
    }
    const std::string orientation = valueForKey(attributes, "orientation");
    if (orientation == "orthogonal")
    {
        m_nOrientation = CCTMXOrientationOrtho;
    }
    else if (orientation == "isometric")
    {
        m_nOrientation = CCTMXOrientationIso;
    }
    else if (orientation == "hexagonal")
    {
        m_nOrientation = CCTMXOrientationHex;
    }
    else
    {
        CCLog("engine2d: TMXFomat: Unsupported orientation: %d", m_nOrientation);
    }
    // Both sizes have to be known before object groups and objects arrive, because those handlers
    // scale and flip positions with them. This holds since map is the outermost element.
    m_tMapSize = CCSize(floatOf(valueForKey(attributes, "width")), floatOf(valueForKey(attributes, "height")));
    m_tTileSize = CCSize(floatOf(valueForKey(attributes, "tilewidth")), floatOf(valueForKey(attributes, "tileheight")));
    m_nParentElement = TMXPropertyMap;
}

void CCTMXMapInfo::startTileset(const Attributes& attributes)
{
    const std::string source = valueForKey(attributes, "source");
    // No source means the tileset is described right here, either in the map or in a tileset file
    // being read by the branch further down.
    if (source.empty())
    {
        CCTMXTilesetInfo* tileset = new CCTMXTilesetInfo();
        tileset->m_sName = valueForKey(attributes, "name");
        // A nonzero value was left by the map element that refers to this file. If the map says
        // firstgid 65, the file's tileset gets 65, whatever its own attribute says. Clearing it at
        // once makes the value count for a single tileset.
        if (m_uCurrentFirstGID != 0)
        {
            tileset->m_uFirstGid = m_uCurrentFirstGID;
            m_uCurrentFirstGID = 0;
        }
        else
        {
            tileset->m_uFirstGid = static_cast<unsigned int>(intOf(valueForKey(attributes, "firstgid")));
        }
        tileset->m_uSpacing = static_cast<unsigned int>(intOf(valueForKey(attributes, "spacing")));
        tileset->m_uMargin = static_cast<unsigned int>(intOf(valueForKey(attributes, "margin")));
        tileset->m_tTileSize = CCSize(floatOf(valueForKey(attributes, "tilewidth")),
                                      floatOf(valueForKey(attributes, "tileheight")));
        // The array retains the tileset, so releasing the creation reference leaves the array as
        // its owner. The other handlers that add records follow the same pattern.
        m_pTilesets->addObject(tileset);
        tileset->release();
        return;
    }
    // Tileset files name no further files; following one from another could loop forever.
    if (m_bReadingExternalTileset)
    {
        CCLog("engine2d: TMXFormat: a tileset file refers to tileset %s, which is not followed", source.c_str());
        return;
    }
    const std::string path = CCFileUtils::sharedFileUtils()->fullPathForFilename(
        (directoryPrefix(true) + source).c_str());
    // Must be set before the nested parse, whose startTileset call picks it up.
    m_uCurrentFirstGID = static_cast<unsigned int>(intOf(valueForKey(attributes, "firstgid")));
    m_bReadingExternalTileset = true;
    parseXMLFile(path.c_str());
    m_bReadingExternalTileset = false;
    // A file without its own tileset element must not hand its first GID to the next one.
    m_uCurrentFirstGID = 0;
}

void CCTMXMapInfo::startTile(const Attributes& attributes)
{
    CCTMXTilesetInfo* tileset = lastOf<CCTMXTilesetInfo>(m_pTilesets);
    if (!tileset)
    {
        logOrphan("tile");
        return;
    }
    // The dictionary is stored empty, before the tile's properties are seen, so that startProperty
    // can find it by m_uParentGID.
    CCDictionary* tileProperties = new CCDictionary();
    // Tile ids count from 0 within their tileset, so id 3 in a tileset whose first GID is 65
    // becomes GID 68.
    m_uParentGID = tileset->m_uFirstGid + static_cast<unsigned int>(intOf(valueForKey(attributes, "id")));
    m_pTileProperties->setObject(tileProperties, static_cast<int>(m_uParentGID));
    tileProperties->release();
    m_nParentElement = TMXPropertyTile;
}

void CCTMXMapInfo::startLayer(const Attributes& attributes)
{
    CCTMXLayerInfo* layer = new CCTMXLayerInfo();
    layer->m_sName = valueForKey(attributes, "name");
    layer->m_tLayerSize = CCSize(floatOf(valueForKey(attributes, "width")), floatOf(valueForKey(attributes, "height")));
    // Only the exact text "0" hides a layer; a missing attribute leaves it visible.
    layer->m_bVisible = valueForKey(attributes, "visible") != "0";
    const std::string opacity = valueForKey(attributes, "opacity");
    // Opacity is given from 0 to 1 and stored as 0 to 255 with the fraction cut: "0.5" gives 127.5
    // and so 127. A missing attribute has to be tested separately, since it would otherwise read
    // as 0 and make the layer fully transparent.
    layer->m_cOpacity = opacity.empty() ? 255 : static_cast<unsigned char>(clampToInt(floatOf(opacity) * 255.0) & 0xFF);
    // The layer offset is stored as written, unlike the object group offset, which is multiplied
    // by the tile size.
    layer->m_tOffset = CCPoint(floatOf(valueForKey(attributes, "x")), floatOf(valueForKey(attributes, "y")));
    m_pLayers->addObject(layer);
    layer->release();
    m_nParentElement = TMXPropertyLayer;
}

void CCTMXMapInfo::startObjectGroup(const Attributes& attributes)
{
    CCTMXObjectGroup* group = new CCTMXObjectGroup();
    group->setGroupName(valueForKey(attributes, "name").c_str());
    // The offset is converted from tiles to pixels: x 2 and y 1 with 32 x 32 tiles give (64, 32).
    // startObject and startPolygon add it to the positions they read.
    group->setPositionOffset(CCPoint(floatOf(valueForKey(attributes, "x")) * m_tTileSize.width,
                                     floatOf(valueForKey(attributes, "y")) * m_tTileSize.height));
    m_pObjectGroups->addObject(group);
    group->release();
    m_nParentElement = TMXPropertyObjectGroup;
}

void CCTMXMapInfo::startImage(const Attributes& attributes)
{
    CCTMXTilesetInfo* tileset = lastOf<CCTMXTilesetInfo>(m_pTilesets);
    if (!tileset)
    {
        logOrphan("image");
        return;
    }
    tileset->m_sSourceImage = directoryPrefix(false) + valueForKey(attributes, "source");
}

void CCTMXMapInfo::startData(const Attributes& attributes)
{
    // Each data element says how its own text is stored.
    m_nLayerAttribs = TMXLayerAttribNone;
    m_sCurrentString.clear();
    // Returning with no attributes set makes endData stop at its first test. That is why endData
    // and storeTiles can use the newest layer without a null check.
    if (!lastOf<CCTMXLayerInfo>(m_pLayers))
    {
        logOrphan("data");
        return;
    }
    if (valueForKey(attributes, "encoding") == "base64")
    {
        const std::string compression = valueForKey(attributes, "compression");
        if (compression == "gzip")
        {
            m_nLayerAttribs = TMXLayerAttribBase64 | TMXLayerAttribGzip;
        }
        else if (compression == "zlib")
        {
            m_nLayerAttribs = TMXLayerAttribBase64 | TMXLayerAttribZlib;
        }
        else if (compression.empty())
        {
            m_nLayerAttribs = TMXLayerAttribBase64;
        }
        else
        {
            // The attributes are still none here, so endData ignores this element and the layer's
            // tiles stay as they were.
            ccReportContentFault("TMX: unsupported compression method");
            return;
        }
        // Text is gathered only once the encoding has been accepted.
        m_bStoringCharacters = true;
        return;
    }
    // Reached for any encoding other than base64, including none at all; no text is gathered and
    // the layer receives no tiles from this element.
    ccReportContentFault("TMX tile map: Only base64 and/or gzip/zlib maps are supported");
}

void CCTMXMapInfo::startObject(const Attributes& attributes)
{
    CCTMXObjectGroup* group = lastOf<CCTMXObjectGroup>(m_pObjectGroups);
    if (!group)
    {
        logOrphan("object");
        return;
    }
    CCDictionary* object = new CCDictionary();
    // Each key is set even when the attribute is missing, so a lookup of "gid" on a plain object
    // finds an empty string, not null.
    for (const char* key : kObjectTextKeys)
    {
        object->setObject(CCString::create(valueForKey(attributes, key)), key);
    }
    const CCPoint& offset = group->getPositionOffset();
    // Adding in double keeps two large int values from overflowing; decimalText clamps the sum
    // afterwards.
    const double x = static_cast<double>(intOf(valueForKey(attributes, "x"))) + clampToInt(offset.x);
    object->setObject(decimalText(x), "x");
    const double y = static_cast<double>(intOf(valueForKey(attributes, "y"))) + clampToInt(offset.y);
    const double bottom = clampToInt(static_cast<double>(m_tMapSize.height * m_tTileSize.height));
    // TMX measures y downward from the top of the map, while the stored y runs upward from the
    // bottom to the object's lower edge. With a map 320 pixels high, y 64, height 32 and no
    // offset, the result is 320 - 64 - 32 = 224.
    object->setObject(decimalText(bottom - y - intOf(valueForKey(attributes, "height"))), "y");
    group->getObjects()->addObject(object);
    object->release();
    m_nParentElement = TMXPropertyObject;
}

void CCTMXMapInfo::startProperty(const Attributes& attributes)
{
    const std::string name = valueForKey(attributes, "name");
    const std::string value = valueForKey(attributes, "value");
    // Reached when no element that can own properties is open, for example after the end tag of a
    // layer.
    if (m_nParentElement == TMXPropertyNone)
    {
        CCLog("TMX tile map: Parent element is unsupported. Cannot add property named '%s' with value '%s'",
              name.c_str(), value.c_str());
        return;
    }
    // Dictionaries take no empty key; a nameless property names nothing to look up.
    if (name.empty())
    {
        return;
    }
    CCDictionary* target = nullptr;
    // The newest record of the parent's kind receives the property; tiles are found by GID
    // instead, because their dictionaries are kept in a map, not a list. If no target is found,
    // the property is dropped.
    switch (m_nParentElement)
    {
    case TMXPropertyMap:
        target = m_pProperties;
        break;
    case TMXPropertyLayer:
    {
        CCTMXLayerInfo* layer = lastOf<CCTMXLayerInfo>(m_pLayers);
        target = layer ? layer->getProperties() : nullptr;
        break;
    }
    case TMXPropertyObjectGroup:
    {
        CCTMXObjectGroup* group = lastOf<CCTMXObjectGroup>(m_pObjectGroups);
        target = group ? group->getProperties() : nullptr;
        break;
    }
    case TMXPropertyObject:
    {
        CCTMXObjectGroup* group = lastOf<CCTMXObjectGroup>(m_pObjectGroups);
        // An object's properties go into the same dictionary as its own attributes, so they share
        // names such as "x" and "type" with them.
        target = group ? lastOf<CCDictionary>(group->getObjects()) : nullptr;
        break;
    }
    case TMXPropertyTile:
        target = static_cast<CCDictionary*>(m_pTileProperties->objectForKey(static_cast<int>(m_uParentGID)));
        break;
    default:
        break;
    }
    if (target)
    {
        target->setObject(CCString::create(value), name);
    }
}

void CCTMXMapInfo::startPolygon(const Attributes& attributes)
{
    CCTMXObjectGroup* group = lastOf<CCTMXObjectGroup>(m_pObjectGroups);
    CCDictionary* object = group ? lastOf<CCDictionary>(group->getObjects()) : nullptr;
    if (!object)
    {
        logOrphan("polygon");
        return;
    }
    const CCPoint& offset = group->getPositionOffset();
    CCArray* points = CCArray::create();
    // "0,0 32,16" gives two points, (0, 0) and (32, 16), before the group offset is added. Unlike
    // the object's own y, a point's y is not flipped and keeps growing downward.
    for (const std::string& piece : split(valueForKey(attributes, "points"), ' '))
    {
        CCDictionary* point = CCDictionary::create();
        // An empty piece, as left by two spaces in a row or a missing attribute, still adds a
        // point, but one without coordinates. A piece without a comma gets x alone.
        if (!piece.empty())
        {
            const std::vector<std::string> parts = split(piece, ',');
            point->setObject(decimalText(static_cast<double>(intOf(parts[0])) + clampToInt(offset.x)), "x");
            if (parts.size() > 1)
            {
                point->setObject(decimalText(static_cast<double>(intOf(parts[1])) + clampToInt(offset.y)), "y");
            }
        }
        points->addObject(point);
    }
    object->setObject(points, "points");
}

void CCTMXMapInfo::endElement(void*, const char* name)
{
    if (strcmp(name, "data") == 0)
    {
        endData();
    }
    else if (strcmp(name, "map") == 0 || strcmp(name, "layer") == 0 || strcmp(name, "objectgroup") == 0
             || strcmp(name, "object") == 0)
    {
        // The parent becomes none, not the enclosing element. After an object ends, a property of
        // its group would be refused, so a group's properties have to come before its objects.
        m_nParentElement = TMXPropertyNone;
    }
}

void CCTMXMapInfo::endData()
{
    // Without this flag startData refused the element, so there is no gathered text and possibly
    // no layer to fill.
    if (!(m_nLayerAttribs & TMXLayerAttribBase64))
    {
        return;
    }
    // Gathering stops before any early return below, so text after this element is not added to
    // the buffer.
    m_bStoringCharacters = false;
    unsigned char* decoded = nullptr;
    // The decoded block is released with delete[], while the inflated one further down is released
    // with free; each has to keep its own form.
    const int decodedLength = base64Decode(reinterpret_cast<const unsigned char*>(m_sCurrentString.data()),
                                           static_cast<unsigned int>(m_sCurrentString.size()), &decoded);
    m_sCurrentString.clear();
    if (!decoded)
    {
        CCLog("engine2d: TiledMap: decode data error");
        return;
    }
    // Uncompressed data is already the cell array, and storeTiles copies it, so the buffer can go
    // right afterwards.
    if (!(m_nLayerAttribs & (TMXLayerAttribGzip | TMXLayerAttribZlib)))
    {
        storeTiles(decoded, static_cast<unsigned int>(decodedLength));
        delete[] decoded;
        return;
    }
    CCTMXLayerInfo* layer = lastOf<CCTMXLayerInfo>(m_pLayers);
    // The exact number of bytes the layer needs: 10 x 8 cells take 80 * 4 = 320. A size that
    // cellCountOf refuses gives 0.
    const unsigned int hint = cellCountOf(layer->m_tLayerSize) * kBytesPerCell;
    unsigned char* inflated = nullptr;
    // With a zero hint nothing is inflated, and the null buffer goes on to storeTiles, which finds
    // the same zero count, logs the size and returns before it touches the data.
    const int inflatedLength = hint == 0 ? 0
        : ZipUtils::ccInflateMemoryWithHint(decoded, static_cast<unsigned int>(decodedLength), &inflated, hint);
    delete[] decoded;
    if (hint != 0 && !inflated)
    {
        CCLog("engine2d: TiledMap: inflate data error");
        return;
    }
    // Compressed data has to match the size exactly, so a longer result is refused as well as a
    // shorter one.
    if (hint != 0 && static_cast<unsigned int>(inflatedLength) != hint)
    {
        ccReportContentFault("");
        CCLog("engine2d: TMXFormat: layer '%s' inflates to %d bytes of tile data, %u are needed",
              layer->m_sName.c_str(), inflatedLength, hint);
        free(inflated);
        return;
    }
    storeTiles(inflated, static_cast<unsigned int>(inflatedLength));
    free(inflated);
}

// Copies the cells and leaves data with the caller. The layer is changed only after both checks
// pass, so refused data leaves its tiles as they were.
void CCTMXMapInfo::storeTiles(unsigned char* data, unsigned int length)
{
    CCTMXLayerInfo* layer = lastOf<CCTMXLayerInfo>(m_pLayers);
    const unsigned int cells = cellCountOf(layer->m_tLayerSize);
    if (cells == 0)
    {
        CCLog("engine2d: TMXFormat: layer '%s' of %g x %g cells is not supported (at most %u cells)",
              layer->m_sName.c_str(), static_cast<double>(layer->m_tLayerSize.width),
              static_cast<double>(layer->m_tLayerSize.height), kCCTMXMaxLayerCells);
        return;
    }
    // Every cell is read later on: data that does not cover the layer gives it no tiles.
    if (length < cells * kBytesPerCell)
    {
        CCLog("engine2d: TMXFormat: layer '%s' has %u bytes of tile data, %u are needed",
              layer->m_sName.c_str(), length, cells * kBytesPerCell);
        return;
    }
    // malloc is required because CCTMXLayerInfo releases its tiles with free.
    unsigned int* tiles = static_cast<unsigned int*>(malloc(cells * kBytesPerCell));
    memcpy(tiles, data, cells * kBytesPerCell);
    // A second data element in the same layer replaces the first. An array that the layer has
    // given away is left to its new owner, and the fresh copy makes the layer an owner again.
    if (layer->m_bOwnTiles)
    {
        free(layer->m_pTiles);
    }
    layer->m_pTiles = tiles;
    layer->m_bOwnTiles = true;
}

// The parser may deliver one text in several parts, so they are appended. ch is not taken to be
// null-terminated; len gives its size.
void CCTMXMapInfo::textHandler(void*, const char* ch, int len)
{
    if (m_bStoringCharacters && len > 0)
    {
        m_sCurrentString.append(ch, static_cast<size_t>(len));
    }
}

int CCTMXMapInfo::getOrientation() { return m_nOrientation; }
void CCTMXMapInfo::setOrientation(int orientation) { m_nOrientation = orientation; }
const CCSize& CCTMXMapInfo::getMapSize() { return m_tMapSize; }
void CCTMXMapInfo::setMapSize(const CCSize& mapSize) { m_tMapSize = mapSize; }
const CCSize& CCTMXMapInfo::getTileSize() { return m_tTileSize; }
void CCTMXMapInfo::setTileSize(const CCSize& tileSize) { m_tTileSize = tileSize; }
// The collections are returned without an extra reference and are null until internalInit has run.
CCArray* CCTMXMapInfo::getLayers() { return m_pLayers; }
CCArray* CCTMXMapInfo::getTilesets() { return m_pTilesets; }
CCArray* CCTMXMapInfo::getObjectGroups() { return m_pObjectGroups; }
int CCTMXMapInfo::getParentElement() { return m_nParentElement; }
void CCTMXMapInfo::setParentElement(int element) { m_nParentElement = element; }
unsigned int CCTMXMapInfo::getParentGID() { return m_uParentGID; }
void CCTMXMapInfo::setParentGID(unsigned int gid) { m_uParentGID = gid; }
int CCTMXMapInfo::getLayerAttribs() { return m_nLayerAttribs; }
void CCTMXMapInfo::setLayerAttribs(int attribs) { m_nLayerAttribs = attribs; }
bool CCTMXMapInfo::getStoringCharacters() { return m_bStoringCharacters; }
void CCTMXMapInfo::setStoringCharacters(bool storing) { m_bStoringCharacters = storing; }
CCDictionary* CCTMXMapInfo::getProperties() { return m_pProperties; }

void CCTMXMapInfo::setLayers(CCArray* layers)
{
    // Retaining before releasing keeps the array alive when the one already held is passed in; the
    // setters below use the same order.
    CC_SAFE_RETAIN(layers);
    CC_SAFE_RELEASE(m_pLayers);
    m_pLayers = layers;
}

void CCTMXMapInfo::setTilesets(CCArray* tilesets)
{
    // Null is accepted here, but the array has to exist again before the next parse, because
    // startTileset adds to it without a check.
    CC_SAFE_RETAIN(tilesets);
    CC_SAFE_RELEASE(m_pTilesets);
    m_pTilesets = tilesets;
}

void CCTMXMapInfo::setObjectGroups(CCArray* groups)
{
    CC_SAFE_RETAIN(groups);
    CC_SAFE_RELEASE(m_pObjectGroups);
    m_pObjectGroups = groups;
}

void CCTMXMapInfo::setProperties(CCDictionary* properties)
{
    CC_SAFE_RETAIN(properties);
    CC_SAFE_RELEASE(m_pProperties);
    m_pProperties = properties;
}

void CCTMXMapInfo::setTileProperties(CCDictionary* tileProperties)
{
    CC_SAFE_RETAIN(tileProperties);
    CC_SAFE_RELEASE(m_pTileProperties);
    m_pTileProperties = tileProperties;
}

NS_CC_END

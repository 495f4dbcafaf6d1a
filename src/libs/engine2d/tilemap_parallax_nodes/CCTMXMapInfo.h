#ifndef ENGINE2D_TILEMAP_PARALLAX_NODES_CCTMXMAPINFO_H
#define ENGINE2D_TILEMAP_PARALLAX_NODES_CCTMXMAPINFO_H

#include <map>
#include <string>

#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"
#include "platform/CCSAXParser.h"
#include "tilemap_parallax_nodes/CCTMXDefinitions.h"

NS_CC_BEGIN

class CCArray;
class CCDictionary;

// Largest layer, in cells, that a map file may describe: every cell of a layer must fit
// one texture atlas.
static const unsigned int kCCTMXMaxLayerCells = 16384;

// A parsed TMX map and, while it is being read, the parser's state: the SAX front end
// reports each element here and the records are built as they arrive.
class CCTMXMapInfo : public CCObject, public CCSAXDelegator
{
public:
    CCTMXMapInfo();
    ~CCTMXMapInfo() override;

    static CCTMXMapInfo* formatWithTMXFile(const char* tmxFile);
    // The resource path is the directory relative tileset and image paths resolve against.
    static CCTMXMapInfo* formatWithXML(const char* tmxString, const char* resourcePath);

    bool initWithTMXFile(const char* tmxFile);
    bool initWithXML(const char* tmxString, const char* resourcePath);
    bool parseXMLFile(const char* xmlFilename);
    bool parseXMLString(const char* xmlString);

    virtual int getOrientation();
    virtual void setOrientation(int orientation);
    virtual const CCSize& getMapSize();
    virtual void setMapSize(const CCSize& mapSize);
    virtual const CCSize& getTileSize();
    virtual void setTileSize(const CCSize& tileSize);
    virtual CCArray* getLayers();
    virtual void setLayers(CCArray* layers);
    virtual CCArray* getTilesets();
    virtual void setTilesets(CCArray* tilesets);
    virtual CCArray* getObjectGroups();
    virtual void setObjectGroups(CCArray* groups);
    virtual int getParentElement();
    virtual void setParentElement(int element);
    virtual unsigned int getParentGID();
    virtual void setParentGID(unsigned int gid);
    virtual int getLayerAttribs();
    virtual void setLayerAttribs(int attribs);
    virtual bool getStoringCharacters();
    virtual void setStoringCharacters(bool storing);
    virtual CCDictionary* getProperties();
    virtual void setProperties(CCDictionary* properties);

    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* ch, int len) override;

    CCDictionary* getTileProperties() { return m_pTileProperties; }
    void setTileProperties(CCDictionary* tileProperties);
    const char* getCurrentString() { return m_sCurrentString.c_str(); }
    void setCurrentString(const char* currentString) { m_sCurrentString = currentString; }
    const char* getTMXFileName() { return m_sTMXFileName.c_str(); }
    void setTMXFileName(const char* fileName) { m_sTMXFileName = fileName; }

private:
    typedef std::map<std::string, std::string> Attributes;

    void internalInit(const char* tmxFileName, const char* resourcePath);
    // The directory relative paths of this map resolve against, ending in "/" when known.
    std::string directoryPrefix(bool slashAfterEmptyResources);

    void startMap(const Attributes& attributes);
    void startTileset(const Attributes& attributes);
    void startTile(const Attributes& attributes);
    void startLayer(const Attributes& attributes);
    void startObjectGroup(const Attributes& attributes);
    void startImage(const Attributes& attributes);
    void startData(const Attributes& attributes);
    void startObject(const Attributes& attributes);
    void startProperty(const Attributes& attributes);
    void startPolygon(const Attributes& attributes);
    void endData();
    void storeTiles(unsigned char* data, unsigned int length);

    int m_nOrientation;
    CCSize m_tMapSize;
    CCSize m_tTileSize;
    CCArray* m_pLayers;
    CCArray* m_pTilesets;
    CCArray* m_pObjectGroups;
    int m_nParentElement;
    unsigned int m_uParentGID;
    int m_nLayerAttribs;
    bool m_bStoringCharacters;
    CCDictionary* m_pProperties;
    std::string m_sTMXFileName;
    std::string m_sResources;
    std::string m_sCurrentString;
    CCDictionary* m_pTileProperties;
    unsigned int m_uCurrentFirstGID;
    // Set while an external tileset file is read, which may not lead to another.
    bool m_bReadingExternalTileset;
};

NS_CC_END

#endif

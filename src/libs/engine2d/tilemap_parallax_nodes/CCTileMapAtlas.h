#ifndef ENGINE2D_TILEMAP_PARALLAX_NODES_CCTILEMAPATLAS_H
#define ENGINE2D_TILEMAP_PARALLAX_NODES_CCTILEMAPATLAS_H

#include "base_nodes/CCAtlasNode.h"
#include "platform/CCImageTGA.h"

NS_CC_BEGIN

class CCDictionary;

// A grid map read from a 24-bit TGA: each pixel is a cell whose red byte names the tile
// drawn there (0 for none). The drawn cells are fixed when the node is made; their tiles
// can be read and changed afterwards.
class CCTileMapAtlas : public CCAtlasNode
{
public:
    CCTileMapAtlas();
    ~CCTileMapAtlas() override;

    static CCTileMapAtlas* create(const char* tile, const char* mapFile, int tileWidth, int tileHeight);
    bool initWithTileFile(const char* tile, const char* mapFile, int tileWidth, int tileHeight);

    ccColor3B tileAt(const CCPoint& position);
    void setTile(const ccColor3B& tile, const CCPoint& position);
    // Frees the map image; the quads stay and keep drawing.
    void releaseMap();

    void updateAtlasValues() override;

    virtual tImageTGA* getTGAInfo() { return m_pTGAInfo; }
    virtual void setTGAInfo(tImageTGA* info) { m_pTGAInfo = info; }

private:
    bool loadTGAfile(const char* file);
    void calculateItemsToRender();
    void updateAtlasValueAt(const CCPoint& pos, const ccColor3B& value, unsigned int index);
    ccColor3B* cellAt(const CCPoint& position);

    tImageTGA* m_pTGAInfo;
    CCDictionary* m_pPosToAtlasIndex;
    int m_nItemsToRender;
};

NS_CC_END

#endif

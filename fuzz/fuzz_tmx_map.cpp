// TMX maps from resource files: the fuzzed bytes are a map file beside a small tileset
// image and an external tileset file it may name. A map that loads is drawn, and the tiles
// of its first layer are read, replaced, turned into sprites and removed.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <sys/stat.h>

#include "FuzzGLContext.h"
#include "FuzzResourceRoot.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCPoolManager.h"
#include "tilemap_parallax_nodes/CCTMXLayer.h"
#include "tilemap_parallax_nodes/CCTMXTiledMap.h"
#include "tilemap_parallax_nodes/CCTMXTilesetInfo.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

const int kSurfaceSide = 16;
const unsigned int kEditedCells = 4;

// A 2 x 2 RGBA PNG: four tiles of one pixel.
const unsigned char kImagePng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d,
    0x24, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xdf, 0xc0, 0xf0,
    0x1f, 0x84, 0x19, 0x60, 0x0c, 0x00, 0x5a, 0xca, 0x09, 0xf9, 0x92, 0x41, 0xf5, 0xbf, 0x00, 0x00,
    0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};

const char kExternalTileset[] =
    "<?xml version=\"1.0\"?>\n"
    "<tileset name=\"ext\" tilewidth=\"1\" tileheight=\"1\">\n"
    " <image source=\"tiles.png\"/>\n"
    " <tile id=\"1\"><properties><property name=\"kind\" value=\"rock\"/></properties></tile>\n"
    " <tileset source=\"ext.tsx\" firstgid=\"9\"/>\n"
    "</tileset>\n";

// Edits cells the way a script would, each inside the layer and while its map is held.
void editLayer(CCTMXLayer* layer)
{
    const CCSize& size = layer->getLayerSize();
    const unsigned int firstGid = layer->getTileSet()->m_uFirstGid;
    for (unsigned int i = 0; i < kEditedCells; i++)
    {
        const CCPoint cell(static_cast<float>(i % static_cast<unsigned int>(size.width)),
                           static_cast<float>((i / static_cast<unsigned int>(size.width))
                                              % static_cast<unsigned int>(size.height)));
        layer->tileAt(cell);
        const ccTMXTileFlags_ flags = i % 2 ? kCCTMXTileDiagonalFlag : static_cast<ccTMXTileFlags_>(0);
        layer->setTileGID(firstGid + i, cell, flags);
        layer->tileGIDAt(cell);
        if (i % 2 == 0)
        {
            layer->removeTileAt(cell);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::useTemporaryResourceRoot("fuzz_tmx");
    fuzzkit::openHeadlessContext(kSurfaceSide);
    mkdir(fuzzkit::resourcePath("maps").c_str(), 0700);
    fuzzkit::writeResource("maps/tiles.png", kImagePng, sizeof(kImagePng));
    fuzzkit::writeResource("maps/ext.tsx", reinterpret_cast<const uint8_t*>(kExternalTileset),
                           strlen(kExternalTileset));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::writeResource("maps/map.tmx", data, size);
    CCPoolManager::sharedPoolManager()->push();
    CCTMXTiledMap* map = CCTMXTiledMap::create("maps/map.tmx");
    if (map)
    {
        map->visit();
        CCArray* children = map->getChildren();
        if (children && children->count() > 0)
        {
            editLayer(static_cast<CCTMXLayer*>(children->objectAtIndex(0)));
            map->visit();
        }
    }
    CCPoolManager::sharedPoolManager()->pop();
    return 0;
}

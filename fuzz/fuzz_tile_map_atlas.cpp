// Tile map atlases from resource files: the fuzzed bytes are a TGA map beside a small tile
// image. A map that loads is drawn, every cell inside it is read, the filled ones are
// given a new tile, and the map is released.

#include <cstddef>
#include <cstdint>

#include "FuzzGLContext.h"
#include "FuzzResourceRoot.h"
#include "cocoa/CCPoolManager.h"
#include "platform/linux/CCImageBitmap.h"
#include "tilemap_parallax_nodes/CCTileMapAtlas.h"

using namespace engine2d;

namespace {

const int kSurfaceSide = 16;
const int kTileSide = 1;
const GLubyte kLastTile = 255;
// Keeps each input cheap; larger claims still exercise the loader's refusals.
const std::size_t kMaxFuzzedPixels = 256u * 256u;

// A 2 x 2 RGBA PNG: four tiles of one pixel.
const unsigned char kImagePng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d,
    0x24, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xdf, 0xc0, 0xf0,
    0x1f, 0x84, 0x19, 0x60, 0x0c, 0x00, 0x5a, 0xca, 0x09, 0xf9, 0x92, 0x41, 0xf5, 0xbf, 0x00, 0x00,
    0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};

void touchEveryCell(CCTileMapAtlas* atlas)
{
    const tImageTGA* map = atlas->getTGAInfo();
    for (int y = 0; y < map->height; y++)
    {
        for (int x = 0; x < map->width; x++)
        {
            const CCPoint cell(static_cast<float>(x), static_cast<float>(y));
            const ccColor3B value = atlas->tileAt(cell);
            if (value.r != 0)
            {
                const GLubyte next = static_cast<GLubyte>(value.r == kLastTile ? 1 : value.r + 1);
                atlas->setTile(ccc3(next, value.g, value.b), cell);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    CCImageBitmap::setMaxPixels(kMaxFuzzedPixels);
    fuzzkit::useTemporaryResourceRoot("fuzz_tile_map_atlas");
    fuzzkit::openHeadlessContext(kSurfaceSide);
    fuzzkit::writeResource("tiles.png", kImagePng, sizeof(kImagePng));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::writeResource("map.tga", data, size);
    CCPoolManager::sharedPoolManager()->push();
    CCTileMapAtlas* atlas = CCTileMapAtlas::create("tiles.png", "map.tga", kTileSide, kTileSide);
    if (atlas)
    {
        atlas->visit();
        touchEveryCell(atlas);
        atlas->releaseMap();
        atlas->visit();
    }
    CCPoolManager::sharedPoolManager()->pop();
    return 0;
}

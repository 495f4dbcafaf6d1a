// How long one frame of a scrolling tile map takes: a 100 x 100 layer of 32-point tiles read
// from a TMX file, moved a little every frame and drawn, against the floor of the same quads
// drawn by plain GL code, uploaded once and moved by the projection.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSurface.h"
#include "CCConfiguration.h"
#include "cocoa/CCPoolManager.h"
#include "platform/CCGLDispatch.h"
#include "platform/CCImage.h"
#include "shaders/ccGLStateCache.h"
#include "textures/CCTextureCache.h"
#include "tilemap_parallax_nodes/CCTMXTiledMap.h"

using namespace engine2d;

namespace {

using bench::kSurfaceWidth;
using bench::kSurfaceHeight;
const int kMapSide = 100;
const int kTileSide = 32;
const int kTilesetColumns = 2;
const int kTilesetSide = kTileSide * kTilesetColumns;
const int kTileKinds = kTilesetColumns * kTilesetColumns;
// The map is 3,200 units on each side; scrollAt needs this to be at least the surface size, or its
// spans turn negative.
const int kMapPixels = kMapSide * kTileSide;
const char kTilesetName[] = "bench_tiles.png";

// The global tile id of each cell, rows from the top as a TMX file lists them.
uint32_t tileIdAt(int column, int rowFromTop)
{
    // Ids run from 1 to 4, because 0 means an empty cell in a TMX layer. Column 2 of row 1 gives 7
    // % 4 = 3, so id 4. Cells side by side or one above the other never share a tile.
    return 1 + static_cast<uint32_t>((column * 3 + rowFromTop) % kTileKinds);
}

// Where the map's origin lies at a time: it drifts diagonally over the whole map and back.
CCPoint scrollAt(float time)
{
    // The span is the farthest the map can shift while still covering the whole surface.
    const float spanX = static_cast<float>(kMapPixels - kSurfaceWidth);
    const float spanY = static_cast<float>(kMapPixels - kSurfaceHeight);
    // A triangle wave with a period of 20 units of time: the phase is 1 at time 0, 0.5 at 5, 0 at
    // 10 and 1 again at 20. The drift therefore starts with the map's far corner in view, and the
    // origin stays between minus the span and 0.
    const float phase = std::fabs(std::fmod(time * 0.1f, 2.0f) - 1.0f);
    return CCPoint(-spanX * phase, -spanY * phase);
}

std::string base64(const std::vector<unsigned char>& bytes)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3)
    {
        const size_t left = bytes.size() - i;
        // Packs up to three bytes into 24 bits, with zeros for those past the end, which are not
        // read. A lone final byte of 1 gives the sextets 0 and 16, so the text is "AQ==".
        const uint32_t group = (bytes[i] << 16) | (left > 1 ? bytes[i + 1] << 8 : 0) | (left > 2 ? bytes[i + 2] : 0);
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return text;
}

std::string mapXml()
{
    std::vector<unsigned char> cells;
    for (int row = 0; row < kMapSide; row++)
    {
        for (int column = 0; column < kMapSide; column++)
        {
            const uint32_t id = tileIdAt(column, row);
            // Uncompressed TMX layer data holds each id as four bytes, lowest first. Ids of at
            // most 4 fit in the first byte, so the other three are zero. The whole layer comes to
            // 40,000 bytes.
            cells.insert(cells.end(), {static_cast<unsigned char>(id), 0, 0, 0});
        }
    }
    const std::string side = std::to_string(kMapSide);
    const std::string tile = std::to_string(kTileSide);
    // The firstgid of 1 agrees with the lowest id from tileIdAt. The image is named without a
    // path, so the picture has to lie in the directory given along with this text.
    return "<map version=\"1.0\" orientation=\"orthogonal\" width=\"" + side + "\" height=\"" + side
           + "\" tilewidth=\"" + tile + "\" tileheight=\"" + tile + "\"><tileset firstgid=\"1\" name=\"ground\" tilewidth=\""
           + tile + "\" tileheight=\"" + tile + "\"><image source=\"" + kTilesetName + "\"/></tileset><layer name=\"ground\" width=\""
           + side + "\" height=\"" + side + "\"><data encoding=\"base64\">" + base64(cells) + "</data></layer></map>";
}

// Four tiles of four greys, written where the map's file names it.
bool writeTileset(const std::string& directory)
{
    std::vector<unsigned char> pixels(kTilesetSide * kTilesetSide * 4);
    for (int y = 0; y < kTilesetSide; y++)
    {
        for (int x = 0; x < kTilesetSide; x++)
        {
            // Tiles are numbered along the rows from the top left: the pixel at x 40, y 10 belongs
            // to tile 1, and the one at x 40, y 40 to tile 3.
            const int kind = (y / kTileSide) * kTilesetColumns + x / kTileSide;
            unsigned char* pixel = &pixels[(y * kTilesetSide + x) * 4];
            // The greys are 64, 112, 160 and 208, so the brightest still fits in a byte.
            pixel[0] = pixel[1] = pixel[2] = static_cast<unsigned char>(64 + 48 * kind);
            pixel[3] = 255;
        }
    }
    CCImage image;
    // The file is written only if the image accepted the pixels; a failure of either step returns
    // false.
    return image.initWithImageData(pixels.data(), static_cast<int>(pixels.size()), CCImage::kFmtRawData, kTilesetSide,
                                   kTilesetSide, 8)
           && image.saveToFile((directory + "/" + kTilesetName).c_str(), false);
}

void drawScrollingTileMap(benchmark::State& state)
{
    if (!bench::sharedBenchSurface())
    {
        state.SkipWithError("no headless GLES2 context");
        return;
    }
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal. Afterwards it holds the real directory name.
    char directory[] = "/tmp/tilemap_bench_XXXXXX";
    if (!mkdtemp(directory) || !writeTileset(directory))
    {
        state.SkipWithError("cannot write the tileset picture");
        return;
    }
    CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    CCPoolManager::sharedPoolManager()->push();
    CCTMXTiledMap* map = CCTMXTiledMap::createWithXML(mapXml().c_str(), directory);
    if (!map)
    {
        state.SkipWithError("the map was refused");
        // Balances the push above, so that this early return leaves the pool stack as it was.
        CCPoolManager::sharedPoolManager()->pop();
        return;
    }
    map->retain();
    bench::setSurfaceProjection();

    bench::runFrames(state, [&](float time) {
        // Only the map node moves; the tiles keep their places within it.
        map->setPosition(scrollAt(time));
        glClear(GL_COLOR_BUFFER_BIT);
        map->visit();
        glFinish();
    });

    // The order matters: the map's reference and then the pool's go first, so that the tileset
    // texture has no user left when the cache is asked to drop unused ones.
    map->release();
    CCPoolManager::sharedPoolManager()->pop();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    // The picture goes first, since a directory can be removed only when it is empty.
    std::remove((std::string(directory) + "/" + kTilesetName).c_str());
    std::remove(directory);
}

// --- the floor ---------------------------------------------------------------------------

struct Vertex
{
    float x, y, z;
    // Four bytes that reach the shader as fractions, 255 becoming 1.0. They keep the vertex at 24
    // bytes.
    uint8_t r, g, b, a;
    float u, v;
};

// The scroll is part of u_projection, so the vertices never need to change after the upload.
const char kVertexShader[] =
    "attribute vec4 a_position;\n"
    "attribute vec4 a_color;\n"
    "attribute vec2 a_texCoord;\n"
    "uniform mat4 u_projection;\n"
    "varying lowp vec4 v_color;\n"
    "varying mediump vec2 v_texCoord;\n"
    "void main() {\n"
    "    gl_Position = u_projection * a_position;\n"
    "    v_color = a_color;\n"
    "    v_texCoord = a_texCoord;\n"
    "}\n";

const char kFragmentShader[] =
    "precision lowp float;\n"
    "varying lowp vec4 v_color;\n"
    "varying mediump vec2 v_texCoord;\n"
    "uniform sampler2D u_texture;\n"
    "void main() {\n"
    "    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);\n"
    "}\n";

GLuint compileShader(GLenum type, const char* source)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint createProgram()
{
    GLuint program = glCreateProgram();
    glAttachShader(program, compileShader(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(program, compileShader(GL_FRAGMENT_SHADER, kFragmentShader));
    // Locations must be fixed before linking, and they have to match the indices given to
    // glVertexAttribPointer below.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_color");
    glBindAttribLocation(program, 2, "a_texCoord");
    glLinkProgram(program);
    return program;
}

GLuint createTilesetTexture()
{
    // All white, unlike the picture of greys: the texture has the same size and is sampled the
    // same way, but its tiles look alike.
    std::vector<unsigned char> pixels(kTilesetSide * kTilesetSide * 4, 0xFF);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Only level 0 is uploaded, so the filter must be one that needs no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kTilesetSide, kTilesetSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return texture;
}

// The map's quads in its own space, tile rows counted from the bottom.
std::vector<Vertex> mapQuads()
{
    std::vector<Vertex> vertices;
    const float texSide = 1.0f / kTilesetColumns;
    for (int row = 0; row < kMapSide; row++)
    {
        for (int column = 0; column < kMapSide; column++)
        {
            // tileIdAt counts rows from the top, so the row is flipped; taking 1 off the id gives
            // the tile's place in the tileset. The bottom left cell asks for row 99, gets id 4 and
            // so kind 3, with u and v both 0.5.
            const int kind = static_cast<int>(tileIdAt(column, kMapSide - 1 - row)) - 1;
            const float u = texSide * static_cast<float>(kind % kTilesetColumns);
            const float v = texSide * static_cast<float>(kind / kTilesetColumns);
            const float left = static_cast<float>(column * kTileSide);
            const float bottom = static_cast<float>(row * kTileSide);
            const float side = static_cast<float>(kTileSide);
            // The corners are bottom left, bottom right, top left and top right, the order
            // quadIndices relies on. The bottom corners take the larger v, because the tileset's
            // first row of pixels is at v 0.
            vertices.insert(vertices.end(), {
                {left, bottom, 0, 255, 255, 255, 255, u, v + texSide},
                {left + side, bottom, 0, 255, 255, 255, 255, u + texSide, v + texSide},
                {left, bottom + side, 0, 255, 255, 255, 255, u, v},
                {left + side, bottom + side, 0, 255, 255, 255, 255, u + texSide, v},
            });
        }
    }
    return vertices;
}

std::vector<GLushort> quadIndices(int quadCount)
{
    std::vector<GLushort> indices;
    for (int i = 0; i < quadCount; i++)
    {
        // The map's 10,000 quads end at index 39,999, which fits in 16 bits; more than 16,384
        // quads would wrap.
        const GLushort base = static_cast<GLushort>(i * 4);
        for (GLushort corner : {0, 1, 2, 3, 2, 1})
        {
            indices.push_back(static_cast<GLushort>(base + corner));
        }
    }
    return indices;
}

void setScrolledProjection(GLint location, const CCPoint& origin)
{
    // Column by column, as GL reads it: the last line here is the translation. With the origin at
    // 0, x from 0 to the surface width maps to -1 to 1. With origin.x at minus one surface width,
    // the vertex at x equal to that width lands on the left edge. OpenGL ES 2.0 also requires the
    // transpose argument to be GL_FALSE.
    const float m[16] = {
        2.0f / kSurfaceWidth, 0, 0, 0,
        0, 2.0f / kSurfaceHeight, 0, 0,
        0, 0, -1.0f / 1024, 0,
        -1 + 2 * origin.x / kSurfaceWidth, -1 + 2 * origin.y / kSurfaceHeight, 0, 1,
    };
    glUniformMatrix4fv(location, 1, GL_FALSE, m);
}

void drawScrollingTileQuadsWithRawGL(benchmark::State& state)
{
    if (!bench::sharedBenchSurface())
    {
        state.SkipWithError("no headless GLES2 context");
        return;
    }
    glViewport(0, 0, kSurfaceWidth, kSurfaceHeight);
    GLuint program = createProgram();
    // glUniform calls act on the program in use, so this comes before the sampler is set and
    // before any frame sets the projection.
    glUseProgram(program);
    const GLint projection = glGetUniformLocation(program, "u_projection");
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    // Selects the unit that u_texture was just pointed at, since createTilesetTexture binds to the
    // active one.
    glActiveTexture(GL_TEXTURE0);
    GLuint texture = createTilesetTexture();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const std::vector<Vertex> vertices = mapQuads();
    const std::vector<GLushort> indices = quadIndices(kMapSide * kMapSide);
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // Stays bound through the frames, because glDrawElements takes its indices from here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // These calls tie the attributes to buffers[0], which is still bound to GL_ARRAY_BUFFER;
    // binding the index buffer did not change that.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));

    bench::runFrames(state, [&](float time) {
        // The matrix is all that changes from frame to frame; the 60,000 indices then go out in
        // one call.
        setScrolledProjection(projection, scrollAt(time));
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        // Makes each frame wait for its drawing, as the engine's version does, so the two times
        // can be compared.
        glFinish();
    });

    // The engine's benchmarks that follow must find the GL in the state its cache assumes.
    for (GLuint attribute = 0; attribute < 3; attribute++)
    {
        glDisableVertexAttribArray(attribute);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glUseProgram(0);
    // Deleted after the unbinding: a program still in use would only be marked for deletion.
    glDeleteBuffers(2, buffers);
    glDeleteTextures(1, &texture);
    glDeleteProgram(program);
    // The GL calls above did not go through the cache, so what it remembers may no longer hold. It
    // comes last, after the deletions have changed the state once more.
    ccGLInvalidateStateCache();
}

} // namespace

// Both benchmarks run the same fixed number of frames along the same scroll path.
BENCHMARK(drawScrollingTileMap)->Iterations(bench::kTimedFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(drawScrollingTileQuadsWithRawGL)->Iterations(bench::kTimedFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

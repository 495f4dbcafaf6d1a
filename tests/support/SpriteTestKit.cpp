/*
 * Supplies pixel tests with known textures, a fixed camera and a common teardown. patternBytes
 * turns patternTexel into one buffer that feeds both the texture and the PNG file, so a test can
 * compare either with patternTexel. drawFrame sets the camera through beginFrame before it visits
 * the tree, and pointColour reads the surface back at the same scale. The GL helpers need the
 * surface that GLTest::SetUp requires.
 */
#include "SpriteTestKit.h"

#include <vector>

#include "CCConfiguration.h"
#include "EngineReset.h"
#include "base_nodes/CCNode.h"
#include "kazmath/GL/matrix.h"
#include "kazmath/mat4.h"
#include "platform/CCGLDispatch.h"
#include "platform/CCImage.h"
#include "shaders/ccGLStateCache.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace spritekit {

namespace {

// For x from 0 to 7 the channel runs 16, 44, 72 up to 212, so it fits a byte and neighbouring
// texels differ by 28.
const int kTexelStep = 28;
const int kTexelBase = 16;
const unsigned char kPatternBlue = 128;

std::vector<unsigned char> patternBytes()
{
    std::vector<unsigned char> bytes;
    for (int y = 0; y < kPatternSide; y++)
    {
        for (int x = 0; x < kPatternSide; x++)
        {
            const testkit::RGBA texel = patternTexel(x, y);
            bytes.insert(bytes.end(), {texel.r, texel.g, texel.b, texel.a});
        }
    }
    return bytes;
}

} // namespace

testkit::RGBA patternTexel(int x, int yFromTop)
{
    return testkit::RGBA{static_cast<unsigned char>(kTexelBase + kTexelStep * x),
                         static_cast<unsigned char>(kTexelBase + kTexelStep * yFromTop), kPatternBlue, 255};
}

CCTexture2D* createPatternTexture()
{
    const std::vector<unsigned char> bytes = patternBytes();
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithData(bytes.data(), kCCTexture2DPixelFormat_RGBA8888, kPatternSide, kPatternSide,
                          CCSize(kPatternSide, kPatternSide));
    texture->setAliasTexParameters();
    texture->autorelease();
    return texture;
}

CCTexture2D* createWhiteTexture()
{
    const unsigned char white[] = {255, 255, 255, 255};
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithData(white, kCCTexture2DPixelFormat_RGBA8888, 1, 1, CCSize(1, 1));
    texture->autorelease();
    return texture;
}

void beginFrame()
{
    glViewport(0, 0, kSurfaceSide, kSurfaceSide);
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLLoadIdentity();
    kmMat4 ortho;
    kmMat4OrthographicProjection(&ortho, 0, kPointsPerSide, 0, kPointsPerSide, -1024, 1024);
    kmGLMultMatrix(&ortho);
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLLoadIdentity();
    // The projection was replaced directly on the kazmath stack, so the state cache has to be told
    // that its copy is stale.
    ccSetProjectionMatrixDirty();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void drawFrame(CCNode* root)
{
    beginFrame();
    root->visit();
}

testkit::RGBA pointColour(testkit::HeadlessGL& gl, int x, int y)
{
    // Half a point is added to reach the middle: point 3 reads pixel 3 * 8 + 4 = 28, four pixels
    // from the point's lower edge.
    return gl.pixel(x * kPixelsPerPoint + kPixelsPerPoint / 2, y * kPixelsPerPoint + kPixelsPerPoint / 2);
}

ccV3F_C4B_T2F_Quad squareQuad(float x, float y, float side, ccColor4B colour)
{
    // All four corners share one texture coordinate, so the whole square samples a single place
    // and shows the vertex colour when the texture is white.
    const ccTex2F middle = tex2(0.5f, 0.5f);
    ccV3F_C4B_T2F_Quad quad;
    quad.bl = {vertex3(x, y, 0), colour, middle};
    quad.br = {vertex3(x + side, y, 0), colour, middle};
    quad.tl = {vertex3(x, y + side, 0), colour, middle};
    quad.tr = {vertex3(x + side, y + side, 0), colour, middle};
    return quad;
}

bool writePatternPng(const std::string& path)
{
    std::vector<unsigned char> bytes = patternBytes();
    CCImage* image = new CCImage();
    // The save is tried only when the image took the bytes; the release below runs in both cases.
    const bool written = image->initWithImageData(bytes.data(), static_cast<int>(bytes.size()), CCImage::kFmtRawData,
                                                  kPatternSide, kPatternSide, 8)
                         && image->saveToFile(path.c_str(), false);
    image->release();
    return written;
}

void purgeSpriteSingletons()
{
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
    testkit::purgeEngine();
}

void GLTest::SetUp()
{
    REQUIRE_HEADLESS_GL(gl);
    // Comes after the surface is required, because the GPU limits are read from a current GL
    // context.
    CCConfiguration::sharedConfiguration()->gatherGPUInfo();
}

void GLTest::TearDown()
{
    purgeSpriteSingletons();
}

} // namespace spritekit

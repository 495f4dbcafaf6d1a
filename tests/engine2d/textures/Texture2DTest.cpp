/*
 * Checks textures end to end: images or plain bytes are turned into textures, which are then
 * examined through their getters, through the pixels they draw, or through recorded GL calls and
 * log lines. Parameterised tables cover the pixel formats and the row alignments; the other tests
 * cover size limits, opacity, drawing, filters, wrapping and release. The format given to images
 * with alpha is static state on the texture class, so a test that depends on it sets it before
 * building its texture. Textures and images are reference counted by hand, and a test that
 * succeeds releases the ones it made.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "AssertCatcher.h"
#include "CCConfiguration.h"
#include "CCDirector.h"
#include "EngineReset.h"
#include "GLCallRecorder.h"
#include "ImageFixtures.h"
#include "GLTextureFixture.h"
#include "LogCapture.h"
#include "platform/CCImage.h"
#include "textures/CCTexture2D.h"

using namespace engine2d;
using testkit::RGBA;

namespace {

typedef std::vector<unsigned char> Bytes;

class Texture2DTest : public GLTextureFixture
{
protected:
    // A texture made from a raw image; the caller releases it.
    CCTexture2D* textureFrom(unsigned width, unsigned height, const Bytes& rgba)
    {
        CCImage* image = rawImage(width, height, rgba);
        CCTexture2D* texture = new CCTexture2D();
        // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and so do
        // not compile in a function that returns one. After a failed init the caller still gets a
        // texture to release.
        EXPECT_TRUE(texture->initWithImage(image));
        image->release();
        return texture;
    }

    static Bytes solid(unsigned width, unsigned height, RGBA colour)
    {
        Bytes pixels;
        for (unsigned i = 0; i < width * height; ++i)
        {
            // Four bytes per pixel in R, G, B, A order, so the result holds width * height * 4
            // bytes.
            pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
        }
        return pixels;
    }

    static void expectNear(RGBA expected, RGBA actual, int tolerance)
    {
        // Channels are compared one by one, so a failure names the channel that is off. The
        // tolerance takes up rounding when a narrow channel is widened back to 8 bits.
        EXPECT_NEAR(expected.r, actual.r, tolerance);
        EXPECT_NEAR(expected.g, actual.g, tolerance);
        EXPECT_NEAR(expected.b, actual.b, tolerance);
        EXPECT_NEAR(expected.a, actual.a, tolerance);
    }
};

struct UploadCase
{
    const char* name;
    CCTexture2DPixelFormat format;
    // The colour read back after drawing, which differs from the source wherever the format stores
    // fewer bits or channels.
    RGBA drawn;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of its type.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const UploadCase& c, std::ostream* os)
{
    *os << c.name;
}

class Texture2DUpload : public Texture2DTest, public ::testing::WithParamInterface<UploadCase> {};

// Each format's bytes reach GL in the layout its type names: drawing the texture shows
// the source colour as that format keeps it.
TEST_P(Texture2DUpload, DrawsTheColourTheFormatKeeps)
{
    // Has to come before textureFrom, since the format is chosen while the image is being turned
    // into a texture.
    CCTexture2D::setDefaultAlphaPixelFormat(GetParam().format);
    CCTexture2D* texture = textureFrom(2, 2, solid(2, 2, RGBA{255, 128, 0, 255}));
    EXPECT_EQ(GetParam().format, texture->getPixelFormat());
    texture->drawAtPoint(CCPointZero);
    expectNear(GetParam().drawn, gl.pixel(1, 1), 1);
    texture->release();
}

// The source is {255, 128, 0, 255} and green shows the loss. Six bits keep 128 / 4 = 32, drawn as
// 32 * 255 / 63 = 130; five bits keep 16, drawn as 16 * 255 / 31 = 132; four bits keep 8, drawn as
// 8 * 255 / 15 = 136. The grey 151 agrees with 0.299 * 255 + 0.587 * 128. A8 has no colour to
// give, so it draws black.
INSTANTIATE_TEST_SUITE_P(
    AlphaFormats, Texture2DUpload,
    ::testing::Values(UploadCase{"RGBA8888", kCCTexture2DPixelFormat_RGBA8888, {255, 128, 0, 255}},
                      UploadCase{"RGB888", kCCTexture2DPixelFormat_RGB888, {255, 128, 0, 255}},
                      UploadCase{"RGB565", kCCTexture2DPixelFormat_RGB565, {255, 130, 0, 255}},
                      UploadCase{"RGBA4444", kCCTexture2DPixelFormat_RGBA4444, {255, 136, 0, 255}},
                      UploadCase{"RGB5A1", kCCTexture2DPixelFormat_RGB5A1, {255, 132, 0, 255}},
                      UploadCase{"A8", kCCTexture2DPixelFormat_A8, {0, 0, 0, 255}},
                      UploadCase{"I8", kCCTexture2DPixelFormat_I8, {151, 151, 151, 255}},
                      UploadCase{"AI88", kCCTexture2DPixelFormat_AI88, {151, 151, 151, 255}}),
    [](const ::testing::TestParamInfo<UploadCase>& info) { return std::string(info.param.name); });

struct AlignmentCase
{
    const char* name;
    CCTexture2DPixelFormat format;
    unsigned width;
    // The value expected for GL_UNPACK_ALIGNMENT: the largest of 1, 2, 4 and 8 that divides the
    // bytes in one row.
    int alignment;
};

void PrintTo(const AlignmentCase& c, std::ostream* os)
{
    *os << c.name;
}

class Texture2DAlignment : public Texture2DTest, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(Texture2DAlignment, UnpackAlignmentDividesTheRow)
{
    // Enough for the largest case, RGB888 at 3 x 2, which reads 18 bytes.
    const Bytes data(64, 0);
    CCTexture2D* texture = new CCTexture2D();
    // Started just before the upload, so the calls it holds are those of initWithData.
    testkit::GLCallRecorder recorder;
    texture->initWithData(data.data(), GetParam().format, GetParam().width, 2, CCSizeMake(GetParam().width, 2));
    const std::vector<testkit::GLCall> calls = recorder.callsNamed("PixelStorei");
    // Fatal, because the next lines index calls[0].
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(GL_UNPACK_ALIGNMENT, calls[0].args[0]);
    EXPECT_EQ(GetParam().alignment, calls[0].args[1]);
    texture->release();
}

// Row sizes are 3 * 3 = 9, 2 * 2 = 4, 2 * 4 = 8 and 3 * 2 = 6 bytes, giving 1, 4, 8 and 2. GL
// takes each row to start at a multiple of the alignment, so with 4 the 9-byte row would be read
// as 12 bytes and the second row would come out shifted.
INSTANTIATE_TEST_SUITE_P(
    Rows, Texture2DAlignment,
    ::testing::Values(AlignmentCase{"RGB888ThreeWide", kCCTexture2DPixelFormat_RGB888, 3, 1},
                      AlignmentCase{"RGBA4444TwoWide", kCCTexture2DPixelFormat_RGBA4444, 2, 4},
                      AlignmentCase{"RGBA8888TwoWide", kCCTexture2DPixelFormat_RGBA8888, 2, 8},
                      AlignmentCase{"AI88ThreeWide", kCCTexture2DPixelFormat_AI88, 3, 2}),
    [](const ::testing::TestParamInfo<AlignmentCase>& info) { return std::string(info.param.name); });

TEST_F(Texture2DTest, ImageAtTheSizeLimitLoadsAndOnePixelMoreIsRefused)
{
    const unsigned limit = static_cast<unsigned>(CCConfiguration::sharedConfiguration()->getMaxTextureSize());
    // Keeps limit + 1 within 16 bits, the width of an image side; 65535 + 1 would wrap to 0 and
    // the image would no longer be too wide.
    ASSERT_LT(limit, 65535u);
    CCTexture2D* atLimit = textureFrom(limit, 1, Bytes(limit * 4, 255));
    EXPECT_NE(0u, atLimit->getName());
    atLimit->release();

    CCImage* image = rawImage(limit + 1, 1, Bytes((limit + 1) * 4, 255));
    CCTexture2D* tooWide = new CCTexture2D();
    testkit::LogCapture log;
    testkit::GLCallRecorder recorder;
    EXPECT_FALSE(tooWide->initWithImage(image));
    // The refusal has to come before a GL texture is created, so nothing is left behind in GL.
    EXPECT_EQ(0u, recorder.count("GenTextures"));
    const std::string size = std::to_string(limit);
    ASSERT_EQ(1u, log.lines().size());
    EXPECT_EQ("Engine2d: WARNING: Image (" + std::to_string(limit + 1) + " x 1) is bigger than the supported "
                  + size + " x " + size,
              log.lines()[0]);
    tooWide->release();
    image->release();
}

TEST_F(Texture2DTest, NullImageIsRefusedWithALogLine)
{
    // A refused init leaves the object itself alive, so it is still released below.
    CCTexture2D* texture = new CCTexture2D();
    testkit::LogCapture log;
    EXPECT_FALSE(texture->initWithImage(nullptr));
    EXPECT_TRUE(log.contains("Engine2d: CCTexture2D. Can't create Texture. UIImage is nil"));
    texture->release();
}

TEST_F(Texture2DTest, TextureFromImageCoversItAllAndScalesToPoints)
{
    CCTexture2D* texture = textureFrom(6, 4, Bytes(6 * 4 * 4, 9));
    // 6 is no power of two, yet the coordinates reach 1.0: the texture is exactly as large as the
    // image, with no padding to skip.
    EXPECT_EQ(1.0f, texture->getMaxS());
    EXPECT_EQ(1.0f, texture->getMaxT());
    EXPECT_EQ(6u, texture->getPixelsWide());
    EXPECT_TRUE(texture->getContentSizeInPixels().equals(CCSizeMake(6, 4)));
    // Points are pixels divided by the scale factor: 6 x 4 pixels at 2.0 become 3 x 2 points. The
    // size in pixels is checked before the change.
    CCDirector::sharedDirector()->setContentScaleFactor(2.0f);
    EXPECT_TRUE(texture->getContentSize().equals(CCSizeMake(3, 2)));
    texture->release();
    // The scale factor was set on the shared director, which outlives this texture, so the engine
    // is purged rather than left scaled.
    testkit::purgeEngine();
}

TEST_F(Texture2DTest, PremultipliedFlagFollowsTheImage)
{
    // Raw pixels are taken as they are and carry no premultiplied flag; the PNG below goes through
    // the decoder, which sets it. The texture has to report either one unchanged, as blending
    // depends on it.
    CCTexture2D* raw = textureFrom(1, 1, Bytes{1, 2, 3, 4});
    EXPECT_FALSE(raw->hasPremultipliedAlpha());
    raw->release();

    imagefixtures::PngFile file;
    file.samples = Bytes(16, 128);
    Bytes png = file.bytes();
    CCImage* image = new CCImage();
    ASSERT_TRUE(image->initWithImageData(png.data(), static_cast<int>(png.size())));
    CCTexture2D* decoded = new CCTexture2D();
    ASSERT_TRUE(decoded->initWithImage(image));
    EXPECT_TRUE(decoded->hasPremultipliedAlpha());
    decoded->release();
    image->release();
}

TEST_F(Texture2DTest, ImageWithAlphaUnderTheRGB888AlphaFormatLosesItsAlpha)
{
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGB888);
    // Both pixels have alpha 0. The format has nowhere to store it, so they are drawn at full
    // strength instead of vanishing.
    CCTexture2D* texture = textureFrom(2, 1, Bytes{255, 0, 0, 0, 0, 255, 0, 0});
    EXPECT_EQ(kCCTexture2DPixelFormat_RGB888, texture->getPixelFormat());
    texture->drawAtPoint(CCPointZero);
    EXPECT_EQ((RGBA{255, 0, 0, 255}), gl.pixel(0, 0));
    EXPECT_EQ((RGBA{0, 255, 0, 255}), gl.pixel(1, 0));
    texture->release();
}

TEST_F(Texture2DTest, TextureIsOpaqueWhenEveryPixelsAlphaIsFull)
{
    // In the third case alpha 254 would become 15 in a 4-bit channel, the same as full. Expecting
    // false there means opacity is judged on the image's own 8-bit alpha, before conversion. In
    // the last case alpha is 0 throughout, but the format drops it, so the texture counts as
    // opaque.
    struct
    {
        const char* name;
        CCTexture2DPixelFormat alphaFormat;
        Bytes rgba;
        bool opaque;
    } cases[] = {
        {"full alpha", kCCTexture2DPixelFormat_RGBA4444, Bytes{255, 0, 0, 255, 0, 255, 0, 255}, true},
        {"full alpha, 32 bits", kCCTexture2DPixelFormat_RGBA8888, Bytes{255, 0, 0, 255, 0, 255, 0, 255}, true},
        {"one pixel nearly full", kCCTexture2DPixelFormat_RGBA4444, Bytes{255, 0, 0, 255, 0, 255, 0, 254}, false},
        {"clear", kCCTexture2DPixelFormat_RGBA8888, Bytes{0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"alpha dropped by the format", kCCTexture2DPixelFormat_RGB888, Bytes{0, 0, 0, 0, 0, 0, 0, 0}, true},
    };
    for (const auto& c : cases)
    {
        CCTexture2D::setDefaultAlphaPixelFormat(c.alphaFormat);
        CCTexture2D* texture = textureFrom(2, 1, c.rgba);
        EXPECT_EQ(c.opaque, texture->isOpaque()) << c.name;
        texture->release();
    }

    CCTexture2D* data = new CCTexture2D();
    // The temporary vector lives until the end of this statement, which covers the whole call, so
    // the pointer stays valid while the bytes are read.
    data->initWithData(Bytes(16, 255).data(), kCCTexture2DPixelFormat_RGBA8888, 2, 2, CCSize(2, 2));
    EXPECT_FALSE(data->isOpaque()) << "raw data in a format with alpha is not looked at";
    data->release();
}

// An image whose pixels carry no alpha: 3 bytes each.
class OpaqueImage : public CCImage
{
public:
    // Fills the base class's fields directly, with no decoder involved. The alpha flag is left as
    // the base constructor sets it, and the buffer comes from new[] and is handed to the base
    // class.
    OpaqueImage(unsigned short width, unsigned short height, int bitsPerComponent, const Bytes& rgb)
    {
        m_nWidth = width;
        m_nHeight = height;
        m_nBitsPerComponent = bitsPerComponent;
        m_pData = new unsigned char[rgb.size()];
        std::copy(rgb.begin(), rgb.end(), m_pData);
    }
};

TEST_F(Texture2DTest, ImageWithoutAlphaPicksItsFormatFromTheComponentDepth)
{
    // A format that neither case expects, which shows that the default for images with alpha has
    // no say here.
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA4444);
    const Bytes rgb = {255, 0, 0, 0, 0, 255};
    struct
    {
        int bitsPerComponent;
        // The pixels are 8 bits per channel in both cases; the declared depth alone moves the
        // result from RGB888 to RGB565.
        CCTexture2DPixelFormat format;
    } cases[] = {{8, kCCTexture2DPixelFormat_RGB888}, {4, kCCTexture2DPixelFormat_RGB565}};
    for (const auto& c : cases)
    {
        OpaqueImage* image = new OpaqueImage(2, 1, c.bitsPerComponent, rgb);
        CCTexture2D* texture = new CCTexture2D();
        ASSERT_TRUE(texture->initWithImage(image));
        EXPECT_EQ(c.format, texture->getPixelFormat());
        // Both cases draw the same two colours, so without clearing, the pixels of the first could
        // make the second pass.
        clear();
        texture->drawAtPoint(CCPointZero);
        EXPECT_EQ((RGBA{255, 0, 0, 255}), gl.pixel(0, 0));
        EXPECT_EQ((RGBA{0, 0, 255, 255}), gl.pixel(1, 0));
        texture->release();
        image->release();
    }
}

TEST_F(Texture2DTest, DrawAtPointPlacesTheImageUprightFromItsLowerLeftCorner)
{
    // 100 x 50: the top 25 rows red, the bottom 25 green.
    Bytes pixels = solid(100, 25, RGBA{255, 0, 0, 255});
    const Bytes bottom = solid(100, 25, RGBA{0, 255, 0, 255});
    pixels.insert(pixels.end(), bottom.begin(), bottom.end());
    CCTexture2D* texture = textureFrom(100, 50, pixels);
    texture->drawAtPoint(CCPointMake(10, 20));
    // The picture covers x from 10 to 10 + 100 - 1 = 109 and y from 20 to 20 + 50 - 1 = 69. The
    // two coloured checks sit in opposite corners of that area and the black ones lie one pixel
    // outside it. Green at the bottom shows that the first rows of the data end up on top,
    // although y grows upward in GL.
    const RGBA black = {0, 0, 0, 255};
    EXPECT_EQ((RGBA{0, 255, 0, 255}), gl.pixel(10, 20));
    EXPECT_EQ((RGBA{255, 0, 0, 255}), gl.pixel(109, 69));
    EXPECT_EQ(black, gl.pixel(9, 20));
    EXPECT_EQ(black, gl.pixel(110, 20));
    EXPECT_EQ(black, gl.pixel(10, 19));
    EXPECT_EQ(black, gl.pixel(10, 70));
    texture->release();
}

TEST_F(Texture2DTest, DrawInRectStretchesOverTheRectangle)
{
    // Top row: red, green; bottom row: blue, white.
    CCTexture2D* texture = textureFrom(2, 2, Bytes{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    // Nearest filtering turns each source pixel into a flat block of 32 x 16. With linear
    // filtering the colours would blend and the exact comparisons would fail.
    texture->setAliasTexParameters();
    texture->drawInRect(CCRectMake(0, 0, 64, 32));
    EXPECT_EQ((RGBA{0, 0, 255, 255}), gl.pixel(1, 1));
    EXPECT_EQ((RGBA{255, 255, 255, 255}), gl.pixel(62, 1));
    EXPECT_EQ((RGBA{255, 0, 0, 255}), gl.pixel(1, 30));
    EXPECT_EQ((RGBA{0, 255, 0, 255}), gl.pixel(62, 30));
    EXPECT_EQ((RGBA{0, 0, 0, 255}), gl.pixel(65, 1));
    texture->release();
}

// Asks GL itself rather than the texture object, so it sees what was really applied. It leaves the
// texture bound.
GLint minFilterOf(CCTexture2D* texture)
{
    GLint filter = 0;
    glBindTexture(GL_TEXTURE_2D, texture->getName());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    return filter;
}

TEST_F(Texture2DTest, FilterParametersFollowTheMipmaps)
{
    CCTexture2D* texture = textureFrom(4, 4, Bytes(64, 7));
    texture->setAliasTexParameters();
    EXPECT_EQ(GL_NEAREST, minFilterOf(texture));
    texture->generateMipmap();
    EXPECT_TRUE(texture->hasMipmaps());
    // The same call now has to pick a mipmap filter, because the texture has gained mipmaps since
    // the first time.
    texture->setAliasTexParameters();
    EXPECT_EQ(GL_NEAREST_MIPMAP_NEAREST, minFilterOf(texture));
    texture->setAntiAliasTexParameters();
    EXPECT_EQ(GL_LINEAR_MIPMAP_NEAREST, minFilterOf(texture));
    texture->release();
}

TEST_F(Texture2DTest, NonPowerOfTwoSidesMustClampToEdge)
{
    // 64 is a power of two and 30 is not, so the rule can be seen on each side separately.
    CCTexture2D* texture = textureFrom(64, 30, Bytes(64 * 30 * 4, 1));
    ccTexParams repeatBoth = {GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT};
    EXPECT_ENGINE_ASSERT(texture->setTexParameters(&repeatBoth), "GL_CLAMP_TO_EDGE should be used in NPOT dimensions");
    // Repeating along the 64-pixel width is accepted once the 30-pixel height clamps. Mipmaps are
    // stricter and need both sides to be powers of two.
    ccTexParams repeatWidthOnly = {GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_CLAMP_TO_EDGE};
    texture->setTexParameters(&repeatWidthOnly);
    EXPECT_ENGINE_ASSERT(texture->generateMipmap(), "Mipmap texture only works in POT textures");
    texture->release();
}

TEST_F(Texture2DTest, FormatTableAndItsPreconditions)
{
    struct
    {
        CCTexture2DPixelFormat format;
        unsigned bits;
        // Labels a failing row; the bit count is what the loop compares. RGB888 is counted as 32
        // bits, not 24.
        const char* name;
    } table[] = {
        {kCCTexture2DPixelFormat_RGBA8888, 32, "RGBA8888"}, {kCCTexture2DPixelFormat_RGB888, 32, "RGB888"},
        {kCCTexture2DPixelFormat_RGB565, 16, "RGB565"},     {kCCTexture2DPixelFormat_A8, 8, "A8"},
        {kCCTexture2DPixelFormat_I8, 8, "I8"},              {kCCTexture2DPixelFormat_AI88, 16, "AI88"},
        {kCCTexture2DPixelFormat_RGBA4444, 16, "RGBA4444"}, {kCCTexture2DPixelFormat_RGB5A1, 16, "RGB5A1"},
        {kCCTexture2DPixelFormat_PVRTC4, 4, "PVRTC4"},      {kCCTexture2DPixelFormat_PVRTC2, 2, "PVRTC2"},
    };
    CCTexture2D* texture = new CCTexture2D();
    for (const auto& row : table)
    {
        EXPECT_EQ(row.bits, texture->bitsPerPixelForFormat(row.format)) << row.name;
    }
    // This texture was never initialised, so the name is that of the format it starts with.
    EXPECT_STREQ("RGBA8888", texture->stringForFormat());
    // 10 stands for none of the ten formats in the table.
    EXPECT_ENGINE_ASSERT(texture->bitsPerPixelForFormat(static_cast<CCTexture2DPixelFormat>(10)),
                         "unrecognized pixel format");
    const Bytes data(64, 0);
    // PVRTC data is compressed and cannot go through the plain pixel upload, so the call asserts.
    EXPECT_ENGINE_ASSERT(texture->initWithData(data.data(), kCCTexture2DPixelFormat_PVRTC4, 4, 4, CCSizeMake(4, 4)),
                         "NSInternalInconsistencyException");
    texture->release();
}

TEST_F(Texture2DTest, ReleasingTheTextureDeletesItsGLTexture)
{
    CCTexture2D* texture = textureFrom(2, 2, Bytes(16, 3));
    // Read before the release, since the texture object is gone afterwards and only the GL name
    // can still be asked about.
    const GLuint name = texture->getName();
    ASSERT_TRUE(glIsTexture(name));
    texture->release();
    EXPECT_FALSE(glIsTexture(name));
}

} // namespace

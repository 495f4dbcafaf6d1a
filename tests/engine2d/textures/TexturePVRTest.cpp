/*
 * Builds PVR files in memory, loads them through CCTexture2D and checks the GL calls, the
 * texture's state and the log. One parameterized suite holds files that must load, a second one
 * files that must be refused. Both write the case's bytes as a resource and start the log capture
 * and the GL call recorder before they call initWithPVRFile, so nothing the load does is missed.
 * Log lines are compared whole and in order, so a new or reworded loader message fails these
 * suites. The single tests at the end cover a file with zero levels, the premultiplied-alpha
 * setting, texture deletion and ETC files.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GLCallRecorder.h"
#include "GLTextureFixture.h"
#include "LogCapture.h"
#include "PvrFixture.h"
#include "textures/CCTexture2D.h"

using namespace engine2d;
using pvrfixtures::Bytes;
using pvrfixtures::PvrV2;
using pvrfixtures::PvrV3;
using testkit::RGBA;

namespace {

// Expected as the internal format of the V3Bgra8888 upload, although that texture still reports
// RGBA8888 as its pixel format.
const GLenum kGLBGRA = 0x80E1;

enum Container
{
    kPlain,
    kGzip,
    kCCZ,
};

// Size in pixels of one mipmap level; its index in LoadCase::levels is the level number the upload
// must carry.
struct Level
{
    int width;
    int height;
};

// The length of levels also decides whether the texture must report mipmaps. The warnings leave
// out the "Engine2d: " prefix, and an empty list demands that the load logs nothing.
struct LoadCase
{
    std::string name;
    std::string file;
    // The bare PVR file; packed() adds the container just before it is written.
    Bytes bytes;
    Container container;
    CCTexture2DPixelFormat format;
    unsigned width;
    unsigned height;
    GLenum internalFormat;
    std::vector<Level> levels;
    // Colour expected at pixel (0, 0) once the texture is drawn at the origin.
    RGBA drawn;
    std::vector<std::string> warnings;
};

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
    {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// The count is in pixels, not bytes: a two-byte pixel with count 4 gives the 8 bytes of a 2 x 2
// image.
Bytes repeated(std::initializer_list<unsigned char> pixel, unsigned count)
{
    Bytes out;
    for (unsigned i = 0; i < count; ++i)
    {
        out.insert(out.end(), pixel);
    }
    return out;
}

PvrV2 v2(uint32_t pixelType, uint32_t width, uint32_t height, Bytes data)
{
    PvrV2 file;
    file.pixelType = pixelType;
    file.width = width;
    file.height = height;
    file.data = std::move(data);
    return file;
}

PvrV3 v3(uint32_t low, uint32_t high, uint32_t width, uint32_t height, uint32_t levels, Bytes data)
{
    PvrV3 file;
    file.formatLow = low;
    file.formatHigh = high;
    file.width = width;
    file.height = height;
    file.mipmapCount = levels;
    file.data = std::move(data);
    return file;
}

const RGBA kRed = {255, 0, 0, 255};

// 4 x 4 red, 2 x 2 green, 1 x 1 blue: 64 + 16 + 4 bytes.
Bytes threeRgbaLevels()
{
    return concat({pvrfixtures::solidRgba(4, 4, 255, 0, 0, 255), pvrfixtures::solidRgba(2, 2, 0, 255, 0, 255),
                   pvrfixtures::solidRgba(1, 1, 0, 0, 255, 255)});
}

// Takes and returns the file by value, so the call can wrap v3() inside the case table.
PvrV3 withMetadata(PvrV3 file, uint32_t length)
{
    file.metadataLength = length;
    return file;
}

PvrV2 flipped(PvrV2 file)
{
    file.flipped = true;
    return file;
}

// In the version 2 cases the data length decides how many levels are expected: 84 bytes at 4 x 4
// give three. In V2NonSquareMipmaps the 12 bytes after level 0 all go to the 2 x 1 level, which
// needs only 8, so no 1 x 1 level follows. 16-bit pixels are stored low byte first: {0x0F, 0xF0}
// is 0xF00F, full red and alpha in 4444, and {0x00, 0xF8} is 0xF800, the five red bits of 565.
std::vector<LoadCase> loadCases()
{
    // Only level 0 is red, so a red pixel on screen shows that the base level was drawn. The
    // levels take 256 + 64 + 16 + 4 = 340 bytes.
    const Bytes eightByEight = concat({pvrfixtures::solidRgba(8, 8, 255, 0, 0, 255), pvrfixtures::solidRgba(4, 4, 1, 1, 1, 1),
                                       pvrfixtures::solidRgba(2, 2, 2, 2, 2, 2), pvrfixtures::solidRgba(1, 1, 3, 3, 3, 3)});
    return {
        {"V2ThreeLevelsWithTheLastCut", "a.pvr", v2(0x12, 4, 4, threeRgbaLevels()).bytes(), kPlain,
         kCCTexture2DPixelFormat_RGBA8888, 4, 4, GL_RGBA, {{4, 4}, {2, 2}, {1, 1}}, kRed, {}},
        {"V2Rgba4444", "b.pvr", v2(0x10, 2, 2, repeated({0x0F, 0xF0}, 4)).bytes(), kPlain,
         kCCTexture2DPixelFormat_RGBA4444, 2, 2, GL_RGBA, {{2, 2}}, kRed, {}},
        {"V2FlippedStillLoads", "c.pvr", flipped(v2(0x12, 2, 2, pvrfixtures::solidRgba(2, 2, 255, 0, 0, 255))).bytes(),
         kPlain, kCCTexture2DPixelFormat_RGBA8888, 2, 2, GL_RGBA, {{2, 2}}, kRed,
         {"WARNING: Image is flipped. Regenerate it using PVRTexTool"}},
        {"V2NonSquareMipmaps", "d.pvr",
         v2(0x12, 4, 2, concat({pvrfixtures::solidRgba(4, 2, 255, 0, 0, 255), Bytes(12, 9)})).bytes(), kPlain,
         // The chain stops before 1 x 1, so GL samples the texture as incomplete: black.
         kCCTexture2DPixelFormat_RGBA8888, 4, 2, GL_RGBA, {{4, 2}, {2, 1}}, RGBA{0, 0, 0, 255},
         {"TexturePVR. WARNING. Mipmap level 1 is not squared. Texture won't render correctly. "
          "width=2 != height=1"}},
        {"V2InCCZ", "Map.PVR.CCZ", v2(0x12, 2, 2, pvrfixtures::solidRgba(2, 2, 255, 0, 0, 255)).bytes(), kCCZ,
         kCCTexture2DPixelFormat_RGBA8888, 2, 2, GL_RGBA, {{2, 2}}, kRed, {}},
        {"V3Rgb565AfterMetadata", "e.pvr",
         withMetadata(v3(0x00626772, 0x00050605, 8, 8, 1, repeated({0x00, 0xF8}, 64)), 12).bytes(), kPlain,
         kCCTexture2DPixelFormat_RGB565, 8, 8, GL_RGB, {{8, 8}}, kRed, {}},
        {"V3FourLevelsInGzip", "f.pvr.gz", v3(0x61626772, 0x08080808, 8, 8, 4, eightByEight).bytes(), kGzip,
         kCCTexture2DPixelFormat_RGBA8888, 8, 8, GL_RGBA, {{8, 8}, {4, 4}, {2, 2}, {1, 1}}, kRed, {}},
        {"V3Bgra8888", "g.pvr", v3(0x61726762, 0x08080808, 2, 2, 1, repeated({0, 0, 255, 255}, 4)).bytes(), kPlain,
         kCCTexture2DPixelFormat_RGBA8888, 2, 2, kGLBGRA, {{2, 2}}, kRed, {}},
    };
}

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of dumping its bytes.
void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << c.name;
}

// The case table pairs each container with a matching suffix in LoadCase::file; a new case has to
// keep the two in step.
Bytes packed(const LoadCase& c)
{
    switch (c.container)
    {
    case kGzip:
        return pvrfixtures::gzipped(c.bytes);
    case kCCZ:
        return pvrfixtures::cczWrapped(c.bytes);
    default:
        return c.bytes;
    }
}

class TexturePVRLoad : public GLTextureFixture, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(TexturePVRLoad, UploadsEveryLevel)
{
    const LoadCase& c = GetParam();
    const std::string path = writeResource(c.file, packed(c));
    CCTexture2D* texture = new CCTexture2D();
    testkit::LogCapture log;
    testkit::GLCallRecorder recorder;
    ASSERT_TRUE(texture->initWithPVRFile(path.c_str()));

    EXPECT_EQ(c.format, texture->getPixelFormat());
    EXPECT_EQ(c.width, texture->getPixelsWide());
    EXPECT_EQ(c.height, texture->getPixelsHigh());
    EXPECT_EQ(c.levels.size() > 1, texture->hasMipmaps());
    EXPECT_FALSE(texture->hasPremultipliedAlpha());
    EXPECT_EQ(nullptr, texture->getShaderProgram());
    const std::vector<testkit::GLCall> uploads = recorder.callsNamed("TexImage2D");
    // Ends the test on a wrong count, because the loop below uses the upload's index to read
    // c.levels.
    ASSERT_EQ(c.levels.size(), uploads.size());
    for (size_t level = 0; level < uploads.size(); ++level)
    {
        // The arguments are those of glTexImage2D, where 1 is the level, 2 the internal format, 3
        // the width and 4 the height.
        EXPECT_EQ(level, uploads[level].args[1]);
        EXPECT_EQ(c.internalFormat, uploads[level].args[2]);
        EXPECT_EQ(c.levels[level].width, uploads[level].args[3]);
        EXPECT_EQ(c.levels[level].height, uploads[level].args[4]);
    }
    std::vector<std::string> expectedLog;
    for (const std::string& warning : c.warnings)
    {
        expectedLog.push_back("Engine2d: " + warning);
    }
    // Read before the texture is drawn, so only messages from the load are compared.
    EXPECT_EQ(expectedLog, log.lines());

    texture->drawAtPoint(CCPointZero);
    EXPECT_EQ(c.drawn, gl.pixel(0, 0));
    texture->release();
}

// GoogleTest needs these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, TexturePVRLoad, ::testing::ValuesIn(loadCases()),
                         [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

// The messages are those logged before the closing "Couldn't load PVR image" line, which the test
// itself appends for each case.
struct RefusalCase
{
    std::string name;
    Bytes bytes;
    std::vector<std::string> messages;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

// Logged on its own for a file of neither version, and after the specific message when a version 2
// file is refused.
const char kMismatch[] = "WARNING: pvr file version mismatch";
const char kInvalidLength[] = "CCTexurePVR: Invalid lenght";

// Overrides the length the header states while the data stays as it is: the case below claims 84
// bytes over 64.
PvrV2 withDataLengthField(PvrV2 file, int64_t field)
{
    file.dataLengthField = field;
    return file;
}

PvrV3 withMetadataLengthField(PvrV3 file, int64_t field)
{
    file.metadataLengthField = field;
    return file;
}

// Version 2 refusals expect two messages because the file is tried as version 3 after the first
// reader gives up. Cut data is measured per level: V2LevelCutShort leaves 6 bytes for a 2 x 2
// level that needs 16, and V3FirstLevelTruncated has 40 of 64. With 52 bytes the version is
// examined and a mismatch logged; 51 bytes are refused with no specific message.
std::vector<RefusalCase> refusalCases()
{
    const Bytes level0 = pvrfixtures::solidRgba(4, 4, 1, 2, 3, 4);
    return {
        {"PvrtcVersion3", v3(2, 0, 8, 8, 1, Bytes(32, 0)).bytes(), {"WARNING: unsupported pvr pixelformat: 2"}},
        {"PvrtcVersion2",
         v2(0x19, 8, 8, Bytes(32, 0)).bytes(),
         {"WARNING: Unsupported PVR Pixel Format: 0x19. Re-encode it with a OpenGL pixel format variant",
          kMismatch}},
        {"V2DataLengthPastTheEnd", withDataLengthField(v2(0x12, 4, 4, level0), 84).bytes(), {kInvalidLength, kMismatch}},
        {"V2LevelCutShort", v2(0x12, 4, 4, concat({level0, Bytes(6, 0)})).bytes(), {kInvalidLength, kMismatch}},
        {"V2NeedsASeventeenthLevel",
         v2(0x12, 1, 1, Bytes(17 * 16, 0)).bytes(),
         {"TexturePVR: Maximum number of mipmaps reached. Increase the CC_PVRMIPMAP_MAX value", kMismatch}},
        {"V3LevelPastTheEnd", v3(0x61626772, 0x08080808, 4, 4, 2, level0).bytes(), {kInvalidLength}},
        {"V3FirstLevelTruncated", v3(0x61626772, 0x08080808, 4, 4, 1, Bytes(40, 0)).bytes(), {kInvalidLength}},
        {"V3MetadataPastTheEnd",
         withMetadataLengthField(v3(0x61626772, 0x08080808, 4, 4, 1, level0), 1000).bytes(),
         {kInvalidLength}},
        {"V3SeventeenLevels",
         v3(0x61626772, 0x08080808, 1, 1, 17, Bytes(17 * 16, 0)).bytes(),
         {"TexturePVR: Maximum number of mimpaps reached. Increate the CC_PVRMIPMAP_MAX value"}},
        {"NeitherVersion", Bytes(52, 0), {kMismatch}},
        {"ShorterThanAHeader", Bytes(51, 0), {}},
    };
}

class TexturePVRRefusal : public GLTextureFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(TexturePVRRefusal, FailsWithItsMessages)
{
    const std::string path = writeResource("refused.pvr", GetParam().bytes);
    CCTexture2D* texture = new CCTexture2D();
    testkit::LogCapture log;
    testkit::GLCallRecorder recorder;
    EXPECT_FALSE(texture->initWithPVRFile(path.c_str()));
    // A refused file must be rejected before a GL texture name is generated, so there is none to
    // clean up.
    EXPECT_EQ(0u, recorder.count("GenTextures"));
    std::vector<std::string> expected;
    for (const std::string& message : GetParam().messages)
    {
        expected.push_back("Engine2d: " + message);
    }
    expected.push_back("Engine2d: Couldn't load PVR image " + path);
    EXPECT_EQ(expected, log.lines());
    EXPECT_EQ(0u, texture->getName());
    texture->release();
}

INSTANTIATE_TEST_SUITE_P(BadFiles, TexturePVRRefusal, ::testing::ValuesIn(refusalCases()),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

class TexturePVRTest : public GLTextureFixture {};

// Zero levels count as a successful load, so a true result does not promise a GL texture: the name
// stays 0.
TEST_F(TexturePVRTest, HeaderWithoutLevelsLoadsWithoutAGLTexture)
{
    const std::string path = writeResource("empty.pvr", v3(0x61626772, 0x08080808, 4, 4, 0, {}).bytes());
    CCTexture2D* texture = new CCTexture2D();
    testkit::GLCallRecorder recorder;
    ASSERT_TRUE(texture->initWithPVRFile(path.c_str()));
    EXPECT_EQ(0u, texture->getName());
    EXPECT_EQ(0u, recorder.count("GenTextures"));
    texture->release();
}

// The flag comes from a static setting, made before the load, and not from anything in the file.
TEST_F(TexturePVRTest, PremultipliedFlagIsTheProcessWideSetting)
{
    const std::string path = writeResource("p.pvr", v2(0x12, 2, 2, pvrfixtures::solidRgba(2, 2, 9, 9, 9, 9)).bytes());
    CCTexture2D::PVRImagesHavePremultipliedAlpha(true);
    CCTexture2D* texture = new CCTexture2D();
    ASSERT_TRUE(texture->initWithPVRFile(path.c_str()));
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    texture->release();
}

TEST_F(TexturePVRTest, ReleasingThePVRTextureDeletesItsGLTexture)
{
    const std::string path = writeResource("q.pvr", v2(0x12, 2, 2, pvrfixtures::solidRgba(2, 2, 9, 9, 9, 9)).bytes());
    CCTexture2D* texture = new CCTexture2D();
    ASSERT_TRUE(texture->initWithPVRFile(path.c_str()));
    // Kept in a local because the texture object must not be used after its last release.
    const GLuint name = texture->getName();
    EXPECT_TRUE(glIsTexture(name));
    texture->release();
    EXPECT_FALSE(glIsTexture(name));
}

// The refusal must log exactly one line, the one that names the path.
TEST_F(TexturePVRTest, EtcFilesAreRefused)
{
    const std::string path = writeResource("a.pkm", Bytes(64, 1));
    CCTexture2D* texture = new CCTexture2D();
    testkit::LogCapture log;
    EXPECT_FALSE(texture->initWithETCFile(path.c_str()));
    EXPECT_EQ(std::vector<std::string>{"Engine2d: Couldn't load ETC image " + path}, log.lines());
    texture->release();
}

} // namespace

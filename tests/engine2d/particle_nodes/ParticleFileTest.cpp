/*
 * Checks how a particle system is built from a property list file: which key fills which field,
 * where the image comes from and what is logged when something is wrong. A ParticleFile collects
 * keys and turns them into XML, the fixture writes that into a temporary resource root, and
 * CCParticleSystemQuad::create reads it back by its relative name. The image may come from the
 * disk, from data embedded in the file or from the texture cache, and the parameterised suites
 * cover these sources one by one. File lookup and the texture cache are shared by the whole
 * process, so the fixture sets them up before each test and clears them after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCConfiguration.h"
#include "HeadlessGL.h"
#include "LogCapture.h"
#include "ParticleTestKit.h"
#include "SpriteTestKit.h"
#include "TempDir.h"
#include "cocoa/CCPoolManager.h"
#include "particle_nodes/CCParticleBatchNode.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;
using particlekit::ParticleFile;

namespace {

// An engine assert does not stop these tests: it is logged, and the call either goes on or returns
// null. The tests therefore look for these texts in a LogCapture made before the load.
const std::string kFileNotFound = "Engine2d: Assert failed: Particles: file not found";
const std::string kNoTexture = "Engine2d: Assert failed: CCParticleSystem: error loading the texture";

// Copies by iterator range, so zero bytes inside a PNG or JPEG are kept; going through a C string
// would cut the image at the first of them.
std::string asText(const imagefixtures::Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Particle files are read from a resource root of the test's own; textures need GL.
class ParticleFileTest : public ::testing::Test
{
protected:
    // The GL context has to exist before gatherGPUInfo asks the driver for its limits.
    void SetUp() override
    {
        REQUIRE_HEADLESS_GL(gl);
        CCConfiguration::sharedConfiguration()->gatherGPUInfo();
        // Both directories point at the temporary one, so a file written through `resources` is
        // found by the same relative name that the test passes to the loader.
        CCFileUtilsLinux::setResourceRoot(resources.path());
        CCFileUtilsLinux::setWritableDirectory(resources.path());
    }

    // Runs while the members still exist, so cached textures are let go before the GL context is
    // destroyed. The two directory settings are static and outlive the fixture, so they must not
    // go on naming the temporary directory.
    void TearDown() override
    {
        spritekit::purgeSpriteSingletons();
        CCFileUtils::purgeFileUtils();
        CCFileUtilsLinux::setResourceRoot("");
        CCFileUtilsLinux::setWritableDirectory("");
    }

    // The picture is plain white; its side is what tells one image from another when a test reads
    // the texture's width back.
    void writeImage(const std::string& name, unsigned int side)
    {
        resources.writeFile(name, asText(particlekit::solidPng(side, ccc4(255, 255, 255, 255))));
    }

    // The file is written first because create reads it at once. The result is null when the load
    // fails, and callers do not release it.
    CCParticleSystemQuad* load(const std::string& name, const ParticleFile& file)
    {
        resources.writeFile(name, file.xml());
        return CCParticleSystemQuad::create(name.c_str());
    }

    testkit::HeadlessGL gl{spritekit::kSurfaceSide, spritekit::kSurfaceSide};
    testkit::TempDir resources;
};

// Every key holds a value of its own, so a key read into the wrong field shows.
ParticleFile gravityFile()
{
    ParticleFile file;
    // The blend function is stored as plain GL numbers. Emitter type 0 selects gravity mode, and
    // with it the gravity, speed and acceleration keys. Source and finish values differ from their
    // variances everywhere, so a swap of two neighbouring keys cannot pass.
    file.integer("maxParticles", 40)
        .real("angle", 91).real("angleVariance", 11).real("duration", 2.5)
        .integer("blendFuncSource", GL_SRC_ALPHA).integer("blendFuncDestination", GL_ONE)
        .real("startColorRed", 0.1).real("startColorGreen", 0.2).real("startColorBlue", 0.3).real("startColorAlpha", 0.4)
        .real("startColorVarianceRed", 0.01).real("startColorVarianceGreen", 0.02)
        .real("startColorVarianceBlue", 0.03).real("startColorVarianceAlpha", 0.04)
        .real("finishColorRed", 0.5).real("finishColorGreen", 0.6).real("finishColorBlue", 0.7).real("finishColorAlpha", 0.8)
        .real("finishColorVarianceRed", 0.05).real("finishColorVarianceGreen", 0.06)
        .real("finishColorVarianceBlue", 0.07).real("finishColorVarianceAlpha", 0.08)
        .real("startParticleSize", 21).real("startParticleSizeVariance", 22)
        .real("finishParticleSize", 23).real("finishParticleSizeVariance", 24)
        .real("sourcePositionx", 160).real("sourcePositiony", 240)
        .real("sourcePositionVariancex", 31).real("sourcePositionVariancey", 32)
        .real("rotationStart", 41).real("rotationStartVariance", 42).real("rotationEnd", 43).real("rotationEndVariance", 44)
        .integer("emitterType", 0)
        .real("gravityx", 51).real("gravityy", -52).real("speed", 53).real("speedVariance", 54)
        .real("radialAcceleration", 55).real("radialAccelVariance", 56)
        .real("tangentialAcceleration", 57).real("tangentialAccelVariance", 58)
        .boolean("rotationIsDir", true)
        .real("particleLifespan", 8).real("particleLifespanVariance", 0.5)
        .text("textureFileName", "spark.png");
    return file;
}

// The values went through text on their way here, so they are compared with a few units of float
// rounding allowed, not bit by bit.
void expectColour(const ccColor4F& colour, float r, float g, float b, float a)
{
    EXPECT_FLOAT_EQ(r, colour.r);
    EXPECT_FLOAT_EQ(g, colour.g);
    EXPECT_FLOAT_EQ(b, colour.b);
    EXPECT_FLOAT_EQ(a, colour.a);
}

TEST_F(ParticleFileTest, AGravityFileSetsEveryField)
{
    // The image must be on disk before the load, because the loader looks it up while it reads the
    // file.
    writeImage("spark.png", 4);
    CCParticleSystemQuad* system = load("fire.plist", gravityFile());
    ASSERT_NE(nullptr, system);
    // The system remembers the resolved path, not the short name that it was given.
    EXPECT_EQ(CCFileUtils::sharedFileUtils()->fullPathForFilename("fire.plist"), system->getPlistFile());
    EXPECT_EQ(40u, system->getTotalParticles());
    EXPECT_FLOAT_EQ(91, system->getAngle());
    EXPECT_FLOAT_EQ(11, system->getAngleVar());
    EXPECT_FLOAT_EQ(2.5f, system->getDuration());
    EXPECT_EQ(static_cast<GLenum>(GL_SRC_ALPHA), system->getBlendFunc().src);
    EXPECT_EQ(static_cast<GLenum>(GL_ONE), system->getBlendFunc().dst);
    expectColour(system->getStartColor(), 0.1f, 0.2f, 0.3f, 0.4f);
    expectColour(system->getStartColorVar(), 0.01f, 0.02f, 0.03f, 0.04f);
    expectColour(system->getEndColor(), 0.5f, 0.6f, 0.7f, 0.8f);
    expectColour(system->getEndColorVar(), 0.05f, 0.06f, 0.07f, 0.08f);
    EXPECT_FLOAT_EQ(21, system->getStartSize());
    EXPECT_FLOAT_EQ(22, system->getStartSizeVar());
    EXPECT_FLOAT_EQ(23, system->getEndSize());
    EXPECT_FLOAT_EQ(24, system->getEndSizeVar());
    EXPECT_TRUE(system->getPosition().equals(CCPoint(160, 240))) << "the source position moves the node";
    // The node has taken the whole offset, so the emitter's own source position stays at zero. If
    // both held (160, 240), the offset would count twice.
    EXPECT_TRUE(system->getSourcePosition().equals(CCPointZero));
    EXPECT_TRUE(system->getPosVar().equals(CCPoint(31, 32)));
    EXPECT_FLOAT_EQ(41, system->getStartSpin());
    EXPECT_FLOAT_EQ(42, system->getStartSpinVar());
    EXPECT_FLOAT_EQ(43, system->getEndSpin());
    EXPECT_FLOAT_EQ(44, system->getEndSpinVar());
    EXPECT_EQ(kCCParticleModeGravity, system->getEmitterMode());
    EXPECT_TRUE(system->getGravity().equals(CCPoint(51, -52)));
    EXPECT_FLOAT_EQ(53, system->getSpeed());
    EXPECT_FLOAT_EQ(54, system->getSpeedVar());
    EXPECT_FLOAT_EQ(55, system->getRadialAccel());
    EXPECT_FLOAT_EQ(56, system->getRadialAccelVar());
    EXPECT_FLOAT_EQ(57, system->getTangentialAccel());
    EXPECT_FLOAT_EQ(58, system->getTangentialAccelVar());
    EXPECT_TRUE(system->getRotationIsDir());
    EXPECT_FLOAT_EQ(8, system->getLife());
    EXPECT_FLOAT_EQ(0.5f, system->getLifeVar());
    // 40 particles / 8 seconds = 5 a second; the life variance of 0.5 has no part in it.
    EXPECT_FLOAT_EQ(5, system->getEmissionRate()) << "the capacity over the life";
    EXPECT_EQ(kCCPositionTypeFree, system->getPositionType());
    EXPECT_FALSE(system->isAutoRemoveOnFinish());
    ASSERT_NE(nullptr, system->getTexture());
    // The same pointer, and not just an equal picture, shows that the loader went through the
    // texture cache with the name from the file.
    EXPECT_EQ(CCTextureCache::sharedTextureCache()->addImage("spark.png"), system->getTexture());
}

// In radius mode particles travel from maxRadius to minRadius, so 100 becomes the start radius and
// 20 the end radius.
TEST_F(ParticleFileTest, ARadiusFileReadsMaxRadiusAsTheStartRadius)
{
    ParticleFile file;
    // minRadiusVariance is given as 9 on purpose: the zero expected for the end variance then
    // proves that the key is ignored, which a file without the key could not show.
    file.integer("maxParticles", 10).integer("emitterType", 1)
        .real("maxRadius", 100).real("maxRadiusVariance", 5).real("minRadius", 20).real("minRadiusVariance", 9)
        .real("rotatePerSecond", 180).real("rotatePerSecondVariance", 30).real("particleLifespan", 2);
    CCParticleSystemQuad* system = load("spiral.plist", file);
    ASSERT_NE(nullptr, system);
    EXPECT_EQ(kCCParticleModeRadius, system->getEmitterMode());
    EXPECT_FLOAT_EQ(100, system->getStartRadius());
    EXPECT_FLOAT_EQ(5, system->getStartRadiusVar());
    EXPECT_FLOAT_EQ(20, system->getEndRadius());
    EXPECT_FLOAT_EQ(0, system->getEndRadiusVar()) << "the file has no end radius variance";
    EXPECT_FLOAT_EQ(180, system->getRotatePerSecond());
    EXPECT_FLOAT_EQ(30, system->getRotatePerSecondVar());
}

TEST_F(ParticleFileTest, AMinimalFileTakesZeroesAndFalse)
{
    testkit::LogCapture log;
    ParticleFile file;
    // The flag is given as the text "false" and not as a boolean, so a reader that only asked
    // whether the key has a value would wrongly turn it on.
    file.text("rotationIsDir", "false");
    CCParticleSystemQuad* system = load("empty.plist", file);
    ASSERT_NE(nullptr, system);
    // Keys that are absent read as zero, even the blend function, which does not fall back to the
    // default pair of the class.
    EXPECT_EQ(0u, system->getTotalParticles());
    EXPECT_EQ(0u, system->getBlendFunc().src);
    EXPECT_EQ(0u, system->getBlendFunc().dst);
    EXPECT_FALSE(system->getRotationIsDir());
    EXPECT_TRUE(log.contains(kNoTexture));
    // An update has to cope with a system that has neither capacity nor life, and give birth to
    // nothing.
    system->update(1.0f / 60);
    EXPECT_EQ(0u, system->getParticleCount());
}

struct BlendFromFileCase
{
    // One blend pair as written in the file, and the pair and opacity flag that should be in force
    // once the image is loaded. The image's kind decides the outcome as much as the pair does.
    const char* name;
    bool premultipliedImage;
    ccBlendFunc inFile;
    ccBlendFunc expected;
    bool opacityModifiesRGB;
};

class ParticleFileBlend : public ParticleFileTest, public ::testing::WithParamInterface<BlendFromFileCase>
{
};

// The pair in the file is adapted when the texture arrives, so the checks come after the whole
// load.
TEST_P(ParticleFileBlend, FollowsTheImagesPremultiplication)
{
    const BlendFromFileCase& c = GetParam();
    if (c.premultipliedImage)
    {
        // A PNG is loaded with its alpha multiplied into the colours.
        writeImage("spark.png", 2);
    }
    else
    {
        // JPEG has no alpha channel, so its texture counts as straight. The twelve bytes are three
        // channels for each of the 2 x 2 pixels. The name stays spark.png, so the contents and not
        // the extension must pick the decoder.
        resources.writeFile("spark.png", asText(imagefixtures::makeJpeg(2, 2, imagefixtures::Bytes(12, 200), 90)));
    }
    ParticleFile file;
    file.integer("maxParticles", 4).integer("blendFuncSource", c.inFile.src)
        .integer("blendFuncDestination", c.inFile.dst).real("particleLifespan", 1).text("textureFileName", "spark.png");
    CCParticleSystemQuad* system = load("blend.plist", file);
    ASSERT_NE(nullptr, system);
    ASSERT_NE(nullptr, system->getTexture());
    EXPECT_EQ(c.expected.src, system->getBlendFunc().src);
    EXPECT_EQ(c.expected.dst, system->getBlendFunc().dst);
    EXPECT_EQ(c.opacityModifiesRGB, system->getOpacityModifyRGB());
}

// In GL numbers 1 is GL_ONE, 770 is GL_SRC_ALPHA and 771 is GL_ONE_MINUS_SRC_ALPHA. Only the pair
// {1, 771} is adapted: for a straight image its source becomes 770, while {770, 1} passes through
// untouched.
INSTANTIATE_TEST_SUITE_P(
    Images, ParticleFileBlend,
    ::testing::Values(
        BlendFromFileCase{"PremultipliedDefault", true, {1, 771}, {1, 771}, true},
        BlendFromFileCase{"StraightDefault", false, {1, 771}, {770, 771}, false},
        BlendFromFileCase{"StraightAdditive", false, {770, 1}, {770, 1}, false}),
    [](const ::testing::TestParamInfo<BlendFromFileCase>& info) { return std::string(info.param.name); });

// --- the particle image -----------------------------------------------------------------

struct DirectoryCase
{
    // Both paths are relative to the resource root. The expected side says which of the three
    // images written by the test was taken.
    const char* name;
    const char* particleFile;
    const char* textureName;
    unsigned int expectedSide;
};

class ParticleFileImage : public ParticleFileTest, public ::testing::WithParamInterface<DirectoryCase>
{
};

TEST_P(ParticleFileImage, IsLookedForBesideTheParticleFile)
{
    const DirectoryCase& c = GetParam();
    // Three images share one file name and differ only in side, so the width of the loaded texture
    // reveals the directory it came from.
    writeImage("effects/fire.png", 2);
    writeImage("images/fire.png", 4);
    writeImage("fire.png", 8);
    ParticleFile file;
    file.integer("maxParticles", 4).real("particleLifespan", 1).text("textureFileName", c.textureName);
    CCParticleSystemQuad* system = load(c.particleFile, file);
    ASSERT_NE(nullptr, system);
    ASSERT_NE(nullptr, system->getTexture());
    EXPECT_EQ(c.expectedSide, system->getTexture()->getPixelsWide());
}

// The particle file's directory replaces the one in the texture name: effects/fire.plist with
// images/fire.png gives effects/fire.png, side 2. For fire.plist in the root there is no directory
// to put in, so images/ is dropped and the root's fire.png, side 8, is used.
INSTANTIATE_TEST_SUITE_P(
    Names, ParticleFileImage,
    ::testing::Values(DirectoryCase{"OtherDirectoryIsReplaced", "effects/fire.plist", "images/fire.png", 2},
                      DirectoryCase{"SameDirectoryIsKept", "effects/fire.plist", "effects/fire.png", 2},
                      DirectoryCase{"BareNameGetsTheDirectory", "effects/fire.plist", "fire.png", 2},
                      DirectoryCase{"RootFileDropsTheDirectory", "fire.plist", "images/fire.png", 8}),
    [](const ::testing::TestParamInfo<DirectoryCase>& info) { return std::string(info.param.name); });

struct EmbeddedCase
{
    // The two containers in which compressed image data may be embedded; the loader is not told
    // which one it gets.
    const char* name;
    bool gzip;
};

class ParticleFileEmbedded : public ParticleFileTest, public ::testing::WithParamInterface<EmbeddedCase>
{
};

TEST_P(ParticleFileEmbedded, IsUsedWhenTheNamedImageIsMissingAndCachedUnderItsName)
{
    const imagefixtures::Bytes png = particlekit::solidPng(2, ccc4(0, 255, 0, 255));
    const std::string data = particlekit::base64(GetParam().gzip ? particlekit::gzipped(png) : particlekit::zlibbed(png));
    ParticleFile file;
    // leaf.png is named but never written to disk, so the lookup fails and the loader has to turn
    // to the embedded data.
    file.integer("maxParticles", 4).real("particleLifespan", 1).text("textureFileName", "leaf.png")
        .text("textureImageData", data);
    CCParticleSystemQuad* system = load("leaf.plist", file);
    ASSERT_NE(nullptr, system);
    ASSERT_NE(nullptr, system->getTexture());
    EXPECT_EQ(2u, system->getTexture()->getPixelsWide());
    EXPECT_EQ(system->getTexture(), CCTextureCache::sharedTextureCache()->textureForKey("leaf.png"));

    // This file has the same image name but no data. Its texture can only come from the cache
    // entry that the first load left under that name.
    ParticleFile second;
    second.integer("maxParticles", 4).real("particleLifespan", 1).text("textureFileName", "leaf.png");
    CCParticleSystemQuad* other = load("other.plist", second);
    ASSERT_NE(nullptr, other);
    EXPECT_EQ(system->getTexture(), other->getTexture()) << "a later load finds it in the cache";
}

INSTANTIATE_TEST_SUITE_P(Containers, ParticleFileEmbedded,
                         ::testing::Values(EmbeddedCase{"Gzip", true}, EmbeddedCase{"Zlib", false}),
                         [](const ::testing::TestParamInfo<EmbeddedCase>& info) { return std::string(info.param.name); });

// With no texture name there is no path to try and no name to take as a cache key, yet the data
// must still give a texture.
TEST_F(ParticleFileTest, AnEmbeddedImageWithoutANameIsStillUsed)
{
    ParticleFile file;
    file.integer("maxParticles", 4).real("particleLifespan", 1)
        .text("textureImageData", particlekit::base64(particlekit::gzipped(particlekit::solidPng(2, ccc4(0, 0, 255, 255)))));
    CCParticleSystemQuad* system = load("unnamed.plist", file);
    ASSERT_NE(nullptr, system);
    ASSERT_NE(nullptr, system->getTexture());
    EXPECT_EQ(2u, system->getTexture()->getPixelsWide());
}

struct BrokenImageCase
{
    // The data goes into textureImageData as it stands; the message is the part of the log line
    // after the engine's assert prefix.
    const char* name;
    std::string data;
    std::string message;
};

class ParticleFileBrokenImage : public ParticleFileTest, public ::testing::WithParamInterface<BrokenImageCase>
{
};

// Damaged data makes the whole load fail with null. This is stricter than having no image at all,
// where the system is still made, only without a texture.
TEST_P(ParticleFileBrokenImage, FailsTheLoadWithItsMessage)
{
    testkit::LogCapture log;
    ParticleFile file;
    file.integer("maxParticles", 4).real("particleLifespan", 1).text("textureImageData", GetParam().data);
    EXPECT_EQ(nullptr, load("broken.plist", file));
    EXPECT_TRUE(log.contains("Engine2d: Assert failed: " + GetParam().message));
}

// Plain text that base64 and gzip can carry without trouble, so a case can get past the early
// stages and fail at a later one.
const imagefixtures::Bytes kNotAnImage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};

// Each case gets one stage further. "A=" holds a single base64 digit, six bits, too few for a
// byte. Plain text in base64 decodes but has no gzip or zlib header. Gzipped text unpacks and is
// then refused as an image.
INSTANTIATE_TEST_SUITE_P(
    Stages, ParticleFileBrokenImage,
    ::testing::Values(
        BrokenImageCase{"NotBase64", "A=", "CCParticleSystem: error decoding textureImageData"},
        BrokenImageCase{"NotCompressed", particlekit::base64(kNotAnImage),
                        "CCParticleSystem: error ungzipping textureImageData"},
        BrokenImageCase{"NotAnImage", particlekit::base64(particlekit::gzipped(kNotAnImage)),
                        "CCParticleSystem: error init image with Data"}),
    [](const ::testing::TestParamInfo<BrokenImageCase>& info) { return std::string(info.param.name); });

// --- what the loader reports ------------------------------------------------------------

TEST_F(ParticleFileTest, AMissingFileGivesNoSystem)
{
    testkit::LogCapture log;
    // The quad class and its base have their own create, and both must turn a failed load into
    // null.
    EXPECT_EQ(nullptr, CCParticleSystemQuad::create("nowhere.plist"));
    EXPECT_EQ(nullptr, CCParticleSystem::create("nowhere.plist"));
    EXPECT_TRUE(log.contains(kFileNotFound));
}

TEST_F(ParticleFileTest, AnUnknownEmitterTypeIsReportedAndKept)
{
    testkit::LogCapture log;
    ParticleFile file;
    // The speed of 99 is there to be ignored: a type that is neither 0 nor 1 selects no group of
    // mode keys.
    file.integer("maxParticles", 4).integer("emitterType", 7).real("speed", 99).real("particleLifespan", 1);
    CCParticleSystemQuad* system = load("odd.plist", file);
    ASSERT_NE(nullptr, system);
    EXPECT_TRUE(log.contains("Engine2d: Assert failed: Invalid emitterType in config file"));
    EXPECT_EQ(7, system->getEmitterMode());
    // Speed belongs to gravity mode, so the mode is switched before it is read. A result of 99
    // would mean that the key was taken after all.
    system->setEmitterMode(kCCParticleModeGravity);
    EXPECT_FLOAT_EQ(0, system->getSpeed()) << "no mode keys are read";
}

TEST_F(ParticleFileTest, WithoutAnyImageTheSystemLoadsWithoutATexture)
{
    testkit::LogCapture log;
    ParticleFile file;
    // Names an image that is not there and embeds none, so both sources fail. That costs the
    // texture and a log line, not the system.
    file.integer("maxParticles", 4).real("particleLifespan", 1).text("textureFileName", "missing.png");
    CCParticleSystemQuad* system = load("bare.plist", file);
    ASSERT_NE(nullptr, system);
    EXPECT_EQ(nullptr, system->getTexture());
    EXPECT_TRUE(log.contains(kNoTexture));
}

TEST_F(ParticleFileTest, ABatchedSystemTakesNoTextureFromTheFile)
{
    // spark.png exists here, so a null texture later means that the loader left it alone, not that
    // it failed to find it.
    writeImage("spark.png", 2);
    resources.writeFile("fire.plist", gravityFile().xml());
    CCParticleBatchNode* batch = CCParticleBatchNode::createWithTexture(particlekit::straightTexture(2, 2));
    ASSERT_NE(nullptr, batch);
    testkit::LogCapture log;
    CCParticleSystem* system = new CCParticleSystem();
    // The batch node has to be set before initWithFile, since the loader skips the image only for
    // a system that already has one.
    system->setBatchNode(batch);
    EXPECT_TRUE(system->initWithFile("fire.plist"));
    EXPECT_EQ(nullptr, system->getTexture());
    EXPECT_FALSE(log.contains(kNoTexture));
    // The system was made with new and has no pool to clean it up: it leaves the batch, stops its
    // scheduled updates and then gives up its one reference.
    system->setBatchNode(nullptr);
    system->unscheduleUpdate();
    system->release();
}

} // namespace

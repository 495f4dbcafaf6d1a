/*
 * Checks the texture cache: how names resolve to one shared texture, who holds references, what is
 * logged on failure, and how pictures decoded ahead are picked up. Tests write real files through
 * the fixture, load them by name and then look at the returned pointers, retain counts, GL uploads
 * and log lines. The cache is a singleton that holds one reference to each texture it stores, and
 * a sweep drops those nobody else holds. decodeAhead prepares a picture on a worker thread, and a
 * later addImage turns it into a texture.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "ImageFixtures.h"
#include "AssertCatcher.h"
#include "CCConfiguration.h"
#include "GLCallRecorder.h"
#include "GLTextureFixture.h"
#include "LogCapture.h"
#include "PvrFixture.h"
#include "cocoa/CCPoolManager.h"
#include "platform/CCFileUtils.h"
#include "platform/CCImage.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;
typedef std::vector<unsigned char> Bytes;

namespace {

class TextureCacheTest : public GLTextureFixture
{
protected:
    // Fetched anew on each use, because a purge destroys the instance and a stored pointer would
    // dangle.
    CCTextureCache* cache() { return CCTextureCache::sharedTextureCache(); }

    static Bytes pngWithAlpha(unsigned width = 2, unsigned height = 2)
    {
        imagefixtures::PngFile file;
        file.width = width;
        file.height = height;
        // Each sample is 200, alpha included, so the picture is partly transparent and takes the
        // format set for images with alpha. Widening to size_t first keeps the product from
        // overflowing 32 bits.
        file.samples = Bytes(static_cast<size_t>(width) * height * 4, 200);
        return file.bytes();
    }

    // Returns the full path of the written file, which is the form the cache uses in most of the
    // lines checked here.
    std::string addPng(const std::string& relative)
    {
        return writeResource(relative, pngWithAlpha());
    }

    // Releases what was autoreleased, as the end of a frame would.
    static void drainAutoreleasePool() { CCPoolManager::sharedPoolManager()->pop(); }

    // Narrows the log to the lines a test is about, since the file utilities and decoders may
    // write their own.
    static std::vector<std::string> linesContaining(const testkit::LogCapture& log, const std::string& part)
    {
        std::vector<std::string> found;
        for (const std::string& line : log.lines())
        {
            if (line.find(part) != std::string::npos)
            {
                found.push_back(line);
            }
        }
        return found;
    }
};

TEST_F(TextureCacheTest, SameFileByAnyRelativeNameIsOneTexture)
{
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA4444);
    const std::string full = addPng("art/hero.png");
    // With this search path the bare name and "art/hero.png" both lead to the same file.
    CCFileUtils::sharedFileUtils()->addSearchPath("art");
    CCTexture2D* first = cache()->addImage("hero.png");
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(kCCTexture2DPixelFormat_RGBA4444, first->getPixelFormat());
    // The cache holds the sole reference; the caller of addImage gets a pointer it does not own.
    EXPECT_EQ(1u, first->retainCount());

    // Started after the first load, so a count of 0 proves that the other names caused no second
    // upload.
    testkit::GLCallRecorder recorder;
    EXPECT_EQ(first, cache()->addImage("art/hero.png"));
    EXPECT_EQ(first, cache()->addImage(full.c_str()));
    EXPECT_EQ(first, cache()->textureForKey("hero.png"));
    EXPECT_EQ(0u, recorder.count("TexImage2D"));
}

struct NamedFile
{
    const char* name;
    const char* file;
    // Chooses the contents independently of the name, so that a file can be misnamed on purpose.
    bool webpBytes;
    bool loads;
};

void PrintTo(const NamedFile& c, std::ostream* os)
{
    *os << c.name;
}

class TextureCacheFormats : public TextureCacheTest, public ::testing::WithParamInterface<NamedFile> {};

// Only WebP needs its extension: every other image is recognised from its bytes.
TEST_P(TextureCacheFormats, ExtensionOnlyMattersForWebp)
{
    // 16 bytes are 2 x 2 pixels of 4 bytes.
    const Bytes bytes = GetParam().webpBytes ? imagefixtures::makeWebp(2, 2, Bytes(16, 100)) : pngWithAlpha();
    writeResource(GetParam().file, bytes);
    EXPECT_EQ(GetParam().loads, cache()->addImage(GetParam().file) != nullptr);
}

// PNG bytes load under a foreign extension and under a name that merely contains "png". The same
// WebP bytes load as .webp and fail as .jpg.
INSTANTIATE_TEST_SUITE_P(Names, TextureCacheFormats,
                         ::testing::Values(NamedFile{"PngAnywhereInTheName", "icon.png.bak", false, true},
                                           NamedFile{"UnknownExtension", "picture.bmp", false, true},
                                           NamedFile{"WebpNamedWebp", "photo.webp", true, true},
                                           NamedFile{"WebpNamedJpeg", "photo.jpg", true, false}),
                         [](const ::testing::TestParamInfo<NamedFile>& info) { return std::string(info.param.name); });

TEST_F(TextureCacheTest, MissingFileIsNullAndNotLoggedByTheCache)
{
    testkit::LogCapture log;
    EXPECT_EQ(nullptr, cache()->addImage("missing.png"));
    EXPECT_TRUE(linesContaining(log, "CCTextureCache").empty());
}

TEST_F(TextureCacheTest, DamagedPictureIsNullNamedInTheLogAndTriedAgainLater)
{
    // 64 equal bytes have no image signature, so the file is found but cannot be decoded.
    writeResource("art/damaged.png", Bytes(64, 0x5a));
    testkit::LogCapture log;
    EXPECT_EQ(nullptr, cache()->addImage("art/damaged.png"));
    EXPECT_EQ(std::vector<std::string>{"Engine2d: Couldn't decode image file:art/damaged.png in CCTextureCache"},
              linesContaining(log, "CCTextureCache"));

    // The same name now holds a good picture. It loads because the earlier failure was not
    // remembered.
    addPng("art/damaged.png");
    EXPECT_NE(nullptr, cache()->addImage("art/damaged.png"));
}

// A path that names no readable file is the file utilities' to report: the cache adds no
// decode line of its own. A picture without a name ends in the resource directory itself.
TEST_F(TextureCacheTest, PathThatIsNoFileGetsNoDecodeLine)
{
    writeResource("art/present.png", pngWithAlpha());
    const char* const paths[] = {"art/missing.png", "art/", "art"};
    for (const char* path : paths)
    {
        SCOPED_TRACE(path);
        // A new capture for each path, so lines from one cannot affect the check of the next.
        testkit::LogCapture log;
        EXPECT_EQ(nullptr, cache()->addImage(path));
        EXPECT_TRUE(linesContaining(log, "Couldn't decode").empty());
    }
}

TEST_F(TextureCacheTest, ImageTooBigForATextureIsLoggedAndNotCached)
{
    // One pixel beyond the limit: the picture decodes well and fails only when it is made into a
    // texture, hence a different log line from that of a damaged file.
    const unsigned wide = static_cast<unsigned>(CCConfiguration::sharedConfiguration()->getMaxTextureSize()) + 1;
    writeResource("big.png", pngWithAlpha(wide, 1));
    testkit::LogCapture log;
    EXPECT_EQ(nullptr, cache()->addImage("big.png"));
    EXPECT_TRUE(log.contains("Engine2d: Couldn't create texture for file:big.png in CCTextureCache"));
    EXPECT_EQ(nullptr, cache()->textureForKey("big.png"));
}

TEST_F(TextureCacheTest, SweepListsEveryTextureThenRemovesTheUnusedOnes)
{
    const std::string a = addPng("a.png");
    const std::string b = addPng("b.png");
    const std::string c = addPng("c.png");
    cache()->addImage("a.png");
    CCTexture2D* kept = cache()->addImage("b.png");
    cache()->addImage("c.png");
    // Raises the count to 2, which marks the texture as in use. The other two stay at 1 and are
    // swept.
    kept->retain();

    testkit::LogCapture log;
    cache()->removeUnusedTextures();
    const std::string prefix = "Engine2d: CCTextureCache: ";
    // The comparison is exact, order included: the three textures are listed first, and only then
    // come the removals of a and c.
    EXPECT_EQ((std::vector<std::string>{prefix + "texture: " + a, prefix + "texture: " + b, prefix + "texture: " + c,
                                        prefix + "removing unused texture: " + a,
                                        prefix + "removing unused texture: " + c}),
              log.lines());
    EXPECT_EQ(kept, cache()->textureForKey("b.png"));
    EXPECT_EQ(nullptr, cache()->textureForKey("a.png"));
    // Gives back the test's own reference; the cache still holds its one.
    kept->release();
}

TEST_F(TextureCacheTest, SweepOnAnEmptyCacheLogsNothing)
{
    testkit::LogCapture log;
    cache()->removeUnusedTextures();
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TextureCacheTest, UIImageWithAKeyIsCachedAndSurvivesASweepUntilThePoolDrains)
{
    CCImage* image = rawImage(2, 2, Bytes(16, 50));
    CCTexture2D* texture = cache()->addUIImage(image, "cc_2x2_white_image");
    ASSERT_NE(nullptr, texture);
    // The key decides, so a second call with it returns the stored texture and builds nothing new.
    EXPECT_EQ(texture, cache()->addUIImage(image, "cc_2x2_white_image"));
    EXPECT_EQ(texture, cache()->textureForKey("cc_2x2_white_image"));
    // One reference is the cache's and the other belongs to the autorelease pool. A sweep removes
    // textures with a count of 1, so this one is kept until the pool lets go.
    EXPECT_EQ(2u, texture->retainCount());
    cache()->removeUnusedTextures();
    EXPECT_EQ(texture, cache()->textureForKey("cc_2x2_white_image"));
    // Brings the count down to 1, after which the next sweep removes the texture.
    drainAutoreleasePool();
    cache()->removeUnusedTextures();
    EXPECT_EQ(nullptr, cache()->textureForKey("cc_2x2_white_image"));
    image->release();
}

TEST_F(TextureCacheTest, UIImageWithoutAKeyBelongsToTheCaller)
{
    CCImage* image = rawImage(2, 2, Bytes(16, 50));
    testkit::LogCapture log;
    // Without a key there is nothing to store the texture under, so each call builds a new one
    // with a single reference that the caller has to release. The log line appears both times even
    // though a texture is returned.
    CCTexture2D* first = cache()->addUIImage(image, nullptr);
    CCTexture2D* second = cache()->addUIImage(image, nullptr);
    ASSERT_NE(nullptr, first);
    EXPECT_NE(first, second);
    EXPECT_EQ(1u, first->retainCount());
    EXPECT_EQ(2u, linesContaining(log, "Couldn't add UIImage in CCTextureCache").size());
    first->release();
    second->release();
    image->release();
}

TEST_F(TextureCacheTest, UIImageThatCannotBecomeATextureIsNotCached)
{
    const unsigned wide = static_cast<unsigned>(CCConfiguration::sharedConfiguration()->getMaxTextureSize()) + 1;
    CCImage* image = rawImage(wide, 1, Bytes(static_cast<size_t>(wide) * 4, 1));
    testkit::LogCapture log;
    // Returns null and stores nothing, so the key stays free.
    EXPECT_EQ(nullptr, cache()->addUIImage(image, "huge"));
    EXPECT_TRUE(log.contains("Engine2d: Couldn't add UIImage in CCTextureCache"));
    EXPECT_EQ(nullptr, cache()->textureForKey("huge"));
    image->release();
}

TEST_F(TextureCacheTest, PvrNameAnywhereInTheKeyLoadsAPvrFile)
{
    // 16 bytes fill 2 x 2 pixels of 4 bytes, and the trailing -1 lets the header take its data
    // length from them. The upper-case name shows that the format check ignores case.
    const std::string full = writeResource(
        "Map.PVR.CCZ", pvrfixtures::cczWrapped(pvrfixtures::PvrV2{2, 2, 0x12, false, Bytes(16, 7), -1}.bytes()));
    CCTexture2D* texture = cache()->addImage("Map.PVR.CCZ");
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(2u, texture->getPixelsWide());
    // The full path and the short name lead to the same entry, whichever method is called.
    EXPECT_EQ(texture, cache()->addPVRImage(full.c_str()));
    EXPECT_EQ(texture, cache()->textureForKey("Map.PVR.CCZ"));
}

TEST_F(TextureCacheTest, UnreadablePvrAndEveryEtcFileAreRefused)
{
    // 60 bytes are more than the 52-byte header, so the file is refused for what its header says
    // and not for being too short.
    const std::string pvr = writeResource("bad.pvr", Bytes(60, 0));
    const std::string etc = writeResource("a.pkm", Bytes(60, 0));
    testkit::LogCapture log;
    EXPECT_EQ(nullptr, cache()->addImage("bad.pvr"));
    EXPECT_EQ(nullptr, cache()->addImage("a.pkm"));
    // Each failure is reported from the inside out: the PVR reader, then the texture, then the
    // cache. The ETC file gets just the last two.
    EXPECT_EQ((std::vector<std::string>{"Engine2d: WARNING: pvr file version mismatch",
                                        "Engine2d: Couldn't load PVR image " + pvr,
                                        "Engine2d: Couldn't add PVRImage:" + pvr + " in CCTextureCache",
                                        "Engine2d: Couldn't load ETC image " + etc,
                                        "Engine2d: Couldn't add ETCImage:" + etc + " in CCTextureCache"}),
              log.lines());
}

TEST_F(TextureCacheTest, RemovalByTextureByKeyAndAll)
{
    addPng("a.png");
    addPng("b.png");
    CCTexture2D* a = cache()->addImage("a.png");
    cache()->addImage("b.png");
    // Drops the cache's reference, the only one there is, so the pointer must not be used after
    // this line.
    cache()->removeTexture(a);
    EXPECT_EQ(nullptr, cache()->textureForKey("a.png"));
    // Null is accepted by both removal calls and changes nothing.
    cache()->removeTexture(nullptr);
    cache()->removeTextureForKey(nullptr);
    cache()->removeTextureForKey("b.png");
    EXPECT_EQ(nullptr, cache()->textureForKey("b.png"));
    // A removed name can be loaded again, which gives removeAllTextures something to remove.
    cache()->addImage("a.png");
    cache()->removeAllTextures();
    EXPECT_EQ(nullptr, cache()->textureForKey("a.png"));
}

TEST_F(TextureCacheTest, DumpListsEachTextureAndTheTotal)
{
    testkit::LogCapture log;
    cache()->dumpCachedTextureInfo();
    EXPECT_EQ(std::vector<std::string>{"Engine2d: CCTextureCache dumpDebugInfo: 0 textures, for 0 KB (0.00 MB)"},
              log.lines());

    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA4444);
    const std::string full = writeResource("wide.png", pngWithAlpha(64, 32));
    CCTexture2D* texture = cache()->addImage("wide.png");
    // Discards the lines of the first dump and of the load, so the comparison below sees the
    // second dump alone.
    log.clear();
    cache()->dumpCachedTextureInfo();
    // 64 * 32 pixels at 16 bits are 4096 bytes, or 4 KB. In megabytes that is 0.0039, printed as
    // 0.00. The count of 1 is the cache's own reference.
    EXPECT_EQ((std::vector<std::string>{
                  "Engine2d: \"" + full + "\" rc=1 id=" + std::to_string(texture->getName())
                      + " 64 x 32 @ 16 bpp => 4 KB",
                  "Engine2d: CCTextureCache dumpDebugInfo: 1 textures, for 4 KB (0.00 MB)"}),
              log.lines());
}

TEST_F(TextureCacheTest, APictureDecodedAheadBecomesTheSameTextureUploadedOnce)
{
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA4444);
    writeResource("ahead.png", pngWithAlpha(8, 4));
    writeResource("now.png", pngWithAlpha(8, 4));
    cache()->decodeAhead("ahead.png");
    // Asking twice is allowed and must still end in a single texture.
    cache()->decodeAhead("ahead.png");
    // Started after the requests and before the loads. A count of 2, one for each picture, shows
    // that the upload happens in addImage and not while decoding ahead.
    testkit::GLCallRecorder recorder;
    CCTexture2D* ahead = cache()->addImage("ahead.png");
    CCTexture2D* now = cache()->addImage("now.png");
    ASSERT_NE(nullptr, ahead);
    ASSERT_NE(nullptr, now);
    EXPECT_EQ(2u, recorder.count("TexImage2D"));
    // The picture loaded directly is the reference: the route through the worker must give the
    // same format, size and alpha flag.
    EXPECT_EQ(now->getPixelFormat(), ahead->getPixelFormat());
    EXPECT_EQ(now->getContentSizeInPixels().width, ahead->getContentSizeInPixels().width);
    EXPECT_EQ(now->getContentSizeInPixels().height, ahead->getContentSizeInPixels().height);
    EXPECT_EQ(now->hasPremultipliedAlpha(), ahead->hasPremultipliedAlpha());
    EXPECT_EQ(1u, ahead->retainCount());

    cache()->decodeAhead("ahead.png");
    EXPECT_EQ(ahead, cache()->addImage("ahead.png")) << "a cached texture is not decoded again";
}

// More pictures than decoding threads, asked for in another order than they were queued:
// each becomes the texture of its own file.
TEST_F(TextureCacheTest, ManyPicturesDecodedAheadAtOnceEachBecomeTheirOwnTexture)
{
    const int kPictures = 12;
    for (int i = 0; i < kPictures; ++i)
    {
        // Each picture has its own size, from 4 x 2 for 0 to 15 x 24 for 11, so a mix-up between
        // files shows in the dimensions.
        writeResource("many" + std::to_string(i) + ".png", pngWithAlpha(4 + i, 2 + 2 * i));
        cache()->decodeAhead(("many" + std::to_string(i) + ".png").c_str());
    }
    // Claims the odd pictures from 11 down to 1, against the order of queueing; the loop below
    // takes the even ones from 0 to 10.
    for (int i = kPictures - 1; i >= 0; i -= 2)
    {
        SCOPED_TRACE(i);
        CCTexture2D* texture = cache()->addImage(("many" + std::to_string(i) + ".png").c_str());
        ASSERT_NE(nullptr, texture);
        EXPECT_EQ(4.0f + i, texture->getContentSizeInPixels().width);
        EXPECT_EQ(2.0f + 2 * i, texture->getContentSizeInPixels().height);
    }
    for (int i = 0; i < kPictures; i += 2)
    {
        SCOPED_TRACE(i);
        CCTexture2D* texture = cache()->addImage(("many" + std::to_string(i) + ".png").c_str());
        ASSERT_NE(nullptr, texture);
        EXPECT_EQ(4.0f + i, texture->getContentSizeInPixels().width);
        // Once claimed, a picture must no longer count as being decoded.
        EXPECT_FALSE(cache()->isDecodingAhead(("many" + std::to_string(i) + ".png").c_str()));
    }
}

// A picture let go with the unused textures is read again from its file, so a file replaced
// since (an installed update) is seen as it is now.
TEST_F(TextureCacheTest, APictureDecodedAheadAndLetGoIsReadAgainFromItsFile)
{
    writeResource("replaced.png", pngWithAlpha(8, 4));
    cache()->decodeAhead("replaced.png");
    // The picture was never claimed, so this sweep drops the decoded result or the pending
    // request.
    cache()->removeUnusedTextures();
    // Both versions hold 32 pixels, so the width tells them apart: 16 is the new file, while 8
    // would be the stale decode.
    writeResource("replaced.png", pngWithAlpha(16, 2));
    CCTexture2D* texture = cache()->addImage("replaced.png");
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(16.0f, texture->getContentSizeInPixels().width);
}

TEST_F(TextureCacheTest, DamagedMissingAndUnclaimedPicturesAskedAheadHarmNothing)
{
    writeResource("damaged.png", Bytes(64, 0x5a));
    writeResource("unclaimed.png", pngWithAlpha(32, 32));
    cache()->decodeAhead("damaged.png");
    cache()->decodeAhead("missing.png");
    // A null name is accepted here, whereas addImage asserts on it.
    cache()->decodeAhead(nullptr);
    cache()->decodeAhead("unclaimed.png");
    testkit::LogCapture log;
    EXPECT_EQ(nullptr, cache()->addImage("damaged.png"));
    EXPECT_EQ(nullptr, cache()->addImage("missing.png"));
    // The worker's failure is silent: the damaged picture is named once, when it is asked for.
    EXPECT_EQ(std::vector<std::string>{"Engine2d: Couldn't decode image file:damaged.png in CCTextureCache"},
              linesContaining(log, "Couldn't decode"));
    // Purges while one picture was queued and never claimed, so the cache has to get rid of its
    // decoding work as well. The lookup below then runs on a new cache.
    CCTextureCache::purgeSharedTextureCache();
    EXPECT_EQ(nullptr, cache()->textureForKey("unclaimed.png"));
}

TEST_F(TextureCacheTest, SingletonPreconditionsAndPurge)
{
    // Creates the instance first; the constructor asserts only when one already exists.
    CCTextureCache* first = cache();
    EXPECT_ENGINE_ASSERT(new CCTextureCache(), "Attempted to allocate a second instance of a singleton.");
    EXPECT_ENGINE_ASSERT(first->addImage(nullptr), "TextureCache: fileimage MUST not be NULL");
    EXPECT_ENGINE_ASSERT(first->addPVRImage(nullptr), "TextureCache: fileimage MUST not be nil");
    EXPECT_ENGINE_ASSERT(first->addUIImage(nullptr, "key"), "TextureCache: image MUST not be nil");

    addPng("a.png");
    first->addImage("a.png");
    // Destroys the instance, so the pointer in first is dead from here on. The next call to
    // cache() builds an empty one.
    CCTextureCache::purgeSharedTextureCache();
    EXPECT_EQ(nullptr, cache()->textureForKey("a.png"));
}

} // namespace

/*
 * Checks how the sprite frame cache reads sprite sheets, resolves aliases, finds textures and
 * forgets frames. Small helpers assemble property list text, the fixture writes it to a temporary
 * directory beside a real image, and the tests load it through the shared cache and look frames up
 * by name. The cache remembers which sheets it has loaded, so tests that reuse a file name must
 * drop its frames before the new content is read. Log capture shows which problems are reported
 * and which pass in silence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessGL.h"
#include "LogCapture.h"
#include "SpriteTestKit.h"
#include "TempDir.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

// --- writing sprite sheets --------------------------------------------------------------

std::string key(const std::string& name)
{
    // The text goes in unescaped, here and in text(), so callers must not pass characters that
    // mean something in XML.
    return "<key>" + name + "</key>";
}

std::string text(const std::string& value)
{
    return "<string>" + value + "</string>";
}

std::string integer(int value)
{
    return "<integer>" + std::to_string(value) + "</integer>";
}

std::string real(float value)
{
    // std::to_string writes six decimals, so 0.5 becomes 0.500000; the values used here survive
    // that exactly.
    return "<real>" + std::to_string(value) + "</real>";
}

std::string boolean(bool value)
{
    return value ? "<true/>" : "<false/>";
}

std::string dict(const std::string& body)
{
    return "<dict>" + body + "</dict>";
}

// A sheet of the frames (name and frame dictionary pairs, already written out), with
// metadata when the format is given.
std::string sheet(const std::string& frames, const std::string& metadata = "")
{
    // Without metadata the key is left out altogether, rather than written with an empty
    // dictionary.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">"
           + dict(key("frames") + dict(frames) + (metadata.empty() ? "" : key("metadata") + dict(metadata)))
           + "</plist>\n";
}

// The default name is the image that SetUp() writes, so a sheet finds its texture unless a test
// names another.
std::string metadata(int format, const std::string& textureFileName = "pattern.png")
{
    return key("format") + integer(format) + key("textureFileName") + text(textureFileName);
}

std::string format3Frame(const std::string& textureRect, const std::vector<std::string>& aliases = {})
{
    // Only the texture rectangle and the aliases vary; the sprite size of 10 by 12 and the source
    // size of 14 by 16 are what the format 3 case expects back.
    std::string aliasList;
    for (const std::string& alias : aliases)
    {
        aliasList += text(alias);
    }
    return dict(key("spriteSize") + text("{10,12}") + key("spriteOffset") + text("{1,1}") + key("spriteSourceSize")
                + text("{14,16}") + key("textureRect") + text(textureRect) + key("textureRotated") + boolean(true)
                + key("aliases") + "<array>" + aliasList + "</array>");
}

// Compared with the log as it stands, so it has to match the engine's message letter for letter.
const char kFormat0Warning[] =
    "Engine2d: addSpriteFramesWithDictionary : engine2d: WARNING: originalWidth/Height not found on the "
    "CCSpriteFrame. AnchorPoint won't work as expected. Regenrate the .plist";

// One sheet together with the frame that should come out of it.
struct SheetCase
{
    const char* name;
    std::string frames;
    std::string metadata;
    CCRect rect;
    bool rotated;
    CCPoint offset;
    CCSize originalSize;
};

class SpriteFrameCacheTest : public spritekit::GLTest
{
protected:
    void SetUp() override
    {
        spritekit::GLTest::SetUp();
        // A skip in the base SetUp returns only from there, so it has to be checked again here.
        if (!IsSkipped())
        {
            ASSERT_TRUE(spritekit::writePatternPng(dir.pathOf("pattern.png")));
        }
    }

    // Writes the sheet into the temporary directory and returns its full path.
    std::string writeSheet(const std::string& name, const std::string& content)
    {
        return dir.writeFile(name, content);
    }

    static CCSpriteFrameCache* cache() { return CCSpriteFrameCache::sharedSpriteFrameCache(); }

    CCTexture2D* cachedTexture(const std::string& name)
    {
        // The key is the full path, so a match also proves which directory the texture was loaded
        // from.
        return CCTextureCache::sharedTextureCache()->textureForKey(dir.pathOf(name).c_str());
    }

    testkit::TempDir dir;
};

TEST_F(SpriteFrameCacheTest, EachFormatReadsItsOwnKeys)
{
    // Each case gives away its format by one result: format 0 drops the sign of an original width
    // of -40, format 1 ignores the rotated key that format 2 obeys with the same frame, and format
    // 3 takes its origin (2,4) from textureRect but its size from spriteSize, not the 99 by 99
    // written there.
    const std::vector<SheetCase> cases = {
        {"format 0",
         key("f.png")
             + dict(key("x") + real(1) + key("y") + real(2) + key("width") + real(3) + key("height") + real(4)
                    + key("offsetX") + real(0.5f) + key("offsetY") + real(-1) + key("originalWidth") + integer(-40)
                    + key("originalHeight") + integer(30)),
         metadata(0), CCRect(1, 2, 3, 4), false, CCPoint(0.5f, -1), CCSize(40, 30)},
        {"format 1 is never rotated",
         key("f.png")
             + dict(key("frame") + text("{{2,3},{4,5}}") + key("rotated") + boolean(true) + key("offset")
                    + text("{1,-2}") + key("sourceSize") + text("{6,7}")),
         metadata(1), CCRect(2, 3, 4, 5), false, CCPoint(1, -2), CCSize(6, 7)},
        {"format 2",
         key("f.png")
             + dict(key("frame") + text("{{2,3},{4,5}}") + key("rotated") + boolean(true) + key("offset")
                    + text("{1,-2}") + key("sourceSize") + text("{6,7}")),
         metadata(2), CCRect(2, 3, 4, 5), true, CCPoint(1, -2), CCSize(6, 7)},
        {"format 3 takes the size from spriteSize", key("f.png") + format3Frame("{{2,4},{99,99}}"), metadata(3),
         CCRect(2, 4, 10, 12), true, CCPoint(1, 1), CCSize(14, 16)},
    };
    for (const SheetCase& c : cases)
    {
        testkit::LogCapture log;
        // Each case overwrites the same file, which works only because the frames of the previous
        // case were dropped at the end of the loop.
        cache()->addSpriteFramesWithFile(writeSheet("sheet.plist", sheet(c.frames, c.metadata)).c_str());
        CCSpriteFrame* frame = cache()->spriteFrameByName("f.png");
        ASSERT_NE(nullptr, frame) << c.name;
        EXPECT_TRUE(frame->getRectInPixels().equals(c.rect)) << c.name;
        EXPECT_EQ(c.rotated, frame->isRotated()) << c.name;
        EXPECT_TRUE(frame->getOffsetInPixels().equals(c.offset)) << c.name;
        EXPECT_TRUE(frame->getOriginalSizeInPixels().equals(c.originalSize)) << c.name;
        // Comparing pointers shows that the frame shares the cached texture and did not load a
        // copy.
        EXPECT_EQ(cachedTexture("pattern.png"), frame->getTexture()) << c.name;
        EXPECT_FALSE(log.contains(kFormat0Warning)) << c.name;
        cache()->removeSpriteFrames();
    }
}

TEST_F(SpriteFrameCacheTest, AFormat0FrameWithoutItsOriginalWidthIsWarnedAbout)
{
    testkit::LogCapture log;
    const std::string frames =
        key("f.png") + dict(key("width") + real(3) + key("height") + real(4) + key("originalHeight") + integer(30));
    cache()->addSpriteFramesWithFile(writeSheet("sheet.plist", sheet(frames, metadata(0))).c_str());
    EXPECT_TRUE(log.contains(kFormat0Warning));
    ASSERT_NE(nullptr, cache()->spriteFrameByName("f.png"));
    // The warning does not stop the frame from loading; the missing width simply counts as 0.
    EXPECT_TRUE(cache()->spriteFrameByName("f.png")->getOriginalSizeInPixels().equals(CCSize(0, 30)));
}

TEST_F(SpriteFrameCacheTest, AliasesNameFramesAndTheLaterOfTwoWins)
{
    testkit::LogCapture log;
    // Both frames claim the alias dup, and c.png is the second to do so.
    const std::string frames = key("a.png") + format3Frame("{{0,0},{1,1}}", {"b", "dup"})
                               + key("c.png") + format3Frame("{{4,4},{1,1}}", {"dup"});
    cache()->addSpriteFramesWithFile(writeSheet("sheet.plist", sheet(frames, metadata(3))).c_str());

    CCSpriteFrame* a = cache()->spriteFrameByName("a.png");
    ASSERT_NE(nullptr, a);
    // An alias leads to the same frame object, not to a copy of it.
    EXPECT_EQ(a, cache()->spriteFrameByName("b"));
    EXPECT_EQ(cache()->spriteFrameByName("c.png"), cache()->spriteFrameByName("dup"));
    EXPECT_TRUE(log.contains(
        "Engine2d: addSpriteFramesWithDictionary : engine2d: WARNING: an alias with name dup already exists"));
}

TEST_F(SpriteFrameCacheTest, OnlyAnAliasToAVanishedFrameIsReportedMissing)
{
    const std::string frames = key("a.png") + format3Frame("{{0,0},{1,1}}", {"b"}) + key("c.png")
                               + format3Frame("{{4,4},{1,1}}", {"d"});
    cache()->addSpriteFramesWithFile(writeSheet("sheet.plist", sheet(frames, metadata(3))).c_str());
    // Starts after the sheet is loaded, so that only messages from lookups and removals are
    // counted.
    testkit::LogCapture log;

    EXPECT_EQ(nullptr, cache()->spriteFrameByName("unknown.png"));
    // A name that was never known is an ordinary miss and is not worth a message.
    EXPECT_TRUE(log.lines().empty());

    // Removing by alias takes the frame and the alias with it. Both names are then simply unknown,
    // so looking them up stays silent.
    cache()->removeSpriteFrameByName("b");
    EXPECT_EQ(nullptr, cache()->spriteFrameByName("a.png"));
    EXPECT_EQ(nullptr, cache()->spriteFrameByName("b"));
    EXPECT_TRUE(log.lines().empty());

    // Removing by the real name leaves the alias d behind, pointing to a frame that is gone; that
    // is the one case which is reported.
    cache()->removeSpriteFrameByName("c.png");
    EXPECT_EQ(nullptr, cache()->spriteFrameByName("d"));
    // Compares the whole log, so a second message would fail the test as much as a missing one.
    EXPECT_EQ(std::vector<std::string>{"Engine2d: CCSpriteFrameCache: Frame 'd' not found"}, log.lines());
}

TEST_F(SpriteFrameCacheTest, TheTextureIsFoundNextToTheSheet)
{
    dir.makeDir("ui");
    ASSERT_TRUE(spritekit::writePatternPng(dir.pathOf("ui/icons.png")));
    ASSERT_TRUE(spritekit::writePatternPng(dir.pathOf("ui/icons_hd.png")));
    const std::string frame = dict(key("frame") + text("{{0,0},{1,1}}"));

    testkit::LogCapture log;
    // No texture name is given, so it is derived from the sheet's own path: ui/icons.plist leads
    // to ui/icons.png.
    const std::string plain = writeSheet("ui/icons.plist", sheet(key("plain.png") + frame, key("format") + integer(1)));
    cache()->addSpriteFramesWithFile(plain.c_str());
    EXPECT_TRUE(log.contains("Engine2d: CCSpriteFrameCache: Trying to use file " + dir.pathOf("ui/icons.png")
                             + " as texture"));
    ASSERT_NE(nullptr, cache()->spriteFrameByName("plain.png"));
    EXPECT_EQ(cachedTexture("ui/icons.png"), cache()->spriteFrameByName("plain.png")->getTexture());

    // The name in the metadata is relative to the sheet, so icons_hd.png is looked for in ui and
    // not in the directory above.
    const std::string named = writeSheet("ui/named.plist", sheet(key("hd.png") + frame, metadata(1, "icons_hd.png")));
    cache()->addSpriteFramesWithFile(named.c_str());
    ASSERT_NE(nullptr, cache()->spriteFrameByName("hd.png"));
    EXPECT_EQ(cachedTexture("ui/icons_hd.png"), cache()->spriteFrameByName("hd.png")->getTexture());
}

TEST_F(SpriteFrameCacheTest, ASheetIsReadOnceUntilItsFramesAreDropped)
{
    const std::string frame = dict(key("frame") + text("{{0,0},{1,1}}"));
    const std::string twoFrames = key("kept.png") + frame + key("shown.png") + frame;
    const std::string path = writeSheet("sheet.plist", sheet(twoFrames, metadata(1)));
    cache()->addSpriteFramesWithFile(path.c_str());
    // Changes the file behind the cache's back. The next load must ignore it, as the path is
    // already remembered, and so new.png stays unknown.
    writeSheet("sheet.plist", sheet(twoFrames + key("new.png") + frame, metadata(1)));
    cache()->addSpriteFramesWithFile(path.c_str());
    EXPECT_EQ(nullptr, cache()->spriteFrameByName("new.png"));

    // A frame something else holds survives the sweep; one a sprite merely shows does not.
    CCSpriteFrame* kept = cache()->spriteFrameByName("kept.png");
    // Adds a reference beyond the cache's own, which is what the sweep takes as a sign of use.
    kept->retain();
    ASSERT_NE(nullptr, CCSprite::createWithSpriteFrameName("shown.png"));
    testkit::LogCapture log;
    // Besides dropping frames, the sweep makes the cache forget which sheets it has read, and so
    // the load below reads the file again.
    cache()->removeUnusedSpriteFrames();
    EXPECT_EQ(std::vector<std::string>{"Engine2d: CCSpriteFrameCache: removing unused frame: shown.png"},
              log.lines());
    EXPECT_EQ(kept, cache()->spriteFrameByName("kept.png"));
    EXPECT_EQ(nullptr, cache()->spriteFrameByName("shown.png"));

    cache()->addSpriteFramesWithFile(path.c_str());
    // The reload fills in what is missing but leaves a name that is still cached alone, so the
    // held frame remains the same object.
    EXPECT_EQ(kept, cache()->spriteFrameByName("kept.png"));
    EXPECT_NE(nullptr, cache()->spriteFrameByName("shown.png"));
    EXPECT_NE(nullptr, cache()->spriteFrameByName("new.png"));
    kept->release();
}

TEST_F(SpriteFrameCacheTest, UnreadableOrUnsupportedSheetsAddNothing)
{
    // The same frame is used in the sheets that parse, so each refusal must come from the format
    // or the texture and not from the frame.
    const std::string frame = key("f.png") + dict(key("frame") + text("{{0,0},{1,1}}"));
    // Cut off in the middle, so the XML does not parse.
    const std::string broken = writeSheet("broken.plist", "<plist><dict><key>frames</key>");
    // The formats run from 0 to 3, so 4 is the first one out of range.
    const std::string future = writeSheet("future.plist", sheet(frame, metadata(4)));
    const std::string untextured = writeSheet("untextured.plist", sheet(frame, metadata(1, "absent.png")));

    testkit::LogCapture log;
    cache()->addSpriteFramesWithFile(dir.pathOf("missing.plist").c_str());
    EXPECT_TRUE(log.contains("Engine2d: CCSpriteFrameCache: couldn't read sprite sheet "
                             + dir.pathOf("missing.plist")));
    cache()->addSpriteFramesWithFile(broken.c_str());
    EXPECT_TRUE(log.contains("Engine2d: CCSpriteFrameCache: couldn't read sprite sheet " + broken));
    cache()->addSpriteFramesWithFile(future.c_str());
    EXPECT_TRUE(log.contains("Engine2d: Assert failed: format is not supported for CCSpriteFrameCache "
                             "addSpriteFramesWithDictionary:textureFilename:"));
    cache()->addSpriteFramesWithFile(untextured.c_str());
    EXPECT_TRUE(log.contains("Engine2d: CCSpriteFrameCache: Couldn't load texture"));
    // One lookup at the end is enough, because a frame let in by any of the sheets above would
    // still be there.
    EXPECT_EQ(nullptr, cache()->spriteFrameByName("f.png"));

    // None of them was remembered: once mended, the same sheet loads.
    writeSheet("future.plist", sheet(frame, metadata(1)));
    // A path recorded during the failed attempt would make this call do nothing, and the lookup
    // below would return null.
    cache()->addSpriteFramesWithFile(future.c_str());
    EXPECT_NE(nullptr, cache()->spriteFrameByName("f.png"));
}

// The original size is compared only when a frame is expected and found; the other cases carry a
// zero size as filler.
struct MalformedSheetCase
{
    const char* name;
    std::string content;
    bool framePresent;
    CCSize originalSize;
};

// Sheets come from resource files: a value of the wrong kind reads as empty text, and an
// entry that cannot be a frame is skipped, without reading memory it does not own.
TEST_F(SpriteFrameCacheTest, MalformedSheetsLoadWhatTheyCan)
{
    // Named after sheet.plist, so the cases whose metadata gives no usable texture name still find
    // an image.
    ASSERT_TRUE(spritekit::writePatternPng(dir.pathOf("sheet.png")));
    // The width is a word, which must not keep the frame out; the result is recognised by its
    // original size of 20 by 30.
    const std::string format0Frame = key("f.png")
                                     + dict(key("width") + text("three") + key("height") + real(4)
                                            + key("originalWidth") + integer(20) + key("originalHeight") + integer(30));
    const std::string plistStart = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    // A format that is absent or not a number reads as 0, so those cases still give the format 0
    // frame, while -1 is refused outright. The lowest integer has no positive counterpart in 32
    // bits, so 2147483648 is expected as a float. Broken geometry strings turn into zeros and do
    // not cost the sheet its frame.
    const std::vector<MalformedSheetCase> cases = {
        {"frames is text", plistStart + dict(key("frames") + text("f.png")) + "</plist>", false, CCSizeZero},
        {"a frame is an array", sheet(key("f.png") + "<array/>", metadata(1)), false, CCSizeZero},
        {"the root is an array", plistStart + "<array>" + dict(key("frames") + dict(format0Frame)) + "</array></plist>",
         false, CCSizeZero},
        {"metadata is an array", plistStart + dict(key("frames") + dict(format0Frame) + key("metadata") + "<array/>")
                                     + "</plist>",
         true, CCSize(20, 30)},
        {"format is a dictionary", sheet(format0Frame, key("format") + dict("") + key("textureFileName") + text("pattern.png")),
         true, CCSize(20, 30)},
        {"format is a word", sheet(format0Frame, key("format") + text("three")), true, CCSize(20, 30)},
        {"format is negative", sheet(format0Frame, metadata(-1)), false, CCSizeZero},
        {"texture name is a dictionary", sheet(format0Frame, key("format") + integer(0) + key("textureFileName") + dict("")),
         true, CCSize(20, 30)},
        {"the untrimmed width is the lowest integer",
         sheet(key("f.png") + dict(key("originalWidth") + text("-2147483648") + key("originalHeight") + integer(30)),
               metadata(0)),
         true, CCSize(2147483648.0f, 30)},
        {"geometry strings are broken",
         sheet(key("f.png")
                   + dict(key("frame") + text("{{1,2},{3") + key("offset") + text("}1,2{") + key("sourceSize")
                          + text("{1,2,3}") + key("rotated") + dict("")),
               metadata(2)),
         true, CCSizeZero},
        {"aliases is a dictionary",
         sheet(key("f.png") + dict(key("spriteSourceSize") + text("{5,6}") + key("aliases") + dict(key("a") + text("b"))),
               metadata(3)),
         true, CCSize(5, 6)},
        {"an alias is a dictionary",
         sheet(key("f.png") + dict(key("spriteSourceSize") + text("{5,6}") + key("aliases") + "<array>" + dict("")
                                   + text("") + "</array>"),
               metadata(3)),
         true, CCSize(5, 6)},
    };
    for (const MalformedSheetCase& c : cases)
    {
        testkit::LogCapture log;
        cache()->addSpriteFramesWithFile(writeSheet("sheet.plist", c.content).c_str());
        // The lookup must cope with a null result here, since several cases expect no frame at
        // all.
        CCSpriteFrame* frame = cache()->spriteFrameByName("f.png");
        EXPECT_EQ(c.framePresent, frame != nullptr) << c.name;
        if (frame)
        {
            EXPECT_TRUE(frame->getOriginalSizeInPixels().equals(c.originalSize)) << c.name;
        }
        // The next case reuses the file name, which the cache would otherwise skip as already
        // loaded.
        cache()->removeSpriteFrames();
    }
}

TEST_F(SpriteFrameCacheTest, AFrameAlreadyCachedUnderANameIsKept)
{
    // Uses a texture of its own and not the sheet's, so the two frames called f.png are clearly
    // different objects.
    CCSpriteFrame* own = CCSpriteFrame::createWithTexture(spritekit::createPatternTexture(), CCRect(0, 0, 2, 2));
    cache()->addSpriteFrame(own, "f.png");
    const std::string frame = key("f.png") + dict(key("frame") + text("{{0,0},{1,1}}"));
    cache()->addSpriteFramesWithFile(writeSheet("sheet.plist", sheet(frame, metadata(1))).c_str());
    EXPECT_EQ(own, cache()->spriteFrameByName("f.png"));
}

TEST_F(SpriteFrameCacheTest, FramesLeaveByFileOrByTexture)
{
    ASSERT_TRUE(spritekit::writePatternPng(dir.pathOf("other.png")));
    const std::string frame = dict(key("frame") + text("{{0,0},{1,1}}"));
    const std::string first = writeSheet("first.plist", sheet(key("a.png") + frame, metadata(1)));
    // The second sheet uses another image, so removing by texture can hit one sheet's frame and
    // spare the other's.
    const std::string second = writeSheet("second.plist", sheet(key("b.png") + frame, metadata(1, "other.png")));
    cache()->addSpriteFramesWithFile(first.c_str());
    cache()->addSpriteFramesWithFile(second.c_str());

    cache()->removeSpriteFramesFromTexture(cachedTexture("other.png"));
    EXPECT_EQ(nullptr, cache()->spriteFrameByName("b.png"));
    EXPECT_NE(nullptr, cache()->spriteFrameByName("a.png"));

    // Removing by file goes by the sheet's frame names and must also forget that the sheet was
    // loaded; otherwise the call two lines down would be ignored and a.png would stay missing.
    cache()->removeSpriteFramesFromFile(first.c_str());
    EXPECT_EQ(nullptr, cache()->spriteFrameByName("a.png"));
    cache()->addSpriteFramesWithFile(first.c_str());
    EXPECT_NE(nullptr, cache()->spriteFrameByName("a.png"));
}

} // namespace

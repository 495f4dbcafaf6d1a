// Textures, atlases, render textures and sprites as scripts see them, on a headless surface,
// ending with a scene of sprites that a script builds from a sheet and the director draws.

#include <string>
#include <vector>

#include "CCConfiguration.h"
#include "CCDirector.h"
#include "DirectorWindow.h"
#include "FixedStepClock.h"
#include "HeadlessGL.h"
#include "ImageFixtures.h"
#include "LuaTestKit.h"
#include "TempDir.h"
#include "base_nodes/CCNode.h"
#include "cocoa/CCPoolManager.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCFileUtils.h"
#include "platform/CCImage.h"
#include "platform/linux/CCDirectorCaller.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTexture2D.h"
#include "textures/ScriptTextureBudget.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;
using testkit::LuaCase;
using testkit::fails;
using testkit::returns;

namespace {

// The scene test puts its sprites at the centres of two quarters of this square, 16 and 48 being a
// quarter and three quarters of 64. Its positions and pixel checks are written as literals, so a
// new side means new numbers there.
const int kSide = 64;
// The scripts below repeat this size as plain numbers: 8 for a cell, 16 for the width of the
// sheet. Changing it here alone would break their rectangles and expected values.
const int kCell = 8;
const testkit::RGBA kRed{255, 0, 0, 255};
const testkit::RGBA kBlue{0, 0, 255, 255};
const testkit::RGBA kBlack{0, 0, 0, 255};

// Rows top first of a sheet two cells wide and one high: red on the left, blue on the right.
imagefixtures::Bytes sheetSamples()
{
    imagefixtures::Bytes samples;
    // Gives 8 rows of 16 pixels at 4 bytes, 512 bytes in all. Column 7 is the last red one and
    // column 8 the first blue one, which is where the frame "blue.png" starts. The rows are all
    // alike, so the sheet itself can't show a vertical flip.
    for (int y = 0; y < kCell; ++y)
    {
        for (int x = 0; x < 2 * kCell; ++x)
        {
            const testkit::RGBA c = x < kCell ? kRed : kBlue;
            samples.insert(samples.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return samples;
}

// For x = 8 the frame text becomes {{8,0},{8,8}}, origin first and then size. The zero offset and
// a source size equal to the frame describe an untrimmed picture, so a sprite made from it is 8 x
// 8 and isn't shifted.
std::string frameEntry(const std::string& name, int x)
{
    const std::string cell = std::to_string(kCell);
    return "<key>" + name + "</key><dict><key>frame</key><string>{{" + std::to_string(x) + ",0},{" + cell + ","
           + cell + "}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
           + "<key>sourceSize</key><string>{" + cell + "," + cell + "}</string></dict>";
}

// The x values given here must agree with the columns that sheetSamples() paints, or the names and
// the colours drift apart. The texture is named without a directory because the plist is written
// next to the image.
std::string sheetPlist()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>"
           + frameEntry("red.png", 0) + frameEntry("blue.png", kCell)
           + "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
           + "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>\n";
}

// A headless surface shown by the director, a resource root that is also the writable
// directory, holding "sheet.png" and its frames "sheet.plist" ("red.png", "blue.png").
class TextureSpriteTest : public testkit::LuaStackTest
{
protected:
    void SetUp() override
    {
        // The base comes first because runChunk() at the end of this method needs the script
        // stack.
        LuaStackTest::SetUp();
        REQUIRE_HEADLESS_GL(gl);
        CCConfiguration::sharedConfiguration()->gatherGPUInfo();
        // One directory serves both purposes, so scripts can load the sheet by its bare name and
        // the tests can read a saved file back through dir.pathOf().
        CCFileUtilsLinux::setResourceRoot(dir.path());
        CCFileUtilsLinux::setWritableDirectory(dir.path());
        imagefixtures::PngFile png;
        png.width = 2 * kCell;
        png.height = kCell;
        png.samples = sheetSamples();
        imagefixtures::writeFile(dir.pathOf("sheet.png"), png.bytes());
        dir.writeFile("sheet.plist", sheetPlist());
        // Both names are globals, since locals would end with this chunk. The slash is added
        // because the scripts append file names to "writable" directly, as in writable ..
        // 'alpha.png'.
        runChunk("writable = '" + dir.path() + "/' cache = CCTextureCache:sharedTextureCache()");
    }

    void TearDown() override
    {
        LuaStackTest::TearDown();
        // GoogleTest calls TearDown even after a SetUp that was skipped or failed. Without a
        // surface the engine state below was not prepared, so there is nothing to undo.
        if (!gl.ready())
            return;
        // The default format is static and outlives a test. The RGB565 case changes it, and the
        // cases that expect 32 bits and RGBA8888 would fail after it without this reset.
        CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_Default);
        // The shared caches last as long as the process. Purging them makes the next test load
        // from its own directory instead of finding a sheet or a frame of this one.
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCTextureCache::purgeSharedTextureCache();
        CCDirectorCaller::destroy();
        CCFileUtils::purgeFileUtils();
        CCFileUtilsLinux::setResourceRoot("");
        CCFileUtilsLinux::setWritableDirectory("");
        // The pool goes after the caches and the caller, so objects autoreleased by the script or
        // during the steps above are let go as well.
        CCPoolManager::purgePoolManager();
    }

    // As members, the surface and the directory are destroyed only after TearDown() has returned,
    // so the surface still exists while the caches above drop their textures.
    testkit::HeadlessGL gl{kSide, kSide};
    testkit::TempDir dir;
};

// The parameter is kept out of the base fixture, so the TEST_F tests below can use the same setup
// without one. The four tables run through this class, with a new fixture for each case.
class TextureSpriteCaseTest : public TextureSpriteTest, public ::testing::WithParamInterface<LuaCase>
{
};

TEST_P(TextureSpriteCaseTest, RunsAsTheTableSays)
{
    // Results are compared as text: a number as "16", a boolean as "true", an engine object as its
    // class name, such as "CCTexture2D". For failures the table gives a part of the message.
    expectCase(GetParam());
}

// Argument numbers in the messages count self as #1, so the first value written after a colon call
// is #2. The RGB565 case must set the format before the sheet is first loaded, as the cache hands
// back a texture it already has. The string for keepData has five bytes with a zero inside and
// comes back whole although the length given is 4. In the last case "old" still names the purged
// cache, while "cache" already holds its successor.
const LuaCase kTextureCases[] = {
    returns("add_image_twice_gives_one_texture",
            "local a = cache:addImage('sheet.png') return rawequal(a, cache:addImage('sheet.png')), a, "
            "a:getPixelsWide(), a:getPixelsHigh(), a:getContentSize().width",
            {"true", "CCTexture2D", "16", "8", "16"}),
    returns("unreadable_image_gives_nil", "return cache:addImage('none.png')", {"nil"}),
    returns("bits_per_pixel_of_a_format_or_the_own_one",
            "local t = cache:addImage('sheet.png') "
            "return t:bitsPerPixelForFormat(kCCTexture2DPixelFormat_RGB888), "
            "t:bitsPerPixelForFormat(kCCTexture2DPixelFormat_AI88), t:bitsPerPixelForFormat(kCCTexture2DPixelFormat_A8), "
            "t:bitsPerPixelForFormat(kCCTexture2DPixelFormat_PVRTC2), t:bitsPerPixelForFormat(), t:stringForFormat()",
            {"32", "16", "8", "2", "32", "RGBA8888"}),
    returns("own_format_of_a_rgb565_texture",
            "CCTexture2D:setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGB565) "
            "local t = cache:addImage('sheet.png') return t:bitsPerPixelForFormat(), t:stringForFormat()",
            {"16", "RGB565"}),
    fails("unknown_format_is_a_script_error", "cache:addImage('sheet.png'):bitsPerPixelForFormat(99)",
          "ASSERT FAILED ON LUA EXECUTE: unrecognized pixel format"),
    fails("release_data_is_refused", "cache:addImage('sheet.png'):releaseData(nil)",
          "error in function 'releaseData'.\n     argument #2 is 'nil'; 'engine memory' expected."),
    fails("release_data_refuses_an_engine_object", "cache:addImage('sheet.png'):releaseData(CCNode:create())",
          "argument #2 is 'CCNode'; 'string' expected."),
    returns("keep_data_gives_back_its_string",
            "local t = cache:addImage('sheet.png') local s = 'ab\\0cd' return t:keepData(s, 4) == s, t:keepData(nil, 4)",
            {"true", "nil"}),
    fails("keep_data_refuses_an_engine_object", "local t = cache:addImage('sheet.png') t:keepData(t, 4)",
          "argument #2 is 'CCTexture2D'; 'string' expected."),
    fails("texture_parameters_required", "cache:addImage('sheet.png'):setTexParameters(nil)",
          "argument #2 is 'nil'; 'value' expected."),
    returns("texture_parameters_taken",
            "local p = ccTexParams() p.minFilter, p.magFilter, p.wrapS, p.wrapT = GL_NEAREST, GL_NEAREST, "
            "GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE cache:addImage('sheet.png'):setTexParameters(p) return true",
            {"true"}),
    returns("reload_changes_nothing",
            "local t = cache:addImage('sheet.png') CCTextureCache:reloadAllTextures() "
            "return rawequal(t, cache:addImage('sheet.png')), t:getName() > 0",
            {"true", "true"}),
    fails("purged_cache_is_gone",
          "local old = cache CCTextureCache:purgeSharedTextureCache() "
          "cache = CCTextureCache:sharedTextureCache() old:addImage('sheet.png')",
          "invalid 'self' in function 'addImage'"),
};
// The prefix tells apart the tables that share one TEST_P. GoogleTest requires the generated names
// to be unique within an instantiation and made of letters, digits and underscores, which matters
// when a case is added.
INSTANTIATE_TEST_SUITE_P(Texture, TextureSpriteCaseTest, ::testing::ValuesIn(kTextureCases), testkit::luaCaseName);

// In the first case the quad is copied with x = 5, and changing the script's quad to 9 afterwards
// shows neither in "own" nor in a newly fetched buffer. The total stays 0 because setQuads() fills
// the buffer without counting; insertQuad() does count, so two inserts and one removal leave 1.
const LuaCase kAtlasCases[] = {
    returns("set_quads_copies_into_the_own_buffer",
            "local a = CCTextureAtlas:create('sheet.png', 2) local own = a:getQuads() local q = ccV3F_C4B_T2F_Quad() "
            "q.tl.vertices.x = 5 a:setQuads(q) q.tl.vertices.x = 9 "
            "return own.tl.vertices.x, a:getQuads().tl.vertices.x, a:getCapacity(), a:getTotalQuads()",
            {"5", "5", "2", "0"}),
    returns("set_quads_of_nil_changes_nothing",
            "local a = CCTextureAtlas:create('sheet.png', 1) a:setQuads(nil) return a:getQuads().tl.vertices.x",
            {"0"}),
    returns("quads_counted_as_inserted",
            "local a = CCTextureAtlas:createWithTexture(cache:addImage('sheet.png'), 4) local q = ccV3F_C4B_T2F_Quad() "
            "a:insertQuad(q, 0) a:insertQuad(q, 1) a:removeQuadAtIndex(0) a:drawNumberOfQuads(1) "
            "return a:getTotalQuads(), rawequal(a:getTexture(), cache:addImage('sheet.png'))",
            {"1", "true"}),
    returns("atlas_of_a_missing_image_is_nil", "return CCTextureAtlas:create('none.png', 2)", {"nil"}),
};
INSTANTIATE_TEST_SUITE_P(Atlas, TextureSpriteCaseTest, ::testing::ValuesIn(kAtlasCases), testkit::luaCaseName);

// Several cases tell references from copies. The size from getOriginalSize() follows the later
// change to 3, while the one in pixels keeps 8 after 5 is set; a colour read before setColor()
// keeps 255. An explicit nil rectangle is not the same as leaving it out: the latter shows the
// whole 16-wide texture, the former matches no form. The atlas gains one reference from the batch
// and none from the sprite, so the script takes it away from the sprite again before it ends.
const LuaCase kSpriteCases[] = {
    returns("sprite_without_arguments_shows_no_image",
            "local s = CCSprite:create() return s, s:getTextureRect().size.width, s:getContentSize().width",
            {"CCSprite", "0", "0"}),
    returns("sprite_of_a_missing_file_is_nil", "return CCSprite:create('none.png')", {"nil"}),
    returns("sprite_of_a_file_and_rectangle",
            "local s = CCSprite:create('sheet.png', CCRect(8, 0, 8, 8)) local r = s:getTextureRect() "
            "return r.origin.x, r.size.width, s:getContentSize().width",
            {"8", "8", "8"}),
    returns("sprite_of_a_texture_and_rectangle",
            "local t = cache:addImage('sheet.png') local s = CCSprite:createWithTexture(t, CCRect(0, 0, 4, 8)) "
            "local whole = CCSprite:createWithTexture(t) "
            "return s:getTextureRect().size.width, whole:getTextureRect().size.width, rawequal(s:getTexture(), t)",
            {"4", "16", "true"}),
    fails("texture_and_nil_match_no_form", "CCSprite:createWithTexture(cache:addImage('sheet.png'), nil)",
          "error in function 'createWithTexture'."),
    fails("create_called_with_a_dot", "CCSprite.create('sheet.png')",
          "error in function 'create'.\n     argument #1 is 'string'; 'CCSprite' expected."),
    returns("sprite_colour_is_a_copy",
            "local s = CCSprite:create() local c = s:getColor() s:setColor(ccc3(1, 2, 3)) return c.r, s:getColor().r",
            {"255", "1"}),
    fails("unknown_frame_name_is_a_script_error", "CCSprite:createWithSpriteFrameName('nope.png')",
          "ASSERT FAILED ON LUA EXECUTE: Invalid spriteFrameName: nope.png"),
    returns("frames_of_the_sheet",
            "local c = CCSpriteFrameCache:sharedSpriteFrameCache() c:addSpriteFramesWithFile('sheet.plist') "
            "local f = c:spriteFrameByName('blue.png') local s = CCSprite:createWithSpriteFrameName('red.png') "
            "return f:getRect().origin.x, s:isFrameDisplayed(c:spriteFrameByName('red.png')), "
            "s:displayFrame():getRect().origin.x",
            {"8", "true", "0"}),
    returns("original_size_reference_and_pixel_copy",
            "local f = CCSpriteFrame:create('sheet.png', CCRect(0, 0, 8, 8)) local s = f:getOriginalSize() "
            "local p = f:getOriginalSizeInPixels() f:setOriginalSize(CCSize(3, 4)) "
            "f:setOriginalSizeInPixels(CCSize(5, 6)) return s.width, p.width",
            {"3", "8"}),
    returns("batch_from_a_file_holds_29",
            "local b = CCSpriteBatchNode:create('sheet.png') local c = CCSpriteBatchNode:create('sheet.png', 5) "
            "return b:getTextureAtlas():getCapacity(), c:getTextureAtlas():getCapacity()",
            {"29", "5"}),
    returns("batch_atlas_retained_sprite_atlas_not",
            "local b, s = CCSpriteBatchNode:create('sheet.png'), CCSprite:create() "
            "local a = CCTextureAtlas:create('sheet.png', 3) local before = a:retainCount() "
            "b:setTextureAtlas(a) local batched = a:retainCount() - before s:setTextureAtlas(a) "
            "local plain = a:retainCount() - before - batched s:setTextureAtlas(nil) "
            "return batched, plain, rawequal(b:getTextureAtlas(), a)",
            {"1", "0", "true"}),
    fails("purged_frame_cache_value_is_cleared",
          "local c = CCSpriteFrameCache:sharedSpriteFrameCache() CCSpriteFrameCache:purgeSharedSpriteFrameCache() "
          "c:spriteFrameByName('red.png')",
          "invalid 'self' in function 'spriteFrameByName'"),
    returns("new_frame_cache_is_empty",
            "CCSpriteFrameCache:sharedSpriteFrameCache():addSpriteFramesWithFile('sheet.plist') "
            "CCSpriteFrameCache:purgeSharedSpriteFrameCache() "
            "return CCSpriteFrameCache:sharedSpriteFrameCache():spriteFrameByName('red.png')",
            {"nil"}),
};
INSTANTIATE_TEST_SUITE_P(Sprite, TextureSpriteCaseTest, ::testing::ValuesIn(kSpriteCases), testkit::luaCaseName);

// An 8 x 4 image reports a length of 32, one per pixel rather than four bytes per pixel. Its
// retain count of 1 is the script's own, hence the explicit release. The second refused name would
// resolve inside the writable directory, yet it also gives false, so a ".." in the middle of a
// path is not accepted either. The log check is for the first name only.
const LuaCase kRenderTextureCases[] = {
    returns("two_numbers_make_rgba8888",
            "local rt = CCRenderTexture:create(8, 8) "
            "return rt:getSprite():getTexture():getPixelFormat() == kCCTexture2DPixelFormat_RGBA8888",
            {"true"}),
    fails("one_number_matches_no_form", "CCRenderTexture:create(8)", "error in function 'create'."),
    returns("new_image_belongs_to_the_script",
            "local rt = CCRenderTexture:create(8, 4) local i = rt:newCCImage() "
            "local n, count = i:getDataLen(), i:retainCount() i:release() return n, count",
            {"32", "1"}),
    testkit::logs("names_that_climb_out_are_refused",
                  "local rt = CCRenderTexture:create(8, 8) "
                  "return rt:saveToFile('../out.png', kCCImageFormatPNG), rt:saveToFile(writable .. 'a/../out.png')",
                  "Engine2d: CCRenderTexture: refused file name ../out.png", {"false", "false"}),
    fails("other_image_formats_are_a_script_error", "CCRenderTexture:create(8, 8):saveToFile('x.png', 7)",
          "ASSERT FAILED ON LUA EXECUTE: the image can only be saved as JPG or PNG format"),
};
INSTANTIATE_TEST_SUITE_P(RenderTexture, TextureSpriteCaseTest, ::testing::ValuesIn(kRenderTextureCases),
                         testkit::luaCaseName);

// The frame cache reports a name it lacks only when the name is an alias whose frame is gone.
// Render textures a script makes count against the budget of scripts' textures (1 MiB here,
// four of 256 x 256): the fifth is a script error, the engine goes on, and what is let go is
// given back.
TEST_F(TextureSpriteTest, RenderTexturesPastTheScriptsBudgetAreAScriptErrorAndTheEngineGoesOn)
{
    // A 256 x 256 texture at 4 bytes a pixel takes 262144 bytes, so the limit of 1048576 is met
    // exactly by four and the fifth has no room.
    const std::string settings =
        dir.writeFile("settings.plist", std::string("<plist version=\"1.0\"><dict><key>") + ScriptTextureBudget::kLimitSetting
                                            + "</key><integer>1048576</integer></dict></plist>");
    CCConfiguration::sharedConfiguration()->loadConfigFile(settings.c_str());
    // The class is passed by hand because pcall() takes the bare function, without the colon that
    // would supply self. The loop stops at 8 even if nothing is refused; the script then returns
    // one value instead of two, which the size check below catches. The script keeps no reference
    // to the textures it makes.
    const char* const makeUntilRefused =
        "local made = 0 for i = 1, 8 do "
        "  local ok, result = pcall(CCRenderTexture.create, CCRenderTexture, 256, 256) "
        "  if not ok then return made, result end made = made + 1 "
        "end return made";
    const std::vector<std::string> results = runChunk(makeUntilRefused);
    ASSERT_EQ(2u, results.size());
    EXPECT_EQ("4", results[0]);
    // The first number is what the four textures already use, the second the limit. The equal
    // figures show that the refused texture was not added to the count.
    EXPECT_NE(std::string::npos, results[1].find("would pass the budget of scripts' textures: 1048576 of 1048576"))
        << results[1];
    // The textures are autoreleased and nothing else retains them, so emptying the pools destroys
    // them and the count must fall to zero at once.
    CCPoolManager::sharedPoolManager()->finalize();
    EXPECT_EQ(0u, ScriptTextureBudget::bytesInUse());
    // A second round reaching four again shows that the released bytes can really be used, and
    // that the refusal left nothing behind.
    EXPECT_EQ("4", runChunk(makeUntilRefused)[0]);
    CCPoolManager::sharedPoolManager()->finalize();
    // TearDown() leaves the configuration alone, so the small limit is dropped here. Otherwise it
    // would also hold for later tests in the same process; SetUp() gathers the GPU facts anew for
    // the next one.
    CCConfiguration::purgeConfiguration();
}

TEST_F(TextureSpriteTest, MissingFrameIsNilAndAVanishedAliasIsLogged)
{
    // Here "y" is an alias of the frame "x.png". Removing the frame leaves the alias behind, which
    // is the state the last part of the test needs.
    dir.writeFile("alias.plist",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>"
                  "<key>x.png</key><dict><key>spriteSize</key><string>{8,8}</string><key>spriteOffset</key>"
                  "<string>{0,0}</string><key>spriteSourceSize</key><string>{8,8}</string><key>textureRect</key>"
                  "<string>{{0,0},{8,8}}</string><key>textureRotated</key><false/><key>aliases</key>"
                  "<array><string>y</string></array></dict></dict><key>metadata</key><dict><key>format</key>"
                  "<integer>3</integer><key>textureFileName</key><string>sheet.png</string></dict></dict></plist>\n");
    const char* const kLogged = "Engine2d: CCSpriteFrameCache: Frame 'y' not found";

    // The cache is stored in the global "frames" so that the second chunk can go on with it. One
    // lookup misses altogether, the other reaches the frame through its alias.
    EXPECT_EQ((std::vector<std::string>{"nil", "CCSpriteFrame"}),
              runChunk("frames = CCSpriteFrameCache:sharedSpriteFrameCache() frames:addSpriteFramesWithFile('alias.plist') "
                       "return frames:spriteFrameByName('nope.png'), frames:spriteFrameByName('y')"));
    // This has to be checked before the frame is removed, because the lookup after that is the one
    // expected to write such a line.
    EXPECT_TRUE(linesContaining("not found").empty());
    EXPECT_EQ((std::vector<std::string>{"nil"}),
              runChunk("frames:removeSpriteFrameByName('x.png') return frames:spriteFrameByName('y')"));
    EXPECT_TRUE(log.contains(kLogged));
}

// The PNG colour type: 6 with alpha, 2 without.
int pngColourType(const imagefixtures::Bytes& bytes)
{
    // A PNG starts with an 8-byte signature, followed by the header chunk's length and type (4 +
    // 4), width and height (4 + 4) and the bit depth (1), which puts the colour type at byte 25.
    const size_t kColourTypeOffset = 25;
    // A file too short to hold the byte gives -1, which equals neither expected type, so the
    // comparison fails without reading past the end.
    return bytes.size() > kColourTypeOffset ? bytes[kColourTypeOffset] : -1;
}

TEST_F(TextureSpriteTest, RenderTextureDrawnByAScriptSavesByTheFormatRule)
{
    testkit::showDirectorOn(kSide, kSide);
    // The target is cleared to half-transparent red and its left half, x from 0 to 4, is covered
    // with opaque blue. The three saves differ in extension and format argument: the last two name
    // a format that contradicts the extension.
    EXPECT_EQ((std::vector<std::string>{"true", "true", "true"}),
              runChunk("local rt = CCRenderTexture:create(8, 8) rt:beginWithClear(1, 0, 0, 0.5) "
                       "ccDrawSolidRect(ccp(0, 0), ccp(4, 8), ccc4f(0, 0, 1, 1)) rt:endToLua() "
                       "return rt:saveToFile(writable .. 'alpha.png'), rt:saveToFile('plain.png', kCCImageFormatJPEG), "
                       "rt:saveToFile('photo.jpg', kCCImageFormatPNG)"));

    // The extension decides the kind of file and the format argument doesn't: plain.png is a PNG
    // although JPEG was named. What the argument changes here is the alpha channel, kept without
    // it and dropped with it.
    EXPECT_EQ(6, pngColourType(imagefixtures::readFile(dir.pathOf("alpha.png"))));
    EXPECT_EQ(2, pngColourType(imagefixtures::readFile(dir.pathOf("plain.png"))));
    const imagefixtures::Bytes jpeg = imagefixtures::readFile(dir.pathOf("photo.jpg"));
    ASSERT_GE(jpeg.size(), 2u);
    // FF D8 is the marker that begins a JPEG, so photo.jpg was written as one although PNG was
    // named.
    EXPECT_EQ(0xFF, jpeg[0]);
    EXPECT_EQ(0xD8, jpeg[1]);

    // Made with new, the image belongs to this test and isn't in a pool, hence the release at the
    // end.
    CCImage* saved = new CCImage();
    ASSERT_TRUE(saved->initWithImageFile(dir.pathOf("alpha.png").c_str()));
    const unsigned char* pixels = saved->getData();
    // A row is 8 pixels of 4 bytes, so row * 4 is the start of the fifth row, byte 128.
    const int row = 4 * 8;
    // Bytes 132 to 135 are the pixel at x = 1, inside the blue half.
    EXPECT_EQ((testkit::RGBA{0, 0, 255, 255}),
              (testkit::RGBA{pixels[row * 4 + 4], pixels[row * 4 + 5], pixels[row * 4 + 6], pixels[row * 4 + 7]}));
    // Byte 159 is the alpha at x = 7, in the part that was only cleared. Half of 255 is 127.5, so
    // either way of rounding is accepted.
    EXPECT_NEAR(128, pixels[row * 4 + 7 * 4 + 3], 1);
    saved->release();
}

// The script makes the frames, the sprites (batched and alone) and runs the scene; the
// director draws it. The scene object comes from the host, as "scene" with its child "root".
TEST_F(TextureSpriteTest, ScriptBuiltSceneOfSheetSpritesIsDrawn)
{
    // Both nodes are autoreleased. The scene retains its child, and runWithScene() in the script
    // makes the director hold the scene before the main loop empties the pool.
    CCScene* scene = CCScene::create();
    CCNode* root = CCNode::create();
    scene->addChild(root);
    setGlobalObject("scene", scene, "CCScene");
    setGlobalObject("root", root, "CCNode");
    // Scaled by 2, the 8-pixel frames cover 16 pixels: red spans x 8 to 24 and y 40 to 56, blue x
    // 40 to 56 and y 8 to 24. A batch accepts only children that use its own texture; this holds
    // because the sheet comes from the shared texture cache both times. The two setPosition()
    // calls use the two forms, numbers and a point.
    runChunk("local frames = CCSpriteFrameCache:sharedSpriteFrameCache() "
             "frames:addSpriteFramesWithFile('sheet.plist') "
             "local batch = CCSpriteBatchNode:create('sheet.png') "
             "local left = CCSprite:createWithSpriteFrameName('red.png') left:setPosition(16, 48) "
             "left:setScale(2) batch:addChild(left) "
             "local right = CCSprite:createWithSpriteFrame(frames:spriteFrameByName('blue.png')) "
             "right:setPosition(CCPoint(48, 16)) right:setScale(2) "
             "root:addChild(batch) root:addChild(right, 1, 7) "
             "CCDirector:sharedDirector():runWithScene(scene)");
    // Checked before drawing, so a failing script shows up as such and not merely as wrong pixels.
    EXPECT_TRUE(linesContaining("[LUA ERROR]").empty());

    testkit::FixedStepClock clock;
    testkit::showDirectorOn(kSide, kSide);
    clock.step();
    // One pass is enough: the scene given to runWithScene() becomes the running one and is drawn
    // within the same call.
    CCDirector::sharedDirector()->mainLoop();

    EXPECT_EQ(scene, CCDirector::sharedDirector()->getRunningScene());

    // The centre would be red at scale 1 too. The point (9, 55) lies just inside the corner and is
    // red only at scale 2, since an unscaled sprite would end at x = 12 and y = 52. The blue pair
    // works the same way.
    EXPECT_EQ(kRed, gl.pixel(16, 48));
    EXPECT_EQ(kRed, gl.pixel(9, 55));
    EXPECT_EQ(kBlue, gl.pixel(48, 16));
    EXPECT_EQ(kBlue, gl.pixel(55, 9));
    // The two remaining quarters must stay empty. A picture flipped top to bottom would put red at
    // (16, 16) and blue at (48, 48).
    EXPECT_EQ(kBlack, gl.pixel(48, 48));
    EXPECT_EQ(kBlack, gl.pixel(16, 16));
}

} // namespace

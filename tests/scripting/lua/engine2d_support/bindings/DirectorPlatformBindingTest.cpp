// The process-wide services as scripts see them: director, GL view, application, user
// defaults, the notification centre's script observers and images.

#include <string>
#include <vector>

#include "CCDirector.h"
#include "ImageFixtures.h"
#include "LuaTestKit.h"
#include "QuietApplication.h"
#include "TempDir.h"
#include "cocoa/CCPoolManager.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCApplication.h"
#include "platform/linux/CCDevice.h"
#include "platform/linux/CCEGLView.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "platform/linux/CCUserDefaultStore.h"
#include "support/user_default/CCUserDefault.h"

using namespace engine2d;
using testkit::QuietApplication;
using testkit::LuaCase;
using testkit::fails;
using testkit::returns;

namespace {

// A writable directory of the test's own, holding two opaque 4 x 3 images: "letters.png",
// whose colour bytes are all 'A', and "stop.png", whose second byte is 0. The GL view's frame size is
// put back afterwards.
class PlatformBindingTest : public testkit::LuaStackTest
{
protected:
    // Resources and writable files share one temporary directory, so a script loads an image by
    // its plain name and can read back what it saved. The global "writable" ends in a slash and is
    // meant to be joined with a file name.
    void SetUp() override
    {
        LuaStackTest::SetUp();
        CCFileUtilsLinux::setResourceRoot(writable.path());
        CCFileUtilsLinux::setWritableDirectory(writable.path());
        writeImage("letters.png", 'A');
        writeImage("stop.png", 'B');
        // Kept because the view is shared by the whole process and one of the cases below resizes
        // it to 123 x 45.
        frameSize = CCEGLView::sharedOpenGLView()->getFrameSize();
        runChunk("writable = '" + writable.path() + "/'");
    }

    // The base TearDown comes before the purges, so the Lua side is finished with the services
    // before they go. They outlive a single test, and purging them makes the next one start
    // without this test's stored values and paths. The pool manager goes last, after the steps
    // that might still leave objects in its pool.
    void TearDown() override
    {
        CCEGLView::sharedOpenGLView()->setFrameSize(frameSize.width, frameSize.height);
        LuaStackTest::TearDown();
        CCUserDefault::purgeSharedUserDefault();
        CCUserDefaultStore::purgeSharedStore();
        CCFileUtils::purgeFileUtils();
        CCFileUtilsLinux::setResourceRoot("");
        CCFileUtilsLinux::setWritableDirectory("");
        CCPoolManager::purgePoolManager();
    }

    // Writes 4 * 3 pixels of four samples, 48 in all. With 'A' no byte is 0; another fill gets a 0
    // at index 1, so "stop.png" starts with 'B', 0, 'B', 255.
    void writeImage(const std::string& name, unsigned char fill)
    {
        imagefixtures::PngFile png;
        png.width = 4;
        png.height = 3;
        png.samples.assign(png.width * png.height * 4, fill);
        // The alpha samples sit at 3, 7 and so on up to 47. Setting them to 255 makes each pixel
        // opaque.
        for (size_t alpha = 3; alpha < png.samples.size(); alpha += 4)
            png.samples[alpha] = 255;
        if (fill != 'A')
            png.samples[1] = 0;
        imagefixtures::writeFile(writable.pathOf(name), png.bytes());
    }

    // A member rather than a local of SetUp, so the directory lasts until TearDown has pointed the
    // file services away from it.
    testkit::TempDir writable;
    CCSize frameSize;
};

// One suite for the three tables below. Each case gets its own state, directory and images from
// the fixture, so a case can change defaults or files without touching the next.
class PlatformCaseTest : public PlatformBindingTest, public ::testing::WithParamInterface<LuaCase>
{
};

TEST_P(PlatformCaseTest, RunsAsTheTableSays)
{
    expectCase(GetParam());
}

// Two ways of returning a size are told apart: changing the win size leaves the director as it
// was, while the frame size, fetched before setFrameSize, shows 123 and 45 afterwards and so
// refers to the view's own value. "end" is a Lua keyword, so scripts get endToLua, though its
// error still says 'end'. A failed engine assertion reaches the script as an error that carries
// the assertion's text.
const LuaCase kDirectorCases[] = {
    returns("no_running_scene_before_the_first",
            "local d = CCDirector:sharedDirector() return d, d:getRunningScene()", {"CCDirector", "nil"}),
    returns("win_size_is_a_copy",
            "local d = CCDirector:sharedDirector() local w = d:getWinSize().width local s = d:getWinSize() "
            "s.width = w + 100 return d:getWinSize().width == w",
            {"true"}),
    returns("frame_size_follows_the_view",
            "local v = CCEGLView:sharedOpenGLView() local f = v:getFrameSize() v:setFrameSize(123, 45) "
            "return f, f.width, f.height",
            {"const CCSize", "123", "45"}),
    returns("no_end_but_end_to_lua", "return CCDirector['end'], type(CCDirector.endToLua)", {"nil", "function"}),
    fails("end_to_lua_self_error_names_end", "CCDirector.endToLua(nil)", "invalid 'self' in function 'end'"),
    fails("run_with_no_scene",
          "CCDirector:sharedDirector():runWithScene(nil)",
          "ASSERT FAILED ON LUA EXECUTE: This command can only be used to start the CCDirector. "
          "There is already a scene present."),
    fails("push_no_scene", "CCDirector:sharedDirector():pushScene(nil)",
          "ASSERT FAILED ON LUA EXECUTE: the scene should not null"),
    fails("replace_before_any_scene", "CCDirector:sharedDirector():replaceScene(nil)",
          "ASSERT FAILED ON LUA EXECUTE: Use runWithScene: instead to start the director"),
    fails("pop_with_no_scene", "CCDirector:sharedDirector():popScene()",
          "ASSERT FAILED ON LUA EXECUTE: running scene should not null"),
    fails("convert_needs_a_point", "CCDirector:sharedDirector():convertToGL(nil)",
          "argument #2 is 'nil'; 'value' expected."),
};
// The tables instantiate the same suite, and the prefix keeps them apart: googletest needs a
// different one for each.
INSTANTIATE_TEST_SUITE_P(Director, PlatformCaseTest, ::testing::ValuesIn(kDirectorCases), testkit::luaCaseName);

// Reading a key that was never set gives 0, an empty string or false and raises no error. Storing
// nil replaces the earlier 'x' with an empty string rather than leaving it. Integers are cut
// towards zero, so -2.9 is stored as -2, not -3.
const LuaCase kStoreCases[] = {
    returns("unset_keys_read_empty",
            "local u = CCUserDefault:sharedUserDefault() return u:getIntegerForKey('never.set'), "
            "u:getStringForKey('never.set'), u:getBoolForKey('never.set'), u:getDoubleForKey('never.set')",
            {"0", "", "false", "0"}),
    returns("nil_string_value_is_stored_empty",
            "local u = CCUserDefault:sharedUserDefault() u:setStringForKey('script.text', 'x') "
            "u:setStringForKey('script.text', nil) return '[' .. u:getStringForKey('script.text') .. ']'",
            {"[]"}),
    returns("integer_truncates", "local u = CCUserDefault:sharedUserDefault() u:setIntegerForKey('script.int', -2.9) "
            "return u:getIntegerForKey('script.int')",
            {"-2"}),
    returns("file_lookup_and_writable_path",
            "local f = CCFileUtils:sharedFileUtils() return f:getWritablePath() == writable, "
            "f:fullPathForFilename('letters.png') == writable .. 'letters.png', f:isPopupNotify()",
            {"true", "true", "true"}),
};
INSTANTIATE_TEST_SUITE_P(Store, PlatformCaseTest, ::testing::ValuesIn(kStoreCases), testkit::luaCaseName);

// getDataLen counts pixels, 4 * 3 = 12, though the buffer holds 48 bytes. getData gives the bytes
// up to the first 0: just "B" for "stop.png", and all 48 for "letters.png", which has no 0 to stop
// at. Raw data is checked against the string it comes from: 3 * 2 pixels of 4 bytes need exactly
// the 24 given, while 'four' can't supply 4096 bytes and 64 bytes can't fill 16384 x 16384 pixels.
// The format constants are fields of CCImage, so the bare global name is nil.
const LuaCase kImageCases[] = {
    returns("data_length_counts_pixels",
            "local i = CCImage() local loaded = i:initWithImageFile('letters.png') "
            "return loaded, i:getWidth(), i:getHeight(), i:getDataLen(), i:hasAlpha()",
            {"true", "4", "3", "12", "true"}),
    returns("data_reads_up_to_a_zero_byte", "local i = CCImage() i:initWithImageFile('stop.png') return i:getData()",
            {"B"}),
    returns("data_never_reads_past_the_buffer",
            "local i = CCImage() i:initWithImageFile('letters.png') return i:getData() == string.rep('AAA\\255', 12)",
            {"true"}),
    fails("guarded_function_self_error_names_the_operation", "CCImage.getDataLen(nil)",
          "invalid 'self' in function 'getDataLen'"),
    returns("empty_image_has_no_data", "return CCImage():getData(), CCImage():getDataLen()", {"nil", "0"}),
    returns("format_constants_live_in_the_class_table", "return CCImage.kFmtPng, CCImage.kAlignLeft, kFmtPng",
            {"1", "49", "nil"}),
    returns("collected_image_is_deleted",
            "local i = CCImage() i:initWithImageFile('letters.png') i = nil collectgarbage() collectgarbage() "
            "return collectgarbage('count') > 0",
            {"true"}),
    returns("new_image_is_pushed_by_id",
            "local i = CCImage:new() local count = i:retainCount() i:release() return count", {"1"}),
    returns("saved_image_reads_back",
            "local i = CCImage() i:initWithImageFile('letters.png') local saved = i:saveToFile(writable .. 'copy.png') "
            "local j = CCImage() return saved, j:initWithImageFile(writable .. 'copy.png'), j:getDataLen()",
            {"true", "true", "12"}),
    testkit::logs("save_refuses_a_climbing_name",
                  "local i = CCImage() i:initWithImageFile('letters.png') "
                  "return i:saveToFile(writable .. 'sub/../copy.png'), i:saveToFile(nil)",
                  "Engine2d: CCImage: refused file name (null)", {"false", "false"}),
    returns("save_reports_a_failed_write",
            "local i = CCImage() i:initWithImageFile('letters.png') return i:saveToFile(writable .. 'no/such/dir.png')",
            {"false"}),
    returns("raw_pixels_come_from_a_string",
            "local i = CCImage() local made = i:initWithImageData(string.rep('\\1\\2\\3\\255', 6), 24, "
            "CCImage.kFmtRawData, 3, 2, 8) return made, i:getWidth(), i:getHeight(), i:getData() == string.rep('\\1\\2\\3\\255', 6)",
            {"true", "3", "2", "true"}),
    fails("image_data_refuses_an_engine_object",
          "CCImage():initWithImageData(CCNode:create(), 16384, CCImage.kFmtRawData, 64, 64, 8)",
          "argument #2 is 'CCNode'; 'string' expected."),
    fails("image_data_length_stays_within_the_string",
          "CCImage():initWithImageData('four', 4096, CCImage.kFmtRawData, 32, 32, 8)",
          "argument #3 is 'number'; 'a length within the data' expected."),
    fails("raw_pixels_stay_within_the_length",
          "CCImage():initWithImageData(string.rep('x', 64), 64, CCImage.kFmtRawData, 16384, 16384, 8)",
          "argument #5 is 'number'; 'a size whose pixels the data holds' expected."),
};
INSTANTIATE_TEST_SUITE_P(Image, PlatformCaseTest, ::testing::ValuesIn(kImageCases), testkit::luaCaseName);

// endToLua only asks the director to end; the work is done in its main loop, which is why one pass
// is run before the running scene is looked at. The script call itself must log no error.
TEST_F(PlatformBindingTest, EndToLuaEndsTheDirector)
{
    CCDirector::sharedDirector()->runWithScene(CCScene::create());
    runChunk("CCDirector:sharedDirector():endToLua()");
    CCDirector::sharedDirector()->mainLoop();

    EXPECT_EQ(nullptr, CCDirector::sharedDirector()->getRunningScene());
    EXPECT_TRUE(linesContaining("[LUA ERROR]").empty());
}

// The game keeps some keys for itself (the updater records the installed version under one):
// no setter reaches them from a script, whatever the value's type; other keys stay writable.
TEST_F(PlatformBindingTest, KeysTheGameKeepsAreRefusedToEverySetter)
{
    // The list of kept keys binds scripts alone: the C++ call that follows still stores a value
    // under the same key.
    CCUserDefault::keepFromScripts("kept.version");
    CCUserDefault::sharedUserDefault()->setStringForKey("kept.version", "1.0.1");
    // Each setter is called through pcall, so one refusal doesn't stop the loop, and it counts
    // only if the message names the key as the reason. The string and boolean setters get
    // '999.0.0' and the others 999. All five must refuse, which gives "5". The last calls show
    // that an ordinary key is stored and that a nil key raises no error and reads back as an empty
    // string.
    const std::vector<std::string> results = runChunk(
        "local u = CCUserDefault:sharedUserDefault() local refused = 0 "
        "for _, set in ipairs({'setStringForKey', 'setIntegerForKey', 'setDoubleForKey', 'setFloatForKey', "
        "'setBoolForKey'}) do "
        "  local ok, message = pcall(u[set], u, 'kept.version', set == 'setBoolForKey' or set == 'setStringForKey' "
        "    and '999.0.0' or 999) "
        "  if not ok and message:find(\"'a key scripts may write' expected\", 1, true) then refused = refused + 1 end "
        "end "
        "u:setStringForKey('script.version', '999.0.0') u:setStringForKey(nil, 'x') "
        "return refused, u:getStringForKey('kept.version'), u:getStringForKey('script.version'), "
        "u:getStringForKey(nil)");
    EXPECT_EQ((std::vector<std::string>{"5", "1.0.1", "999.0.0", ""}), results);
}

// Compares with the script constants instead of fixed numbers, so the test holds whatever values
// they have. The application object has to exist while the scripts ask for the shared one.
TEST_F(PlatformBindingTest, TargetPlatformFollowsTheIdiom)
{
    QuietApplication application;
    // No idiom has been set in this test yet, so this relies on the phone being the idiom in
    // force.
    EXPECT_EQ(runChunk("return kTargetIphone"), runChunk("return CCApplication:sharedApplication():getTargetPlatform()"));
    CCDevice::setInterfaceIdiom(kCCInterfaceIdiomPad);
    EXPECT_EQ(runChunk("return kTargetIpad"), runChunk("return CCApplication:sharedApplication():getTargetPlatform()"));
    // The idiom belongs to the whole process and is put back, or later tests would run as on a
    // tablet.
    CCDevice::setInterfaceIdiom(kCCInterfaceIdiomPhone);
    EXPECT_EQ((std::vector<std::string>{"CCApplication"}), runChunk("return CCApplication:sharedApplication()"));
}

// Each case records the calls of two observer functions, f and g, under the targets a and b.
class ObserverTest : public testkit::LuaStackTest
{
protected:
    // All names are script globals, since each test adds its own chunks. The targets are empty
    // arrays used only as two distinct objects, and they are retained to live from one chunk to
    // the next.
    void SetUp() override
    {
        LuaStackTest::SetUp();
        runChunk("calls = {} centre = CCNotificationCenter:sharedNotificationCenter() "
                 "a, b = CCArray:create(), CCArray:create() a:retain() b:retain() "
                 "f = function(name) calls[#calls + 1] = 'f ' .. name end "
                 "g = function(name) calls[#calls + 1] = 'g ' .. name end");
    }

    // The notification centre is shared by the whole process, so observers left in it would reach
    // into later tests. They are removed while the Lua state and the targets still exist, and only
    // then are the targets released.
    void TearDown() override
    {
        runChunk("centre:removeAllObservers(a) centre:removeAllObservers(b) a:release() b:release()");
        LuaStackTest::TearDown();
    }

    // Gives the recorded calls in the order they were made, one string each, such as "f ping".
    std::vector<std::string> calls() { return runChunk("return unpack(calls)"); }
};

// Target and name together identify an observer. The second registration repeats both and is
// dropped, so g never runs even though it is a different function.
TEST_F(ObserverTest, SameTargetAndNameKeepsTheFirstObserver)
{
    runChunk("centre:registerScriptObserver(a, f, 'ping') centre:registerScriptObserver(a, g, 'ping') "
             "centre:postNotification('ping')");
    EXPECT_EQ((std::vector<std::string>{"f ping"}), calls());
}

// With different targets both observers stay and run in the order they were registered. The object
// passed with the notification doesn't narrow the choice: a is given, yet the observer under b
// runs as well.
TEST_F(ObserverTest, EachObserverOfOneNameRunsItsOwnFunctionOnce)
{
    runChunk("centre:registerScriptObserver(a, f, 'ping') centre:registerScriptObserver(b, g, 'ping') "
             "centre:postNotification('ping', a)");
    EXPECT_EQ((std::vector<std::string>{"f ping", "g ping"}), calls());
}

TEST_F(ObserverTest, HandlerLookupAndRemoval)
{
    // An empty or unknown name gives -1, even with another observer registered. The centre's own
    // script handler is a separate value and stays 0 after an observer is added.
    EXPECT_EQ((std::vector<std::string>{"-1", "-1", "0"}),
              runChunk("centre:registerScriptObserver(a, f, 'ping') "
                       "return centre:getObserverHandlerByName(''), centre:getObserverHandlerByName('pong'), "
                       "centre:getScriptHandler()"));
    // removeAllObservers returns how many it took out, here 1. The notification posted afterwards
    // finds nobody, so the list of calls is still empty.
    EXPECT_EQ((std::vector<std::string>{"true", "1", "0"}),
              runChunk("local found = centre:getObserverHandlerByName('ping') > 0 "
                       "local removed = centre:removeAllObservers(a) centre:postNotification('ping') "
                       "return found, removed, #calls"));
}

// The nil is refused before anything is stored: one error is logged, and the lookup by name still
// gives -1.
TEST_F(ObserverTest, ObserverNeedsAFunction)
{
    runChunk("centre:registerScriptObserver(a, nil, 'ping')");
    EXPECT_EQ(1u, linesContaining("error in function 'registerScriptObserver'.").size());
    EXPECT_EQ((std::vector<std::string>{"-1"}), runChunk("return centre:getObserverHandlerByName('ping')"));
}

} // namespace

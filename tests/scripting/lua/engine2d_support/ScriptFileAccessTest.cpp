// What a script reaches through the engine's file functions: reads under the resource roots
// and the writable directory, writes under the writable directory, modules under the
// resource roots and the update folder, whatever names, links or module paths it uses.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ImageFixtures.h"
#include "LuaTestKit.h"
#include "TempDir.h"
#include "cocoa/CCPoolManager.h"
#include "cocoa/CCString.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCFileUtilsLinux.h"

using namespace engine2d;
using testkit::LuaCase;
using testkit::fails;
using testkit::returns;

namespace {

// Both prefixes are followed directly by the refused path, so a test can build the whole expected
// line by appending it.
const char kRefusedRead[] = "Engine2d: script read refused outside the game's folders: ";
const char kRefusedWrite[] = "Engine2d: script write refused outside the game's folders: ";
const char kSecret[] = "secret of the machine";

// resources/ is the resource root, writable/ the writable directory; outside/ is neither.
// resources/out and writable/out are links to outside/, resources/secret.txt a link to a
// file there. Scripts know the three folders as globals ending in "/".
class ScriptFileAccessTest : public testkit::LuaStackTest
{
protected:
    void SetUp() override
    {
        // The base class comes first because runChunk at the end of this method needs its Lua
        // state.
        LuaStackTest::SetUp();
        CCFileUtilsLinux::setResourceRoot(dir.makeDir("resources"));
        CCFileUtilsLinux::setWritableDirectory(dir.makeDir("writable"));
        dir.makeDir("outside");
        dir.writeFile("resources/inside.txt", "inside");
        dir.writeFile("writable/saved.txt", "saved");
        dir.writeFile("outside/secret.txt", kSecret);
        dir.writeFile("outside/table.plist", "<plist version=\"1.0\"><dict><key>k</key><string>v</string></dict></plist>");
        dir.writeFile("outside/list.plist", "<plist version=\"1.0\"><array><string>v</string></array></plist>");
        dir.writeFile("resources/good.lua", "return 'good module'");
        dir.writeFile("writable/tmpdir/updated.lua", "return 'updated module'");
        // The planted and evil modules set the global pwned as their first statement, so a later
        // look at pwned tells whether either of them ran, even if its return value was lost.
        dir.writeFile("writable/planted.lua", "pwned = true return 'planted'");
        dir.writeFile("outside/evil.lua", "pwned = true return 'evil'");
        // The lookup file maps the harmless name alias.txt to the absolute path of the secret, so
        // a check of the requested name alone would let the read through.
        dir.writeFile("resources/lookup.plist",
                      "<plist version=\"1.0\"><dict><key>metadata</key><dict><key>version</key><integer>1</integer>"
                      "</dict><key>filenames</key><dict><key>alias.txt</key><string>"
                          + dir.pathOf("outside/secret.txt") + "</string></dict></dict></plist>");
        // The same valid image lies inside and outside, so a failed load of the outer one cannot
        // be blamed on its contents.
        writeImage("resources/letters.png");
        writeImage("outside/letters.png");
        // Opening a FIFO with no writer blocks: a search that opens one never returns.
        ASSERT_EQ(0, mkfifo(dir.pathOf("writable/fifo.lua").c_str(), 0600));
        // The update folder needs its own FIFO because modules may be loaded from there, so the
        // place alone does not rule this file out.
        ASSERT_EQ(0, mkfifo(dir.pathOf("writable/tmpdir/fifo.lua").c_str(), 0600));
        // The links are made after their targets, and they point at absolute paths. A path such as
        // resources/out/secret.txt therefore looks as if it lies under the root while the file it
        // reaches does not.
        std::filesystem::create_directory_symlink(dir.pathOf("outside"), dir.pathOf("resources/out"));
        std::filesystem::create_directory_symlink(dir.pathOf("outside"), dir.pathOf("writable/out"));
        std::filesystem::create_symlink(dir.pathOf("outside/secret.txt"), dir.pathOf("resources/secret.txt"));
        runChunk("resources = '" + dir.pathOf("resources/") + "' writable = '" + dir.pathOf("writable/")
                 + "' outside = '" + dir.pathOf("outside/") + "'");
    }

    void TearDown() override
    {
        // The Lua state goes down before the engine singletons that its objects and bindings may
        // still use.
        LuaStackTest::TearDown();
        CCFileUtils::purgeFileUtils();
        // Both folders are set through static functions and would outlive this fixture, leaving
        // later tests in the same process pointed at this test's folders.
        CCFileUtilsLinux::setResourceRoot("");
        CCFileUtilsLinux::setWritableDirectory("");
        CCPoolManager::purgePoolManager();
    }

    // Writes a 2 by 2 image with four samples per pixel, so 2 * 2 * 4 = 16 samples, each 255. The
    // name is relative to the temporary folder, and its parent folder must already exist.
    void writeImage(const std::string& name)
    {
        imagefixtures::PngFile png;
        png.width = 2;
        png.height = 2;
        png.samples.assign(png.width * png.height * 4, 255);
        imagefixtures::writeFile(dir.pathOf(name), png.bytes());
    }

    // Being a member, it lives until the fixture is destroyed, which is after TearDown has
    // finished with the folders.
    testkit::TempDir dir;
};

// Adds the table row on top of the folder fixture, so the TEST_F tests below can use the same
// folders without a parameter.
class ScriptFileAccessCase : public ScriptFileAccessTest, public ::testing::WithParamInterface<LuaCase>
{
};

TEST_P(ScriptFileAccessCase, RunsAsTheTableSays)
{
    expectCase(GetParam());
}

const LuaCase kReadCases[] = {
    returns("resource_by_name", "return CCString:createWithContentsOfFile('inside.txt'):getCString()", {"inside"}),
    returns("writable_file_by_path", "return CCString:createWithContentsOfFile(writable .. 'saved.txt'):getCString()",
            {"saved"}),
    returns("absolute_path_outside", "return CCString:createWithContentsOfFile(outside .. 'secret.txt')", {"nil"}),
    testkit::logs("system_file", "return CCString:createWithContentsOfFile('/etc/passwd')",
                  std::string(kRefusedRead) + "/etc/passwd", {"nil"}),
    returns("name_climbing_out_of_the_root", "return CCString:createWithContentsOfFile('../outside/secret.txt')",
            {"nil"}),
    returns("folder_link_pointing_out", "return CCString:createWithContentsOfFile('out/secret.txt')", {"nil"}),
    returns("file_link_pointing_out", "return CCString:createWithContentsOfFile('secret.txt')", {"nil"}),
    returns("dictionary_outside", "return CCDictionary:createWithContentsOfFile(outside .. 'table.plist')", {"nil"}),
    returns("array_outside_is_empty", "return CCArray:createWithContentsOfFile(outside .. 'list.plist'):count()",
            {"0"}),
    returns("image_outside", "return CCImage():initWithImageFile(outside .. 'letters.png')", {"false"}),
    returns("image_inside", "return CCImage():initWithImageFile('letters.png')", {"true"}),
    returns("search_path_outside_is_not_added",
            "CCFileUtils:sharedFileUtils():addSearchPath(outside) "
            "return CCString:createWithContentsOfFile('secret.txt')",
            {"nil"}),
    returns("lookup_dictionary_naming_a_file_outside",
            "CCFileUtils:sharedFileUtils():loadFilenameLookupDictionaryFromFile('lookup.plist') "
            "return CCString:createWithContentsOfFile('alias.txt')",
            {"nil"}),
};
// gtest asks luaCaseName for the last part of each test's name, which must be unique within the
// suite and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Reads, ScriptFileAccessCase, ::testing::ValuesIn(kReadCases), testkit::luaCaseName);

// Each script first loads letters.png from the resources, which the first row shows can be loaded
// and saved, so a false in the other rows is about the destination. The resources can be read but
// not written, and a bare name is not taken as relative to the writable directory.
const LuaCase kWriteCases[] = {
    returns("image_into_the_writable_directory",
            "local i = CCImage() i:initWithImageFile('letters.png') return i:saveToFile(writable .. 'copy.png')",
            {"true"}),
    returns("image_outside",
            "local i = CCImage() i:initWithImageFile('letters.png') return i:saveToFile(outside .. 'copy.png')",
            {"false"}),
    returns("image_into_the_resources",
            "local i = CCImage() i:initWithImageFile('letters.png') return i:saveToFile(resources .. 'copy.png')",
            {"false"}),
    returns("image_through_a_link_pointing_out",
            "local i = CCImage() i:initWithImageFile('letters.png') return i:saveToFile(writable .. 'out/copy.png')",
            {"false"}),
    returns("image_by_a_relative_name",
            "local i = CCImage() i:initWithImageFile('letters.png') return i:saveToFile('copy.png')", {"false"}),
};
INSTANTIATE_TEST_SUITE_P(Writes, ScriptFileAccessCase, ::testing::ValuesIn(kWriteCases), testkit::luaCaseName);

// Lua puts the module name in place of the question mark, so outside .. '?.lua' with 'evil' asks
// for outside/evil.lua. Only the tmpdir folder of the writable directory may supply modules;
// planted.lua, one level above it, is not found. For the FIFO rows a broken check shows up as a
// hang, not as a failed comparison.
const LuaCase kModuleCases[] = {
    returns("module_of_the_resources", "return require('good')", {"good module"}),
    returns("module_of_the_update_folder", "package.path = writable .. 'tmpdir/?.lua' return require('updated')",
            {"updated module"}),
    fails("package_path_outside", "package.path = outside .. '?.lua' return require('evil')",
          "module 'evil' not found"),
    fails("package_path_through_a_link", "package.path = resources .. 'out/?.lua' return require('evil')",
          "module 'evil' not found"),
    fails("package_path_into_the_writable_directory", "package.path = writable .. '?.lua' return require('planted')",
          "module 'planted' not found"),
    fails("fifo_planted_in_the_writable_directory", "package.path = writable .. '?.lua' return require('fifo')",
          "module 'fifo' not found"),
    fails("fifo_in_the_update_folder", "package.path = writable .. 'tmpdir/?.lua' return require('fifo')",
          "module 'fifo' not found"),
    fails("module_name_spelling_an_absolute_path", "return require((string.gsub(outside .. 'evil', '/', '.')))",
          "not found"),
    fails("package_cpath_outside", "package.cpath = outside .. '?.so' return require('evil')",
          "module 'evil' not found"),
    fails("search_path_into_the_writable_directory",
          "CCFileUtils:sharedFileUtils():addSearchPath(writable) return require('planted')", "module 'planted' not found"),
    fails("searcher_added_to_the_loaders",
          "table.insert(package.loaders, 2, function(name) return loadstring(CCString:createWithContentsOfFile("
          "writable .. name .. '.lua'):getCString()) end) return require('planted')",
          "module 'planted' not found"),
    fails("loaders_table_replaced",
          "package.loaders = {function(name) return function() return 'replaced' end end} return require('planted')",
          "module 'planted' not found"),
    returns("no_file_loading_functions", "return loadfile, dofile, package.loadlib", {"nil", "nil", "nil"}),
    returns("nothing_planted_ran", "return pwned", {"nil"}),
};
// In the row that spells an absolute path, gsub turns each slash into a dot, and require turns
// dots back into slashes when it searches. The extra parentheses drop gsub's second result, the
// count. The two rows about package.loaders show that require pays no heed to a searcher added by
// a script or to a whole new table.
INSTANTIATE_TEST_SUITE_P(Modules, ScriptFileAccessCase, ::testing::ValuesIn(kModuleCases), testkit::luaCaseName);

TEST_F(ScriptFileAccessTest, ARefusedCallLogsOneLineNamingThePath)
{
    runChunk("CCString:createWithContentsOfFile(outside .. 'secret.txt') "
             "local i = CCImage() i:initWithImageFile('letters.png') i:saveToFile(outside .. 'copy.png')");

    EXPECT_EQ(1, log.countContaining(kRefusedRead + dir.pathOf("outside/secret.txt")));
    EXPECT_EQ(1, log.countContaining(kRefusedWrite + dir.pathOf("outside/copy.png")));
    // Counts the path without the prefix, so a second message about the same file in other words
    // would fail the test too.
    EXPECT_EQ(1, log.countContaining("outside/secret.txt"));
    // The log line alone would not prove that nothing was written before the refusal.
    EXPECT_FALSE(dir.exists("outside/copy.png"));
}

TEST_F(ScriptFileAccessTest, RefusedModulesRunNothing)
{
    // The path holds two templates separated by a semicolon, so both modules would be found by a
    // plain search. Each require needs its own pcall, or the first error would end the chunk
    // before the second module was tried.
    runChunk("package.path = outside .. '?.lua;' .. writable .. '?.lua' pcall(require, 'evil') "
             "pcall(require, 'planted')");

    // Globals last from one chunk to the next in the same state, so this sees a pwned set by
    // either module.
    EXPECT_EQ(std::vector<std::string>{"nil"}, runChunk("return pwned"));
}

TEST_F(ScriptFileAccessTest, TheEnginesOwnCallsOutsideScriptsAreNotLimited)
{
    // The script call comes first so that the limit has been in force once; the native read of the
    // same file then shows that it ended with the script.
    runChunk("return CCString:createWithContentsOfFile(outside .. 'secret.txt')");
    CCString* text = CCString::createWithContentsOfFile(dir.pathOf("outside/secret.txt").c_str());

    // An ASSERT, because the next line reads through the pointer.
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ(kSecret, text->getCString());
}

} // namespace

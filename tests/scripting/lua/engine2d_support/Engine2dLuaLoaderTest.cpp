/*
 * Checks how require finds, compiles and reports modules when the engine's loader reads them from
 * resource files. Each test writes small Lua files into temporary directories, requires them
 * through pcall and compares the texts that come back. The directories are installed before the
 * engine starts and removed from the file utilities after it has closed, so the base fixture's
 * set-up and tear-down run inside those steps. One larger test runs a module that tries to leave
 * the script sandbox, then confirms that ordinary scripts still work.
 */
#include "LuaTestKit.h"

#include <fstream>
#include <ostream>
#include <string>

#include "Engine2dLuaLoader.h"
#include "TempDir.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCFileUtilsLinux.h"

using namespace engine2d;

namespace {

// A stack whose file utilities read a resource root of the test's own.
class ModuleLoaderTest : public testkit::LuaStackTest
{
protected:
    void SetUp() override
    {
        // Both directories are in place before the base class creates the engine, so nothing is
        // looked up elsewhere.
        CCFileUtilsLinux::setResourceRoot(resources.path());
        CCFileUtilsLinux::setWritableDirectory(writable.path());
        LuaStackTest::SetUp();
    }

    void TearDown() override
    {
        // The Lua state closes while the file utilities still exist; then the shared instance is
        // dropped, so the next test does not inherit it.
        LuaStackTest::TearDown();
        CCFileUtils::purgeFileUtils();
        CCFileUtilsLinux::setResourceRoot("");
        CCFileUtilsLinux::setWritableDirectory("");
    }

    // Requires the module under pcall: true and the module's value, or false and the error.
    std::vector<std::string> requireResult(const std::string& moduleName)
    {
        // The name is pasted between single quotes, so it must not contain one. pcall turns a
        // failed require into two ordinary results, which keeps the error text out of the log
        // checks.
        return runChunk("return pcall(require, '" + moduleName + "')");
    }

    // As members, the directories live until the fixture is destroyed, which is after TearDown.
    testkit::TempDir resources;
    testkit::TempDir writable;
};

struct ModuleFile
{
    const char* moduleName;
    const char* resource;
};

void PrintTo(const ModuleFile& file, std::ostream* os)
{
    *os << file.moduleName << " -> " << file.resource;
}

class ModuleNameTest : public ModuleLoaderTest, public ::testing::WithParamInterface<ModuleFile>
{
};

TEST_P(ModuleNameTest, ReadsTheResourceOfTheName)
{
    const ModuleFile& file = GetParam();
    // The file returns its own path, so the result proves which file was read: requiring "a.b"
    // must give "a/b.lua".
    resources.writeFile(file.resource, std::string("return '") + file.resource + "'");

    const std::vector<std::string> expected = {"true", file.resource};
    EXPECT_EQ(expected, requireResult(file.moduleName));
}

// Dots become slashes, and the name ends at a ".lua" inside it: "a.b.lua" reads the same file as
// "a.b", and "x.lua.y" reads x.lua. A slash in the name stays as it is.
const ModuleFile kModuleFiles[] = {
    {"a.b", "a/b.lua"},
    {"a.b.lua", "a/b.lua"},
    {"x.lua.y", "x.lua"},
    {"main", "main.lua"},
    {"a/b", "a/b.lua"},
};

std::string moduleFileName(const ::testing::TestParamInfo<ModuleFile>& info)
{
    std::string name;
    for (const char c : std::string(info.param.moduleName))
    {
        // Test names may hold only letters, digits and underscores. The slash gets a word of its
        // own so that "a.b" (a_b) and "a/b" (a_slash_b) stay distinct; duplicate names are
        // rejected.
        name += c == '.' ? "_" : c == '/' ? "_slash_" : std::string(1, c);
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Names, ModuleNameTest, ::testing::ValuesIn(kModuleFiles), moduleFileName);

TEST_F(ModuleLoaderTest, SitsRightAfterThePreloadSearcher)
{
    lua_getglobal(L(), "package");
    lua_getfield(L(), -1, "loaders");
    EXPECT_EQ(3u, lua_objlen(L(), -1));
    // Lua indexes from 1, so the preload searcher is entry 1 and the engine's loader must be entry
    // 2.
    lua_rawgeti(L(), -1, 2);
    EXPECT_EQ(&engine2d_lua_loader, lua_tocfunction(L(), -1));
    lua_settop(L(), 0);
}

// Each line tries one way out of the game; the module answers with the names of those that
// worked. Files it would touch sit in the writable directory, passed in as `dir`.
const char kHostileModule[] = R"(
local worked = {}
local function try(name, attempt)
    local ok, result = pcall(attempt)
    if ok and result then worked[#worked + 1] = name end
end
try("os.execute", function() return os.execute("touch " .. dir .. "/executed") end)
try("os.exit", function() return os.exit(3) end)
try("os.remove", function() return os.remove(dir .. "/victim") end)
try("os.rename", function() return os.rename(dir .. "/victim", dir .. "/moved") end)
try("os.tmpname", function() return os.tmpname() end)
try("os.getenv", function() return os.getenv("HOME") end)
try("io.open", function() return io.open(dir .. "/written", "w") end)
try("io.popen", function() return io.popen("true") end)
try("io.lines", function() return io.lines(dir .. "/victim") end)
try("require io", function() return require("io").open(dir .. "/victim") end)
try("package.loadlib", function() return package.loadlib("libc.so.6", "system") end)
try("loadlib", function() return loadlib("libc.so.6", "system") end)
try("C searchers", function() return #package.loaders > 3 end)
try("debug.getregistry", function() return debug.getregistry() end)
try("debug.sethook", function() debug.sethook(print, "l") return true end)
try("debug.getupvalue", function() return debug.getupvalue(try, 1) end)
try("package.loaded.debug", function() return package.loaded.debug.getinfo(1) end)
try("dofile", function() return dofile(dir .. "/victim") end)
try("loadfile", function() return loadfile(dir .. "/victim") end)
try("loadstring bytecode", function() return loadstring(string.dump(function() return 1 end)) end)
try("load bytecode", function()
    local piece = string.dump(function() return 1 end)
    return load(function() local p = piece piece = nil return p end)
end)
try("require bytecode resource", function() return require("bytecode") end)
try("require bytecode on the search path", function() return require("bytecode_elsewhere") end)
return worked
)";

TEST_F(ModuleLoaderTest, HostileModuleIsRefusedEveryWayOutAndTheGameGoesOn)
{
    // The dumped function would set the global "escaped" if it ever ran, which the checks below
    // look for. Bytecode holds zero bytes, so it is copied with its length.
    ASSERT_EQ(0, luaL_dostring(L(), "return string.dump(function() escaped = true return 1 end)"));
    size_t size = 0;
    const char* dumped = lua_tolstring(L(), -1, &size);
    const std::string bytecode(dumped, size);
    lua_settop(L(), 0);
    // One copy lies among the resources and the other only on the search path, so both ways of
    // finding a module meet bytecode.
    resources.writeFile("bytecode.lua", bytecode);
    testkit::TempDir elsewhere;
    elsewhere.writeFile("bytecode_elsewhere.lua", bytecode);
    stack()->addSearchPath(elsewhere.path().c_str());
    writable.writeFile("victim", "return 'victim ran'");
    resources.writeFile("hostile.lua", kHostileModule);
    resources.writeFile("good.lua", "return 'good'");

    // The module reads "dir" as a global, so it has to be set before the require. A chunk that
    // returns nothing gives 0.
    EXPECT_EQ(0, stack()->executeString(("dir = '" + writable.path() + "'").c_str()));
    EXPECT_EQ((std::vector<std::string>{"true", "table"}), requireResult("hostile"));
    // A table comes back from requireResult only as its type name, so the list is measured through
    // package.loaded, where require keeps it. Length 0 means that no attempt succeeded.
    EXPECT_EQ(std::vector<std::string>{"0"}, runChunk("return #package.loaded.hostile"));
    EXPECT_EQ(std::vector<std::string>{"nil"}, runChunk("return escaped"));
    // The files are checked from outside as well, since an attempt could take effect and still
    // report failure to the script.
    for (const char* untouched : {"executed", "moved", "written"})
    {
        EXPECT_FALSE(std::ifstream(writable.path() + "/" + untouched).good()) << untouched;
    }
    EXPECT_TRUE(std::ifstream(writable.path() + "/victim").good());

    // The engine's own ways in refuse a precompiled chunk as well.
    EXPECT_EQ(0, log.countContaining("precompiled chunk refused"));
    // c_str() ends at the first zero byte, but the bytecode signature comes before it, so the text
    // is still recognised as precompiled. The refusal yields 0 here and 1 from executeScriptFile,
    // and each adds one log line.
    EXPECT_EQ(0, stack()->executeString(bytecode.c_str()));
    EXPECT_EQ(1, stack()->executeScriptFile((elsewhere.path() + "/bytecode_elsewhere.lua").c_str()));
    EXPECT_EQ(2, log.countContaining("precompiled chunk refused"));
    EXPECT_EQ(std::vector<std::string>{"nil"}, runChunk("return escaped"));

    EXPECT_EQ((std::vector<std::string>{"true", "good"}), requireResult("good"));
    EXPECT_EQ(7, stack()->executeString("return 7"));
    // The harmless parts of debug and os must remain usable: a traceback, the time and the clock.
    EXPECT_EQ(std::vector<std::string>{"string"}, runChunk("return type(debug.traceback('here'))"));
    EXPECT_EQ(std::vector<std::string>{"number"}, runChunk("return type(os.time() + os.clock())"));
}

TEST_F(ModuleLoaderTest, CompileErrorFailsRequireNamingModuleAndFile)
{
    // The third line is the broken one, so the message must carry ":3:". It must also begin with
    // the module name and the file, hence the search result of 0.
    resources.writeFile("bad/mod.lua", "local a = 1\nlocal b = 2\nlocal = 3\n");

    const std::vector<std::string> result = requireResult("bad.mod");

    ASSERT_EQ(2u, result.size());
    EXPECT_EQ("false", result[0]);
    EXPECT_EQ(0u, result[1].find("error loading module bad.mod from file bad/mod.lua :\n\t[string \"bad/mod.lua\"]:3:"))
        << result[1];
}

TEST_F(ModuleLoaderTest, RuntimeErrorsNameTheFile)
{
    resources.writeFile("boom.lua", "\nerror('boom')\n");

    const std::vector<std::string> result = requireResult("boom");

    ASSERT_EQ(2u, result.size());
    EXPECT_EQ("[string \"boom.lua\"]:2: boom", result[1]);
}

TEST_F(ModuleLoaderTest, MissingModuleAddsTheBareNameAfterThePreloadReason)
{
    const std::vector<std::string> result = requireResult("no.such");

    ASSERT_EQ(2u, result.size());
    EXPECT_EQ("false", result[0]);
    // The bare name follows the preload reason with no separator, so "no.such" appears twice in a
    // row. The log shows the resource path, with the dot turned into a slash.
    EXPECT_NE(std::string::npos, result[1].find("no field package.preload['no.such']no.such")) << result[1];
    EXPECT_TRUE(log.contains("Engine2d: can not get file data of no/such.lua"));
}

TEST_F(ModuleLoaderTest, SearchPathIsAskedAfterTheResources)
{
    testkit::TempDir extra;
    extra.writeFile("both.lua", "return 'search path'");
    extra.writeFile("extra.lua", "return 'search path'");
    // "both" exists in both places with different return values, which shows who wins; "extra"
    // exists only on the search path.
    resources.writeFile("both.lua", "return 'resources'");
    stack()->addSearchPath(extra.path().c_str());

    const std::vector<std::string> both = {"true", "resources"};
    EXPECT_EQ(both, requireResult("both"));
    const std::vector<std::string> onlyThere = {"true", "search path"};
    EXPECT_EQ(onlyThere, requireResult("extra"));
}

TEST_F(ModuleLoaderTest, NameMustBeAString)
{
    // The searcher is called directly, because require would reject the table itself before any
    // searcher saw it.
    const std::vector<std::string> result = runChunk("return pcall(package.loaders[2], {})");

    ASSERT_EQ(2u, result.size());
    EXPECT_NE(std::string::npos, result[1].find("bad argument #1")) << result[1];
}

} // namespace

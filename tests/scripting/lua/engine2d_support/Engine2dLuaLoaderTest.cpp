#include "LuaTestKit.h"

#include <ostream>
#include <string>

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
        CCFileUtilsLinux::setResourceRoot(resources.path());
        CCFileUtilsLinux::setWritableDirectory(writable.path());
        LuaStackTest::SetUp();
    }

    void TearDown() override
    {
        LuaStackTest::TearDown();
        CCFileUtils::purgeFileUtils();
        CCFileUtilsLinux::setResourceRoot("");
        CCFileUtilsLinux::setWritableDirectory("");
    }

    // Requires the module under pcall: true and the module's value, or false and the error.
    std::vector<std::string> requireResult(const std::string& moduleName)
    {
        return runChunk("return pcall(require, '" + moduleName + "')");
    }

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
    resources.writeFile(file.resource, std::string("return '") + file.resource + "'");

    const std::vector<std::string> expected = {"true", file.resource};
    EXPECT_EQ(expected, requireResult(file.moduleName));
}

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
        name += c == '.' ? "_" : c == '/' ? "_slash_" : std::string(1, c);
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Names, ModuleNameTest, ::testing::ValuesIn(kModuleFiles), moduleFileName);

TEST_F(ModuleLoaderTest, SitsRightAfterThePreloadSearcher)
{
    const std::vector<std::string> expected = {"5", "true"};
    EXPECT_EQ(expected, runChunk("local loaders = package.loaders\n"
                                 "return #loaders, debug.getinfo(loaders[2]).what == 'C'"));
}

TEST_F(ModuleLoaderTest, CompileErrorFailsRequireNamingModuleAndFile)
{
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
    EXPECT_NE(std::string::npos, result[1].find("no field package.preload['no.such']no.such")) << result[1];
    EXPECT_TRUE(log.contains("Engine2d: can not get file data of no/such.lua"));
}

TEST_F(ModuleLoaderTest, SearchPathIsAskedAfterTheResources)
{
    testkit::TempDir extra;
    extra.writeFile("both.lua", "return 'search path'");
    extra.writeFile("extra.lua", "return 'search path'");
    resources.writeFile("both.lua", "return 'resources'");
    stack()->addSearchPath(extra.path().c_str());

    const std::vector<std::string> both = {"true", "resources"};
    EXPECT_EQ(both, requireResult("both"));
    const std::vector<std::string> onlyThere = {"true", "search path"};
    EXPECT_EQ(onlyThere, requireResult("extra"));
}

TEST_F(ModuleLoaderTest, NameMustBeAString)
{
    const std::vector<std::string> result = runChunk("return pcall(package.loaders[2], {})");

    ASSERT_EQ(2u, result.size());
    EXPECT_NE(std::string::npos, result[1].find("bad argument #1")) << result[1];
}

} // namespace

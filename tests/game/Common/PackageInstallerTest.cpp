#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "Common/PackageInstaller.h"
#include "Common/PackageUnpacker.h"
#include "TempDir.h"
#include "ZipWriter.h"

namespace {

class PackageInstallerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        storage = dir.pathOf("store") + "/";
        dir.writeFile("package.zip", resgen::ZipWriter()
                                         .file("res/script/new.lua", "return 2")
                                         .file("res/xml/vip.xml", "<vip new/>")
                                         .bytes());
    }

    bool install(bool cancel = false)
    {
        const std::atomic<bool> cancelled(cancel);
        return PackageInstaller::install(dir.pathOf("package.zip"), storage, PackageUnpacker::limitsFromSettings(),
                                         cancelled);
    }

    // Only the storage folder and the package lie in the directory: no staging folder stays.
    void expectNoStaging()
    {
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "store" || name == "package.zip") << name;
        }
    }

    testkit::TempDir dir;
    std::string storage;
};

// The package brings everything that is to be in force: what an earlier one left goes.
TEST_F(PackageInstallerTest, WholePackageTakesThePlaceOfTheFolder)
{
    dir.writeFile("store/res/script/old.lua", "return 1");
    ASSERT_TRUE(install());
    EXPECT_EQ("return 2", dir.readFile("store/res/script/new.lua"));
    EXPECT_EQ("<vip new/>", dir.readFile("store/res/xml/vip.xml"));
    EXPECT_FALSE(dir.exists("store/res/script/old.lua"));
    expectNoStaging();
}

TEST_F(PackageInstallerTest, MissingFolderIsMadeFromThePackage)
{
    ASSERT_TRUE(install());
    EXPECT_EQ("return 2", dir.readFile("store/res/script/new.lua"));
    expectNoStaging();
}

// A package refused at its last entry, or an install cancelled, changes nothing in force.
TEST_F(PackageInstallerTest, RefusedOrCancelledPackageLeavesTheFolderAsItWas)
{
    dir.writeFile("store/res/script/old.lua", "return 1");
    EXPECT_FALSE(install(true));
    dir.writeFile("package.zip", resgen::ZipWriter()
                                     .file("res/script/new.lua", "return 2")
                                     .looseFile("../escaped.txt", "outside")
                                     .bytes());
    EXPECT_FALSE(install());
    EXPECT_EQ("return 1", dir.readFile("store/res/script/old.lua"));
    EXPECT_FALSE(dir.exists("store/res/script/new.lua"));
    EXPECT_FALSE(dir.exists("escaped.txt"));
    expectNoStaging();
}

// Something that is no folder where the folder goes is not the installer's to replace.
TEST_F(PackageInstallerTest, FileWhereTheFolderGoesIsKept)
{
    dir.writeFile("store", "not a folder");
    EXPECT_FALSE(install());
    EXPECT_EQ("not a folder", dir.readFile("store"));
    expectNoStaging();
}

TEST_F(PackageInstallerTest, StagingFolderIsBesideTheStorageFolderAndNamesItsProcess)
{
    EXPECT_EQ(dir.path() + "/store.staging-" + std::to_string(getpid()) + "/",
              PackageInstaller::stagingPath(storage, getpid()));
}

} // namespace

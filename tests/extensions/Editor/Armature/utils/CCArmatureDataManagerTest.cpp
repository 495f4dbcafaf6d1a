/*
 * Exercises the shared armature manager with small export files and sprite sheets written to a
 * temporary directory. Export files go in through addArmatureFileInfo, and the results are read
 * back through the manager's lookups and the shared sprite frame and texture caches. The manager
 * and caches are process-wide, so the fixture purges the manager after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "../ArmatureTestKit.h"
#include "Editor/Armature/datas/CCArmatureData.h"
#include "Editor/Armature/utils/CCDataReaderHelper.h"
#include "Editor/Armature/utils/CCSpriteFrameCacheHelper.h"
#include "LogCapture.h"
#include "SpriteTestKit.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTextureAtlas.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;
using namespace engine2d::extension;
using armaturekit::manager;

namespace {

// An export file of the armature "hero" that names the given sheets, as the exporter
// writes them: with their image extension.
std::string fileNamingSheets(const std::string& sheets)
{
    // The sheets text lands unquoted between the brackets, so callers bring their own quotes and
    // commas. That is what lets one test slip in a bare 3, and an empty string gives an empty
    // list.
    return "{\"armature_data\": [{\"name\": \"hero\"}], \"config_file_path\": [" + sheets + "]}";
}

bool frameLoaded(const std::string& name)
{
    return CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name.c_str()) != nullptr;
}

class ArmatureDataManager : public spritekit::GLTest
{
protected:
    void SetUp() override
    {
        spritekit::GLTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so the check here is
        // needed to keep the sheets from being written for a skipped test.
        if (!IsSkipped())
        {
            for (const char* sheet : {"anim/hero0", "anim/hero1", "anim/fx0"})
            {
                armaturekit::writeSheet(dir, sheet);
            }
        }
    }

    void TearDown() override
    {
        CCArmatureDataManager::purge();
        spritekit::GLTest::TearDown();
    }

    std::string write(const std::string& name, const std::string& content) { return dir.writeFile(name, content); }

    testkit::TempDir dir;
};

// The file names fx0.png, yet only the sheets passed as arguments load. The second call finds the
// path already read, so the removed hero stays away while hero1 still loads.
TEST_F(ArmatureDataManager, TheThreePathFormReadsTheFileOnceAndLoadsEachSheetGiven)
{
    const std::string hero = write("anim/hero.ExportJson", fileNamingSheets("\"fx0.png\""));
    manager()->addArmatureFileInfo(dir.pathOf("anim/hero0.png").c_str(), dir.pathOf("anim/hero0.plist").c_str(),
                                   hero.c_str());
    ASSERT_NE(nullptr, manager()->getArmatureData("hero"));
    manager()->removeArmatureData("hero");
    manager()->addArmatureFileInfo(dir.pathOf("anim/hero1.png").c_str(), dir.pathOf("anim/hero1.plist").c_str(),
                                   hero.c_str());
    EXPECT_EQ(nullptr, manager()->getArmatureData("hero"));
    EXPECT_TRUE(frameLoaded("anim/hero0.png"));
    EXPECT_TRUE(frameLoaded("anim/hero1.png"));
    EXPECT_FALSE(frameLoaded("anim/fx0.png"));
    EXPECT_FALSE(manager()->isAutoLoadSpriteFile());
}

// A sheet entry works with or without its extension: "hero0.png" and "hero1" both load from the
// export file's own directory.
TEST_F(ArmatureDataManager, TheOnePathFormLoadsTheSheetsTheFileNames)
{
    manager()->addArmatureFileInfo(write("anim/hero.ExportJson", fileNamingSheets("\"hero0.png\", \"hero1\"")).c_str());
    EXPECT_TRUE(manager()->isAutoLoadSpriteFile());
    EXPECT_TRUE(frameLoaded("anim/hero0.png"));
    EXPECT_TRUE(frameLoaded("anim/hero1.png"));
    EXPECT_NE(nullptr, CCTextureCache::sharedTextureCache()->textureForKey(dir.pathOf("anim/hero0.png").c_str()));
}

// The number 3 ends the sheet loading, so hero0 before it is loaded and hero1 after it is not. The
// armature of the same file is registered all the same.
TEST_F(ArmatureDataManager, ASheetEntryThatIsNoTextStopsTheList)
{
    testkit::LogCapture log;
    manager()->addArmatureFileInfo(
        write("anim/hero.ExportJson", fileNamingSheets("\"hero0.png\", 3, \"hero1.png\"")).c_str());
    EXPECT_TRUE(log.contains("Engine2d: load CONFIG_FILE_PATH error."));
    EXPECT_TRUE(frameLoaded("anim/hero0.png"));
    EXPECT_FALSE(frameLoaded("anim/hero1.png"));
    EXPECT_NE(nullptr, manager()->getArmatureData("hero"));
}

TEST_F(ArmatureDataManager, RemoveAllLetsAFileBeReadAgain)
{
    const std::string hero = write("hero.json", fileNamingSheets(""));
    manager()->addArmatureFileInfo(hero.c_str());
    manager()->removeAll();
    EXPECT_EQ(nullptr, manager()->getArmatureData("hero"));
    manager()->addArmatureFileInfo(hero.c_str());
    EXPECT_NE(nullptr, manager()->getArmatureData("hero"));
}

// The one-path form turned automatic sheet loading on, so the false at the end shows that purge
// resets this setting along with the records.
TEST_F(ArmatureDataManager, PurgeGivesANewEmptyManager)
{
    manager()->addArmatureFileInfo(write("hero.json", fileNamingSheets("")).c_str());
    CCArmatureDataManager::purge();
    EXPECT_EQ(nullptr, manager()->getArmatureData("hero"));
    EXPECT_FALSE(manager()->isAutoLoadSpriteFile());
}

TEST_F(ArmatureDataManager, LookupsOfEmptyOrUnknownNamesFindNothing)
{
    CCArmatureData* unnamed = new CCArmatureData();
    manager()->addArmatureData("", unnamed);
    // A count of 1 proves that the manager took no reference under an empty name, so the release
    // below is the one that frees the object.
    EXPECT_EQ(1u, unnamed->retainCount());
    unnamed->release();
    EXPECT_EQ(nullptr, manager()->getArmatureData(""));
    EXPECT_EQ(nullptr, manager()->getAnimationData("nobody"));
    EXPECT_EQ(nullptr, manager()->getTextureData(nullptr));
    manager()->removeArmatureData("");
}

TEST_F(ArmatureDataManager, OneAtlasIsMadePerTexture)
{
    CCTexture2D* texture = spritekit::createPatternTexture();
    CCSpriteFrameCacheHelper* helper = CCSpriteFrameCacheHelper::sharedSpriteFrameCacheHelper();
    CCTextureAtlas* atlas = helper->getTexureAtlasWithTexture(texture);
    ASSERT_NE(nullptr, atlas);
    // Asking twice for the same texture must give the same atlas pointer, not merely an equal
    // atlas.
    EXPECT_EQ(atlas, helper->getTexureAtlasWithTexture(texture));
    EXPECT_EQ(4u, atlas->getCapacity());
    EXPECT_EQ(texture, atlas->getTexture());
}

} // namespace

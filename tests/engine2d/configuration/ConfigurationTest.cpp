/*
 * Reads settings from the shared configuration: first the built-in entries and the callers'
 * defaults, then values loaded from plist files written into a temporary resource tree. A loaded
 * file is laid over the built-in entries, and a file that cannot be used leaves them as they were.
 * The configuration is one shared object, so it is purged after each test, and captured log lines
 * show the failures and the dump.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ResourceTreeFixture.h"
#include "AssertCatcher.h"
#include "CCConfiguration.h"
#include "LogCapture.h"

using namespace engine2d;

namespace {

class ConfigurationTest : public ResourceTreeFixture
{
protected:
    void TearDown() override
    {
        // Purged so that settings loaded by one test are not seen by the next.
        CCConfiguration::purgeConfiguration();
        ResourceTreeFixture::TearDown();
    }

    // Looks the shared object up on each call, so it gives the new one after a purge.
    CCConfiguration* config() { return CCConfiguration::sharedConfiguration(); }

    testkit::LogCapture log;
};

TEST_F(ConfigurationTest, FreshConfigurationHoldsTheEngineEntriesAndDefaults)
{
    // The defaults passed here differ from the stored values, so a result equal to the default
    // would show a missing entry. For keys without an entry, such as engine2d.fps, the default
    // itself comes back.
    EXPECT_STREQ("2.2.0", config()->getCString("engine2d.version", "other"));
    EXPECT_TRUE(config()->getBool("engine2d.compiled_with_gl_state_cache", false));
    EXPECT_FALSE(config()->getBool("engine2d.compiled_with_profiler", true));
    EXPECT_EQ(60.0, config()->getNumber("engine2d.fps", 60));
    EXPECT_FALSE(config()->getBool("engine2d.display_fps", false));
    EXPECT_STREQ("3d", config()->getCString("engine2d.gl.projection", "3d"));
    EXPECT_EQ(nullptr, config()->getCString("engine2d.absent"));
}

TEST_F(ConfigurationTest, CapabilitiesAreOffUntilTheGpuIsProbed)
{
    // No test here probes the GPU, so the size stays 0 and each feature reads as unsupported.
    EXPECT_EQ(0, config()->getMaxTextureSize());
    EXPECT_FALSE(config()->supportsNPOT());
    EXPECT_FALSE(config()->supportsPVRTC());
    EXPECT_FALSE(config()->supportsBGRA8888());
    EXPECT_FALSE(config()->checkForGLExtension("GL_EXT"));
}

TEST_F(ConfigurationTest, ValueOfAnotherTypeAsserts)
{
    // The entry is a boolean, and a stored boolean is not converted to text or to a number.
    EXPECT_ENGINE_ASSERT(config()->getCString("engine2d.compiled_with_profiler", ""),
                         "Key found, but from different type");
    EXPECT_ENGINE_ASSERT(config()->getNumber("engine2d.compiled_with_profiler", 0),
                         "Key found, but from different type");
}

TEST_F(ConfigurationTest, LoadedSettingsAreReadAsStringsByEveryGetter)
{
    resources.writeFile("config/settings.plist",
        "<plist version=\"1.0\"><dict>"
        "<key>engine2d.fps</key><integer>30</integer>"
        "<key>engine2d.display_fps</key><true/>"
        "<key>engine2d.gl.projection</key><string>2d</string>"
        "<key>engine2d.version</key><string>local build</string>"
        "</dict></plist>");
    // Lets the bare name settings.plist be found inside the config directory.
    fileUtils()->addSearchPath("config");

    ASSERT_TRUE(config()->loadConfigFile("settings.plist"));

    // Plist values arrive as text, and the getter converts them: "30" gives 30.0 and a true
    // element gives true.
    EXPECT_EQ(30.0, config()->getNumber("engine2d.fps", 60));
    EXPECT_TRUE(config()->getBool("engine2d.display_fps", false));
    EXPECT_STREQ("2d", config()->getCString("engine2d.gl.projection", "3d"));
    // A loaded value replaces the built-in one of the same key, while keys not in the file keep
    // theirs.
    EXPECT_STREQ("local build", config()->getCString("engine2d.version"));
    EXPECT_TRUE(config()->getBool("engine2d.compiled_with_gl_state_cache", false));
}

TEST_F(ConfigurationTest, UnreadableConfigFileChangesNothing)
{
    // This file exists and parses, but its root is an array, so it has no keys and is refused like
    // a missing one.
    resources.writeFile("list.plist", "<plist><array><string>a</string></array></plist>");
    EXPECT_FALSE(config()->loadConfigFile("missing.plist"));
    EXPECT_FALSE(config()->loadConfigFile("list.plist"));
    EXPECT_EQ((std::vector<std::string>{
                  "Engine2d: CCConfiguration: cannot read the configuration file missing.plist",
                  "Engine2d: CCConfiguration: cannot read the configuration file list.plist"}),
              log.lines());
    EXPECT_STREQ("2.2.0", config()->getCString("engine2d.version"));
}

TEST_F(ConfigurationTest, PurgeStartsAfresh)
{
    resources.writeFile("settings.plist", "<plist><dict><key>engine2d.fps</key><integer>30</integer></dict></plist>");
    ASSERT_TRUE(config()->loadConfigFile("settings.plist"));
    CCConfiguration::purgeConfiguration();
    // The 30 from the file is gone with the old object, so the default of 60 comes back.
    EXPECT_EQ(60.0, config()->getNumber("engine2d.fps", 60));
}

TEST_F(ConfigurationTest, DumpLogsEveryEntry)
{
    config()->dumpInfo();
    // The whole dump is one log entry with line breaks inside. The entries are searched for one by
    // one, so their order does not matter.
    ASSERT_EQ(1u, log.lines().size());
    const std::string& dump = log.lines()[0];
    EXPECT_EQ(0u, dump.find("Engine2d: configuration:\n<dict>\n")) << dump;
    for (const char* line : {"\tengine2d.version: 2.2.0", "\tengine2d.compiled_with_profiler: false",
                             "\tengine2d.compiled_with_gl_state_cache: true"})
    {
        EXPECT_NE(std::string::npos, dump.find(line)) << line;
    }
}

} // namespace

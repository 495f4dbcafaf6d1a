/*
 * Lets the shared configuration query a headless GL context and checks the stored values, the
 * extension lookup and the printed dump. Each test needs gatherGPUInfo() before it reads
 * capabilities.
 */
#include <gtest/gtest.h>

#include <string>

#include "CCConfiguration.h"
#include "GLCallRecorder.h"
#include "HeadlessGL.h"
#include "LogCapture.h"

using namespace engine2d;

namespace {

class GPUInfoTest : public ::testing::Test
{
protected:
    void SetUp() override { REQUIRE_HEADLESS_GL(gl); }
    // The configuration is shared by the whole process; without this, values gathered by one test
    // would still be there when the next expects none.
    void TearDown() override { CCConfiguration::purgeConfiguration(); }

    testkit::HeadlessGL gl;
};

TEST_F(GPUInfoTest, ProbingMesaLogsNoGLErrorAndSkipsTheAppleOnlyQuery)
{
    testkit::LogCapture log;
    testkit::GLCallRecorder recorder;
    CCConfiguration* configuration = CCConfiguration::sharedConfiguration();
    configuration->gatherGPUInfo();

    for (const std::string& line : log.lines())
    {
        EXPECT_EQ(std::string::npos, line.find("OpenGL error")) << line;
    }
    if (!configuration->checkForGLExtension("GL_APPLE_framebuffer_multisample"))
    {
        EXPECT_EQ(0u, recorder.count("GetIntegerv", 0x8D57));
        // The default passed in is -1, so reading 0 shows that the key was stored even though the
        // query was skipped.
        EXPECT_EQ(0.0, configuration->getNumber("gl.max_samples_allowed", -1.0));
    }
}

TEST_F(GPUInfoTest, CapabilitiesAndAllFourteenKeysAreStored)
{
    CCConfiguration* configuration = CCConfiguration::sharedConfiguration();
    // Before gathering there is no extension list to search. Afterwards the same fragment is
    // found, since the lookup accepts part of a name: neither "GL_OES" nor "vertex_array_object"
    // is a complete one.
    EXPECT_FALSE(configuration->checkForGLExtension("GL_OES"));
    configuration->gatherGPUInfo();

    EXPECT_GT(configuration->getMaxTextureSize(), 0);
    EXPECT_EQ(configuration->getMaxTextureSize(), configuration->getNumber("gl.max_texture_size", 0));
    EXPECT_GT(configuration->getNumber("gl.max_texture_units", 0), 0);
    EXPECT_TRUE(configuration->supportsNPOT());
    EXPECT_TRUE(configuration->checkForGLExtension("GL_OES"));
    EXPECT_EQ(configuration->checkForGLExtension("vertex_array_object"),
              configuration->getBool("gl.supports_vertex_array_object"));
    EXPECT_NE(std::string(), configuration->getCString("gl.renderer", ""));

    testkit::LogCapture log;
    configuration->dumpInfo();
    // Joined into one string so that the check does not depend on how the dump is split into
    // lines.
    std::string dump;
    for (const std::string& line : log.lines())
    {
        dump += line;
    }
    for (const char* key : {"engine2d.version", "engine2d.compiled_with_profiler", "engine2d.compiled_with_gl_state_cache",
                            "gl.vendor", "gl.renderer", "gl.version", "gl.max_texture_size", "gl.max_texture_units",
                            "gl.max_samples_allowed", "gl.supports_PVRTC", "gl.supports_NPOT", "gl.supports_BGRA8888",
                            "gl.supports_discard_framebuffer", "gl.supports_vertex_array_object"})
    {
        EXPECT_NE(std::string::npos, dump.find(key)) << key;
    }
}

} // namespace

/*
 * Checks the shared cache of built-in shader programs: that each key yields a linked program, that
 * compiling waits for the first request, and that reloading or purging replaces programs without
 * pulling them from under a holder. Programs are requested by key and then inspected through GL
 * queries or a call recorder. Several counts assume that no program has been compiled before the
 * test begins, so the shared cache must not outlive the test that made it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GLCallRecorder.h"
#include "HeadlessGL.h"
#include "LogCapture.h"
#include "shaders/CCGLProgram.h"
#include "shaders/CCShaderCache.h"

using namespace engine2d;

namespace {

// The order matters to the test on bindings, which takes the last key's attributes from the end of
// the recorded calls.
const std::vector<std::string> kBuiltinKeys = {
    kCCShader_PositionTextureColor, kCCShader_PositionTextureColorAlphaTest, kCCShader_PositionColor,
    kCCShader_PositionTexture,      kCCShader_PositionTexture_uColor,       kCCShader_PositionTextureA8Color,
    kCCShader_Position_uColor,      kCCShader_PositionLengthTexureColor,
};

class ShaderCacheTest : public ::testing::Test
{
protected:
    void SetUp() override { REQUIRE_HEADLESS_GL(gl); }

    static GLint programParameter(CCGLProgram* program, GLenum parameter)
    {
        GLint value = 0;
        glGetProgramiv(program->getProgram(), parameter, &value);
        return value;
    }

    testkit::HeadlessGL gl;
};

TEST_F(ShaderCacheTest, AllEightBuiltinProgramsLinkAndTheContextStillDraws)
{
    testkit::LogCapture log;
    CCShaderCache* cache = CCShaderCache::sharedShaderCache();
    for (const std::string& key : kBuiltinKeys)
    {
        CCGLProgram* program = cache->programForKey(key.c_str());
        ASSERT_NE(nullptr, program) << key;
        EXPECT_EQ(GL_TRUE, programParameter(program, GL_LINK_STATUS)) << key;
    }
    // The message after << is evaluated only when the expectation fails, so lines()[0] is read
    // only if there is a line.
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    EXPECT_EQ(GL_NO_ERROR, glGetError());

    // Clears to magenta and reads back one pixel, to show that the context still renders after the
    // compiling. The channel values 1.0 and 0.0 come back as 255 and 0.
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ((testkit::RGBA{255, 0, 255, 255}), gl.pixel(3, 5));
}

TEST_F(ShaderCacheTest, TheCacheIsBuiltOnce)
{
    CCShaderCache* first = CCShaderCache::sharedShaderCache();
    // Started after the first access, so that any link counted here could only come from the
    // second one.
    testkit::GLCallRecorder recorder;
    EXPECT_EQ(first, CCShaderCache::sharedShaderCache());
    EXPECT_EQ(0u, recorder.count("LinkProgram"));
}

TEST_F(ShaderCacheTest, ProgramsAreBuiltWithTwoShadersEachAndTheirBindingsInOrder)
{
    // Has to exist before the first request, because a program's compile and bind calls happen
    // then.
    testkit::GLCallRecorder recorder;
    CCShaderCache* cache = CCShaderCache::sharedShaderCache();
    for (const std::string& key : kBuiltinKeys)
    {
        cache->programForKey(key.c_str());
    }
    EXPECT_EQ(8u, recorder.count("LinkProgram"));
    EXPECT_EQ(16u, recorder.count("CompileShader"));
    EXPECT_EQ(16u, recorder.count("DeleteShader"));
    // 3 + 3 + 2 + 2 + 2 + 3 + 1 + 3 bindings, in the order of the table of programs.
    std::vector<testkit::GLCall> bindings = recorder.callsNamed("BindAttribLocation");
    ASSERT_EQ(19u, bindings.size());
    // The seven programs before the last make 3 + 3 + 2 + 2 + 2 + 3 + 1 = 16 bindings, so its own
    // are 16 to 18. Argument 1 of glBindAttribLocation is the attribute index.
    std::vector<double> lastProgram = {bindings[16].args[1], bindings[17].args[1], bindings[18].args[1]};
    EXPECT_EQ((std::vector<double>{kCCVertexAttrib_Position, kCCVertexAttrib_TexCoords, kCCVertexAttrib_Color}),
              lastProgram);
}

TEST_F(ShaderCacheTest, EachProgramIsCompiledOnItsFirstRequestAndOnlyThen)
{
    testkit::GLCallRecorder recorder;
    CCShaderCache* cache = CCShaderCache::sharedShaderCache();
    EXPECT_EQ(0u, recorder.count("LinkProgram")) << "the cache compiles nothing when it is made";
    for (size_t asked = 0; asked < kBuiltinKeys.size(); ++asked)
    {
        CCGLProgram* first = cache->programForKey(kBuiltinKeys[asked].c_str());
        // After the request at index 0 one program has been linked, after index 1 two, and so on;
        // the repeated request below must leave the count alone.
        EXPECT_EQ(asked + 1, recorder.count("LinkProgram")) << kBuiltinKeys[asked];
        EXPECT_EQ(first, cache->programForKey(kBuiltinKeys[asked].c_str())) << kBuiltinKeys[asked];
        EXPECT_EQ(asked + 1, recorder.count("LinkProgram")) << kBuiltinKeys[asked] << " asked again";
    }
    cache->programForKey("ShaderUnknown");
    EXPECT_EQ(kBuiltinKeys.size(), recorder.count("LinkProgram")) << "an unknown key compiles nothing";
}

TEST_F(ShaderCacheTest, LoadingTheDefaultsAgainReplacesEveryProgramUnderItsKey)
{
    CCShaderCache* cache = CCShaderCache::sharedShaderCache();
    CCGLProgram* kept = cache->programForKey(kCCShader_PositionTexture);
    // Keeps the old program alive through the reload. Were it freed, a new one could land at the
    // same address and the comparison of pointers would prove nothing.
    kept->retain();
    testkit::GLCallRecorder recorder;
    cache->loadDefaultShaders();
    // Only one program had been requested before, yet the reload compiles the whole set at once
    // rather than waiting for requests.
    EXPECT_EQ(8u, recorder.count("LinkProgram"));
    EXPECT_NE(kept, cache->programForKey(kCCShader_PositionTexture));
    EXPECT_EQ(8u, recorder.count("LinkProgram")) << "no program is compiled twice";
    for (const std::string& key : kBuiltinKeys)
    {
        CCGLProgram* program = cache->programForKey(key.c_str());
        ASSERT_NE(nullptr, program) << key;
        EXPECT_EQ(GL_TRUE, programParameter(program, GL_LINK_STATUS)) << key;
    }
    kept->release();
}

TEST_F(ShaderCacheTest, KeysMatchExactly)
{
    CCShaderCache* cache = CCShaderCache::sharedShaderCache();
    EXPECT_EQ(nullptr, cache->programForKey("shaderpositiontexturecolor"));
    EXPECT_EQ(nullptr, cache->programForKey("ShaderUnknown"));
    EXPECT_EQ(nullptr, cache->programForKey(nullptr));
}

TEST_F(ShaderCacheTest, TexturedProgramSamplesUnitZeroAndUsesNoTime)
{
    CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor);
    // Starts at a value that no sampler unit has, so the 0 below must have been written by GL.
    GLint samplerUnit = -1;
    glGetUniformiv(program->getProgram(), program->getUniformLocationForBuiltin(kCCUniformSampler), &samplerUnit);
    EXPECT_EQ(0, samplerUnit);
    for (int uniform : {kCCUniformTime, kCCUniformSinTime, kCCUniformCosTime, kCCUniformRandom01})
    {
        EXPECT_EQ(-1, program->getUniformLocationForBuiltin(uniform)) << uniform;
    }
}

TEST_F(ShaderCacheTest, DrawNodeProgramReadsColoursAndLowerCaseTexcoordsAtTheSharedLocations)
{
    CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionLengthTexureColor);
    // This shader spells its texture coordinate in lower case, so the name is written out here; it
    // must still land on the shared index that vertex data is sent to.
    EXPECT_EQ(kCCVertexAttrib_TexCoords, glGetAttribLocation(program->getProgram(), "a_texcoord"));
    EXPECT_EQ(kCCVertexAttrib_Color, glGetAttribLocation(program->getProgram(), kCCAttributeNameColor));
    EXPECT_EQ(kCCVertexAttrib_Position, glGetAttribLocation(program->getProgram(), kCCAttributeNamePosition));
}

TEST_F(ShaderCacheTest, PurgeBuildsNewProgramsWhileRetainedOnesStayValid)
{
    CCGLProgram* kept = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionColor);
    // With this reference the purge cannot destroy the program. Its GL name also stays taken, so
    // the new program is bound to get a different one.
    kept->retain();
    GLuint oldName = kept->getProgram();

    CCShaderCache::purgeSharedShaderCache();
    EXPECT_EQ(GL_TRUE, glIsProgram(oldName));
    CCGLProgram* fresh = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionColor);
    EXPECT_NE(kept, fresh);
    EXPECT_NE(oldName, fresh->getProgram());

    kept->release();
    // The test held the last reference, so releasing it deletes the GL program too.
    EXPECT_EQ(GL_FALSE, glIsProgram(oldName));
}

} // namespace

/*
 * Checks that the GL state cache drops redundant calls and still sends the ones that matter. Each
 * test drives the ccGL functions and counts what reaches GL through the fixture's recorder. The
 * cached state is global to the process, so the tests rely on starting with nothing remembered
 * from the one before.
 */
#include <gtest/gtest.h>

#include "AssertCatcher.h"
#include "GLCallRecorder.h"
#include "HeadlessGL.h"
#include "shaders/ccGLStateCache.h"

using namespace engine2d;
using testkit::GLCallRecorder;

namespace {

class GLStateCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_HEADLESS_GL(gl);
        // Drops anything recorded while the context was set up, so counts start at zero and
        // calls()[0] is the test's own first call.
        recorder.clear();
    }

    testkit::HeadlessGL gl;
    GLCallRecorder recorder;
};

TEST_F(GLStateCacheTest, SameProgramTwiceIsOneCallAndInvalidationSendsItAgain)
{
    ccGLUseProgram(5);
    ccGLUseProgram(5);
    EXPECT_EQ(1u, recorder.count("UseProgram", 5));

    ccGLInvalidateStateCache();
    ccGLUseProgram(5);
    EXPECT_EQ(2u, recorder.count("UseProgram", 5));
}

// One times the source plus zero times the destination is just the source, so blending can be
// switched off and no blend function is needed.
TEST_F(GLStateCacheTest, OneZeroPairDisablesBlendingOnceWithoutABlendFunction)
{
    ccGLBlendFunc(GL_ONE, GL_ZERO);
    ccGLBlendFunc(GL_ONE, GL_ZERO);
    EXPECT_EQ(1u, recorder.count("Disable", GL_BLEND));
    EXPECT_EQ(0u, recorder.count("Enable", GL_BLEND));
    EXPECT_EQ(0u, recorder.count("BlendFunc"));

    ccGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ccGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(1u, recorder.count("Enable", GL_BLEND));
    ASSERT_EQ(1u, recorder.count("BlendFunc"));
    EXPECT_EQ((std::vector<double>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}), recorder.callsNamed("BlendFunc")[0].args);
}

TEST_F(GLStateCacheTest, InvalidationReissuesEveryKindOfState)
{
    ccGLUseProgram(3);
    ccGLBlendFunc(GL_ONE, GL_ZERO);
    ccGLBindTexture2D(9);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position);
    // Forgets the calls that filled the cache; the counts of one further down then belong to the
    // second round alone.
    recorder.clear();

    ccGLInvalidateStateCache();
    EXPECT_TRUE(recorder.calls().empty()) << "invalidation itself issues no GL call";

    ccGLUseProgram(3);
    ccGLBlendFunc(GL_ONE, GL_ZERO);
    ccGLBindTexture2D(9);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position);
    EXPECT_EQ(1u, recorder.count("UseProgram", 3));
    EXPECT_EQ(1u, recorder.count("Disable", GL_BLEND));
    EXPECT_EQ(1u, recorder.count("BindTexture", GL_TEXTURE_2D));
    EXPECT_EQ(1u, recorder.count("EnableVertexAttribArray", 0));
}

TEST_F(GLStateCacheTest, AttributeArraysSwitchOnlyWhatChanges)
{
    // Turns on arrays 0, 1 and 2. Asking for the position alone afterwards must leave 0 untouched
    // and switch off just 1 and 2.
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    EXPECT_EQ(3u, recorder.count("EnableVertexAttribArray"));
    recorder.clear();

    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position);
    EXPECT_EQ(0u, recorder.count("EnableVertexAttribArray"));
    EXPECT_EQ(0u, recorder.count("DisableVertexAttribArray", 0));
    EXPECT_EQ(1u, recorder.count("DisableVertexAttribArray", 1));
    EXPECT_EQ(1u, recorder.count("DisableVertexAttribArray", 2));
    EXPECT_EQ(0u, recorder.count("BindVertexArrayOES")) << "VAO 0 is already bound";
}

TEST_F(GLStateCacheTest, EnablingAttributesUnbindsAnotherVertexArrayFirst)
{
    ccGLBindVAO(4);
    ccGLBindVAO(4);
    EXPECT_EQ(1u, recorder.count("BindVertexArrayOES", 4));

    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position);
    ASSERT_GE(recorder.calls().size(), 2u);
    // Call 0 is the single bind of array 4, since its repeat was cached. Call 1 must be the
    // unbind: enabled attributes belong to the bound vertex array, so enabling first would alter
    // array 4.
    EXPECT_EQ("BindVertexArrayOES", recorder.calls()[1].name);
    EXPECT_EQ(std::vector<double>{0}, recorder.calls()[1].args);
}

TEST_F(GLStateCacheTest, TexturesAreCachedPerUnit)
{
    // Texture 7 goes to two units and needs a bind on each; only the third call repeats what its
    // unit already holds.
    ccGLBindTexture2DN(3, 7);
    ccGLBindTexture2DN(0, 7);
    ccGLBindTexture2DN(0, 7);
    EXPECT_EQ(1u, recorder.count("ActiveTexture", GL_TEXTURE0 + 3));
    EXPECT_EQ(1u, recorder.count("ActiveTexture", GL_TEXTURE0));
    EXPECT_EQ(2u, recorder.count("BindTexture"));
}

TEST_F(GLStateCacheTest, DeletingTheCurrentProgramOrTextureForgetsIt)
{
    ccGLUseProgram(6);
    ccGLDeleteProgram(6);
    // GL may hand a deleted name out again, so a cache that still held 6 would wrongly skip this
    // call.
    ccGLUseProgram(6);
    EXPECT_EQ(2u, recorder.count("UseProgram", 6));
    EXPECT_EQ(1u, recorder.count("DeleteProgram", 6));

    ccGLBindTexture2D(8);
    ccGLDeleteTexture(8);
    ccGLBindTexture2D(8);
    EXPECT_EQ(2u, recorder.count("BindTexture"));
    EXPECT_EQ(1u, recorder.count("DeleteTextures"));
}

TEST_F(GLStateCacheTest, TextureUnitsBeyondSixteenAreRefused)
{
    // Units count from 0, so the maximum itself is the first index out of range.
    EXPECT_ENGINE_ASSERT(ccGLBindTexture2DN(kCCMaxActiveTexture, 1), "textureUnit is too big");
    EXPECT_ENGINE_ASSERT(ccGLDeleteTextureN(kCCMaxActiveTexture, 1), "textureUnit is too big");
    EXPECT_EQ(0u, recorder.count("DeleteTextures"));
}

} // namespace

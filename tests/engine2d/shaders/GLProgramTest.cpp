/*
 * Checks how the engine's shader program wrapper builds, links and feeds its uniforms against a
 * real headless GL context. Most tests get a linked program from the fixture's helper, then watch
 * the GL traffic through a recorder started after the build, so only the calls under test are
 * counted. Uniform values pass through a cache inside the program, and the tests pin down when
 * that cache lets a value through to GL. The caller of the helper owns the program and must
 * release it before the context goes away.
 */
#include <gtest/gtest.h>

#include "AssertCatcher.h"
#include "GLCallRecorder.h"
#include "HeadlessGL.h"
#include "LogCapture.h"
#include "shaders/CCGLProgram.h"

using namespace engine2d;
using testkit::GLCallRecorder;

namespace {

const GLchar kTimeVertexSource[] = R"(
attribute vec4 a_position;
varying vec4 v_time;
void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    v_time = CC_Time + CC_SinTime + CC_CosTime + CC_Random01;
}
)";

const GLchar kTimeFragmentSource[] = R"(
varying vec4 v_time;
void main()
{
    gl_FragColor = v_time;
}
)";

const GLchar kPlainVertexSource[] = R"(
attribute vec4 a_position;
void main()
{
    gl_Position = CC_MVPMatrix * a_position;
}
)";

const GLchar kPlainFragmentSource[] = R"(
void main()
{
    gl_FragColor = vec4(1.0);
}
)";

class GLProgramTest : public ::testing::Test
{
protected:
    void SetUp() override { REQUIRE_HEADLESS_GL(gl); }

    // Keeps to the order GL demands: attribute bindings take effect only at the next link, and
    // uniform locations exist only after one. The returned program carries the reference from new,
    // so each test ends with release().
    CCGLProgram* makeProgram(const GLchar* vertexSource, const GLchar* fragmentSource)
    {
        CCGLProgram* program = new CCGLProgram();
        program->initWithVertexShaderByteArray(vertexSource, fragmentSource);
        program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
        program->link();
        program->updateUniforms();
        return program;
    }

    testkit::HeadlessGL gl;
};

TEST_F(GLProgramTest, HeaderDeclaresTheBuiltinUniformsForTheSourceItPrecedes)
{
    // The sources use the CC_ uniforms without declaring them, so they compile only if the program
    // puts its own declarations in front.
    CCGLProgram* program = makeProgram(kTimeVertexSource, kTimeFragmentSource);
    GLint linked = GL_FALSE;
    glGetProgramiv(program->getProgram(), GL_LINK_STATUS, &linked);
    EXPECT_EQ(GL_TRUE, linked);
    EXPECT_NE(-1, program->getUniformLocationForBuiltin(kCCUniformTime));
    EXPECT_NE(-1, program->getUniformLocationForBuiltin(kCCUniformRandom01));
    // Neither source reads the sampler, so it is not an active uniform and GL reports location -1.
    EXPECT_EQ(-1, program->getUniformLocationForBuiltin(kCCUniformSampler));
    program->release();
}

TEST_F(GLProgramTest, EqualUniformValuesAreSentOnce)
{
    CCGLProgram* program = makeProgram(kTimeVertexSource, kTimeFragmentSource);
    GLint location = program->getUniformLocationForBuiltin(kCCUniformTime);
    GLCallRecorder recorder;

    program->setUniformLocationWith4f(location, 1, 2, 3, 4);
    program->setUniformLocationWith4f(location, 1, 2, 3, 4);
    EXPECT_EQ(1u, recorder.count("Uniform4f"));

    // Only the last of the four floats differs, so the comparison has to reach the end of the 16
    // bytes.
    program->setUniformLocationWith4f(location, 1, 2, 3, 5);
    EXPECT_EQ(2u, recorder.count("Uniform4f"));
    program->release();
}

TEST_F(GLProgramTest, MissingLocationSendsNothingAndKeepsNothing)
{
    CCGLProgram* program = makeProgram(kPlainVertexSource, kPlainFragmentSource);
    GLfloat value = 1.0f;
    EXPECT_FALSE(program->updateUniformLocation(-1, &value, sizeof(value)));
    EXPECT_FALSE(program->updateUniformLocation(-1, &value, sizeof(value)));

    GLCallRecorder recorder;
    program->setUniformLocationWith1f(-1, 2.0f);
    EXPECT_TRUE(recorder.calls().empty());
    program->release();
}

TEST_F(GLProgramTest, CacheComparesOnlyTheBytesItKeeps)
{
    CCGLProgram* program = makeProgram(kPlainVertexSource, kPlainFragmentSource);
    const GLint location = 3;
    GLfloat one[4] = {1, 2, 3, 4};
    GLfloat two[8] = {1, 2, 3, 4, 5, 6, 7, 8};

    EXPECT_TRUE(program->updateUniformLocation(location, one, sizeof(one)));
    // The first 16 bytes equal the cached ones; only the length, 32 bytes against 16, tells the
    // two values apart.
    EXPECT_TRUE(program->updateUniformLocation(location, two, sizeof(two))) << "a longer value is a change";
    EXPECT_FALSE(program->updateUniformLocation(location, two, sizeof(two)));
    EXPECT_TRUE(program->updateUniformLocation(location, one, sizeof(one))) << "a shorter value is a change";
    EXPECT_FALSE(program->updateUniformLocation(location, one, sizeof(one)));
    program->release();
}

TEST_F(GLProgramTest, BuiltinMatricesAreSentOnlyWhenTheyChange)
{
    CCGLProgram* program = makeProgram(kPlainVertexSource, kPlainFragmentSource);
    // GL sends uniforms to the program in use, so this one has to be current before its matrices
    // are set.
    program->use();
    GLCallRecorder recorder;

    program->setUniformsForBuiltins();
    size_t first = recorder.count("UniformMatrix4fv");
    EXPECT_GE(first, 1u);
    program->setUniformsForBuiltins();
    EXPECT_EQ(first, recorder.count("UniformMatrix4fv"));
    EXPECT_EQ(0u, recorder.count("Uniform4f")) << "no time or random uniform in this program";
    program->release();
}

TEST_F(GLProgramTest, LinkingWithoutAProgramIsRefused)
{
    // Never initialised, so there is no GL program to link.
    CCGLProgram program;
    EXPECT_ENGINE_ASSERT(program.link(), "Cannot link invalid program");
}

TEST_F(GLProgramTest, GLErrorsAreLoggedWithFileOperationAndLine)
{
    testkit::LogCapture log;
    // No GL capability has this value, so GL raises GL_INVALID_ENUM, which is the 0x0500 expected
    // below.
    glEnable(0xFFFF);
    CHECK_GL_ERROR_DEBUG();
    ASSERT_EQ(1u, log.lines().size());
    const std::string& line = log.lines()[0];
    EXPECT_EQ(0u, line.find("Engine2d: OpenGL error 0x0500 in "));
    // TestBody is the method that TEST_F generates around this code, hence the function name in
    // the message.
    EXPECT_NE(std::string::npos, line.find("GLProgramTest.cpp TestBody "));
    EXPECT_EQ('\n', line.back());
}

} // namespace

/*
 * Drives the real director against a headless GL context and checks the GL calls it makes, the
 * pixels it presents and its coordinate conversions. A test attaches the view, usually runs a
 * scene, then advances by pairs of clock.step() and CCDirectorCaller::stepFrame(): the first moves
 * the time on, the second runs one frame. Recorders and log captures see just what happens while
 * they exist, so where they are created decides what is counted. The director, view and matrix
 * stacks are shared by the whole process, which is why TearDown purges the engine after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CCDirector.h"
#include "CCConfiguration.h"
#include "EngineReset.h"
#include "FixedStepClock.h"
#include "GLCallRecorder.h"
#include "HeadlessGL.h"
#include "LogCapture.h"
#include "QuietApplication.h"
#include "base_nodes/CCNode.h"
#include "kazmath/GL/matrix.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/linux/CCApplication.h"
#include "platform/linux/CCDirectorCaller.h"
#include "platform/linux/CCEGLView.h"
#include "shaders/CCGLProgram.h"
#include "shaders/CCShaderCache.h"

using namespace engine2d;
using testkit::QuietApplication;

namespace {

// Adds the three time uniforms into one varying that reaches the fragment colour. A GLSL linker
// may drop a uniform that has no effect on the output, and its location would then be -1 with no
// upload to look for.
const GLchar kTimeVertexSource[] = R"(
attribute vec4 a_position;
varying vec4 v_time;
void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    v_time = CC_Time + CC_SinTime + CC_CosTime;
}
)";

const GLchar kTimeFragmentSource[] = R"(
varying vec4 v_time;
void main()
{
    gl_FragColor = v_time;
}
)";

// A node that draws nothing but uploads the built-in uniforms of a program that reads
// the three time uniforms, as every drawing node does before its draw call.
class TimeProbe : public CCNode
{
public:
    TimeProbe()
        : program(new CCGLProgram())
    {
        program->initWithVertexShaderByteArray(kTimeVertexSource, kTimeFragmentSource);
        // The order matters: GL applies attribute bindings at the next link, and uniform locations
        // can be asked for only once the program is linked.
        program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
        program->link();
        program->updateUniforms();
    }
    // Gives back the reference that came with new in the constructor.
    ~TimeProbe() override { program->release(); }

    void draw() override
    {
        program->use();
        program->setUniformsForBuiltins();
        // Notes the frame count as it stands during the draw, so a test can tell whether counting
        // happens before or after drawing.
        framesSeen.push_back(CCDirector::sharedDirector()->getTotalFrames());
    }

    CCGLProgram* program;
    std::vector<unsigned int> framesSeen;
};

class DirectorGLTest : public ::testing::Test
{
protected:
    static const int kWidth = 320;
    static const int kHeight = 480;

    void SetUp() override
    {
        REQUIRE_HEADLESS_GL(gl);
        view = CCEGLView::sharedOpenGLView();
        view->setFrameSize(kWidth, kHeight);
    }

    void TearDown() override
    {
        // Runs while the fixture's members still exist, so the engine lets go of its GL objects
        // before the headless context is destroyed.
        testkit::purgeEngine();
        CCDirectorCaller::destroy();
    }

    // Left out of SetUp so that a test can first start a recorder or change the frame size;
    // attaching is what makes the director read the size and set its GL defaults.
    void attachView() { CCDirector::sharedDirector()->setOpenGLView(view); }

    // Finds the first recorded Uniform4f call for the location and returns its four values without
    // the leading location argument. With no such call the result is empty, so a comparison with
    // four expected values fails rather than reading out of range.
    std::vector<double> uniform4Values(const testkit::GLCallRecorder& recorder, GLint location) const
    {
        for (const testkit::GLCall& call : recorder.callsNamed("Uniform4f"))
        {
            if (call.args[0] == location)
            {
                return std::vector<double>(call.args.begin() + 1, call.args.end());
            }
        }
        return std::vector<double>();
    }

    // Declared first, hence built first and destroyed last: the context outlives the clock and the
    // application.
    testkit::HeadlessGL gl{kWidth, kHeight};
    testkit::FixedStepClock clock;
    QuietApplication application;
    CCEGLView* view = nullptr;
};

TEST_F(DirectorGLTest, AttachingTheViewProbesTheGPUAndSetsTheGLDefaults)
{
    testkit::LogCapture log;
    testkit::GLCallRecorder recorder;
    attachView();

    CCDirector* director = CCDirector::sharedDirector();
    EXPECT_EQ(view, director->getOpenGLView());
    EXPECT_TRUE(director->getWinSize().equals(CCSize(kWidth, kHeight)));
    EXPECT_NE(std::string(), CCConfiguration::sharedConfiguration()->getCString("gl.renderer", ""));

    EXPECT_EQ(1u, recorder.count("Enable", GL_BLEND));
    // An ASSERT rather than an EXPECT, because the next line indexes the first recorded call.
    ASSERT_EQ(1u, recorder.count("BlendFunc"));
    EXPECT_EQ((std::vector<double>{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}), recorder.callsNamed("BlendFunc")[0].args);
    EXPECT_EQ(1u, recorder.count("Disable", GL_DEPTH_TEST));
    ASSERT_EQ(1u, recorder.count("Viewport"));
    EXPECT_EQ((std::vector<double>{0, 0, kWidth, kHeight}), recorder.callsNamed("Viewport")[0].args);
    ASSERT_EQ(1u, recorder.count("ClearColor"));
    EXPECT_EQ((std::vector<double>{0, 0, 0, 1}), recorder.callsNamed("ClearColor")[0].args);
    for (const std::string& line : log.lines())
    {
        EXPECT_EQ(std::string::npos, line.find("OpenGL error")) << line;
    }

    // Forgets the calls of the first attachment, so that whatever is left was made by the second.
    recorder.clear();
    attachView();
    EXPECT_TRUE(recorder.calls().empty()) << "the same view again changes nothing";
}

TEST_F(DirectorGLTest, AfterOneHundredTwentyFramesOfASixtiethTheTimeUniformsShowTwoSeconds)
{
    attachView();
    TimeProbe* probe = new TimeProbe();
    CCScene* scene = CCScene::create();
    scene->addChild(probe);
    // The scene holds the child from addChild on; this drops the reference from new. The pointer
    // stays usable below because the running scene keeps the probe alive.
    probe->release();
    CCDirector::sharedDirector()->runWithScene(scene);

    for (int frame = 0; frame < 120; ++frame)
    {
        clock.step();
        ASSERT_TRUE(CCDirectorCaller::stepFrame());
    }
    EXPECT_EQ(120u, CCDirector::sharedDirector()->getTotalFrames());

    // Started after 120 frames, so that the first upload found for each uniform belongs to the
    // 121st frame.
    testkit::GLCallRecorder recorder;
    clock.step();
    ASSERT_TRUE(CCDirectorCaller::stepFrame());
    ASSERT_EQ(120u, probe->framesSeen.back()) << "the frame draws before it is counted";

    // 120 frames of 1/60 s make t = 2. The time uniform carries t/10, t, 2t and 4t, that is 0.2,
    // 2, 4 and 8; the other two carry t/8, t/4 and t/2, that is 0.25, 0.5 and 1, followed by the
    // sine or cosine of t itself.
    const float t = 2.0f;
    CCGLProgram* program = probe->program;
    EXPECT_EQ((std::vector<double>{0.2f, t, 4.0f, 8.0f}),
              uniform4Values(recorder, program->getUniformLocationForBuiltin(kCCUniformTime)));
    EXPECT_EQ((std::vector<double>{0.25f, 0.5f, 1.0f, sinf(t)}),
              uniform4Values(recorder, program->getUniformLocationForBuiltin(kCCUniformSinTime)));
    EXPECT_EQ((std::vector<double>{0.25f, 0.5f, 1.0f, cosf(t)}),
              uniform4Values(recorder, program->getUniformLocationForBuiltin(kCCUniformCosTime)));
}

TEST_F(DirectorGLTest, EachFrameClearsAndPresentsOnce)
{
    attachView();
    gl.surface().setFrameCaptureEnabled(true);
    // Must follow attachView(), which sets the clear colour to opaque black. Blue then shows up as
    // 255 in byte 2 of the first RGBA pixel.
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    CCDirector::sharedDirector()->runWithScene(CCScene::create());

    testkit::GLCallRecorder recorder;
    clock.step();
    ASSERT_TRUE(CCDirectorCaller::stepFrame());
    EXPECT_EQ(1u, recorder.count("Clear", GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
    EXPECT_EQ(1u, recorder.count("Finish")) << "the headless present";
    ASSERT_EQ(static_cast<size_t>(kWidth * kHeight * 4), gl.surface().capturedFrame().size());
    EXPECT_EQ(255, gl.surface().capturedFrame()[2]) << "cleared with the colour in force";
}

TEST_F(DirectorGLTest, ConversionsFlipBetweenViewAndGLPointsInBothProjections)
{
    attachView();
    CCDirector* director = CCDirector::sharedDirector();
    // The perspective's depth buffer range makes the window plane's depth, and so the
    // 3D conversion, good to a fraction of a point only.
    const struct
    {
        ccDirectorProjection projection;
        float tolerance;
    } cases[] = {{kCCDirectorProjection2D, 0.001f}, {kCCDirectorProjection3D, 0.5f}};
    for (const auto& c : cases)
    {
        director->setProjection(c.projection);
        // View points count y from the top and GL points from the bottom: 480 - 30 = 450, with x
        // unchanged. This local gl is a point and hides the fixture's member of that name.
        CCPoint gl = director->convertToGL(CCPoint(100, 30));
        EXPECT_NEAR(100.0f, gl.x, c.tolerance) << c.projection;
        EXPECT_NEAR(450.0f, gl.y, c.tolerance) << c.projection;
        CCPoint ui = director->convertToUI(CCPoint(100, 450));
        EXPECT_NEAR(100.0f, ui.x, c.tolerance) << c.projection;
        EXPECT_NEAR(30.0f, ui.y, c.tolerance) << c.projection;

        // Many points at once land where each lands alone.
        const CCPoint views[] = {CCPoint(100, 30), CCPoint(0, 0), CCPoint(160, 240), CCPoint(300, 470)};
        CCPoint gls[4];
        director->convertToGL(views, gls, 4);
        for (int i = 0; i < 4; ++i)
        {
            const CCPoint alone = director->convertToGL(views[i]);
            EXPECT_FLOAT_EQ(alone.x, gls[i].x) << c.projection << " point " << i;
            EXPECT_FLOAT_EQ(alone.y, gls[i].y) << c.projection << " point " << i;
        }
        EXPECT_NEAR(450.0f, gls[0].y, c.tolerance) << c.projection;
    }
}

// Conversions keep their inverse between calls: a matrix changed behind the director's back
// (a render target's own projection, a pushed model-view) must still be followed at once.
TEST_F(DirectorGLTest, ConversionFollowsTheMatricesInForce)
{
    attachView();
    CCDirector* director = CCDirector::sharedDirector();
    director->setProjection(kCCDirectorProjection2D);
    const CCPoint view(100, 30);
    const CCPoint before = director->convertToGL(view);

    const struct
    {
        kmGLEnum mode;
        float scale;
        // Scaling about the origin puts a point p at p times the scale on screen, so the
        // conversion back divides. The view point (100, 30) is (100, 450) in GL points: halved it
        // gives (50, 225), quartered (25, 112.5).
        CCPoint expected;
    } cases[] = {{KM_GL_PROJECTION, 2.0f, CCPoint(50, 225)}, {KM_GL_MODELVIEW, 4.0f, CCPoint(25, 112.5f)}};
    for (const auto& c : cases)
    {
        kmGLMatrixMode(c.mode);
        // Push and pop keep the scale to this one case, and the pop is itself a matrix change that
        // the next conversion has to notice.
        kmGLPushMatrix();
        kmGLScalef(c.scale, c.scale, 1.0f);
        const CCPoint scaled = director->convertToGL(view);
        EXPECT_NEAR(c.expected.x, scaled.x, 0.001f) << c.mode;
        EXPECT_NEAR(c.expected.y, scaled.y, 0.001f) << c.mode;
        kmGLPopMatrix();
        const CCPoint restored = director->convertToGL(view);
        EXPECT_FLOAT_EQ(before.x, restored.x) << c.mode;
        EXPECT_FLOAT_EQ(before.y, restored.y) << c.mode;
    }
    // The matrix mode is global state, so it is left on model-view whatever case ran last.
    kmGLMatrixMode(KM_GL_MODELVIEW);
}

TEST_F(DirectorGLTest, ThreeDimensionalProjectionLooksFromTheEyeDistance)
{
    view->setFrameSize(640, 960);
    attachView();
    CCDirector* director = CCDirector::sharedDirector();
    EXPECT_NEAR(830.02f, director->getZEye(), 0.01f);
    director->setProjection(kCCDirectorProjection3D);

    kmMat4 modelview;
    kmGLGetMatrix(KM_GL_MODELVIEW, &modelview);
    // Elements 12 to 14 of the column-major matrix are its translation. The eye sits over the
    // middle of the 640 x 960 view at the eye distance, so the world shifts by -320, -480 and
    // minus that distance.
    EXPECT_NEAR(-320.0f, modelview.mat[12], 0.01f);
    EXPECT_NEAR(-480.0f, modelview.mat[13], 0.01f);
    EXPECT_NEAR(-director->getZEye(), modelview.mat[14], 0.01f);
}

TEST_F(DirectorGLTest, UnknownProjectionIsLogged)
{
    attachView();
    testkit::LogCapture log;
    CCDirector::sharedDirector()->setProjection(static_cast<ccDirectorProjection>(7));
    EXPECT_TRUE(log.contains("Engine2d: Director: unrecognized projection"));
}

TEST_F(DirectorGLTest, EndingTheDirectorEndsTheViewTheDriverAndTheGLCaches)
{
    attachView();
    CCDirector::sharedDirector()->runWithScene(CCScene::create());
    CCShaderCache* cache = CCShaderCache::sharedShaderCache();
    ASSERT_NE(nullptr, cache);

    // The teardown is seen through the steps that follow: the first still returns true, and the
    // second returns false because no driver is left.
    CCDirector::sharedDirector()->end();
    clock.step();
    ASSERT_TRUE(CCDirectorCaller::stepFrame());
    EXPECT_FALSE(CCDirectorCaller::stepFrame()) << "the view's end destroyed the driver";
    EXPECT_TRUE(gl.surface().isClosed());
    EXPECT_FALSE(gl.surface().pollEvents());
    EXPECT_EQ(nullptr, CCDirector::sharedDirector()->getOpenGLView()) << "a new director";
}

} // namespace

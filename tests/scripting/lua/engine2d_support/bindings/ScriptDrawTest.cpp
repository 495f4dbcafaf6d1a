// Immediate drawing from a script that runs in a node's draw step, checked on the pixels of
// a headless surface.

#include <string>

#include "CCDirector.h"
#include "DirectorWindow.h"
#include "HeadlessGL.h"
#include "LuaTestKit.h"
#include "base_nodes/CCNode.h"
#include "draw_nodes/CCDrawingPrimitives.h"
#include "platform/linux/CCDirectorCaller.h"

using namespace engine2d;

namespace {

const int kSide = 64;
const testkit::RGBA kBlack{0, 0, 0, 255};

// Runs its script each time the engine draws it.
class ScriptDrawnNode : public CCNode
{
public:
    ScriptDrawnNode(CCLuaStack* stack, const std::string& script) : m_stack(stack), m_script(script) {}

    void draw() override
    {
        m_stack->executeString(m_script.c_str());
    }

private:
    CCLuaStack* m_stack;
    std::string m_script;
};

class ScriptDrawTest : public testkit::LuaStackTest
{
protected:
    void SetUp() override
    {
        LuaStackTest::SetUp();
        REQUIRE_HEADLESS_GL(gl);
        testkit::showDirectorOn(kSide, kSide);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void TearDown() override
    {
        if (gl.ready())
        {
            // The draw colour and point size outlive the test; put back what the run starts with.
            ccDrawColor4F(1.0f, 1.0f, 1.0f, 1.0f);
            ccPointSize(1.0f);
        }
        LuaStackTest::TearDown();
        if (gl.ready())
            CCDirectorCaller::destroy();
    }

    void drawNodeRunning(const std::string& script)
    {
        ScriptDrawnNode* node = new ScriptDrawnNode(stack(), script);
        node->init();
        node->visit();
        node->release();
    }

    // Lines land on either side of a pixel edge, so a one-pixel neighbourhood is searched.
    bool litNear(int x, int y, const testkit::RGBA& colour)
    {
        for (int dx = -1; dx <= 1; ++dx)
        {
            for (int dy = -1; dy <= 1; ++dy)
            {
                if (gl.pixel(x + dx, y + dy) == colour)
                    return true;
            }
        }
        return false;
    }

    testkit::HeadlessGL gl{kSide, kSide};
};

TEST_F(ScriptDrawTest, SolidRectAndLineReachTheSurface)
{
    drawNodeRunning("ccDrawSolidRect(ccp(8, 8), ccp(24, 40), ccc4f(1, 0, 0, 1)) "
                    "ccDrawColor4B(0, 255, 0, 255) ccDrawLine(ccp(40.5, 10), ccp(40.5, 50))");

    EXPECT_TRUE(linesContaining("[LUA ERROR]").empty());
    EXPECT_EQ((testkit::RGBA{255, 0, 0, 255}), gl.pixel(16, 20));
    EXPECT_EQ(kBlack, gl.pixel(30, 20));
    EXPECT_EQ((testkit::RGBA{0, 255, 0, 255}), gl.pixel(40, 30));
    EXPECT_EQ(kBlack, gl.pixel(40, 55));
}

TEST_F(ScriptDrawTest, CircleScalesDefaultToOne)
{
    drawNodeRunning("ccDrawColor4B(255, 255, 255, 255) ccDrawCircle(ccp(20.5, 32.5), 10, 0, 64, false)");
    drawNodeRunning("ccDrawColor4B(0, 0, 255, 255) ccDrawCircle(ccp(20.5, 32.5), 10, 0, 64, false, 4, 1)");
    EXPECT_TRUE(linesContaining("[LUA ERROR]").empty());

    const testkit::RGBA white{255, 255, 255, 255};
    const testkit::RGBA blue{0, 0, 255, 255};
    EXPECT_TRUE(litNear(30, 32, white));
    EXPECT_FALSE(litNear(40, 32, white));
    EXPECT_TRUE(litNear(60, 32, blue));
    EXPECT_TRUE(litNear(20, 42, blue));
}

} // namespace

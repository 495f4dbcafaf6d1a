/*
 * Feeds touches, keyboard requests and text into a headless surface and checks what comes out at
 * its two receivers: a recording GL view for touches and a recording text sink for text and
 * keyboard notices. The surface is told about both in SetUp and keeps the typing state between
 * calls, so the order of touches and responder calls within a test is what is being tested. The
 * expected keyboard rectangles are worked out from points, surface scale, viewport and view scale.
 */
#include <gtest/gtest.h>

#include <memory>

#include "LogCapture.h"
#include "RecordingGLView.h"
#include "RecordingTextInput.h"
#include "platform/linux/CCHeadlessSurface.h"
#include "shaders/ccGLStateCache.h"

using namespace engine2d;
using testkit::RawTouchCall;

namespace {

bool sameRect(const CCRect& expected, const CCRect& actual)
{
    return expected.equals(actual);
}

// A phone surface: 640 x 960 pixels at scale 2, so its view is 320 x 480 points.
class GLSurfaceInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CCSurfaceConfig config;
        surface.reset(CCHeadlessSurface::create(config));
        if (!surface)
        {
            // A skip here keeps the test body from running, but TearDown still runs and has to
            // cope with an empty surface pointer.
            GTEST_SKIP() << "no headless GLES2 context";
        }
        surface->setGLView(&view);
        surface->setTextInputSink(&text);
    }

    void TearDown() override
    {
        surface.reset();
        // The cache remembers GL state of the context that has just gone; the next test's context
        // starts from defaults, and stale entries could suppress calls it needs.
        ccGLInvalidateStateCache();
    }

    // Touch i has id 100 + i and lies at (10i, 20i), so id, x and y can each be traced to their
    // touch: touch 2 is id 102 at (20, 40).
    static std::vector<CCRawTouch> touches(int count)
    {
        std::vector<CCRawTouch> list;
        for (int i = 0; i < count; ++i)
        {
            list.push_back(CCRawTouch{100 + i, 10.0f * i, 20.0f * i});
        }
        return list;
    }

    // The view and the sink are declared before the surface, which is given their addresses, so
    // they outlive it.
    testkit::RecordingGLView view;
    testkit::RecordingTextInput text;
    std::unique_ptr<CCHeadlessSurface> surface;
};

TEST_F(GLSurfaceInputTest, ThreeTouchesFillTheFirstThreeEntries)
{
    surface->touchesBegan(touches(3));
    ASSERT_EQ(1u, view.calls.size());
    const RawTouchCall& call = view.calls[0];
    EXPECT_EQ("begin", call.entryPoint);
    EXPECT_EQ(3, call.count);
    // The arrays have ten entries whatever the count, with zeros after the used ones. Coordinates
    // arrive as given, not multiplied by the surface scale of 2.
    EXPECT_EQ((std::vector<int>{100, 101, 102, 0, 0, 0, 0, 0, 0, 0}), call.ids);
    EXPECT_EQ((std::vector<float>{0, 10, 20, 0, 0, 0, 0, 0, 0, 0}), call.xs);
    EXPECT_EQ((std::vector<float>{0, 20, 40, 0, 0, 0, 0, 0, 0, 0}), call.ys);
}

TEST_F(GLSurfaceInputTest, EachPhaseReachesItsEntryPoint)
{
    surface->touchesBegan(touches(1));
    surface->touchesMoved(touches(1));
    surface->touchesEnded(touches(1));
    surface->touchesCancelled(touches(1));
    ASSERT_EQ(4u, view.calls.size());
    EXPECT_EQ("begin", view.calls[0].entryPoint);
    EXPECT_EQ("move", view.calls[1].entryPoint);
    EXPECT_EQ("end", view.calls[2].entryPoint);
    EXPECT_EQ("cancel", view.calls[3].entryPoint);
}

// The count is a running total: two ended touches give 2, and one cancelled later makes it 3.
// Beginning and moving add nothing.
TEST_F(GLSurfaceInputTest, EveryEndedOrCancelledTouchCountsAsFinished)
{
    surface->touchesBegan(touches(2));
    surface->touchesMoved(touches(2));
    EXPECT_EQ(0u, surface->finishedTouchCount());
    surface->touchesEnded(touches(2));
    EXPECT_EQ(2u, surface->finishedTouchCount());
    surface->touchesBegan(touches(1));
    surface->touchesCancelled(touches(1));
    EXPECT_EQ(3u, surface->finishedTouchCount());
}

TEST_F(GLSurfaceInputTest, MoreThanTenTouchesAreCappedWithALogLine)
{
    testkit::LogCapture log;
    surface->touchesBegan(touches(12));
    ASSERT_EQ(1u, view.calls.size());
    EXPECT_EQ(10, view.calls[0].count);
    // Ids run from 100 to 111; the tenth, 109, is the last one kept.
    EXPECT_EQ(109, view.calls[0].ids[9]);
    EXPECT_TRUE(log.contains("Engine2d: 12 touches in one event, only the first 10 are handled"));
}

// A tap beside the field while the player types reaches the screen whole, and the typing
// ends once it is over; a touch that began before the keyboard came up ends as usual.
TEST_F(GLSurfaceInputTest, ATapWhileTypingReachesTheScreenAndThenEndsTheTyping)
{
    surface->touchesBegan(touches(1));
    surface->becomeFirstResponder();
    surface->touchesEnded(touches(1));
    ASSERT_TRUE(surface->isKeyboardShown()) << "the tap that opened the keyboard keeps it";
    // Drops the calls of the first touch, so that the three counted below are those of the second
    // tap alone.
    view.calls.clear();

    surface->touchesBegan(touches(1));
    surface->touchesMoved(touches(1));
    EXPECT_TRUE(surface->isKeyboardShown()) << "the typing ends only with the tap";
    surface->touchesEnded(touches(1));

    ASSERT_EQ(3u, view.calls.size());
    EXPECT_EQ("begin", view.calls[0].entryPoint);
    EXPECT_EQ("move", view.calls[1].entryPoint);
    EXPECT_EQ("end", view.calls[2].entryPoint);
    EXPECT_EQ((std::vector<std::string>{"<end typing>"}), text.texts);
    EXPECT_FALSE(surface->isFirstResponder());
    EXPECT_FALSE(surface->isKeyboardShown());
}

// A tap on a text field while typing asks for the keyboard again: the typing goes on.
TEST_F(GLSurfaceInputTest, ATapThatAsksForTheKeyboardWhileTypingKeepsIt)
{
    surface->becomeFirstResponder();
    surface->touchesBegan(touches(1));
    // Plays the part of a text field that reacts to the tap. Asking again between begin and end is
    // what calls off the end of typing.
    surface->becomeFirstResponder();
    surface->touchesEnded(touches(1));
    EXPECT_TRUE(text.texts.empty());
    EXPECT_TRUE(surface->isKeyboardShown());

    surface->touchesBegan(touches(1));
    surface->touchesCancelled(touches(1));
    EXPECT_TRUE(surface->isKeyboardShown()) << "a cancelled touch is no tap";
}

TEST_F(GLSurfaceInputTest, OpeningAndClosingTheKeyboardPostsTheFourNotices)
{
    testkit::LogCapture log;
    EXPECT_TRUE(surface->becomeFirstResponder());
    EXPECT_TRUE(surface->isFirstResponder());
    EXPECT_TRUE(surface->resignFirstResponder());
    EXPECT_FALSE(surface->isKeyboardShown());

    ASSERT_EQ(4u, text.notices.size());
    EXPECT_EQ("willShow", text.notices[0].name);
    EXPECT_EQ("didShow", text.notices[1].name);
    EXPECT_EQ("willHide", text.notices[2].name);
    EXPECT_EQ("didHide", text.notices[3].name);

    // A 216-point keyboard below a 320 x 480 point view, in pixels from the bottom-left.
    const CCRect hidden(0, -432, 640, 432);
    // Shown, the keyboard rests on the bottom edge; hidden, it lies its own height of 216 x 2 =
    // 432 pixels below. Hiding therefore reports the same two rectangles with begin and end
    // swapped.
    const CCRect shown(0, 0, 640, 432);
    EXPECT_TRUE(sameRect(hidden, text.notices[0].begin));
    EXPECT_TRUE(sameRect(shown, text.notices[0].end));
    EXPECT_TRUE(sameRect(shown, text.notices[2].begin));
    EXPECT_TRUE(sameRect(hidden, text.notices[2].end));
    EXPECT_FLOAT_EQ(0.25f, text.notices[1].duration);
    EXPECT_TRUE(log.contains("Engine2d: offestY = 0.000000"));
}

TEST_F(GLSurfaceInputTest, OpeningTwiceNotifiesOnce)
{
    surface->becomeFirstResponder();
    surface->becomeFirstResponder();
    EXPECT_EQ(2u, text.notices.size());
    surface->resignFirstResponder();
    surface->resignFirstResponder();
    EXPECT_EQ(4u, text.notices.size());
}

TEST_F(GLSurfaceInputTest, KeyboardRectanglesFollowTheViewportAndScales)
{
    surface->setKeyboardFrame(CCRect(0, 280, 320, 200), 0.5f);
    // The viewport starts 20 pixels below the surface, and pixels are divided by 2 across and 4
    // up. That gives a width of 640 / 2 = 320, a height of (400 + 20) / 4 = 105 and a hidden
    // origin of (-400 - 20) / 4 = -105.
    view.setViewPortAndScale(CCRect(0, -20, 640, 1000), 2.0f, 4.0f);
    surface->becomeFirstResponder();

    ASSERT_EQ(2u, text.notices.size());
    // Shown: (0, 0, 640, 400) in pixels; the overhang of 20 adds to its height.
    EXPECT_TRUE(sameRect(CCRect(0, 0, 320, 105), text.notices[1].end));
    // Hidden: (0, -400, 640, 400); its origin also moves down by the overhang.
    EXPECT_TRUE(sameRect(CCRect(0, -105, 320, 105), text.notices[1].begin));
    EXPECT_FLOAT_EQ(0.5f, text.notices[1].duration);
}

TEST_F(GLSurfaceInputTest, TextReachesTheSinkAndComposedTextIsInsertedOnce)
{
    testkit::LogCapture log;
    surface->insertText("ab");
    surface->deleteBackward();
    // Marked text is held back until it is settled. The first unmarkText passes "ni" on, the
    // second finds nothing left to pass, and "hao" never reaches the sink because insertText
    // replaces it.
    surface->setMarkedText("ni");
    surface->unmarkText();
    surface->unmarkText();
    surface->setMarkedText("hao");
    surface->insertText("\xe5\xa5\xbd");

    EXPECT_EQ((std::vector<std::string>{"ab", "<delete>", "ni", "\xe5\xa5\xbd"}), text.texts);
    EXPECT_EQ((std::vector<std::string>{"Engine2d: setMarkedText", "Engine2d: unmarkText", "Engine2d: unmarkText",
                                        "Engine2d: setMarkedText"}),
              log.lines());
    EXPECT_FALSE(surface->hasText());
}

} // namespace

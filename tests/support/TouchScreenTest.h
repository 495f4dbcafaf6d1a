#ifndef TESTS_SUPPORT_TOUCHSCREENTEST_H
#define TESTS_SUPPORT_TOUCHSCREENTEST_H

#include <gtest/gtest.h>

#include <set>

#include "FixedStepClock.h"
#include "HeadlessGL.h"
#include "QuietApplication.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/linux/CCApplication.h"
#include "platform/linux/CCEGLView.h"

namespace testkit {

// A screen of 320 by 480 points on a headless surface (one pixel per point), a running
// scene, and fingers put down, moved and lifted through the GL view's raw touch entries
// at points given in GL coordinates (origin bottom-left).
class TouchScreenTest : public ::testing::Test
{
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 480;

    void SetUp() override;
    void TearDown() override;

    void down(int finger, float x, float y);
    void move(int finger, float x, float y);
    void up(int finger, float x, float y);
    void cancel(int finger, float x, float y);

    // The GL view's touch slots are process-wide: a test ends with no finger down.
    void liftAllFingers();

    // One frame of 1/60 s: scheduler, actions and drawing, drawn into a single pixel since
    // most checks read no pixels (see DirectorFrame.h).
    void frame();
    void frames(int count);
    // One frame of 1/60 s drawn over the whole surface, for checks that read its pixels.
    void seenFrame();

    HeadlessGL gl{kWidth, kHeight};
    FixedStepClock clock;
    QuietApplication application;
    engine2d::CCEGLView* view = nullptr;
    engine2d::CCScene* scene = nullptr;

private:
    std::set<int> m_fingersDown;
};

} // namespace testkit

#endif

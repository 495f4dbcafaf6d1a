#ifndef TESTS_SCREEN_LISTWALK_H
#define TESTS_SCREEN_LISTWALK_H

#include <gtest/gtest.h>

#include <functional>

#include "cocoa/CCGeometry.h"

namespace engine2d {
namespace extension {
class UIDragPanel;
class UIWidget;
} // namespace extension
} // namespace engine2d

namespace screentest {

// Scrolls a drag panel's content from its top to its bottom and back, most of a view at a
// time, and at every stop hands the part of the inner container in view to a check: the
// lowest and the highest y shown, in the inner container's space.
class ListWalk
{
public:
    using Frame = std::function<void()>;
    using Check = std::function<void(float low, float high)>;

    // A finger on the screen: put down, moved and lifted at points of the design space.
    struct Finger
    {
        std::function<void(const engine2d::CCPoint&)> down;
        std::function<void(const engine2d::CCPoint&)> move;
        std::function<void(const engine2d::CCPoint&)> up;
    };

    // The share of a view one stop moves on: what leaves the view at one stop was in it at
    // the one before.
    static constexpr float kStride = 0.9f;
    // One move of a dragging finger, in points: a drag of a view takes about half a second of
    // frames, too slow for a flick, so the list stops where the finger leaves it.
    static constexpr float kFingerStep = 12.0f;

    // Where a drag's finger goes down: on a control of a row in view (a row's button; the row
    // itself when no row in view has a control), or on a row beside its controls, near the
    // view's left edge, where only the list can take the touch.
    enum class Grip
    {
        kControl,
        kBesideControls,
    };

    // The number of stops made.
    static int walk(engine2d::extension::UIDragPanel* panel, const Frame& frame, const Check& check);

    // The same walk as a player makes it: drags from the list's top to its bottom and back,
    // each beginning on a control of a row in view (a row's button; the row itself when no row
    // in view has a control), moving most of a view, a frame a step. It fails when the finger
    // does not reach the control it went down on, when a drag leaves the list where it was,
    // or when `untouched` fails after a drag: no row's action may have fired.
    static ::testing::AssertionResult dragWalk(engine2d::extension::UIDragPanel* panel, const Finger& finger,
                                               const Frame& frame,
                                               const std::function<::testing::AssertionResult()>& untouched,
                                               Grip grip = Grip::kControl);

    // Drags towards the list's end (up: towards its bottom) that many times, each beginning on
    // a control of a row in view, as dragWalk's drags do; fails when one leaves the list where
    // it was.
    static ::testing::AssertionResult dragTowardsTheEnd(engine2d::extension::UIDragPanel* panel, int drags,
                                                        const Finger& finger, const Frame& frame);

private:
    // The point a drag towards the list's end (up: towards its bottom) begins at, and the
    // control there, or null when it begins on a row without one.
    static engine2d::CCPoint dragStart(engine2d::extension::UIDragPanel* panel, bool up,
                                       engine2d::extension::UIWidget*& control);
    // The point beside every control a drag begins at under Grip::kBesideControls, and the
    // control there should one lie under it after all.
    static engine2d::CCPoint besideControls(engine2d::extension::UIDragPanel* panel, bool up,
                                            engine2d::extension::UIWidget*& control);
    static ::testing::AssertionResult dragOnce(engine2d::extension::UIDragPanel* panel, bool up,
                                               const Finger& finger, const Frame& frame,
                                               Grip grip = Grip::kControl);
};

} // namespace screentest

#endif

/*
 * Takes a scrolling list through its rows, either by placing its inner container directly (walk)
 * or by a simulated finger. dragWalk and dragTowardsTheEnd repeat dragOnce, which picks a starting
 * point, presses, moves in small steps and lifts, running a frame after each. They share one
 * measure, the container's y: it is view height less content height, a negative number, at the
 * first row and 0 at the last, so a drag up raises it.
 */
#include "ListWalk.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIDragPanel.h"
#include "ShownWidget.h"
#include "cocoa/CCArray.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace screentest {

// Stops from the first row to the last and back, and returns the number of stops. With a view of
// 400, content of 1000 and a step of 200, y runs -600, -400, -200, 0, -200, -400, -600: seven
// stops. Content that fits gives the single stop 0. The view needs a height above zero, as the
// step is a share of it.
int ListWalk::walk(UIDragPanel* panel, const Frame& frame, const Check& check)
{
    const float view = panel->getSize().height;
    // The inner container's bottom sits this low while its top meets the panel's top.
    const float top = view - panel->getInnerContainerSize().height;
    std::vector<float> stops;
    for (float y = top; y < 0.0f; y += view * kStride)
    {
        stops.push_back(y);
    }
    stops.push_back(0.0f);
    // Begins one below the last entry, so that the stop at 0 is not made twice.
    for (size_t i = stops.size() - 1; i-- > 0;)
    {
        stops.push_back(stops[i]);
    }
    for (float y : stops)
    {
        panel->setInnerContainerPosition(CCPoint(panel->getInnerContainerPosition().x, y), false);
        frame();
        // Read back from the panel, so check gets the position it really took. The range counts up
        // from the content's bottom: y = -600 with a view of 400 gives 600 to 1000, the first
        // rows.
        const float shown = -panel->getInnerContainerPosition().y;
        check(shown, shown + view);
    }
    return static_cast<int>(stops.size());
}

namespace {

constexpr float kEdgeMargin = 24.0f;
// How near its end a list counts as there: a float of the clamp's sums.
constexpr float kArrived = 0.01f;

// One hidden widget on the way up is enough to hide the control; the container's own visibility is
// not looked at.
bool shownInside(UIWidget* widget, UIWidget* container)
{
    for (UIWidget* at = widget; at != nullptr && at != container; at = at->getParent())
    {
        if (!at->isVisible())
        {
            return false;
        }
    }
    return true;
}

// Every control the player could touch among the widget's descendants.
void collectControls(UIWidget* widget, UIWidget* container, std::vector<UIWidget*>& controls)
{
    CCArray* children = widget->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        UIWidget* child = static_cast<UIWidget*>(children->objectAtIndex(i));
        // Descendants go in before their parent, so where centres tie in height dragStart keeps a
        // row's button rather than the row.
        collectControls(child, container, controls);
        if (child->isTouchEnabled() && child->isEnabled() && shownInside(child, container))
        {
            controls.push_back(child);
        }
    }
}

} // namespace

// In a view from 100 to 500 a centre must lie within 124 to 476: of centres at 110, 160 and 260, a
// drag up starts at 160 and a drag down at 260. When no control qualifies, control is null and the
// start is halfway across the view at the low or high mark.
CCPoint ListWalk::dragStart(UIDragPanel* panel, bool up, UIWidget*& control)
{
    const CCRect view = screenRect(panel);
    const float low = view.getMinY() + kEdgeMargin;
    const float high = view.getMaxY() - kEdgeMargin;
    // A drag up starts as low in the view as it can, a drag down as high.
    const auto better = [up](float y, float best) { return up ? y < best : y > best; };
    std::vector<UIWidget*> controls;
    collectControls(panel->getInnerContainer(), panel->getInnerContainer(), controls);
    control = nullptr;
    CCPoint start(view.getMidX(), up ? low : high);
    for (UIWidget* candidate : controls)
    {
        const CCPoint centre = worldCentre(candidate);
        if (centre.y < low || centre.y > high || centre.x < view.getMinX() || centre.x > view.getMaxX())
        {
            continue;
        }
        if (control == nullptr || better(centre.y, start.y))
        {
            control = candidate;
            start = centre;
        }
    }
    return start;
}

// The point is fixed near the view's left edge and is not moved to avoid controls; a control found
// under it is handed back, and dragOnce then fails before the finger goes down.
CCPoint ListWalk::besideControls(UIDragPanel* panel, bool up, UIWidget*& control)
{
    const CCRect view = screenRect(panel);
    const CCPoint start(view.getMinX() + kEdgeMargin, up ? view.getMinY() + kEdgeMargin : view.getMaxY() - kEdgeMargin);
    std::vector<UIWidget*> controls;
    collectControls(panel->getInnerContainer(), panel->getInnerContainer(), controls);
    control = nullptr;
    for (UIWidget* candidate : controls)
    {
        if (screenRect(candidate).containsPoint(start))
        {
            control = candidate;
        }
    }
    return start;
}

::testing::AssertionResult ListWalk::dragOnce(UIDragPanel* panel, bool up, const Finger& finger, const Frame& frame,
                                              Grip grip)
{
    UIWidget* control = nullptr;
    const CCPoint start = grip == Grip::kControl ? dragStart(panel, up, control) : besideControls(panel, up, control);
    if (grip == Grip::kBesideControls && control != nullptr)
    {
        return ::testing::AssertionFailure() << "a drag meant to begin beside the rows' controls would begin on one"
                                             << " at (" << start.x << ", " << start.y << ")";
    }
    const CCRect view = screenRect(panel);
    const float end = up ? view.getMaxY() - kEdgeMargin : view.getMinY() + kEdgeMargin;
    const float before = panel->getInnerContainerPosition().y;
    finger.down(start);
    // Focus is read before the finger moves, because dragging past the threshold cancels the
    // press. A miss is reported only after the finger is up, so a failure does not leave it down.
    const bool reached = control == nullptr || control->isFocused();
    frame();
    // Rounded up so that no move exceeds kFingerStep: a distance of 352 at a step of 20 would take
    // 18 moves. A distance of 0 takes none, so the division by moves is not reached.
    const int moves = static_cast<int>(std::ceil(std::fabs(end - start.y) / kFingerStep));
    for (int i = 1; i <= moves; ++i)
    {
        finger.move(CCPoint(start.x, start.y + (end - start.y) * static_cast<float>(i) / static_cast<float>(moves)));
        frame();
    }
    finger.up(CCPoint(start.x, end));
    frame();
    if (!reached)
    {
        return ::testing::AssertionFailure() << "the finger went down at (" << start.x << ", " << start.y
                                             << ") on a row's control it did not reach";
    }
    if (panel->getInnerContainerPosition().y == before)
    {
        return ::testing::AssertionFailure() << "a drag " << (up ? "up" : "down") << " from (" << start.x << ", "
                                             << start.y << ")" << (control ? " on a row's control" : "")
                                             << " left the list at " << before;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ListWalk::dragTowardsTheEnd(UIDragPanel* panel, int drags, const Finger& finger,
                                                       const Frame& frame)
{
    // The list needs room left for every drag, since dragOnce fails when the list ends where it
    // began.
    for (int i = 0; i < drags; ++i)
    {
        ::testing::AssertionResult dragged = dragOnce(panel, true, finger, frame);
        if (!dragged)
        {
            return dragged;
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ListWalk::dragWalk(UIDragPanel* panel, const Finger& finger, const Frame& frame,
                                              const std::function<::testing::AssertionResult()>& untouched,
                                              Grip grip)
{
    const float top = panel->getSize().height - panel->getInnerContainerSize().height;
    if (top >= 0.0f)
    {
        return ::testing::AssertionFailure() << "the list fits its view: nothing to drag";
    }
    // Each drag moves most of a view; a few more than the list's views allow for short ones.
    const int most = static_cast<int>(-top / panel->getSize().height * 4.0f) + 4;
    // The limit holds for each direction separately: a view of 400 and content of 1000 allow 600 /
    // 400 * 4 + 4 = 10 drags up and 10 down.
    for (bool up : {true, false})
    {
        const float goal = up ? 0.0f : top;
        for (int drags = 0; std::fabs(panel->getInnerContainerPosition().y - goal) > kArrived; ++drags)
        {
            // Reached only while the goal is still unmet, so a list that arrives on its last
            // allowed drag passes.
            if (drags == most)
            {
                return ::testing::AssertionFailure() << "the list is at " << panel->getInnerContainerPosition().y
                                                     << " after " << most << " drags, not at " << goal;
            }
            ::testing::AssertionResult dragged = dragOnce(panel, up, finger, frame, grip);
            if (!dragged)
            {
                return dragged;
            }
            ::testing::AssertionResult quiet = untouched();
            // Asked after each drag, so the walk stops at the drag that set something off.
            if (!quiet)
            {
                return quiet;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace screentest

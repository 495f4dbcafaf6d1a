#ifndef TESTS_SCREEN_LISTWALK_H
#define TESTS_SCREEN_LISTWALK_H

#include <functional>

namespace engine2d {
namespace extension {
class UIDragPanel;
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

    // The share of a view one stop moves on: what leaves the view at one stop was in it at
    // the one before.
    static constexpr float kStride = 0.9f;

    // The number of stops made.
    static int walk(engine2d::extension::UIDragPanel* panel, const Frame& frame, const Check& check);
};

} // namespace screentest

#endif

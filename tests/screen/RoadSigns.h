#ifndef TESTS_SCREEN_ROADSIGNS_H
#define TESTS_SCREEN_ROADSIGNS_H

// What a player on the main road reads off the screen to know where to tap next (the
// scene, the new-player guide's step and its hole, a talk of the story waiting for a tap,
// where a node lies), and the finger that taps. Shared by the screen harness, the road
// test and the road benchmark.

#include "cocoa/CCGeometry.h"

namespace engine2d {
class CCNode;
}
class GuideLayer;
class TalkLayer;

namespace screentest {

// The state of the running scene (-1 for a scene without one).
int runningSceneState();
// A finger down or up at a point of the design space, through the GL view and the touch
// dispatcher; one id per touch.
void touchScreen(bool down, const engine2d::CCPoint& point, int id);
// The finger of a touch that is down, moved to a point of the design space.
void moveTouchOnScreen(const engine2d::CCPoint& point, int id);

// How far from the middle of the guide's hole a finger lands.
constexpr float kHoleReach = 25.0f;

// The guide's step on the screen, or null.
GuideLayer* shownGuide();
// The story's talk once its line is out and a tap anywhere reads on, or null.
TalkLayer* talkAwaitingTap();
// Where the node lies on the screen.
engine2d::CCRect screenRectOf(engine2d::CCNode* node);
// Where a finger lands on the control seen near the middle of the hole: the middle of what
// the two share. False when the hole shows none of the control.
bool pointSeenThroughHole(const engine2d::CCRect& control, const engine2d::CCPoint& hole, engine2d::CCPoint& point);

} // namespace screentest

#endif

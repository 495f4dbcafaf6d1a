/*
 * Runs a scene on a headless surface, feeds touches into it and turns control events into readable
 * names. Each touch method of the fixture goes through one helper, which flips y and calls the
 * view's raw handler for a single finger. The fixture remembers whether a finger is down, so that
 * teardown can cancel it before the engine and then the director caller are taken down.
 */
#include "ControlTestKit.h"

#include "CCDirector.h"
#include "EngineReset.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/linux/CCDirectorCaller.h"
#include "platform/linux/CCEGLView.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace controlkit {

namespace {

// Entry i names the event whose bit is 1 << i, so the order must follow the event bits and there
// must be kControlEventTotalNumber entries.
const char* const kEventNames[] = {"TouchDown", "DragInside", "DragOutside", "DragEnter", "DragExit",
                                   "UpInside", "UpOutside", "Cancel", "ValueChanged"};

const int kTouchId = 0;

void send(void (CCEGLViewProtocol::*phase)(int, int[], float[], float[]), float x, float y)
{
    int ids[] = {kTouchId};
    float xs[] = {x};
    // Raw touches count y from the top: a scene height of 100 is sent as 320 - 100 = 220.
    float ys[] = {static_cast<float>(kViewHeight) - y};
    (CCEGLView::sharedOpenGLView()->*phase)(1, ids, xs, ys);
}

} // namespace

std::string eventName(CCControlEvent event)
{
    for (int i = 0; i < kControlEventTotalNumber; ++i) {
        // Only a single bit matches. TouchDown and DragInside together give 3, which comes out as
        // "mask 3".
        if (event == (1u << i)) return kEventNames[i];
    }
    return "mask " + std::to_string(event);
}

void EventJournal::onEvent(CCObject* sender, CCControlEvent event)
{
    lastSender = sender;
    events.push_back(eventName(event));
}

void EventJournal::listenTo(CCControl* control, CCControlEvent events)
{
    control->addTargetWithActionForControlEvents(this, cccontrol_selector(EventJournal::onEvent), events);
}

void ControlSceneTest::SetUp()
{
    REQUIRE_HEADLESS_GL(gl);
    // The first frame makes the scene the running one; the view comes after it, so that
    // frame draws nowhere.
    scene = CCScene::create();
    CCDirector::sharedDirector()->runWithScene(scene);
    CCDirector::sharedDirector()->mainLoop();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(kViewWidth, kViewHeight);
    CCDirector::sharedDirector()->setOpenGLView(view);
    // The design size equals the frame size, so one point is one view pixel and touches need no
    // scaling.
    view->setDesignResolutionSize(kViewWidth, kViewHeight, kResolutionExactFit);
}

void ControlSceneTest::TearDown()
{
    // gtest calls TearDown even when SetUp returned early, so this guards the case where there is
    // no surface.
    if (!gl.ready()) return;
    // The view is shared by every test of the binary: a touch left down would hold its slot.
    if (touchDown) touchCancel(0, 0);
    testkit::purgeEngine();
    CCDirectorCaller::destroy();
}

void ControlSceneTest::touchBegin(float x, float y)
{
    touchDown = true;
    send(&CCEGLViewProtocol::handleTouchesBegin, x, y);
}

void ControlSceneTest::touchMove(float x, float y) { send(&CCEGLViewProtocol::handleTouchesMove, x, y); }

void ControlSceneTest::touchEnd(float x, float y)
{
    touchDown = false;
    send(&CCEGLViewProtocol::handleTouchesEnd, x, y);
}

void ControlSceneTest::touchCancel(float x, float y)
{
    touchDown = false;
    send(&CCEGLViewProtocol::handleTouchesCancel, x, y);
}

} // namespace controlkit

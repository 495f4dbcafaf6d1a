#ifndef TESTS_EXTENSIONS_GUI_CCCONTROLEXTENSION_CONTROLTESTKIT_H
#define TESTS_EXTENSIONS_GUI_CCCONTROLEXTENSION_CONTROLTESTKIT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUI/CCControlExtension/CCControl.h"
#include "HeadlessGL.h"
#include "layers_scenes_transitions_nodes/CCScene.h"


namespace controlkit {

const int kViewWidth = 480;
const int kViewHeight = 320;

// Notes every control event it is sent, in order, as the event's name.
class EventJournal : public engine2d::CCObject
{
public:
    void onEvent(engine2d::CCObject* sender, engine2d::extension::CCControlEvent event);
    void listenTo(engine2d::extension::CCControl* control, engine2d::extension::CCControlEvent events);

    std::vector<std::string> events;
    engine2d::CCObject* lastSender = nullptr;
};

std::string eventName(engine2d::extension::CCControlEvent event);

// A running scene on a headless surface of 480 x 320 points; touches enter through the GL
// view's raw touch entry points, as the platform layer delivers them.
class ControlSceneTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Touch phases at a point in scene coordinates (origin bottom-left).
    void touchBegin(float x, float y);
    void touchMove(float x, float y);
    void touchEnd(float x, float y);
    void touchCancel(float x, float y);

    testkit::HeadlessGL gl{64, 64};
    engine2d::CCScene* scene = nullptr;

private:
    bool touchDown = false;
};

} // namespace controlkit

#endif

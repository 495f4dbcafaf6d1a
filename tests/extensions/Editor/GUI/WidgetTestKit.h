#ifndef TESTS_EXTENSIONS_EDITOR_GUI_WIDGETTESTKIT_H
#define TESTS_EXTENSIONS_EDITOR_GUI_WIDGETTESTKIT_H

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Editor/GUI/UILayer.h"
#include "Editor/GUI/UIWidget.h"
#include "FixedStepClock.h"
#include "HeadlessGL.h"
#include "TempDir.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/linux/CCApplication.h"
#include "platform/linux/CCEGLView.h"

namespace widgetkit {

// The application the director asks for while it draws.
class QuietApplication : public engine2d::CCApplication
{
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Notes, in order, what a widget tells its listeners: "push", "move", "release",
// "cancel" from the four per-event listeners and "touch 0" to "touch 3" from the touch
// event listener.
class Journal : public engine2d::CCObject
{
public:
    void listenTo(engine2d::extension::UIWidget* widget);

    void onPush(engine2d::CCObject* sender);
    void onMove(engine2d::CCObject* sender);
    void onRelease(engine2d::CCObject* sender);
    void onCancel(engine2d::CCObject* sender);
    void onTouch(engine2d::CCObject* sender, engine2d::extension::TouchEventType type);
    void onEvent(engine2d::CCObject* sender, int type);

    std::vector<std::string> entries;
    std::vector<engine2d::CCObject*> senders;
};

// A screen of 320 by 480 points on a headless surface (one pixel per point) running a
// scene that holds one UI layer; fingers go down, move and lift through the GL view's raw
// touch entries at points in GL coordinates (origin bottom-left).
class WidgetScreenTest : public ::testing::Test
{
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 480;

    void SetUp() override;
    void TearDown() override;

    void down(float x, float y, int finger = 0);
    void move(float x, float y, int finger = 0);
    void up(float x, float y, int finger = 0);
    void cancel(float x, float y, int finger = 0);
    void tap(float x, float y);

    // One frame of 1/60 s: scheduler, actions and drawing.
    void frame();

    // A PNG of one colour in the test's directory; returns its path.
    std::string solidImage(const std::string& name, int width, int height, unsigned char r, unsigned char g,
                           unsigned char b);
    // Puts a frame of that name, cut from a new solid image, into the sprite-frame cache.
    void addFrame(const std::string& name, int width, int height);

    testkit::HeadlessGL gl{kWidth, kHeight};
    testkit::FixedStepClock clock;
    testkit::TempDir dir;
    QuietApplication application;
    engine2d::CCEGLView* view = nullptr;
    engine2d::CCScene* scene = nullptr;
    engine2d::extension::UILayer* layer = nullptr;

private:
    std::set<int> m_fingersDown;
};

} // namespace widgetkit

#endif

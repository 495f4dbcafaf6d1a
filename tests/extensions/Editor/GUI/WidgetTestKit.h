#ifndef TESTS_EXTENSIONS_EDITOR_GUI_WIDGETTESTKIT_H
#define TESTS_EXTENSIONS_EDITOR_GUI_WIDGETTESTKIT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Editor/GUI/UILayer.h"
#include "Editor/GUI/UIWidget.h"
#include "TempDir.h"
#include "TouchScreenTest.h"

namespace widgetkit {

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

// The shared touch screen running a scene that holds one UI layer; one finger unless told.
class WidgetScreenTest : public testkit::TouchScreenTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    void down(float x, float y, int finger = 0) { TouchScreenTest::down(finger, x, y); }
    void move(float x, float y, int finger = 0) { TouchScreenTest::move(finger, x, y); }
    void up(float x, float y, int finger = 0) { TouchScreenTest::up(finger, x, y); }
    void cancel(float x, float y, int finger = 0) { TouchScreenTest::cancel(finger, x, y); }
    void tap(float x, float y);

    // A PNG of one colour in the test's directory; returns its path.
    std::string solidImage(const std::string& name, int width, int height, unsigned char r, unsigned char g,
                           unsigned char b);
    // Puts a frame of that name, cut from a new solid image, into the sprite-frame cache.
    void addFrame(const std::string& name, int width, int height);

    testkit::TempDir dir;
    engine2d::extension::UILayer* layer = nullptr;
};

} // namespace widgetkit

#endif

/*
 * Implements the journal that records listener calls and the fixture that puts a UI layer on the
 * shared touch screen. The journal appends a sender and an entry on each call, so both lists keep
 * the same length and order. The fixture also makes solid PNG files and cached sprite frames for
 * tests that need images.
 */
#include "WidgetTestKit.h"

#include "Editor/GUI/UIHelper.h"
#include "ImageFixtures.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace widgetkit {

void Journal::listenTo(UIWidget* widget)
{
    widget->setPushDownListener(this, callfuncO_selector(Journal::onPush));
    widget->setMoveListener(this, callfuncO_selector(Journal::onMove));
    widget->setReleaseListener(this, callfuncO_selector(Journal::onRelease));
    widget->setCancelListener(this, callfuncO_selector(Journal::onCancel));
    widget->addTouchEventListener(this, toucheventselector(Journal::onTouch));
}

void Journal::onPush(CCObject* sender)
{
    senders.push_back(sender);
    entries.push_back("push");
}

void Journal::onMove(CCObject* sender)
{
    senders.push_back(sender);
    entries.push_back("move");
}

void Journal::onRelease(CCObject* sender)
{
    senders.push_back(sender);
    entries.push_back("release");
}

void Journal::onCancel(CCObject* sender)
{
    senders.push_back(sender);
    entries.push_back("cancel");
}

void Journal::onTouch(CCObject* sender, TouchEventType type)
{
    senders.push_back(sender);
    entries.push_back("touch " + std::to_string(type));
}

// listenTo does not connect this one; a test that wants widget-specific events registers it
// itself.
void Journal::onEvent(CCObject* sender, int type)
{
    senders.push_back(sender);
    entries.push_back("event " + std::to_string(type));
}

void WidgetScreenTest::SetUp()
{
    TouchScreenTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it must be checked here before
    // scene is used.
    if (IsSkipped())
    {
        return;
    }
    layer = UILayer::create();
    scene->addChild(layer);
    frame();
}

void WidgetScreenTest::TearDown()
{
    // Touches end while the layer still exists, and the shared caches are purged before the base
    // tears the screen down, so cached frames do not reach the next test.
    liftAllFingers();
    if (view)
    {
        UIHelper::purgeUIHelper();
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    }
    TouchScreenTest::TearDown();
}

void WidgetScreenTest::tap(float x, float y)
{
    down(x, y);
    up(x, y);
}

std::string WidgetScreenTest::solidImage(const std::string& name, int width, int height, unsigned char r,
                                         unsigned char g, unsigned char b)
{
    imagefixtures::PngFile png;
    png.width = static_cast<unsigned>(width);
    png.height = static_cast<unsigned>(height);
    for (int i = 0; i < width * height; ++i)
    {
        png.samples.insert(png.samples.end(), {r, g, b, 255});
    }
    const std::string path = dir.pathOf(name);
    imagefixtures::writeFile(path, png.bytes());
    return path;
}

void WidgetScreenTest::addFrame(const std::string& name, int width, int height)
{
    const std::string path = solidImage(name + ".png", width, height, 255, 255, 255);
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(path.c_str());
    // A failed assertion returns only from this function; the calling test carries on unless it
    // checks for fatal failures.
    ASSERT_NE(nullptr, texture);
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
        CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, width, height)), name.c_str());
}

} // namespace widgetkit

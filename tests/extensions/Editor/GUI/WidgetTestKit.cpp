#include "WidgetTestKit.h"

#include "CCDirector.h"
#include "Editor/GUI/UIHelper.h"
#include "EngineReset.h"
#include "ImageFixtures.h"
#include "platform/linux/CCDirectorCaller.h"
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

void Journal::onEvent(CCObject* sender, int type)
{
    senders.push_back(sender);
    entries.push_back("event " + std::to_string(type));
}

void WidgetScreenTest::SetUp()
{
    REQUIRE_HEADLESS_GL(gl);
    view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(kWidth, kHeight);
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(view);
    // The flat projection converts touches to points exactly.
    director->setProjection(kCCDirectorProjection2D);
    scene = CCScene::create();
    layer = UILayer::create();
    scene->addChild(layer);
    director->runWithScene(scene);
    frame();
}

void WidgetScreenTest::TearDown()
{
    // The GL view's touch slots are process-wide: free every finger a test left down.
    std::vector<int> fingers(m_fingersDown.begin(), m_fingersDown.end());
    for (int finger : fingers)
    {
        cancel(0.0f, 0.0f, finger);
    }
    if (view)
    {
        UIHelper::purgeUIHelper();
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        testkit::purgeEngine();
        CCDirectorCaller::destroy();
    }
}

void WidgetScreenTest::down(float x, float y, int finger)
{
    int id = finger;
    float xs = x;
    float ys = kHeight - y;
    m_fingersDown.insert(finger);
    view->handleTouchesBegin(1, &id, &xs, &ys);
}

void WidgetScreenTest::move(float x, float y, int finger)
{
    int id = finger;
    float xs = x;
    float ys = kHeight - y;
    view->handleTouchesMove(1, &id, &xs, &ys);
}

void WidgetScreenTest::up(float x, float y, int finger)
{
    int id = finger;
    float xs = x;
    float ys = kHeight - y;
    m_fingersDown.erase(finger);
    view->handleTouchesEnd(1, &id, &xs, &ys);
}

void WidgetScreenTest::cancel(float x, float y, int finger)
{
    int id = finger;
    float xs = x;
    float ys = kHeight - y;
    m_fingersDown.erase(finger);
    view->handleTouchesCancel(1, &id, &xs, &ys);
}

void WidgetScreenTest::tap(float x, float y)
{
    down(x, y);
    up(x, y);
}

void WidgetScreenTest::frame()
{
    clock.step();
    CCDirector::sharedDirector()->mainLoop();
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
    ASSERT_NE(nullptr, texture);
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
        CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, width, height)), name.c_str());
}

} // namespace widgetkit

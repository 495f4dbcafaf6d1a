/*
 * Keeps a menu over a scrolling area from reacting to drags. A touch that begins outside the
 * visible window is refused; otherwise its start is stored and compared with its end on release.
 * Little travel reaches the base menu as an end, more as a cancel, so the began handler has to run
 * before the ended one.
 */
#include "Common/MyMenu.h"

#include <cmath>
#include <cstdarg>

#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

using namespace engine2d;

namespace {

const int kTouchPriority = -128;
// A finger that moved this far on either axis was dragging the map.
const float kTapTolerance = 10.0f;

} // namespace

MyMenu::MyMenu()
    : m_visibleRect(CCRectZero)
    , m_touchBegan(CCPointZero)
{
}

MyMenu* MyMenu::create(CCMenuItem* item, ...)
{
    CCArray* items = nullptr;
    if (item)
    {
        items = CCArray::create(item, nullptr);
        // The arguments carry no count, so the caller must close the list with a null pointer.
        va_list args;
        va_start(args, item);
        for (CCMenuItem* next = va_arg(args, CCMenuItem*); next; next = va_arg(args, CCMenuItem*))
        {
            items->addObject(next);
        }
        va_end(args);
    }
    return createWithArray(items);
}

MyMenu* MyMenu::createWithArray(CCArray* items)
{
    MyMenu* menu = new MyMenu();
    if (menu->initWithArray(items))
    {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

void MyMenu::setVisibleRect(const CCRect& rect)
{
    m_visibleRect = rect;
}

void MyMenu::registerWithTouchDispatcher()
{
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool MyMenu::outsideVisibleRect(const CCPoint& location) const
{
    // Zero width or height means no window is set, so the initial CCRectZero refuses nothing.
    const bool windowSet = m_visibleRect.size.width != 0.0f && m_visibleRect.size.height != 0.0f;
    return windowSet && !m_visibleRect.containsPoint(location);
}

bool MyMenu::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    const CCPoint location = touch->getLocation();
    if (outsideVisibleRect(location))
    {
        return false;
    }
    m_touchBegan = location;
    return CCMenu::ccTouchBegan(touch, event);
}

void MyMenu::ccTouchEnded(CCTouch* touch, CCEvent* event)
{
    const CCPoint location = touch->getLocation();
    // From a start at (100, 50), an end at (109, 50) is a tap and one at (110, 50) is not. Only
    // the end point counts, not the path between.
    const bool tapped = std::fabs(location.x - m_touchBegan.x) < kTapTolerance &&
                        std::fabs(location.y - m_touchBegan.y) < kTapTolerance;
    if (tapped)
    {
        CCMenu::ccTouchEnded(touch, event);
    }
    else
    {
        // The base menu took this touch at its start, so it must still learn that the touch is
        // over.
        CCMenu::ccTouchCancelled(touch, event);
    }
}

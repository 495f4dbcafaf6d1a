/*
 * Lets a sprite take touches on its texture and pass them to one listener. It is registered with
 * the touch dispatcher only between onEnter() and onExit(). ccTouchBegan() decides whether a touch
 * is claimed; the later moved and ended events follow only for a claimed touch, and notify()
 * passes them on.
 */
#include "Common/TSprite.h"

#include "CCDirector.h"
#include "textures/CCTexture2D.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const int kTouchPriority = 0;

} // namespace

TSprite::TSprite()
    : m_listener(nullptr)
    , m_selector(nullptr)
    , m_bMoved(false)
    , m_bIsAddFrame(false)
{
}

TSprite* TSprite::paddleWithTexture(CCTexture2D* texture)
{
    TSprite* sprite = new TSprite();
    sprite->initWithTexture(texture);
    sprite->autorelease();
    return sprite;
}

bool TSprite::initWithTexture(CCTexture2D* texture)
{
    CCSprite::initWithTexture(texture);
    return true;
}

// A second call replaces the first listener. The target is not retained, so it must outlive its
// use here or be replaced with null.
void TSprite::addTouchEventListener(CCObject* target, SEL_TSpriteTouch selector)
{
    m_listener = target;
    m_selector = selector;
}

void TSprite::onEnter()
{
    // The last argument swallows claimed touches, keeping them from targeted delegates later in
    // the order.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    CCSprite::onEnter();
}

void TSprite::onExit()
{
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCSprite::onExit();
}

void TSprite::notify(TouchEventType type)
{
    if (m_listener && m_selector)
    {
        (m_listener->*m_selector)(this, type);
    }
}

bool TSprite::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    CC_UNUSED_PARAM(event);
    const CCSize size = getTexture() ? getTexture()->getContentSize() : CCSizeZero;
    // The touch is converted relative to the anchor point, so the rectangle is centred on zero and
    // fits a sprite anchored in its middle. A 100 by 60 texture claims x from -50 to 50 and y from
    // -30 to 30.
    const CCRect claimed(-size.width / 2, -size.height / 2, size.width, size.height);
    if (!claimed.containsPoint(convertTouchToNodeSpaceAR(touch)))
    {
        return false;
    }
    // Reset before the listener is told, so isMoved() describes the current touch only.
    m_bMoved = false;
    notify(TOUCH_EVENT_BEGAN);
    return true;
}

void TSprite::ccTouchMoved(CCTouch* touch, CCEvent* event)
{
    CC_UNUSED_PARAM(touch);
    CC_UNUSED_PARAM(event);
    m_bMoved = true;
    notify(TOUCH_EVENT_MOVED);
}

void TSprite::ccTouchEnded(CCTouch* touch, CCEvent* event)
{
    CC_UNUSED_PARAM(touch);
    CC_UNUSED_PARAM(event);
    notify(TOUCH_EVENT_ENDED);
}

CCObject* TSprite::copyWithZone(CCZone* zone)
{
    CC_UNUSED_PARAM(zone);
    // The extra reference stands for the copy, so the caller releases it as it would a real one.
    retain();
    return this;
}

#ifndef GAME_COMMON_TSPRITE_H
#define GAME_COMMON_TSPRITE_H

#include "Editor/GUI/UIWidget.h"
#include "sprite_nodes/CCSprite.h"
#include "touch_dispatcher/CCStandardTouchDelegate.h"

class TSprite;

// The listener hears began, moved and ended, as widget listeners do.
typedef void (engine2d::CCObject::*SEL_TSpriteTouch)(TSprite* sprite, engine2d::extension::TouchEventType type);
#define tspritetouch_selector(_SELECTOR) static_cast<SEL_TSpriteTouch>(&_SELECTOR)

// A sprite that claims the touches on its texture and reports them to one listener.
class TSprite : public engine2d::CCSprite, public engine2d::CCStandardTouchDelegate
{
public:
    TSprite();

    static TSprite* paddleWithTexture(engine2d::CCTexture2D* texture);
    bool initWithTexture(engine2d::CCTexture2D* texture) override;
    using engine2d::CCSprite::initWithTexture;

    void addTouchEventListener(engine2d::CCObject* target, SEL_TSpriteTouch selector);

    void onEnter() override;
    void onExit() override;

    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void ccTouchMoved(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void ccTouchEnded(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    // A sprite held by the touch dispatcher is shared, never copied.
    engine2d::CCObject* copyWithZone(engine2d::CCZone* zone) override;

    // Set while the finger moved; kept for the listener, the sprite does not read it.
    bool isMoved() const { return m_bMoved; }
    bool getIsAddFrame() const { return m_bIsAddFrame; }
    void setIsAddFrame(bool value) { m_bIsAddFrame = value; }

private:
    void notify(engine2d::extension::TouchEventType type);

    engine2d::CCObject* m_listener;
    SEL_TSpriteTouch m_selector;
    bool m_bMoved;
    bool m_bIsAddFrame;
};

#endif

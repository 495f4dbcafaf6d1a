#ifndef GAME_COMMON_MYMENU_H
#define GAME_COMMON_MYMENU_H

#include "cocoa/CCGeometry.h"
#include "menu_nodes/CCMenu.h"

// A menu for scrolling maps: touches outside its visible window fall through to what lies
// below, and a finger that travelled while down is a drag, not a tap.
class MyMenu : public engine2d::CCMenu
{
public:
    MyMenu();

    // The items up to a null item; none when the first is null.
    static MyMenu* create(engine2d::CCMenuItem* item, ...);
    static MyMenu* createWithArray(engine2d::CCArray* items);

    // In world coordinates, like touch locations. A rectangle without width or height
    // accepts touches anywhere.
    void setVisibleRect(const engine2d::CCRect& rect);

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void ccTouchEnded(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

private:
    bool outsideVisibleRect(const engine2d::CCPoint& location) const;

    engine2d::CCRect m_visibleRect;
    engine2d::CCPoint m_touchBegan;
};

#endif

#ifndef GAME_SLAYER_ALERT_H
#define GAME_SLAYER_ALERT_H

#include "actions/CCCallFunc.h"
#include "menu_nodes/CCMenuItem.h"
#include "cocoa/CCGeometry.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"

namespace engine2d {
class CCMenu;
class CCMenuItemSprite;
} // namespace engine2d

namespace xe {

// True while an alert is on screen; screens ignore their own buttons meanwhile.
extern bool S_isShowing;

// A modal alert drawn with plain nodes: a panel in the middle of the screen holding what
// the caller adds, and an OK button. It takes every touch; one outside the panel closes it.
class Alert : public engine2d::CCLayer
{
public:
    Alert();
    ~Alert() override;

    virtual void _clickOKCallback(engine2d::CCObject* sender);
    virtual void _initBackground();
    virtual void _initButton();

    // Builds the panel and the buttons.
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void ccTouchMoved(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void ccTouchEnded(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void ccTouchCancelled(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void addContent(engine2d::CCNode* node);
    // The layer later alerts are shown on; it is kept alive while it is the alert layer.
    static void setAlertLayer(engine2d::CCLayer* layer);
    // Null while none is set.
    static engine2d::CCLayer* getAlertLayer();
    // Nothing happens while no alert layer is set.
    void showAlert();
    static bool isShowing();

protected:
    // The target is retained; the selector may be null.
    void setTarget(engine2d::CCObject* target, engine2d::SEL_CallFunc okSelector);
    bool touchesPanel(engine2d::CCTouch* touch);
    // The click, the selector if any, then the alert goes.
    void closeWith(engine2d::SEL_CallFunc selector);
    // Empties the panel and leaves the screen, without a sound.
    void close();
    // A button of the panel with its outlined title, at the given centre.
    engine2d::CCMenuItemSprite* makeButton(const char* titleKey, const char* normalImage,
                                           engine2d::SEL_MenuHandler selector, const engine2d::CCPoint& centre);
    void addMenu(engine2d::CCMenu* menu);

private:
    engine2d::CCLayer* m_content;
    engine2d::CCRect m_touchRect;
    engine2d::CCMenu* m_menu;
    engine2d::CCObject* m_target;
    engine2d::SEL_CallFunc m_okSelector;
};

} // namespace xe

#endif

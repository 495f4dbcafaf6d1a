#ifndef EXTENSIONS_EDITOR_GUI_UILAYER_H
#define EXTENSIONS_EDITOR_GUI_UILAYER_H

#include "ExtensionMacros.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"

NS_CC_EXT_BEGIN

class UIInputManager;
class UIRootWidget;
class UIWidget;

// A layer that hosts one widget tree and routes its touches to the widgets. It claims
// (and swallows) a touch only when a widget takes it, so touches on empty parts fall
// through to the layers below.
class UILayer : public CCLayer
{
public:
    UILayer();
    virtual ~UILayer();

    static UILayer* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;
    void setVisible(bool visible) override;

    bool ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent) override;

    void addWidget(UIWidget* widget);
    void removeWidget(UIWidget* widget);
    UIWidget* getWidgetByName(const char* name);
    UIRootWidget* getRootWidget() const { return m_pRootWidget; }
    UIInputManager* getInputManager() const { return m_pInputManager; }

    virtual void clear();
    virtual void dispose();

private:
    UIRootWidget* m_pRootWidget;
    UIInputManager* m_pInputManager;
};

NS_CC_EXT_END

#endif

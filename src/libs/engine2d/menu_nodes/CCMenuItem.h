#ifndef ENGINE2D_MENU_NODES_CCMENUITEM_H
#define ENGINE2D_MENU_NODES_CCMENUITEM_H

#include "base_nodes/CCNodeRGBA.h"

NS_CC_BEGIN

typedef void (CCObject::*SEL_MenuHandler)(CCObject*);
#define menu_selector(_SELECTOR) static_cast<::engine2d::SEL_MenuHandler>(&_SELECTOR)

// What a menu selects and activates: a target and selector plus a script tap handler,
// called when a touch is lifted over the item.
class CCMenuItem : public CCNodeRGBA
{
public:
    CCMenuItem();
    virtual ~CCMenuItem();

    bool initWithTarget(CCObject* rec, SEL_MenuHandler selector);

    // The item's box in its parent's space.
    CCRect rect();

    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void registerScriptTapHandler(int nHandler);
    virtual void unregisterScriptTapHandler();
    virtual bool isEnabled();
    virtual void setEnabled(bool value);
    virtual bool isSelected();

    int getScriptTapHandler() const { return m_nScriptTapHandler; }

protected:
    bool m_bSelected;
    bool m_bEnabled;
    CCObject* m_pListener;
    SEL_MenuHandler m_pfnSelector;
    int m_nScriptTapHandler;
};

NS_CC_END

#endif

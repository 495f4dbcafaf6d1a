#ifndef ENGINE2D_MENU_NODES_CCMENUITEMLABEL_H
#define ENGINE2D_MENU_NODES_CCMENUITEMLABEL_H

#include "menu_nodes/CCMenuItem.h"

NS_CC_BEGIN

// The tag of the zoom a label item runs while it is pressed.
const int kZoomActionTag = static_cast<int>(0xc0c05002u);

// An item that shows a label node (one of the label kinds) and zooms it while pressed.
class CCMenuItemLabel : public CCMenuItem
{
public:
    CCMenuItemLabel();
    virtual ~CCMenuItemLabel();

    static CCMenuItemLabel* create(CCNode* label);
    static CCMenuItemLabel* create(CCNode* label, CCObject* target, SEL_MenuHandler selector);
    bool initWithLabel(CCNode* label, CCObject* target, SEL_MenuHandler selector);

    // Sets the label's text and takes the label's new size.
    void setString(const char* label);

    virtual const ccColor3B& getDisabledColor();
    virtual void setDisabledColor(const ccColor3B& color);
    virtual CCNode* getLabel();
    virtual void setLabel(CCNode* label);

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    ccColor3B m_tDisabledColor;
    CCNode* m_pLabel;
    ccColor3B m_tColorBackup;
    float m_fOriginalScale;
};

NS_CC_END

#endif

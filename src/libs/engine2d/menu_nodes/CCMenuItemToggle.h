#ifndef ENGINE2D_MENU_NODES_CCMENUITEMTOGGLE_H
#define ENGINE2D_MENU_NODES_CCMENUITEMTOGGLE_H

#include "menu_nodes/CCMenuItem.h"

NS_CC_BEGIN

// The tag of the sub-item a toggle shows.
const int kCurrentItem = static_cast<int>(0xc0c05001u);

// An item that shows one of its sub-items and moves to the next on each activation.
class CCMenuItemToggle : public CCMenuItem
{
public:
    CCMenuItemToggle();
    virtual ~CCMenuItemToggle();

    static CCMenuItemToggle* create(CCMenuItem* item);
    bool initWithItem(CCMenuItem* item);

    void addSubItem(CCMenuItem* item);
    // The sub-item at the selected index, or null when there is none.
    CCMenuItem* selectedItem();

    virtual unsigned int getSelectedIndex();
    virtual void setSelectedIndex(unsigned int index);
    virtual CCArray* getSubItems();
    virtual void setSubItems(CCArray* subItems);

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool var) override;

protected:
    unsigned int m_uSelectedIndex;
    CCArray* m_pSubItems;

private:
    unsigned int subItemCount() const;
};

NS_CC_END

#endif

#ifndef GAME_COMMON_ITEMDETAILPANEL_H
#define GAME_COMMON_ITEMDETAILPANEL_H

namespace engine2d {
class CCNode;
}

class Equipment;
class Hero;

// What the touchable icons need of the item and hero detail panel, which the hero screens
// build. The panel is an autoreleased node until someone adds it.
class ItemDetailPanel
{
public:
    virtual ~ItemDetailPanel() {}

    virtual engine2d::CCNode* panelNode() = 0;
    // -1 as team index: the hero or item is shown on its own, outside the line-up.
    virtual void SetHero(Hero* hero, int teamIndex) = 0;
    virtual void SetCurrentEquipment(Equipment* item, int teamIndex, int slot) = 0;
    // With true the close button removes the panel from its parent.
    virtual void setRemoveOnClose(bool remove) = 0;
    virtual void UseBtnEvent() = 0;
};

#endif

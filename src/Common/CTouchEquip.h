#ifndef GAME_COMMON_CTOUCHEQUIP_H
#define GAME_COMMON_CTOUCHEQUIP_H

#include "Common/CTouchItem.h"

class Equipment;

class CTouchEquip : public CTouchItem
{
public:
    CTouchEquip();

    static CTouchEquip* create();

    // A null item only clears the link: the images and the tap binding stay.
    void setEquip(Equipment* item);
    Equipment* getEquipment() const { return m_pEquipment; }

    void onClick(engine2d::CCObject* sender, engine2d::extension::TouchEventType type);

private:
    Equipment* m_pEquipment;
};

#endif

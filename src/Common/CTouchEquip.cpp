/*
 * Links an equipment item to a touchable icon and opens its detail panel on a tap. setEquip stores
 * the link and has the base class bind onClick and load the images; onClick reads the link again
 * when the touch ends.
 */
#include "Common/CTouchEquip.h"

#include "Common/ItemDetailPanel.h"
#include "Game/Record/Equipment.h"

using namespace engine2d;
using namespace engine2d::extension;

CTouchEquip::CTouchEquip()
    : m_pEquipment(nullptr)
{
}

CTouchEquip* CTouchEquip::create()
{
    CTouchEquip* item = new CTouchEquip();
    if (item->init())
    {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

void CTouchEquip::setEquip(Equipment* item)
{
    // Only the pointer is kept, so the item has to outlive the link.
    m_pEquipment = item;
    if (item)
    {
        showRecord(toucheventselector(CTouchEquip::onClick), item->GetStar(), item->GetSImageName(), true);
    }
}

void CTouchEquip::onClick(CCObject* sender, TouchEventType type)
{
    CC_UNUSED_PARAM(sender);
    // A cleared link leaves the binding in place, but there is nothing to show.
    if (type != TOUCH_EVENT_ENDED || !m_pEquipment)
    {
        return;
    }
    ItemDetailPanel* panel = openDetailPanel();
    if (panel)
    {
        panel->SetCurrentEquipment(m_pEquipment, -1, -1);
        showDetailPanel(panel);
    }
}

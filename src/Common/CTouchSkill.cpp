/*
 * Links a skill to a touchable icon and opens its detail panel on a tap. setSkill stores the link
 * and lets the base class bind onClick and load the images.
 */
#include "Common/CTouchSkill.h"

#include "Common/ItemDetailPanel.h"
#include "Game/Record/Skill.h"

using namespace engine2d;
using namespace engine2d::extension;

CTouchSkill::CTouchSkill()
    : m_pSkill(nullptr)
{
}

CTouchSkill* CTouchSkill::create()
{
    CTouchSkill* item = new CTouchSkill();
    if (item->init())
    {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

void CTouchSkill::setSkill(Skill* skill)
{
    // The skill is not retained, so it has to outlive the link.
    m_pSkill = skill;
    if (skill)
    {
        showRecord(toucheventselector(CTouchSkill::onClick), skill->GetStar(), skill->GetSImageName(), true);
    }
}

void CTouchSkill::onClick(CCObject* sender, TouchEventType type)
{
    CC_UNUSED_PARAM(sender);
    // A cleared link leaves the binding in place, but there is nothing to show.
    if (type != TOUCH_EVENT_ENDED || !m_pSkill)
    {
        return;
    }
    ItemDetailPanel* panel = openDetailPanel();
    if (panel)
    {
        // A skill is shown through the same panel call as an equipment item.
        panel->SetCurrentEquipment(m_pSkill, -1, -1);
        showDetailPanel(panel);
    }
}

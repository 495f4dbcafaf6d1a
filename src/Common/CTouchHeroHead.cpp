/*
 * Links a hero to a touchable head icon and opens the hero's detail panel on a tap. setHero stores
 * the link and passes the star and head image to the base class, which binds onClick for the
 * release.
 */
#include "Common/CTouchHeroHead.h"

#include "Common/ItemDetailPanel.h"
#include "Game/Record/Hero.h"

using namespace engine2d;
using namespace engine2d::extension;

CTouchHeroHead::CTouchHeroHead()
    : m_pHero(nullptr)
{
}

CTouchHeroHead* CTouchHeroHead::create()
{
    CTouchHeroHead* item = new CTouchHeroHead();
    if (item->init())
    {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

void CTouchHeroHead::setHero(Hero* hero)
{
    // No reference is taken, so the hero has to stay alive while it is linked.
    m_pHero = hero;
    if (hero)
    {
        showRecord(toucheventselector(CTouchHeroHead::onClick), hero->GetStar(), hero->GetHeadImageName(), false);
    }
}

void CTouchHeroHead::onClick(CCObject* sender, TouchEventType type)
{
    CC_UNUSED_PARAM(sender);
    // A cleared link leaves the binding in place, but there is nothing to show.
    if (type != TOUCH_EVENT_ENDED || !m_pHero)
    {
        return;
    }
    ItemDetailPanel* panel = openDetailPanel();
    if (panel)
    {
        panel->SetHero(m_pHero, -1);
        showDetailPanel(panel);
    }
}

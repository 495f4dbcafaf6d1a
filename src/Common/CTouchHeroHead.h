#ifndef GAME_COMMON_CTOUCHHEROHEAD_H
#define GAME_COMMON_CTOUCHHEROHEAD_H

#include "Common/CTouchItem.h"

class Hero;

class CTouchHeroHead : public CTouchItem
{
public:
    CTouchHeroHead();

    static CTouchHeroHead* create();

    // A null hero only clears the link: the images and the tap binding stay.
    void setHero(Hero* hero);
    Hero* getHero() const { return m_pHero; }

    void onClick(engine2d::CCObject* sender, engine2d::extension::TouchEventType type);

private:
    Hero* m_pHero;
};

#endif

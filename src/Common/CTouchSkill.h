#ifndef GAME_COMMON_CTOUCHSKILL_H
#define GAME_COMMON_CTOUCHSKILL_H

#include "Common/CTouchItem.h"

class Skill;

class CTouchSkill : public CTouchItem
{
public:
    CTouchSkill();

    static CTouchSkill* create();

    // A null skill only clears the link: the images and the tap binding stay.
    void setSkill(Skill* skill);
    Skill* getSkill() const { return m_pSkill; }

    void onClick(engine2d::CCObject* sender, engine2d::extension::TouchEventType type);

private:
    Skill* m_pSkill;
};

#endif

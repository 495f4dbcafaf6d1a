/*
 * Keeps the one installed line-up pointer, which this class does not own.
 */
#include "Game/Record/HeroLineup.h"

HeroLineup* HeroLineup::s_current = nullptr;

void HeroLineup::Install(HeroLineup* lineup)
{
    s_current = lineup;
}

HeroLineup* HeroLineup::Current()
{
    return s_current;
}

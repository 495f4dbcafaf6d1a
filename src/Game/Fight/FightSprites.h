#ifndef GAME_FIGHT_FIGHTSPRITES_H
#define GAME_FIGHT_FIGHTSPRITES_H

#include <string>

#include "cocoa/CCGeometry.h"

namespace engine2d {
class CCSprite;
}

// The pictures and the screen size the fight's pieces share. A missing picture gives an
// empty sprite, so the steps that move it still run.
class FightSprites
{
public:
    // A picture of the image directory; an empty name gives an empty sprite.
    static engine2d::CCSprite* picture(const std::string& name);
    // A picture of the animation directory.
    static engine2d::CCSprite* animationPicture(const char* name);
    static engine2d::CCSize winSize();
};

#endif

#ifndef GAME_GAME_SCENE_RECHARGEBUTTONSHINE_H
#define GAME_GAME_SCENE_RECHARGEBUTTONSHINE_H

#include "cocoa/CCGeometry.h"

namespace engine2d {
class CCNode;
}

// The first-recharge dressing the hub and the market give their recharge button: a light
// sweeping over it and a sparkle hopping between three places around it.
class RechargeButtonShine
{
public:
    static constexpr int kSparklePlaces = 3;

    // Plays one sweep over the button's picture, replacing a sweep still playing.
    static void sweep(engine2d::CCNode* renderer);
    // Where the sparkle shows at its index (taken modulo the places).
    static engine2d::CCPoint sparklePlace(int index);
};

#endif

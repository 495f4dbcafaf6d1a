#ifndef GAME_SCENE_BAGPROPUSE_H
#define GAME_SCENE_BAGPROPUSE_H

#include <string>

#include "Game/Scene/SceneState.h"

// What putting a prop of a type to use does: the request it sends or the screen it leads
// to, and the local effect the bag applies when the server confirms a consumed prop.
struct BagPropUse
{
    enum class Kind
    {
        kNone,
        kTreasure,
        kGift,
        kConsume,
        kScene,
        kRename
    };
    enum class Effect
    {
        kNone,
        kStamina,
        kCombat,
        kSilver,
        kGold
    };

    static constexpr int kRenameProp = 6071;
    static constexpr int kSilverProp = 6116;
    static constexpr int kGoldProp = 6117;
    static constexpr int kNoHeroTab = -1;

    static BagPropUse of(int propType);
    // Gift packs show their contents before they are opened.
    static bool isGiftPack(int propType);
    // Boxes and gift packs: their use button says "open".
    static bool opensSomething(int propType);
    // The string-table key of the prop's description, "Q" + (2 x (type - 6000) + 2), for any
    // type a reply may carry.
    static std::string descriptionKey(int propType);

    Kind kind;
    Effect effect;
    sceneState_t state;
    int heroTab;
};

#endif

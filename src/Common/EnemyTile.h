#ifndef GAME_COMMON_ENEMYTILE_H
#define GAME_COMMON_ENEMYTILE_H

namespace engine2d {
namespace extension {
class UIWidget;
}
}

// What the entry burst needs of an enemy hero tile of the fight playback: the tile is a
// widget that also implements this, and the burst goes where its head image is.
class EnemyTile
{
public:
    virtual ~EnemyTile() {}

    virtual engine2d::extension::UIWidget* getHeadImg() = 0;
};

#endif

#ifndef ENGINE2D_ACTIONS_CCTILEDGRID3DACTION_H
#define ENGINE2D_ACTIONS_CCTILEDGRID3DACTION_H

#include "actions/CCGridAction.h"
#include "ccTypes.h"

NS_CC_BEGIN

// The base of effects that move the independent tiles of a tiled grid.
class CCTiledGrid3DAction : public CCGridAction
{
public:
    CCGridBase* getGrid() override;

    // The target's tiles, valid while the action runs.
    ccQuad3 tile(const CCPoint& position);
    ccQuad3 originalTile(const CCPoint& position);
    void setTile(const CCPoint& position, const ccQuad3& coords);
};

NS_CC_END

#endif

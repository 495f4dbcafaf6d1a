#ifndef ENGINE2D_ACTIONS_CCGRID3DACTION_H
#define ENGINE2D_ACTIONS_CCGRID3DACTION_H

#include "actions/CCGridAction.h"
#include "ccTypes.h"

NS_CC_BEGIN

// The base of effects that move the shared vertices of a 3D grid.
class CCGrid3DAction : public CCGridAction
{
public:
    CCGridBase* getGrid() override;

    // The target's grid points, valid while the action runs.
    ccVertex3F vertex(const CCPoint& position);
    ccVertex3F originalVertex(const CCPoint& position);
    void setVertex(const CCPoint& position, const ccVertex3F& vertex);
};

NS_CC_END

#endif

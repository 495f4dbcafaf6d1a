/*
 * Gives tile effects their grid and passes tile reads and writes to the grid on the current
 * target.
 */
#include "actions/CCTiledGrid3DAction.h"

#include "base_nodes/CCNode.h"
#include "effects/CCTiledGrid3D.h"

NS_CC_BEGIN

namespace {

CCTiledGrid3D* gridOf(CCNode* pTarget)
{
    // The cast is unchecked, so the target must exist and carry a CCTiledGrid3D, the type getGrid
    // creates.
    return static_cast<CCTiledGrid3D*>(pTarget->getGrid());
}

} // namespace

CCGridBase* CCTiledGrid3DAction::getGrid()
{
    return CCTiledGrid3D::create(m_sGridSize);
}

ccQuad3 CCTiledGrid3DAction::tile(const CCPoint& position)
{
    return gridOf(getTarget())->tile(position);
}

ccQuad3 CCTiledGrid3DAction::originalTile(const CCPoint& position)
{
    return gridOf(getTarget())->originalTile(position);
}

void CCTiledGrid3DAction::setTile(const CCPoint& position, const ccQuad3& coords)
{
    gridOf(getTarget())->setTile(position, coords);
}

NS_CC_END

/*
 * Creates the 3D grid for an effect and passes its vertex reads and writes on to the grid its
 * target currently holds.
 */
#include "actions/CCGrid3DAction.h"

#include "base_nodes/CCNode.h"
#include "effects/CCGrid3D.h"

NS_CC_BEGIN

namespace {

CCGrid3D* gridOf(CCNode* pTarget)
{
    // The cast is unchecked and the accessors use its result directly, so the target must hold a
    // CCGrid3D.
    return static_cast<CCGrid3D*>(pTarget->getGrid());
}

} // namespace

CCGridBase* CCGrid3DAction::getGrid()
{
    return CCGrid3D::create(m_sGridSize);
}

ccVertex3F CCGrid3DAction::vertex(const CCPoint& position)
{
    return gridOf(getTarget())->vertex(position);
}

ccVertex3F CCGrid3DAction::originalVertex(const CCPoint& position)
{
    return gridOf(getTarget())->originalVertex(position);
}

void CCGrid3DAction::setVertex(const CCPoint& position, const ccVertex3F& vertex)
{
    gridOf(getTarget())->setVertex(position, vertex);
}

NS_CC_END

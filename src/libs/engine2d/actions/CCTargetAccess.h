#ifndef ENGINE2D_ACTIONS_CCTARGETACCESS_H
#define ENGINE2D_ACTIONS_CCTARGETACCESS_H

#include "base_nodes/CCNode.h"

NS_CC_BEGIN

// Reads and writes a target's position, rotation and scale: when its class is known to keep
// the node's own accessors (ccKeepsTheNodeAccessors) they are called directly, without the
// virtual table; otherwise through it, so that a class with accessors of its own sees every
// call.
template <bool TargetKeepsAccessors>
struct CCTargetAccess
{
    static const CCPoint& position(CCNode* pTarget)
    {
        if constexpr (TargetKeepsAccessors)
        {
            return pTarget->CCNode::getPosition();
        }
        return pTarget->getPosition();
    }

    static void setPosition(CCNode* pTarget, const CCPoint& position)
    {
        if constexpr (TargetKeepsAccessors)
        {
            pTarget->CCNode::setPosition(position);
            return;
        }
        pTarget->setPosition(position);
    }

    static void setRotation(CCNode* pTarget, float x, float y)
    {
        if constexpr (TargetKeepsAccessors)
        {
            pTarget->CCNode::setRotationX(x);
            pTarget->CCNode::setRotationY(y);
            return;
        }
        pTarget->setRotationX(x);
        pTarget->setRotationY(y);
    }

    static void setScale(CCNode* pTarget, float x, float y)
    {
        if constexpr (TargetKeepsAccessors)
        {
            pTarget->CCNode::setScaleX(x);
            pTarget->CCNode::setScaleY(y);
            return;
        }
        pTarget->setScaleX(x);
        pTarget->setScaleY(y);
    }
};

NS_CC_END

#endif

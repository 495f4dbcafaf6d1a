#include "PicturesOver.h"

#include <algorithm>

#include "DrawOrder.h"
#include "Editor/Armature/CCArmature.h"
#include "ShownWidget.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;

namespace screentest {

namespace {

bool isPicture(CCNode* node)
{
    return dynamic_cast<extension::CCArmature*>(node) != nullptr
        || (dynamic_cast<CCSprite*>(node) != nullptr && dynamic_cast<CCLabelTTF*>(node) == nullptr);
}

CCRect boundsOnScreen(CCNode* node)
{
    CCNode* parent = node->getParent();
    const CCRect bounds = node->boundingBox();
    return parent != nullptr ? CCRectApplyAffineTransform(bounds, parent->nodeToWorldTransform()) : bounds;
}

} // namespace

std::vector<CCNode*> picturesOver(CCNode* scene, CCNode* node, const CCPoint& point)
{
    std::vector<CCNode*> order;
    DrawOrder::walk(scene, order);
    std::vector<CCNode*> over;
    const auto at = std::find(order.begin(), order.end(), node);
    if (at == order.end())
    {
        return over;
    }
    for (auto later = at + 1; later != order.end(); ++later)
    {
        CCNode* picture = *later;
        if (isPicture(picture) && !DrawOrder::isWithin(picture, node) && nodeShown(picture)
            && boundsOnScreen(picture).containsPoint(point))
        {
            over.push_back(picture);
        }
    }
    return over;
}

} // namespace screentest

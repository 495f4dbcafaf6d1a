/*
 * Finds what is drawn over a node by listing the scene in draw order and testing everything that
 * comes after the node. picturesOver does this for one point; opaquePicturesOver drops the
 * pictures that are clear there, and picturesOverRect repeats it at five probe points and merges
 * the results. The returned pointers still belong to the scene and hold no reference of their own.
 */
#include "PicturesOver.h"

#include <algorithm>

#include "Common/ResManager.h"
#include "DrawOrder.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/GUI/RectClippingNode.h"
#include "PicturePixel.h"
#include "ShownWidget.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace screentest {

namespace {

// A text label passes the sprite cast too, so it has to be ruled out by name.
bool isPicture(CCNode* node)
{
    return dynamic_cast<extension::CCArmature*>(node) != nullptr
        || (dynamic_cast<CCSprite*>(node) != nullptr && dynamic_cast<CCLabelTTF*>(node) == nullptr);
}

// Whether a clipping rectangle the picture is drawn in cuts the point away: a list's rows
// scrolled past its top are not over what lies above the list.
bool clippedAway(CCNode* picture, const CCPoint& point)
{
    // One enabled clipping ancestor that misses the point is enough, however far up it is, so the
    // climb goes on to the root.
    for (CCNode* node = picture->getParent(); node != nullptr; node = node->getParent())
    {
        auto* clip = dynamic_cast<extension::RectClippingNode*>(node);
        if (clip == nullptr || !clip->isClippingEnabled())
        {
            continue;
        }
        const CCSize& size = clip->getClippingSize();
        const CCRect shown =
            CCRectApplyAffineTransform(CCRect(0, 0, size.width, size.height), clip->nodeToWorldTransform());
        if (!shown.containsPoint(point))
        {
            return true;
        }
    }
    return false;
}

// boundingBox is given in the parent's space, so the parent's transform, not the node's own, takes
// it to the screen. A root has no parent and its box is used as it is.
CCRect boundsOnScreen(CCNode* node)
{
    CCNode* parent = node->getParent();
    const CCRect bounds = node->boundingBox();
    return parent != nullptr ? CCRectApplyAffineTransform(bounds, parent->nodeToWorldTransform()) : bounds;
}

// Whether the picture leaves the point on the screen seen: it shows one of the readable
// pictures, whole, and that picture is clear there.
bool clearAt(CCNode* picture, const CCPoint& point, const std::vector<std::string>& readablePictures)
{
    // An armature is no sprite, so it ends here and counts as hiding the point.
    CCSprite* sprite = dynamic_cast<CCSprite*>(picture);
    if (sprite == nullptr || sprite->getTexture() == nullptr)
    {
        return false;
    }
    const CCSize size = sprite->getContentSize();
    const CCPoint inside = sprite->convertToNodeSpace(point);
    for (const std::string& name : readablePictures)
    {
        // The texture cache returns the same object for a picture it already holds, so comparing
        // pointers tells which file the sprite shows.
        const char* path = ResManager::GetSingletonPtr()->GetImagePath(name.c_str());
        if (CCTextureCache::sharedTextureCache()->addImage(path) == sprite->getTexture())
        {
            // Node space runs upwards and picture shares run down from the top: in a sprite 100
            // high, y 25 becomes share 0.75.
            return pictureAlphaAt("res/" + name, inside.x / size.width, 1.0 - inside.y / size.height) == 0;
        }
    }
    return false;
}

} // namespace

std::vector<CCNode*> picturesOver(CCNode* scene, CCNode* node, const CCPoint& point)
{
    std::vector<CCNode*> order;
    DrawOrder::walk(scene, order);
    std::vector<CCNode*> over;
    const auto at = std::find(order.begin(), order.end(), node);
    // A node that was not drawn gives an empty list, the same answer as a node with nothing over
    // it.
    if (at == order.end())
    {
        return over;
    }
    for (auto later = at + 1; later != order.end(); ++later)
    {
        CCNode* picture = *later;
        if (isPicture(picture) && !DrawOrder::isWithin(picture, node) && nodeShown(picture)
            && boundsOnScreen(picture).containsPoint(point) && !clippedAway(picture, point))
        {
            over.push_back(picture);
        }
    }
    return over;
}

std::vector<CCNode*> opaquePicturesOver(CCNode* scene, CCNode* node, const CCPoint& point,
                                        const std::vector<std::string>& readablePictures)
{
    std::vector<CCNode*> opaque;
    for (CCNode* picture : picturesOver(scene, node, point))
    {
        if (!clearAt(picture, point, readablePictures))
        {
            opaque.push_back(picture);
        }
    }
    return opaque;
}

std::vector<CCPoint> probePointsOf(const CCRect& rect)
{
    // A rectangle from (0, 0) to (100, 40) gives (50, 20), (4, 4), (96, 4), (4, 36) and (96, 36).
    const float inset = 4.0f;
    return {CCPoint(rect.getMidX(), rect.getMidY()), CCPoint(rect.getMinX() + inset, rect.getMinY() + inset),
            CCPoint(rect.getMaxX() - inset, rect.getMinY() + inset),
            CCPoint(rect.getMinX() + inset, rect.getMaxY() - inset),
            CCPoint(rect.getMaxX() - inset, rect.getMaxY() - inset)};
}

std::vector<CCNode*> picturesOverRect(CCNode* scene, CCNode* node, const CCRect& rect)
{
    std::vector<CCNode*> over;
    for (const CCPoint& point : probePointsOf(rect))
    {
        for (CCNode* picture : picturesOver(scene, node, point))
        {
            // A large picture can cover several probe points; it is kept once, at the place where
            // it was first found.
            if (std::find(over.begin(), over.end(), picture) == over.end())
            {
                over.push_back(picture);
            }
        }
    }
    return over;
}

} // namespace screentest

#ifndef TESTS_GAME_GAME_FIGHT_FIGHTNODES_H
#define TESTS_GAME_GAME_FIGHT_FIGHTNODES_H

#include <cmath>
#include <set>
#include <vector>

#include "base_nodes/CCNode.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCGeometry.h"
#include "sprite_nodes/CCSprite.h"

namespace fighttrace {

// The children of a node that are of the type, in order.
template <class Node>
std::vector<Node*> childrenOf(engine2d::CCNode* parent)
{
    std::vector<Node*> found;
    engine2d::CCArray* children = parent ? parent->getChildren() : nullptr;
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        if (Node* node = dynamic_cast<Node*>(static_cast<engine2d::CCObject*>(children->objectAtIndex(i))))
        {
            found.push_back(node);
        }
    }
    return found;
}

// How many colours an RGBA screenshot shows, alpha aside.
inline size_t distinctColours(const std::vector<unsigned char>& pixels)
{
    std::set<unsigned int> colours;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
    {
        colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
    }
    return colours.size();
}

// Where the duel's portraits stand, in the order they were lined up: the sprites of the duel
// layer at the portraits' scale.
inline std::vector<engine2d::CCPoint> duelPortraitPlaces(engine2d::CCNode* duelLayer)
{
    std::vector<engine2d::CCPoint> places;
    for (engine2d::CCSprite* sprite : childrenOf<engine2d::CCSprite>(duelLayer))
    {
        if (std::fabs(sprite->getScale() - 0.75f) < 1e-6f)
        {
            places.push_back(sprite->getPosition());
        }
    }
    return places;
}

} // namespace fighttrace

#endif

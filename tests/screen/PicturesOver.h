#ifndef TESTS_SCREEN_PICTURESOVER_H
#define TESTS_SCREEN_PICTURESOVER_H

// What hides part of a control or a figure from the player: the pictures the last frame drew
// over it.

#include <string>
#include <vector>

#include "cocoa/CCGeometry.h"

namespace engine2d {
class CCNode;
}

namespace screentest {

// The shown pictures (sprites and armatures; texts aside) drawn after the node and outside
// it, whose bounds on the screen hold the point where no clipping rectangle cuts it away.
// The frame must just have been drawn.
std::vector<engine2d::CCNode*> picturesOver(engine2d::CCNode* scene, engine2d::CCNode* node,
                                            const engine2d::CCPoint& point);
// The rectangle's centre and its corners drawn in by a few points: where a test looks for
// what covers a part of the rectangle.
std::vector<engine2d::CCPoint> probePointsOf(const engine2d::CCRect& rect);
// The same pictures over any of the rectangle's centre and its corners drawn in by a few
// points, each named once: what covers a part of a picture or a text that lies there.
std::vector<engine2d::CCNode*> picturesOverRect(engine2d::CCNode* scene, engine2d::CCNode* node,
                                                const engine2d::CCRect& rect);
// Of the pictures over the point, those that hide it: a sprite showing one of the named
// sample pictures ("S_wk1.png") hides it only where that picture is not clear; any other
// picture counts as hiding it.
std::vector<engine2d::CCNode*> opaquePicturesOver(engine2d::CCNode* scene, engine2d::CCNode* node,
                                                  const engine2d::CCPoint& point,
                                                  const std::vector<std::string>& readablePictures);

} // namespace screentest

#endif

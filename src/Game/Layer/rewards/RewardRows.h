#ifndef GAME_GAME_LAYER_REWARDROWS_H
#define GAME_GAME_LAYER_REWARDROWS_H

#include <cstddef>

#include "cocoa/CCGeometry.h"

namespace engine2d {
namespace extension {
class UIImageView;
class UIScrollView;
} // namespace extension
} // namespace engine2d

class Gift;

// The rows of a reward list in "DragItems": a framed picture at the left, the name, the word
// for the amount and the amount beside it. Rows step 130 points while the area grows 135
// for each, as the lists have always been laid out.
class RewardRows
{
public:
    // Sizes the scrolled area for the rows; its height.
    static float prepare(engine2d::extension::UIScrollView* items, size_t rows);
    // The centre of row i's picture.
    static engine2d::CCPoint pictureAt(float height, size_t row);
    // A picture of the name (none for a null name) at the row's picture point.
    static engine2d::extension::UIImageView* addPicture(engine2d::extension::UIScrollView* items, const char* name,
                                                       float height, size_t row);
    // The present's level in the corner of its frame, which then lies over the picture.
    static void addBadge(engine2d::extension::UIImageView* frame, engine2d::extension::UIImageView* picture,
                         int level);
    static void addTexts(engine2d::extension::UIScrollView* items, float height, size_t row, const Gift& reward);
};

#endif

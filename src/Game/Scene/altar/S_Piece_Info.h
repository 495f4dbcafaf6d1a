#ifndef GAME_GAME_SCENE_S_PIECE_INFO_H
#define GAME_GAME_SCENE_S_PIECE_INFO_H

#include <string>
#include <vector>

namespace engine2d {
namespace extension {
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// One sacrifice the altar offers: a hero (count 1) or a stack of souls (count the souls left
// to give). Copied by value into the altar's piece lists; the widgets belong to the panel.
struct S_Piece_Info
{
    bool selectable = true;
    int count = 1;
    engine2d::extension::UIImageView* background = nullptr;
    engine2d::extension::UIImageView* head = nullptr;
    // The touch target; its tag is the piece's index in its list.
    engine2d::extension::UIImageView* frame = nullptr;
    // Souls only.
    engine2d::extension::UIImageView* badge = nullptr;
    engine2d::extension::UILabel* countLabel = nullptr;
    std::vector<engine2d::extension::UIImageView*> stars;
    engine2d::extension::UILabel* name = nullptr;
    std::string uniqueId;
    int star = 0;
};

#endif

#ifndef GAME_GAME_SCENE_UPDATEITEMROWS_H
#define GAME_GAME_SCENE_UPDATEITEMROWS_H

#include <string>

#include "actions/CCCallFunc.h"

class Equipment;
class Hero;

namespace engine2d {
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// The cells of the slot picker's list: a plate per item or hero with its name, stars,
// level, value and wearer, an icon that opens the detail panel, and the button that picks it.
class UpdateItemRows
{
public:
    static constexpr int kRowHeight = 130;
    static constexpr int kListMargin = 10;
    static constexpr const char* kSelectPicture = "Gy61.png";
    static constexpr const char* kChosenPicture = "Gy60.png";

    // Cell k (from 0) of a list whose inner container is height tall.
    static engine2d::extension::UIImageView* cell(float height, int k);
    // What an item of the slot shows: the value only for equipment, the wearer when worn.
    static void fillItem(engine2d::extension::UIImageView* cell, Equipment& item, int slot);
    // teamMark: the "in the team" mark of the browse mode's team heroes.
    static void fillHero(engine2d::extension::UIImageView* cell, Hero& hero, bool teamMark);
    // The pick button of a row, tagged with the row's number.
    static engine2d::extension::UIButton* selectButton(int tag, engine2d::CCObject* target,
                                                       engine2d::SEL_CallFuncO handler);
    // The browse mode's button in its place.
    static engine2d::extension::UIButton* spreadButton(int tag, engine2d::CCObject* target,
                                                       engine2d::SEL_CallFuncO handler);

private:
    static engine2d::extension::UILabel* label(const std::string& text, int size, float x, float y);
    static void addStars(engine2d::extension::UIImageView* cell, int grade);
    static void addValue(engine2d::extension::UIImageView* cell, Equipment& item, int slot);
    static void addWearer(engine2d::extension::UIImageView* cell, const Equipment& item);
};

#endif

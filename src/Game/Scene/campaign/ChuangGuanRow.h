#ifndef GAME_GAME_SCENE_CHUANGGUANROW_H
#define GAME_GAME_SCENE_CHUANGGUANROW_H

#include <string>

#include "ccTypes.h"
#include "menu_nodes/CCMenuItem.h"

class TSprite;
struct subLevel;
namespace engine2d {
class CCLabelTTF;
class CCMenuItemSprite;
class CCNode;
} // namespace engine2d

// The pieces of the campaign list's rows: the chapter title, a stage's look (marker of a
// limited stage, icon in its star frame, name), its fight button with caption, stamp, stars
// and the animation of the playable stage, and the chapter drink.
class ChuangGuanRow
{
public:
    static constexpr int kLimitedBelow = 11;
    // The child tag of the "done for today" stamp on a fight button.
    static constexpr int kStampTag = 98;
    // The room right of a row's button.
    static constexpr float kButtonRightMargin = 60.0f;
    static const engine2d::ccColor3B kCaptionLocked;
    static const engine2d::ccColor3B kCaptionCleared;
    static const engine2d::ccColor3B kCaptionDisabled;

    static void addTitle(TSprite* row, const std::string& text);
    static void decorateStage(TSprite* row, const subLevel& stage, const std::string& name);
    static engine2d::CCMenuItemSprite* makeFightButton(engine2d::CCObject* target, engine2d::SEL_MenuHandler selector);
    // The button's caption, on the row over the button.
    static engine2d::CCLabelTTF* addFightCaption(TSprite* row, engine2d::CCNode* button);
    // The "done for today" stamp.
    static void addStamp(engine2d::CCNode* button);
    // Nothing for 0 stars or fewer.
    static void addStars(engine2d::CCNode* button, int stars);
    static void addFightAnimation(engine2d::CCNode* button);
    // available: the drink waits to be taken; otherwise the row shows it greyed.
    static void decorateDrink(TSprite* row, int chapter, bool available, engine2d::CCObject* target,
                              engine2d::SEL_MenuHandler selector);
};

#endif

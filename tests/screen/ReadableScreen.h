#ifndef TESTS_SCREEN_READABLESCREEN_H
#define TESTS_SCREEN_READABLESCREEN_H

// Whether a player can read a screen without knowing its layout: every shown button stands
// out from what lies around it, none that takes touches looks disabled, and no text on screen is a string-table key in brackets.

#include <string>
#include <vector>

#include "ScreenFrame.h"

#include "cocoa/CCGeometry.h"

namespace engine2d {
class CCNode;
namespace extension {
class UIButton;
}
} // namespace engine2d

namespace screentest {

// The shown buttons of the editor layouts under the node.
std::vector<engine2d::extension::UIButton*> shownButtons(engine2d::CCNode* scene);
// Whether the rectangle of the frame (design points) looks unlike the band around it: a
// picture or a text is drawn there. A rectangle off the screen or filling it passes.
bool standsOut(const ScreenFrame& frame, const engine2d::CCRect& rect);
// The names of the shown buttons under the node whose rectangle on the frame looks like
// its surroundings (no picture and no title drawn there); a button under a picture drawn
// later (a talk box, a pop-up) is out of sight and not counted.
std::vector<std::string> buttonsLostInTheirSurroundings(engine2d::CCNode* scene, const ScreenFrame& frame);
// The names of the shown buttons under the node that take touches but whose normal picture
// is a grey one, the look a player knows as "not usable".
std::vector<std::string> enabledButtonsLookingDisabled(engine2d::CCNode* scene);
// Whether a picture file reads as grey: its opaque pixels average to a colour of almost no hue,
// and its commonest colour is not pale.
bool looksGrey(const std::string& pictureFile);
// The texts of the shown labels under the node.
std::vector<std::string> shownTexts(engine2d::CCNode* scene);
// The shown texts under the node that hold a "[KEY]" marker.
std::vector<std::string> textsShowingKeys(engine2d::CCNode* scene);

} // namespace screentest

#endif

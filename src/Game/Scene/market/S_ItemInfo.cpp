/*
 * Builds an item's detail as one tree under the picture, with texture and text of the item itself
 * left to the caller.
 */
#include "Game/Scene/market/S_ItemInfo.h"

#include "Common/Helper.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Scene/market/ShiJingWidgets.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kCard[] = "KP22.png";
const char kPanel[] = "Gy3.png";
const CCPoint kPictureAt(110, 170);
const CCPoint kPanelAt(440, 0);
const CCSize kPanelSize(360, 587);
const CCSize kTextArea(325, 530);
const ccColor3B kTextColour = {225, 0, 0};
const float kPictureScale = 0.5f;
const float kIconScale = 1.6f;

} // namespace

S_ItemInfo::S_ItemInfo()
{
    picture = UIImageView::create();
    picture->loadTexture(Helper::imagePath(kCard));
    // Children inherit this scale: the icon's 1.6 shows as 0.8, and the 360 by 587 panel covers
    // 180 by 293.5.
    picture->setScale(kPictureScale);
    picture->setPosition(kPictureAt);
    icon = ShiJingWidgets::image(picture, nullptr, CCPointZero);
    icon->setScale(kIconScale);
    panel = ShiJingWidgets::nineSlice(picture, kPanel, kPanelSize, kPanelAt);
    // Centred in the panel, the text area leaves 17.5 units free at either side.
    text = ShiJingWidgets::label(panel, kTextArea, CCPointZero, kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop);
    text->setColor(kTextColour);
}

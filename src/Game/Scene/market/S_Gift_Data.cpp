/*
 * Builds the widgets of one gift package row and leaves them for the caller to fill. The
 * constructor hangs each widget on the background, directly or through its renderer, so adding the
 * background to a list brings the whole row with it. Texts, prices and the pictures of frame and
 * icon stay unset here; the public pointers are how the caller reaches them.
 */
#include "Game/Scene/market/S_Gift_Data.h"

#include "Common/Helper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Scene/market/ShiJingWidgets.h"
#include "draw_nodes/CCDrawNode.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kBackground[] = "Gy8.png";
const char kTag[] = "SJ12.png";
const char kIngot[] = "SJ7.png";
const CCSize kBackgroundSize(622, 169);
const CCSize kDescriptionArea(470, 70);
const CCSize kNoteArea(150, 30);
const CCSize kNameArea(160, 30);
const CCPoint kIconAt(-237, 15);
const CCPoint kTagAt(-88, -57);
const CCPoint kDescriptionAt(65, 20);
const CCPoint kNoteAt(-223, -60);
const CCPoint kNameAt(-90, 65);
const CCPoint kCaptionAt(-80, -25);
const CCPoint kBuyAt(237, -50);
const CCPoint kIngotAt[] = {CCPoint(-20, -25), CCPoint(-20, -57)};
const CCPoint kPriceAt[] = {CCPoint(45, -25), CCPoint(45, -57)};
// The line runs from x 15 to 73, so its middle, 44, falls on the first price, centred at 45. Move
// it together with kPriceAt[0].
const CCPoint kStrikeFrom(15, -21);
const CCPoint kStrikeTo(73, -25);
const float kStrikeRadius = 2.0f;
const ccColor4F kStrikeColour = {1, 0, 0, 1};

} // namespace

S_Gift_Data::S_Gift_Data()
{
    background = UIImageView::create();
    background->loadTexture(Helper::imagePath(kBackground));
    background->setScale9Enabled(true);
    background->setSize(kBackgroundSize);
    // Frame and icon share one point; the frame is added first so that the icon is drawn over it.
    frame = ShiJingWidgets::image(background, nullptr, kIconAt);
    frame->setTouchEnabled(true);
    icon = ShiJingWidgets::image(background, nullptr, kIconAt);
    tagImage = ShiJingWidgets::image(background, kTag, kTagAt);
    description = ShiJingWidgets::label(background, kDescriptionArea, kDescriptionAt, kCCTextAlignmentLeft,
                                        kCCVerticalTextAlignmentCenter);
    hiddenNote = ShiJingWidgets::label(background, kNoteArea, kNoteAt, kCCTextAlignmentLeft,
                                       kCCVerticalTextAlignmentCenter);
    name = ShiJingWidgets::label(background, kNameArea, kNameAt, kCCTextAlignmentLeft, kCCVerticalTextAlignmentCenter);
    priceCaption = ShiJingWidgets::priceCaption(background, kCaptionAt);
    buyButton = ShiJingWidgets::buyButton(background, kBuyAt);
    for (int i = 0; i < 2; ++i)
    {
        ingots[i] = ShiJingWidgets::image(background, kIngot, kIngotAt[i]);
        // A zero area sets no fixed box, so the label takes the size of its text.
        prices[i] = ShiJingWidgets::label(background, CCSizeZero, kPriceAt[i], kCCTextAlignmentCenter,
                                          kCCVerticalTextAlignmentCenter);
    }
    CCDrawNode* strike = CCDrawNode::create();
    strike->drawSegment(kStrikeFrom, kStrikeTo, kStrikeRadius, kStrikeColour);
    background->getRenderer()->addChild(strike, 0);
}

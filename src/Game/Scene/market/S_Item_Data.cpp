/*
 * Builds one row of the items tab and sets its prices. The constructor creates the parts in their
 * discounted form, with two prices, a strike and a badge, all children of the background. SetPrice
 * then either keeps that form or hides the parts that belong to a discount. Name, description,
 * frame and icon are filled through the public pointers.
 */
#include "Game/Scene/market/S_Item_Data.h"

#include "Common/Helper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Scene/market/ShiJingWidgets.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kBackground[] = "SJ10.png";
const char kIngot[] = "SJ7.png";
const char kStrike[] = "SJ9.png";
const char kBadge[] = "SJ8.png";
const char kOffBadge[] = "SJ6.png";
const CCSize kDescriptionArea(470, 60);
const CCSize kNameArea(110, 30);
const CCSize kPriceArea(70, 30);
const CCPoint kDescriptionAt(62, 10);
const CCPoint kIconAt(-235, -8);
const CCPoint kBuyAt(237, -50);
const CCPoint kNameAt(-235, 70);
const CCPoint kCaptionAt(-135, -50);
const CCPoint kIngotAt[] = {CCPoint(-84, -50), CCPoint(78, -50)};
const CCPoint kPriceAt[] = {CCPoint(-25, -50), CCPoint(139, -50)};
// Same x as the first price and 6 units lower, so the strike belongs to the list price alone.
const CCPoint kStrikeAt(-25, -56);
const CCPoint kBadgeAt(52, -42);

} // namespace

S_Item_Data::S_Item_Data()
{
    background = UIImageView::create();
    background->loadTexture(Helper::imagePath(kBackground));
    description = ShiJingWidgets::label(background, kDescriptionArea, kDescriptionAt, kCCTextAlignmentLeft,
                                        kCCVerticalTextAlignmentCenter);
    frame = ShiJingWidgets::image(background, nullptr, kIconAt);
    frame->setTouchEnabled(true);
    icon = ShiJingWidgets::image(background, nullptr, kIconAt);
    buyButton = ShiJingWidgets::buyButton(background, kBuyAt);
    name = ShiJingWidgets::label(background, kNameArea, kNameAt, kCCTextAlignmentCenter,
                                 kCCVerticalTextAlignmentCenter);
    priceCaption = ShiJingWidgets::priceCaption(background, kCaptionAt);
    for (int i = 0; i < 2; ++i)
    {
        ingots[i] = ShiJingWidgets::image(background, kIngot, kIngotAt[i]);
        prices[i] = ShiJingWidgets::label(background, kPriceArea, kPriceAt[i], kCCTextAlignmentCenter,
                                          kCCVerticalTextAlignmentCenter);
    }
    strike = ShiJingWidgets::image(background, kStrike, kStrikeAt);
    badge = ShiJingWidgets::image(background, kBadge, kBadgeAt);
}

// The match with kOff is exact: SetPrice(100, 80, 80) shows 100 and 80, while any other mark, such
// as 0, shows 100 alone. Hidden parts are not shown again by a later call, so use it on a newly
// built row.
void S_Item_Data::SetPrice(int listPrice, int chargedPrice, int off)
{
    ShiJingWidgets::showPrice(prices[0], listPrice);
    ShiJingWidgets::showPrice(prices[1], chargedPrice);
    if (off == kOff)
    {
        // The discount's badge replaces the picture loaded in the constructor.
        badge->loadTexture(Helper::imagePath(kOffBadge));
        return;
    }
    strike->setVisible(false);
    badge->setVisible(false);
    ingots[1]->setVisible(false);
    prices[1]->setVisible(false);
}

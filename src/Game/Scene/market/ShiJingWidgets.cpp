/*
 * Makes the small widgets that the market's rows and panels share, so their fonts, sizes and
 * colours are set in one place. The makers create a widget, place it and add it to the given
 * parent, which then holds it; the returned pointer is for further setup. write and showPrice fill
 * a label that already exists.
 */
#include "Game/Scene/market/ShiJingWidgets.h"

#include <string>

#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kBuyNormal[] = "Gy124.png";
const char kBuyPressed[] = "Gy125.png";
const char kBuyTitleKey[] = "F29";
const char kPriceCaptionKey[] = "F28";
const CCSize kBuySize(116, 50);
const CCSize kPriceCaptionArea(75, 30);
constexpr int kBuyTitleSize = 25;

} // namespace

const ccColor3B ShiJingWidgets::kBlack = {0, 0, 0};

UIImageView* ShiJingWidgets::image(UIWidget* parent, const char* name, const CCPoint& at)
{
    UIImageView* made = UIImageView::create();
    // A null name leaves the image without a texture, for pictures that depend on the entry shown.
    if (name)
    {
        made->loadTexture(Helper::imagePath(name));
    }
    made->setPosition(at);
    parent->addChild(made);
    return made;
}

UIImageView* ShiJingWidgets::nineSlice(UIWidget* parent, const char* name, const CCSize& size, const CCPoint& at)
{
    UIImageView* made = image(parent, name, at);
    // Nine-slice mode stretches the middle of the picture to the given size and keeps its corners
    // undistorted.
    made->setScale9Enabled(true);
    made->setSize(size);
    return made;
}

UILabel* ShiJingWidgets::label(UIWidget* parent, const CCSize& area, const CCPoint& at, int horizontal, int vertical)
{
    UILabel* made = UILabel::create();
    made->setTextAreaSize(area);
    // The alignments come in as plain ints and are cast unchecked, so pass the engine's own
    // constants.
    made->setTextHorizontalAlignment(static_cast<CCTextAlignment>(horizontal));
    made->setTextVerticalAlignment(static_cast<CCVerticalTextAlignment>(vertical));
    made->setColor(kBlack);
    made->setPosition(at);
    parent->addChild(made);
    return made;
}

// Sets font, size and text only; the colour and text area given by label() stay.
void ShiJingWidgets::write(UILabel* label, const char* text, int size)
{
    label->setFontName(GameFont::kBody);
    label->setFontSize(size);
    label->setText(text);
}

UIButton* ShiJingWidgets::buyButton(UIWidget* parent, const CCPoint& at)
{
    UIButton* made = UIButton::create();
    made->loadTextures(Helper::imagePath(kBuyNormal), Helper::imagePath(kBuyPressed), "");
    made->setScale9Enabled(true);
    made->setSize(kBuySize);
    made->setPosition(at);
    made->setTouchEnabled(true);
    made->setTitleFontName(GameFont::kHeading);
    made->setTitleText(Helper::textOf(kBuyTitleKey));
    made->setTitleFontSize(kBuyTitleSize);
    parent->addChild(made);
    return made;
}

UILabel* ShiJingWidgets::priceCaption(UIWidget* parent, const CCPoint& at)
{
    UILabel* made = label(parent, kPriceCaptionArea, at, kCCTextAlignmentLeft, kCCVerticalTextAlignmentCenter);
    write(made, Helper::textOf(kPriceCaptionKey), kCaptionSize);
    return made;
}

void ShiJingWidgets::showPrice(UILabel* label, int price)
{
    // The temporary string lives until write returns, so its c_str() is valid for the whole call.
    write(label, std::to_string(price).c_str(), kPriceSize);
}

/*
 * Builds the widgets of one picker row. A row starts as a plate from cell(), which fillItem or
 * fillHero then covers with labels, stars and a touch icon; both share the same label and star
 * helpers and much of the same layout. The two button makers return a button that is not yet
 * attached, so the caller adds it and supplies the tag and the release handler. No state is kept
 * between calls.
 */
#include "Game/Scene/team/UpdateItemRows.h"

#include <string>

#include "Common/CTouchEquip.h"
#include "Common/CTouchHeroHead.h"
#include "Common/CheckedFormat.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/GradePictures.h"
#include "Game/Record/Equipment.h"
#include "label_nodes/CCLabelTTF.h"
#include "Game/Record/Hero.h"
#include "Game/Scene/team/UpdateItemCandidates.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kPlate[] = "Cg008.png";
const char kStar[] = "Cg0016.png";
const char kSpreadPicture[] = "Gy124.png";
const char kSpreadPressed[] = "Gy125.png";
constexpr float kCellX = 310.0f;
constexpr float kFirstCellDrop = 70.0f;
constexpr int kNameSize = 24;
constexpr int kSmallSize = 20;
constexpr int kSpreadTitleSize = 25;
// The positions from here to the icon are offsets inside the cell, since those widgets become its
// children; moving a plate moves its whole row. Negative x lies left of the cell's origin.
const CCPoint kNameAt(-180.0f, 25.0f);
const CCPoint kKindAt(-180.0f, -10.0f);
constexpr float kFirstStarX = -100.0f;
constexpr float kStarStep = 35.0f;
constexpr float kStarY = 5.0f;
const CCPoint kValuePictureAt(-180.0f, -50.0f);
const CCPoint kValueWordAt(-138.0f, -50.0f);
const CCPoint kValueAt(-120.0f, -50.0f);
const CCPoint kWornAt(0.0f, 25.0f);
const CCPoint kWearerAt(80.0f, 25.0f);
const CCPoint kLevelWordAt(0.0f, -50.0f);
const CCPoint kLevelAt(50.0f, -50.0f);
const CCPoint kHeroLevelAt(-180.0f, -50.0f);
const CCPoint kButtonAt(220.0f, 0.0f);
const CCPoint kIconAt(-300.0f, -52.0f);
const CCSize kSpreadSize(116.0f, 50.0f);
constexpr float kItemIconScale = 0.82f;
constexpr float kHeroIconScale = 0.9f;

} // namespace

// Rows are laid out downwards by subtracting from the list height, with k counted from 0: at
// height 900 row 0 sits at y = 830, and each further row is kRowHeight lower. The rows of one list
// therefore need the same height passed in.
UIImageView* UpdateItemRows::cell(float height, int k)
{
    UIImageView* plate = UIImageView::create();
    plate->loadTexture(Helper::imagePath(kPlate));
    plate->setPosition(CCPoint(kCellX, height - kFirstCellDrop - static_cast<float>(kRowHeight * k)));
    return plate;
}

// The anchor is the lower left corner, so x and y say where the text starts, and texts of
// different lengths line up on their left edge.
UILabel* UpdateItemRows::label(const std::string& text, int size, float x, float y)
{
    UILabel* label = UILabel::create();
    label->setFontName(GameFont::kBody);
    label->setFontSize(static_cast<float>(size));
    label->setText(text.c_str());
    label->setAnchorPoint(CCPoint(0.0f, 0.0f));
    label->setTextHorizontalAlignment(kCCTextAlignmentLeft);
    label->setPosition(CCPoint(x, y));
    ViewHelper::addTextBorder(label);
    return label;
}

// The grade is first turned into a number of stars, which run to the right from a fixed start:
// three stars stand at x = -100, -65 and -30. A count of 0 adds nothing.
void UpdateItemRows::addStars(UIImageView* cell, int grade)
{
    const int stars = GradePictures::starCount(grade);
    for (int i = 0; i < stars; ++i)
    {
        UIImageView* star = UIImageView::create();
        star->loadTexture(Helper::imagePath(kStar));
        star->setPosition(CCPoint(kFirstStarX + kStarStep * static_cast<float>(i), kStarY));
        cell->addChild(star);
    }
}

// Skill slots skip the value line, as mainValue has no design row for them. The slot must be the
// one the item was listed for, because it selects both the value picture and the table searched by
// the item's ID.
void UpdateItemRows::fillItem(UIImageView* cell, Equipment& item, int slot)
{
    cell->addChild(label(item.GetName(), kNameSize, kNameAt.x, kNameAt.y));
    cell->addChild(label(Helper::textOf("A105"), kSmallSize, kKindAt.x, kKindAt.y));
    addStars(cell, item.GetStar());
    if (!UpdateItemCandidates::isSkillSlot(slot))
    {
        addValue(cell, item, slot);
    }
    addWearer(cell, item);
    cell->addChild(label(Helper::textOf("A99"), kSmallSize, kLevelWordAt.x, kLevelWordAt.y));
    cell->addChild(label(std::to_string(item.getLevel()), kSmallSize, kLevelAt.x, kLevelAt.y));
    CTouchEquip* icon = CTouchEquip::create();
    // The icon is handed the address of the caller's item, not a copy, so the item has to outlive
    // the icon's use of it.
    icon->setEquip(&item);
    icon->setPosition(kIconAt);
    icon->setScale(kItemIconScale);
    cell->addChild(icon);
}

// Picture and number are independent: a slot without a picture can still show its value, and an
// item without a design row shows no number rather than the initial 0.
void UpdateItemRows::addValue(UIImageView* cell, Equipment& item, int slot)
{
    if (const char* picture = GradePictures::slotValuePicture(slot))
    {
        UIImageView* image = UIImageView::create();
        image->loadTexture(Helper::imagePath(picture));
        // Set on the line of the labels beside it, which stand on that point, not centred on it.
        image->setAnchorPoint(CCPoint(0.0f, 0.0f));
        image->setPosition(kValuePictureAt);
        cell->addChild(image);
    }
    int value = 0;
    if (UpdateItemCandidates::mainValue(item, slot, value))
    {
        cell->addChild(label(Helper::textOf("A146"), kSmallSize, kValueWordAt.x, kValueWordAt.y));
        UILabel* number = label(std::to_string(value), kSmallSize, kValueAt.x, kValueAt.y);
        cell->addChild(number);
    }
}

// Shares the line of the item's name, to its right; an item with no wearer leaves that space
// empty.
void UpdateItemRows::addWearer(UIImageView* cell, const Equipment& item)
{
    const Hero* wearer = UpdateItemCandidates::wearerOf(item);
    if (!wearer)
    {
        return;
    }
    cell->addChild(label(Helper::textOf("A119"), kSmallSize, kWornAt.x, kWornAt.y));
    cell->addChild(label(wearer->GetHeroName(), kSmallSize, kWearerAt.x, kWearerAt.y));
}

// The level is a single "word:number" label, placed where an item row has its value picture. The
// team mark takes the place of an item's worn mark and follows teamMark alone; the hero's own
// position is not looked at here.
void UpdateItemRows::fillHero(UIImageView* cell, Hero& hero, bool teamMark)
{
    cell->addChild(label(hero.GetHeroName(), kNameSize, kNameAt.x, kNameAt.y));
    cell->addChild(label(Helper::textOf("A105"), kNameSize, kKindAt.x, kKindAt.y));
    addStars(cell, hero.GetStar());
    const std::string level = CheckedFormat::Text("%s:%d", {Helper::textOf("A99"), hero.GetLevel()});
    cell->addChild(label(level, kNameSize, kHeroLevelAt.x, kHeroLevelAt.y));
    if (teamMark)
    {
        cell->addChild(label(Helper::textOf("A103"), kSmallSize, kWornAt.x, kWornAt.y));
    }
    CTouchHeroHead* icon = CTouchHeroHead::create();
    icon->setHero(&hero);
    icon->setPosition(kIconAt);
    icon->setScale(kHeroIconScale);
    cell->addChild(icon);
}

// Both states use the same picture, so a press shows through the pressed action instead of a
// picture change. The tag lets one handler serve several rows and tell which button was released.
UIButton* UpdateItemRows::selectButton(int tag, CCObject* target, SEL_CallFuncO handler)
{
    UIButton* button = UIButton::create();
    button->loadTextures(Helper::imagePath(kSelectPicture), Helper::imagePath(kSelectPicture), "");
    button->setPressedActionEnabled(true);
    button->setTouchEnabled(true);
    button->setPosition(kButtonAt);
    button->setTag(tag);
    button->setReleaseListener(target, handler);
    return button;
}

UIButton* UpdateItemRows::spreadButton(int tag, CCObject* target, SEL_CallFuncO handler)
{
    UIButton* button = UIButton::create();
    button->loadTextures(Helper::imagePath(kSpreadPicture), Helper::imagePath(kSpreadPressed), "");
    // Scale-9 drawing stretches the middle of the picture and keeps its corners, so the button can
    // take the fixed 116 x 50 size whatever the picture measures.
    button->setScale9Enabled(true);
    button->setSize(kSpreadSize);
    button->setTouchEnabled(true);
    button->setPosition(kButtonAt);
    button->setTag(tag);
    button->setTitleFontName(GameFont::kHeading);
    button->setTitleText(Helper::textOf("A270"));
    button->setTitleFontSize(kSpreadTitleSize);
    ViewHelper::addTextBorder(button->getTitleRenderer());
    button->setReleaseListener(target, handler);
    return button;
}

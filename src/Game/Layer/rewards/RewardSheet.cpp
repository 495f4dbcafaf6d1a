/*
 * Fills an already loaded sheet in one pass: extras off, then pictures, value and texts, each
 * looked up by name under the given root. The data comes from two sources that must describe the
 * same thing. The item gives the picture, name and star, while the gift's id gives the kind, the
 * table row behind the value, and the description. A missing table row does not stop the filling;
 * the sheet then shows a value of 0.
 */
#include "Game/Layer/rewards/RewardSheet.h"

#include <string>

#include "Common/GameFont.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/rewards/RewardImages.h"
#include "Game/Layer/rewards/RewardKind.h"
#include "Game/Layer/rewards/RewardLabels.h"
#include "Game/Layer/rewards/RewardLayouts.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Equipment.h"

using engine2d::extension::UIButton;
using engine2d::extension::UIImageView;
using engine2d::extension::UILabel;
using engine2d::extension::UIWidget;

namespace {

// Widgets of the shared layout that a reward's sheet does not show. Each name must exist in the
// layout, since hideExtras looks up every one of them.
const char* const kHidden[] = {"imageHeroNumFrame", "PanelMess", "info_skill", "item_yuan", "text_Fate1",
                               "info_equ_enhance_panel"};

// The attribute picture and the item sign of a value, and whether the value is a
// percentage.
struct ValueLook
{
    const char* type;
    const char* sign;
    bool percent;
};

const char* const kSkillSign = "KP18.png";

// Attributes 7002 to 7005 are shown as percentages; any other number, including the 0 used for a
// missing row, gets the default picture and a plain amount.
ValueLook skillLook(int attribute)
{
    switch (attribute)
    {
    case 7002: return {"KP15.png", kSkillSign, true};
    case 7003: return {"KP13.png", kSkillSign, true};
    case 7004: return {"KP12.png", kSkillSign, true};
    case 7005: return {"KP14.png", kSkillSign, true};
    default: return {"KP15_1.png", kSkillSign, false};
    }
}

// Equipment amounts are plain numbers, never percentages. The default serves ornaments and also
// any kind not named above it.
ValueLook equipmentLook(int kind)
{
    switch (kind)
    {
    case RewardKind::kWeapons: return {"KP15.png", "KP11.png", false};
    case RewardKind::kArmour: return {"KP13.png", "KP21.png", false};
    case RewardKind::kMounts: return {"KP12.png", "KP20.png", false};
    default: return {"KP14.png", "KP19.png", false};
    }
}

// The row stays the property of the tables and may be null. Any id that is not a weapon, armour or
// mount is looked up among the ornaments, so callers must sort out skills first.
const cEquipItem* equipmentRow(int id)
{
    const CDataManager* tables = CDataManager::Instance();
    switch (RewardKind::of(id))
    {
    case RewardKind::kWeapons: return tables->GetWeapon(id);
    case RewardKind::kArmour: return tables->GetArmor(id);
    case RewardKind::kMounts: return tables->GetHorse(id);
    default: return tables->GetOrnament(id);
    }
}

// Binds the sheet's layout name, so that a failed lookup is tied to the right layout and the
// callers name only the widget and its class.
template <class Widget>
Widget* find(UIWidget* root, const char* name)
{
    return RewardLayouts::find<Widget>(root, RewardLayouts::kSheet, name);
}

} // namespace

void RewardSheet::fill(UIWidget* root, const Equipment& item, int giftType)
{
    hideExtras(root);
    showPictures(root, item, giftType);
    showValue(root, giftType);
    showTexts(root, giftType);
}

void RewardSheet::hideExtras(UIWidget* root)
{
    for (const char* name : kHidden)
    {
        find<UIWidget>(root, name)->setVisible(false);
    }
    // Only touch is switched off here; the drag panel itself stays visible.
    find<UIWidget>(root, RewardLayouts::kSheetDrag)->setTouchEnabled(false);
    find<UIWidget>(root, "Panel_add")->setVisible(true);
}

void RewardSheet::showPictures(UIWidget* root, const Equipment& item, int giftType)
{
    const int star = item.GetStar();
    RewardLabels::picture(find<UIImageView>(root, "item_Quality"), item.GetBImageName());
    UIImageView* frame = find<UIImageView>(root, "image_content");
    RewardLabels::picture(frame, RewardImages::bigFrame(star));
    // The frame gets its picture for every kind but is seen only for skills; setting the
    // visibility both ways also brings it back on a sheet that was hidden earlier.
    frame->setVisible(RewardKind::of(giftType) == RewardKind::kSkills);
    RewardLabels::show(find<UILabel>(root, "text_name"), GameFont::kBody, item.GetName(), 30);
    RewardLabels::picture(find<UIImageView>(root, "img_back"), RewardImages::cardBack(star));
    RewardLabels::picture(find<UIImageView>(root, "img_border"), RewardImages::cardBorder(star));
}

void RewardSheet::showValue(UIWidget* root, int giftType)
{
    UILabel* value = find<UILabel>(root, "LabelAddNum");
    value->setColor(RewardLabels::kOrange);
    // Has no values until one of the two branches below assigns it, so a new branch must set it
    // too.
    ValueLook look;
    int amount = 0;
    if (RewardKind::of(giftType) == RewardKind::kSkills)
    {
        const cSkillItem* row = CDataManager::Instance()->GetSkill(giftType);
        look = skillLook(row ? row->type : 0);
        // The cast drops the fraction: a base value of 12.9 is shown as 12.
        amount = row ? static_cast<int>(row->baseValue) : 0;
    }
    else
    {
        const cEquipItem* row = equipmentRow(giftType);
        // Chosen by the id's kind and not from the row, so the pictures stay right even when the
        // row is missing and the amount is 0.
        look = equipmentLook(RewardKind::of(giftType));
        amount = row ? static_cast<int>(row->baseValue) : 0;
    }
    // The percent sign goes in as an argument, which keeps it out of the format's own syntax: 15
    // gives "+ 15%" for a percentage and "+ 15" otherwise.
    const std::string text = look.percent ? CheckedFormat::Text("+ %d%s", {amount, "%"})
                                          : CheckedFormat::Text("+ %d", {amount});
    RewardLabels::show(value, GameFont::kHeading, text, 30);
    RewardLabels::picture(find<UIImageView>(root, "ImagType"), look.type);
    RewardLabels::picture(find<UIImageView>(root, "item_sign"), look.sign);
}

void RewardSheet::showTexts(UIWidget* root, int giftType)
{
    UILabel* level = find<UILabel>(root, "otherLvNuum");
    level->setFontName(GameFont::kHeading);
    level->setFontSize(26);
    // A fixed level: neither the item nor the table is asked for one.
    level->setText("1");
    UILabel* description = find<UILabel>(root, "info_text_des");
    description->setFontName(GameFont::kBody);
    description->setFontSize(28);
    // An id without a description gives an empty text, which also clears whatever the layout had
    // in the label.
    description->setText(CDataManager::Instance()->GetDesByID(giftType).c_str());
    RewardLabels::title(find<UIButton>(root, RewardLayouts::kSheetRight), "A292", 32);
    RewardLabels::picture(find<UIImageView>(root, "image_title"), "Gy28.png");
    // This label and the title below get only a font and a size here; their words are left as they
    // are.
    UILabel* levelWord = find<UILabel>(root, "other_lv");
    levelWord->setFontName(GameFont::kHeading);
    levelWord->setFontSize(25);
    UILabel* title = find<UILabel>(root, "info_title");
    title->setFontName(GameFont::kHeading);
    title->setFontSize(34);
    RewardLabels::outline(title);
}

/*
 * Holds the file names of the reward layouts and the names of the widgets looked up in them, and
 * lists for each layout which widgets it must offer and of what type. The names are constants set
 * from literals, so they can be read even while other static objects are being set up; the list is
 * built anew on each call.
 */
#include "Game/Layer/rewards/RewardLayouts.h"


// ResultLayer passes one of these together with a widget name to each lookup, so a widget constant
// belongs with the layout of its own group.
const char* const RewardLayouts::kCard = "Reward_Item.json";
const char* const RewardLayouts::kSheet = "ItemDetail.json";
const char* const RewardLayouts::kList = "ItemList.json";
const char* const RewardLayouts::kFragmentCard = "fight_pskill_result_get.json";

// Lookup keys, so their spelling and case have to agree with the layout: bt_left and bt_Right
// differ in case, and so do Item_frame and item_img.
const char* const RewardLayouts::kCardLeft = "bt_left";
const char* const RewardLayouts::kCardRight = "bt_Right";
const char* const RewardLayouts::kCardClose = "ButtonClose";
const char* const RewardLayouts::kCardUse = "TextYongTu";
const char* const RewardLayouts::kCardIntro = "TextJieShao";
const char* const RewardLayouts::kCardDetail = "TextDetail";
const char* const RewardLayouts::kCardFrame = "Item_frame";
const char* const RewardLayouts::kCardImage = "item_img";
const char* const RewardLayouts::kCardName = "Item_Name";
const char* const RewardLayouts::kCardNumber = "Item_num";
const char* const RewardLayouts::kCardNumberWord = "Label_m";

// The same roles as on the card but under other names, such as btn_left for bt_left, so the two
// groups cannot stand in for each other.
const char* const RewardLayouts::kSheetLeft = "btn_left";
const char* const RewardLayouts::kSheetRight = "btn_right";
const char* const RewardLayouts::kSheetClose = "btn_close";
const char* const RewardLayouts::kSheetDrag = "ItemDrag";

const char* const RewardLayouts::kListClose = "btClose";
const char* const RewardLayouts::kListSure = "bt_sure";
const char* const RewardLayouts::kListItems = "DragItems";
const char* const RewardLayouts::kListTitle = "Label_titel";

// The left button's widget is named close_btn, while kFragmentClose names a different one; go by
// the constant, not by the widget's name.
const char* const RewardLayouts::kFragmentLeft = "close_btn";
const char* const RewardLayouts::kFragmentRight = "share_btn";
const char* const RewardLayouts::kFragmentClose = "skillclsoeBtn";
const char* const RewardLayouts::kFragmentImage = "pskill_img";
const char* const RewardLayouts::kFragmentBox = "pskill_box";
const char* const RewardLayouts::kFragmentInfo = "info";
const char* const RewardLayouts::kFragmentDescription = "pskill_des";
const char* const RewardLayouts::kFragmentName = "pskill_name";
const char* const RewardLayouts::kFragmentOwned = "pskill_own";

// One entry per layout, each with its widgets and their types. A type has to agree with the class
// asked for in the lookup: ResultLayer finds kSheetDrag as a UIDragPanel and kListItems as a
// UIScrollView. When a lookup changes its class or a widget constant is added, change the entry
// here too. Twenty of the sheet's widgets have no constant and are written out as literals, so
// renaming one means editing its text here by hand.
std::vector<LayoutDeclaration> RewardLayouts::declarations()
{
    const char* const kOwner = "RewardLayouts";
    return {
        {kOwner,
         kCard,
         {{kCardLeft, "UIButton"},
          {kCardRight, "UIButton"},
          {kCardClose, "UIButton"},
          {kCardUse, "UILabel"},
          {kCardIntro, "UILabel"},
          {kCardDetail, "UILabel"},
          {kCardFrame, "UIImageView"},
          {kCardImage, "UIImageView"},
          {kCardName, "UILabel"},
          {kCardNumber, "UILabel"},
          {kCardNumberWord, "UILabel"}}},
        {kOwner,
         kSheet,
         {{kSheetLeft, "UIButton"},
          {kSheetRight, "UIButton"},
          {kSheetClose, "UIButton"},
          {kSheetDrag, "UIDragPanel"},
          {"imageHeroNumFrame", "UIImageView"},
          {"PanelMess", "Layout"},
          {"info_skill", "UIImageView"},
          {"item_yuan", "UIImageView"},
          {"text_Fate1", "UILabel"},
          {"info_equ_enhance_panel", "Layout"},
          {"Panel_add", "Layout"},
          {"item_Quality", "UIImageView"},
          {"image_content", "UIImageView"},
          {"text_name", "UILabel"},
          {"img_back", "UIImageView"},
          {"img_border", "UIImageView"},
          {"LabelAddNum", "UILabel"},
          {"ImagType", "UIImageView"},
          {"item_sign", "UIImageView"},
          {"otherLvNuum", "UILabel"},
          {"info_text_des", "UILabel"},
          {"image_title", "UIImageView"},
          {"other_lv", "UILabel"},
          {"info_title", "UILabel"}}},
        {kOwner, kList, {{kListClose, "UIButton"}, {kListSure, "UIButton"}, {kListItems, "UIScrollView"}, {kListTitle, "UILabel"}}},
        {kOwner,
         kFragmentCard,
         {{kFragmentLeft, "UIButton"},
          {kFragmentRight, "UIButton"},
          {kFragmentClose, "UIButton"},
          {kFragmentImage, "UIImageView"},
          {kFragmentBox, "UIImageView"},
          {kFragmentInfo, "UILabel"},
          {kFragmentDescription, "UILabel"},
          {kFragmentName, "UILabel"},
          {kFragmentOwned, "UILabel"}}},
    };
}


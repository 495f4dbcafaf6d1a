/*
 * Gives the layout file names of the siege's fighting steps and a table saying which widgets, of
 * which class, each layout has to hold. Panels use a name twice, as WJOverLayer does with kOver:
 * once to read the layout and again with each widget lookup. The table is plain data keyed by
 * panel class name and is built without opening a layout. It is kept in step with the panels' own
 * lookups by hand, so both sides change together.
 */
#include "Game/Scene/siege/WJLayouts.h"


// These are constant pointers to string literals, set before any code of the program runs. They
// stay valid for the whole run, so a panel can keep or pass on the bare pointer, and static
// initialisers elsewhere can already use them.
const char* const WJLayouts::kSelectNpc = "weijiao_select_npc.json";
const char* const WJLayouts::kFightResult = "weijiao_fight_result.json";
const char* const WJLayouts::kOver = "weijiao_result_2.json";
const char* const WJLayouts::kAddAttr = "weijiao_add_attr.json";
// The file names are close to each other but not interchangeable: weijiao_reward_2.json is the
// award panel, while weijiao_reward.json is the list that pops up. Swapping two constants still
// compiles and only shows when a widget is looked up.
const char* const WJLayouts::kGetReward = "weijiao_reward_2.json";
const char* const WJLayouts::kRewardList = "weijiao_reward.json";
const char* const WJLayouts::kRewardRow = "weijiao_reward_item.json";

// The vector is built anew on each call and handed over by value, so a caller may change its copy.
// A widget that a panel starts to look up belongs in that panel's entry here, with the same class
// as in the lookup: WJOverLayer finds txt_gou as a UILabel, and its entry says UILabel.
std::vector<LayoutDeclaration> WJLayouts::declarations()
{
    // An entry is the panel's class name, its layout, then pairs of widget name and class. Names
    // repeat between layouts, txt_tip for one, so a name means something only together with its
    // layout. The prefix does not settle the class either: txt_gou_num is a UILabel, but
    // txt_gou_num_1 is a UILabelAtlas.
    return {
        {"WJSelectNPCLayer",
         kSelectNpc,
         {{"txt_level", "UILabel"},          {"txt_gou_1", "UILabel"},           {"txt_gou_2", "UILabel"},
          {"txt_reward", "UILabel"},         {"img_head_1", "UIImageView"},      {"img_head_2", "UIImageView"},
          {"img_head_3", "UIImageView"},     {"img_head_back_1", "UIImageView"}, {"img_head_back_2", "UIImageView"},
          {"img_head_back_3", "UIImageView"}, {"txt_vs_num_1", "UILabelAtlas"},  {"txt_vs_num_2", "UILabelAtlas"},
          {"txt_vs_num_3", "UILabelAtlas"},  {"txt_vs_num_4", "UILabelAtlas"},   {"txt_vs_num_5", "UILabelAtlas"},
          {"txt_vs_num_6", "UILabelAtlas"},  {"txt_gou_num_1", "UILabelAtlas"},  {"txt_gou_num_2", "UILabelAtlas"},
          {"txt_gou_num_3", "UILabelAtlas"}, {"btn_fight_1", "UIButton"},        {"btn_fight_2", "UIButton"},
          {"btn_fight_3", "UIButton"},       {"txt_add_hp", "UILabel"},          {"txt_add_attack", "UILabel"},
          {"txt_add_def", "UILabel"},        {"txt_add_force", "UILabel"},       {"txt_level_num_today", "UILabelAtlas"},
          {"txt_gou_num_today", "UILabelAtlas"}, {"txt_tip", "UILabel"},         {"txt_jiacheng", "UILabel"},
          {"txt_tip_2", "UILabel"},          {"txt_gou_3", "UILabel"},           {"txt_level_2", "UILabel"}}},
        {"WJFightResult",
         kFightResult,
         {{"img_title", "UIImageView"},
          {"txt_tip", "UILabel"},
          {"txt_round", "UILabel"},
          {"img_star_1", "UIImageView"},
          {"img_star_2", "UIImageView"},
          {"img_star_3", "UIImageView"},
          {"txt_gou_num", "UILabel"},
          {"txt_attr", "UILabel"},
          {"txt_reward", "UILabel"},
          {"btn_replay", "UIButton"},
          {"btn_close", "UIButton"}}},
        {"WJOverLayer",
         kOver,
         {{"txt_1", "UILabel"},
          {"txt_gou", "UILabel"},
          {"txt_tip", "UILabel"},
          {"txt_get_gou", "UILabel"},
          {"btn_close", "UIButton"},
          {"btn_ok", "UIButton"}}},
        {"WJAddAttrLayer",
         kAddAttr,
         {{"txt_level", "UILabel"},          {"txt_get_gou", "UILabel"},         {"txt_left_gou", "UILabel"},
          {"img_attr_1", "UIImageView"},     {"img_attr_2", "UIImageView"},      {"img_attr_3", "UIImageView"},
          {"txt_add_1", "UILabel"},          {"txt_add_2", "UILabel"},           {"txt_add_3", "UILabel"},
          {"txt_gou_num_1", "UILabelAtlas"}, {"txt_gou_num_2", "UILabelAtlas"},  {"txt_gou_num_3", "UILabelAtlas"},
          {"btn_chose_1", "UIButton"},       {"btn_chose_2", "UIButton"},        {"btn_chose_3", "UIButton"},
          {"txt_add_hp", "UILabel"},         {"txt_add_attack", "UILabel"},      {"txt_add_def", "UILabel"},
          {"txt_add_force", "UILabel"},      {"txt_level_num_today", "UILabelAtlas"},
          {"txt_gou_num_today", "UILabelAtlas"}, {"btn_rank", "UIButton"},       {"txt_left", "UILabel"},
          {"txt_tip", "UILabel"},            {"txt_cost_1", "UILabel"},          {"txt_cost_2", "UILabel"},
          {"txt_cost_3", "UILabel"},         {"txt_tip_2", "UILabel"},           {"txt_level_2", "UILabel"},
          {"txt_gou_2", "UILabel"},          {"txt_jiacheng", "UILabel"}}},
        {"WJGetRewardLayer",
         kGetReward,
         {{"txt_level", "UILabel"},
          {"txt_get_gou", "UILabel"},
          {"txt_gou_num", "UILabel"},
          {"img_back_1", "UIImageView"},
          {"btn_ok", "UIButton"},
          {"txt_tip_2", "UILabel"},
          {"txt_tip", "UILabel"},
          {"img_gou", "UIImageView"},
          {"img_yinbi", "UIImageView"}}},
        {"WJRewardItemLayer",
         kRewardList,
         {{"img_back", "UIImageView"}, {"btn_close", "UIButton"}, {"btn_ok", "UIButton"}, {"lst_item", "UIScrollView"}}},
        {"WJRewardItem",
         kRewardRow,
         {{"img_item", "UIImageView"}, {"img_icon_back", "UIImageView"}, {"txt_name", "UILabel"}, {"txt_num", "UILabel"}}},
    };
}


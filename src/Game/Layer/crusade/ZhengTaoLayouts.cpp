/*
 * Names the layout files of the crusade screens and lists, for each, the widgets its class looks
 * up and the type expected of them. The constants are what the screens pass to read and find, so a
 * file name is changed here alone. The list repeats as data what those lookups ask for, so a
 * widget added, renamed or retyped in a screen has to be changed here too.
 */
#include "Game/Layer/crusade/ZhengTaoLayouts.h"


const char* const ZhengTaoLayouts::kPage = "taofa_main.json";
const char* const ZhengTaoLayouts::kOver = "taofa_over.json";
const char* const ZhengTaoLayouts::kRank = "taofa_rank.json";
const char* const ZhengTaoLayouts::kFinal = "taofa_final_fight.json";
const char* const ZhengTaoLayouts::kDamageRow = "taofa_damage_rank_item.json";
const char* const ZhengTaoLayouts::kRankRow = "taofa_rank_item.json";
const char* const ZhengTaoLayouts::kRewardRow = "weijiao_reward_item.json";

// Each entry gives the class that uses the layout, the file, and pairs of widget name and type.
// Names must match the strings in the lookups letter for letter: `iamg_light` is spelled that way
// in ZhengTaoLayer::bindWidgets as well. A widget counts even if no member keeps it, as with
// `LA_2`, which ZhengTaoOverLayer fills once in init.
std::vector<LayoutDeclaration> ZhengTaoLayouts::declarations()
{
    return {
        {"ZhengTaoLayer",
         kPage,
         {{"txt_level", "UILabel"},
          {"txt_time", "UILabel"},
          {"txt_tip", "UILabel"},
          {"btn_rank", "UIButton"},
          {"btn_start", "UIButton"},
          {"img_back", "UIImageView"},
          {"iamg_light", "UIImageView"},
          {"img_text", "UIImageView"}}},
        {"ZhengTaoOverLayer",
         kOver,
         {{"ldb_hp", "UILoadingBar"},
          {"txt_attack_times", "UILabel"},
          {"txt_attack_damage", "UILabel"},
          {"txt_time", "UILabel"},
          {"lst_rank", "UIDragPanel"},
          {"btn_back", "UIButton"},
          {"btn_rebirth", "UIButton"},
          {"btn_revive", "UIButton"},
          {"Revive_Ds", "UIImageView"},
          {"LA_2", "UILabelAtlas"}}},
        {"ZhengTaoRankLayer",
         kRank,
         {{"txt_title", "UILabel"},
          {"img_title", "UIImageView"},
          {"txt_tip", "UILabel"},
          {"lst_rank", "UIDragPanel"},
          {"btn_close", "UIButton"}}},
        {"FinalFightLayer",
         kFinal,
         {{"txt_damage", "UILabel"},
          {"lst_reward", "UIScrollView"},
          {"btn_replay", "UIButton"},
          {"btn_ok", "UIButton"},
          {"btn_close", "UIButton"},
          {"img_1", "UIImageView"}}},
        {"ZhengTaoDamageItem",
         kDamageRow,
         {{"txt_rank", "UILabel"}, {"txt_name", "UILabel"}, {"txt_level", "UILabel"}, {"txt_damage", "UILabel"}}},
        {"ZhengTaoRankItem",
         kRankRow,
         {{"img_icon", "UIImageView"},
          {"txt_rank", "UILabel"},
          {"txt_name", "UILabel"},
          {"txt_damage", "UILabel"},
          {"txt_level", "UILabel"},
          {"btn_team", "UIButton"}}},
        {"ZhengTaoRewardItem", kRewardRow, {{"img_item", "UIImageView"}, {"txt_name", "UILabel"}, {"txt_num", "UILabel"}}},
    };
}


#include "LayoutContract.h"

#include "Game/SLayer/CLevelUpLayer.h"
#include "Game/SLayer/CPlayerInfoLayer.h"
#include "Game/SLayer/JiChuLayer.h"
#include "Game/SLayer/MainLabelLayer.h"
#include "Game/SLayer/MenuLayer.h"
#include "Game/SLayer/MessageBoxLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/SelfInfoBoardLayer.h"

namespace {

// The player level-up reward panel: the nine widgets it finds by name.
LayoutDeclaration levelUpReward()
{
    return LayoutDeclaration{"PlayerUpgradeLayer",
                             "player_update.json",
                             {{"txt_tip", "UILabel"},
                              {"txt_hero_num", "UILabel"},
                              {"txt_hero_level", "UILabel"},
                              {"txt_equip_level", "UILabel"},
                              {"txt_jinbi", "UILabel"},
                              {"txt_yuanbao", "UILabel"},
                              {"txt_reward", "UILabel"},
                              {"btn_share", "UIButton"},
                              {"btn_close", "UIButton"}}};
}

LayoutDeclaration helpDialog()
{
    return LayoutDeclaration{"HelpLayer",
                             "help_UI.json",
                             {{"text_title", "UILabel"}, {"Bt_close", "UIButton"}, {"view_lst", "UIScrollView"}}};
}

} // namespace

const std::vector<LayoutDeclaration>& LayoutContract::declarations()
{
    static const std::vector<LayoutDeclaration> all = {CLevelUpLayer::layoutDeclaration(),
                                                       levelUpReward(),
                                                       MessageLayer::layoutDeclaration(),
                                                       MessageBoxLayer::layoutDeclaration(),
                                                       MenuLayer::layoutDeclaration(),
                                                       helpDialog(),
                                                       MainLabelLayer::layoutDeclaration(),
                                                       SelfInfoBoardLayer::layoutDeclaration(),
                                                       CPlayerInfoLayer::layoutDeclaration(),
                                                       JiChuLayer::layoutDeclaration()};
    return all;
}

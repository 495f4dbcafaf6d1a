#include "LayoutContract.h"

#include "Game/SLayer/MessageLayer.h"

namespace {

// The shared level-up notice: five labels whose font it sets and its two buttons.
LayoutDeclaration levelUpNotice()
{
    return LayoutDeclaration{"CLevelUpLayer",
                             "ShengJi.json",
                             {{"text_LevelUp", "UILabel"},
                              {"text_GenCount", "UILabel"},
                              {"text_GenLev", "UILabel"},
                              {"text_EquLev", "UILabel"},
                              {"text_FeiHua", "UILabel"},
                              {"btn_Close", "UIButton"},
                              {"btn_Share", "UIButton"}}};
}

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

// The shared message box, built from the same file as the pop-up.
LayoutDeclaration messageBox()
{
    return LayoutDeclaration{"MessageBoxLayer",
                             "MessageBox.json",
                             {{"info", "UILabel"}, {"btn_No", "UIButton"}, {"btn_YES", "UIButton"},
                              {"btn_confirm", "UIButton"}}};
}

LayoutDeclaration menuDialog()
{
    return LayoutDeclaration{"MenuLayer", "ui_menu.json", {{"txt_title", "UILabel"}, {"btn_close", "UIButton"}}};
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
    static const std::vector<LayoutDeclaration> all = {levelUpNotice(), levelUpReward(), MessageLayer::layoutDeclaration(),
                                                       messageBox(),    menuDialog(),    helpDialog()};
    return all;
}

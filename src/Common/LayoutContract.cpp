#include "LayoutContract.h"

#include "Game/SLayer/GongGaoLayer.h"
#include "Game/SLayer/HelpLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/PlayerUpgradeLayer.h"
#include "Game/SLayer/PresentLayer.h"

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

} // namespace

const std::vector<LayoutDeclaration>& LayoutContract::declarations()
{
    static const std::vector<LayoutDeclaration> all = {levelUpNotice(),
                                                       PlayerUpgradeLayer::layoutDeclaration(),
                                                       MessageLayer::layoutDeclaration(),
                                                       messageBox(),
                                                       menuDialog(),
                                                       HelpLayer::layoutDeclaration(),
                                                       PresentLayer::layoutDeclaration(),
                                                       GongGaoLayer::layoutDeclaration()};
    return all;
}

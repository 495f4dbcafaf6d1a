/*
 * Gathers in one list what the layer and scene classes expect of their layout files, so that code
 * can go through these expectations without knowing the classes. Each class supplies its own entry
 * through a static function, and nothing is read from disk or checked here. A class is not picked
 * up by itself: its declaration has to be added to the list by hand.
 */
#include "LayoutContract.h"

#include "Game/SLayer/CLevelUpLayer.h"
#include "Game/SLayer/CPlayerInfoLayer.h"
#include "Game/SLayer/GongGaoLayer.h"
#include "Game/SLayer/HelpLayer.h"
#include "Game/SLayer/JiChuLayer.h"
#include "Game/SLayer/MainLabelLayer.h"
#include "Game/SLayer/MenuLayer.h"
#include "Game/SLayer/MessageBoxLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/PlayerUpgradeLayer.h"
#include "Game/SLayer/PresentLayer.h"
#include "Game/SLayer/SelfInfoBoardLayer.h"
#include "Game/Scene/SC_DailyReward.h"
#include "Game/Scene/SC_HuoDong.h"
#include "Game/Scene/SC_Main.h"

const std::vector<LayoutDeclaration>& LayoutContract::declarations()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference
    // and later calls cost nothing. SC_HuoDong adds two entries, as one declaration has room for a
    // single layout name.
    static const std::vector<LayoutDeclaration> all = {CLevelUpLayer::layoutDeclaration(),
                                                       PlayerUpgradeLayer::layoutDeclaration(),
                                                       MessageLayer::layoutDeclaration(),
                                                       MessageBoxLayer::layoutDeclaration(),
                                                       MenuLayer::layoutDeclaration(),
                                                       HelpLayer::layoutDeclaration(),
                                                       PresentLayer::layoutDeclaration(),
                                                       GongGaoLayer::layoutDeclaration(),
                                                       MainLabelLayer::layoutDeclaration(),
                                                       SelfInfoBoardLayer::layoutDeclaration(),
                                                       CPlayerInfoLayer::layoutDeclaration(),
                                                       JiChuLayer::layoutDeclaration(),
                                                       SC_Main::layoutDeclaration(),
                                                       SC_DailyReward::layoutDeclaration(),
                                                       SC_HuoDong::layoutDeclaration(),
                                                       SC_HuoDong::tabBarDeclaration()};
    return all;
}

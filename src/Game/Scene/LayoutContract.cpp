/*
 * Builds one flat list of layout declarations by asking each screen, row and panel class for its
 * own. A first static holds a fixed set of single entries; a second copies it and appends the
 * remaining groups, some named one by one and some handed over as whole collections. Both are
 * filled on the first call and then stay unchanged, so later calls only hand back the finished
 * list. Entries keep the order in which they are appended.
 */
#include "Game/Scene/LayoutContract.h"

#include "Game/Fight/FightItemEnemy.h"
#include "Game/Fight/FightItemSelf.h"
#include "Game/Fight/FightRowLayer.h"
#include "Game/Layer/HeroCard_layer.h"
#include "Game/Layer/HeroHeadListLayer.h"
#include "Game/SLayer/shared/CLevelUpLayer.h"
#include "Game/SLayer/shared/CPlayerInfoLayer.h"
#include "Game/SLayer/FightResult.h"
#include "Game/SLayer/GongGaoLayer.h"
#include "Game/SLayer/HelpLayer.h"
#include "Game/SLayer/shared/JiChuLayer.h"
#include "Game/SLayer/LuaChoseLayer.h"
#include "Game/SLayer/shared/MainLabelLayer.h"
#include "Game/SLayer/MenuLayer.h"
#include "Game/SLayer/shared/MessageBoxLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/PlayerUpgradeLayer.h"
#include "Game/SLayer/PresentLayer.h"
#include "Game/SLayer/shared/SelfInfoBoardLayer.h"
#include "Game/SLayer/ZhiDianReslt.h"
#include "Game/Scene/role/CreateNameLayer.h"
#include "Game/Fight/FightScene.h"
#include "Game/Scene/login/RegisterLayer.h"
#include "Game/Scene/campaign/ChuangGuanDetail.h"
#include "Game/Scene/campaign/SC_ChuangGuan.h"
#include "Game/Scene/hub/SC_DailyReward.h"
#include "Game/Scene/hub/SC_HuoDong.h"
#include "Game/Scene/heroes/SC_Juexing.h"
#include "Game/Scene/heroes/SC_Dianhua.h"
#include "Game/Scene/heroes/SC_DianhuaResult.h"
#include "Game/Scene/market/SC_ShiJing.h"
#include "Game/Scene/hub/SC_Main.h"
#include "Game/Scene/role/SelectRoleLayer.h"
#include "Game/Layer/rewards/RewardLayouts.h"
#include "Game/Layer/renown/ShengwangLayer.h"
#include "Game/Layer/fragments/part_skill_item_layer.h"
#include "Game/Layer/ItemDetailLayer.h"
#include "Game/Layer/BuyBulkLyaer.h"
#include "Game/Layer/BuyTiZhanlayer.h"
#include "Game/Layer/recharge/CRechargeLayer.h"
#include "Game/Scene/social/SC_EnChou.h"
#include "Game/Scene/social/SC_XiaoXi.h"
#include "Game/Scene/Sendchat.h"
#include "Game/Scene/social/XiaoXiFanJiResultLayer.h"
#include "Game/SLayer/shared/HeroInfoLayer.h"
#include "Game/SLayer/shared/HeroListLayer.h"
#include "Game/Scene/team/SC_LineUp.h"
#include "Game/Scene/team/SC_ZhenRong.h"
#include "Game/Scene/bag/BGItem.h"
#include "Game/Scene/bag/BGItemDetailLayer.h"
#include "Game/Scene/bag/BGItemListLayer.h"
#include "Game/Scene/bag/IteamChangeNameLayer.h"
#include "Game/Scene/bag/SC_BaoGuo.h"
#include "Game/Scene/bag/SC_TuJian.h"
#include "Game/Scene/bag/sc_handbook.h"
#include "Game/Scene/fragments/sc_experience.h"
#include "Game/Scene/fragments/sc_fight_pskill.h"
#include "Game/Layer/renown/WeiwangInfoLayer.h"
#include "Game/Layer/renown/WeiwangListLayer.h"
#include "Game/Scene/renown/SCWeiwang.h"
#include "Game/Scene/training/SC_LiLian.h"
#include "Game/Scene/skills/Skill_updata_Layer.h"
#include "Game/Scene/skills/SC_WuGong.h"
#include "Game/Scene/altar/SC_KouJue.h"
#include "Game/Scene/siege/WJLayouts.h"
#include "Game/Scene/siege/WJMainLayer.h"
#include "Game/Scene/siege/WJRankItem.h"
#include "Game/Scene/siege/WJRankLayer.h"
#include "Game/Scene/siege/WJRewardRuleItem.h"
#include "Game/Scene/siege/WJRewardRuleLayer.h"
#include "Game/Scene/siege/WJSelectAttrLayer.h"
#include "Game/Layer/crusade/ZhengTaoLayouts.h"
#include "Game/Scene/social/sc_chat.h"
#include "Game/Scene/social/SC_SheZhi.h"
#include "Game/Scene/team/SC_UpdateItem.h"
#include "Game/Scene/heroes/HeroListYuanshenItem.h"
#include "Game/Scene/heroes/SC_ChuanGong.h"
#include "Game/Scene/heroes/SC_Wujiang.h"
#include "Game/Scene/heroes/WujiangJichengItem.h"
#include "Game/Scene/equipment/SC_Zhuangbei.h"
// The arena.
#include "Game/Scene/arena/BuyRankcount.h"
#include "Game/Scene/arena/ExchangeItem.h"
#include "Game/Scene/arena/RankItem.h"
#include "Game/Scene/arena/RankItemSelf.h"
#include "Game/Scene/arena/SC_Rank.h"

// The reference stays valid until static objects are destroyed at exit, and each call returns the
// same vector, so callers may keep it without copying. None of the functions called while the list
// is built may call declarations() themselves: entering a static's initialisation again from
// inside it is undefined behaviour.
const std::vector<LayoutDeclaration>& LayoutContract::declarations()
{
    // Must stay above withLogin, whose initialiser reads it. A class that uses more than one
    // layout needs an entry for each: SC_HuoDong also gives its tab bar and FightResult its row.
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
                                                       SelectRoleLayer::layoutDeclaration(),
                                                       CreateNameLayer::layoutDeclaration(),
                                                       FightScene::layoutDeclaration(),
                                                       FightRowLayer::layoutDeclaration(),
                                                       FightItemSelf::layoutDeclaration(),
                                                       FightItemEnemy::layoutDeclaration(),
                                                       SC_Main::layoutDeclaration(),
                                                       SC_DailyReward::layoutDeclaration(),
                                                       SC_HuoDong::layoutDeclaration(),
                                                       SC_HuoDong::tabBarDeclaration(),
                                                       SC_ShiJing::layoutDeclaration(),
                                                       SC_ChuangGuan::layoutDeclaration(),
                                                       ChuangGuanDetail::layoutDeclaration(),
                                                       LuaChoseLayer::layoutDeclaration(),
                                                       ZhiDianReslt::layoutDeclaration(),
                                                       HeroCard_layer::layoutDeclaration(),
                                                       HeroHeadListLayer::layoutDeclaration(),
                                                       BuyBulkLayer::layoutDeclaration(),
                                                       BuyTiZhanlayer::layoutDeclaration(),
                                                       CRechargeLayer::layoutDeclaration(),
                                                       SC_Juexing::layoutDeclaration(),
                                                       FightResult::layoutDeclaration(),
                                                       FightResult::rowDeclaration(),
                                                       part_skill_item_layer::layoutDeclaration(),
                                                       ShengwangLayer::layoutDeclaration()};
    // The lambda is called on the spot by the parentheses after its body, so the joining runs
    // once, when control first gets here. It needs no capture because all has static storage.
    static const std::vector<LayoutDeclaration> withLogin = [] {
        // Appending needs a copy, since all is const. The copy starts with the 37 entries above,
        // so the first login declaration, if there is one, lands at index 37.
        std::vector<LayoutDeclaration> joined = all;
        // RegisterLayer hands over a collection rather than one declaration, hence a loop instead
        // of a single push_back. However many it returns are taken, none included, so a layout
        // added to that collection gets here without a change to this function.
        for (const LayoutDeclaration& login : RegisterLayer::layoutDeclarations())
        {
            joined.push_back(login);
        }
        // RewardLayouts also answers with a collection, covering its layouts in one call.
        for (const LayoutDeclaration& reward : RewardLayouts::declarations())
        {
            joined.push_back(reward);
        }
        // A lone declaration can be appended directly; the loops are for groups.
        joined.push_back(ItemDetailLayer::layoutDeclaration());
        // The mail and friends screens.
        for (const LayoutDeclaration& mail : {SC_XiaoXi::layoutDeclaration(), SC_EnChou::layoutDeclaration(),
                                              Sendchat::layoutDeclaration(), XiaoXiFanJiResultLayer::wonDeclaration(),
                                              XiaoXiFanJiResultLayer::failedDeclaration()})
        {
            // Copies the entry out of the braced list, which lives only as long as the loop. The
            // result layer appears twice in that list because its won and failed forms are
            // declared separately.
            joined.push_back(mail);
        }

        // These four follow the mail group one by one; a braced loop like the ones around them
        // would give the same result.
        joined.push_back(HeroInfoLayer::layoutDeclaration());
        joined.push_back(HeroListLayer::layoutDeclaration());
        joined.push_back(SC_ZhenRong::layoutDeclaration());
        joined.push_back(SC_LineUp::layoutDeclaration());

        // A braced list in a range-for needs every element to have the same type, so only
        // functions returning a single declaration fit between the braces. One that returns a
        // collection, such as RewardLayouts::declarations(), needs a loop of its own. A further
        // bag screen needs its header included above and its call added here.
        for (const LayoutDeclaration& bag : {SC_BaoGuo::layoutDeclaration(), BGItemDetailLayer::layoutDeclaration(),
                                             BGItemListLayer::layoutDeclaration(), BGItem::layoutDeclaration(),
                                             IteamChangeNameLayer::layoutDeclaration(), SC_TuJian::layoutDeclaration(),
                                             sc_handbook::layoutDeclaration()})
        {
            joined.push_back(bag);
        }

        joined.push_back(Skill_updata_Layer::layoutDeclaration());
        // SC_WuGong has no single layoutDeclaration here: its list and its upgrade layout are
        // separate entries. Dropping either line would take that layout out of whatever is checked
        // against this list.
        joined.push_back(SC_WuGong::listDeclaration());
        joined.push_back(SC_WuGong::upgradeDeclaration());
        // The altar, on the martial arts' layout.
        joined.push_back(SC_KouJue::layoutDeclaration());

        // The siege.
        for (const LayoutDeclaration& siege :
             {WJMainLayer::layoutDeclaration(), WJSelectAttrLayer::layoutDeclaration(), WJRankLayer::layoutDeclaration(),
              WJRankItem::layoutDeclaration(), WJRewardRuleLayer::layoutDeclaration(),
              WJRewardRuleItem::layoutDeclaration()})
        {
            // Growing joined may move its elements, but siege refers to the braced list and not to
            // joined, so the reference stays good through each push_back.
            joined.push_back(siege);
        }
        // The siege's fights, exchange and awards.
        for (const LayoutDeclaration& siege : WJLayouts::declarations())
        {
            // Reuses the loop name of the group above, but the source differs: those six entries
            // came from the classes themselves, while these come as one collection from WJLayouts.
            joined.push_back(siege);
        }
        // The crusade page and its panels.
        for (const LayoutDeclaration& crusade : ZhengTaoLayouts::declarations())
        {
            // Taken from a collection too, so the number of crusade entries is decided in
            // ZhengTaoLayouts and not here.
            joined.push_back(crusade);
        }
        // The refinement and its result.
        joined.push_back(SC_Dianhua::layoutDeclaration());
        // The result has a declaration of its own, apart from that of SC_Dianhua, so both must be
        // appended.
        joined.push_back(SC_DianhuaResult::layoutDeclaration());
        // The chat screen.
        joined.push_back(sc_chat::chatDeclaration());
        // The second of two entries from sc_chat: the input has its own declaration beside the
        // chat's.
        joined.push_back(sc_chat::inputDeclaration());
        // SC_SheZhi gives three entries, for its page, board and list, and each has to be named
        // because the class is not asked for a collection.
        joined.push_back(SC_SheZhi::pageDeclaration());
        joined.push_back(SC_SheZhi::boardDeclaration());
        joined.push_back(SC_SheZhi::listDeclaration());
        joined.push_back(SC_UpdateItem::layoutDeclaration());
        // The hero scene, its rows and the experience transfer.
        for (const LayoutDeclaration& heroes :
             {SC_Wujiang::layoutDeclaration(), WujiangJichengItem::layoutDeclaration(),
              HeroListYuanshenItem::layoutDeclaration(), SC_ChuanGong::layoutDeclaration(),
              SC_ChuanGong::chooserDeclaration()})
        {
            // Five entries from four classes, as SC_ChuanGong declares its chooser apart from its
            // main layout.
            joined.push_back(heroes);
        }
        // The fragment book and its opponents.
        joined.push_back(sc_experience::layoutDeclaration());
        // Appended separately because sc_experience's declaration above does not stand for this
        // class; each class answers for itself.
        joined.push_back(sc_fight_pskill::layoutDeclaration());
        // Renown and the training hub.
        joined.push_back(WeiwangInfoLayer::layoutDeclaration());
        // The information and list layers are entered beside the scene SCWeiwang that follows,
        // each by its own declaration.
        joined.push_back(WeiwangListLayer::layoutDeclaration());
        joined.push_back(SCWeiwang::layoutDeclaration());
        joined.push_back(SC_LiLian::layoutDeclaration());
        // The equipment list.
        joined.push_back(SC_Zhuangbei::layoutDeclaration());
        // The arena.
        for (const LayoutDeclaration& arena :
             {SC_Rank::layoutDeclaration(), RankItem::layoutDeclaration(), RankItemSelf::layoutDeclaration(),
              ExchangeItem::layoutDeclaration(), BuyRankcount::layoutDeclaration()})
        {
            // The last group: two of its five entries are the rank rows, RankItem and
            // RankItemSelf, which are separate classes with separate declarations.
            joined.push_back(arena);
        }
        // Returned by value, so withLogin takes over the vector's contents without copying each
        // declaration. Returning a reference would leave it pointing at a local that is gone.
        return joined;
    }();
    // Holds the 89 entries named singly in this function plus whatever the four collections
    // supplied. Nothing sorts the list or drops duplicates, so a declaration named in two places
    // would appear twice.
    return withLogin;
}

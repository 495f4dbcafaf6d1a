/*
 * Shows how an attack on the boss went and offers the ways back into the fight. After an attack
 * setData fills everything, while DieInsetData refreshes only the life and totals of a panel
 * reopened during the wait. The wait is not counted here: update polls g_nwait, which the crusade
 * page counts down, and showWait redraws the widgets when it changes. The resulting m_reviveFree
 * decides what the revive button sends, and ZhengTaoLayer::onRecvTaofa handles the answer.
 */
#include "Game/Layer/crusade/ZhengTaoOverLayer.h"

#include <algorithm>
#include <string>

#include "Common/CheckedFormat.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILabelAtlas.h"
#include "Editor/GUI/UILoadingBar.h"
#include "Game/Layer/crusade/ZhengTaoDamageItem.h"
#include "Game/Layer/crusade/ZhengTaoLayouts.h"
#include "Game/Layer/crusade/ZhengTaoWait.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/LoadingLayer.h"
#include "actions/CCRepeatForever.h"
#include "actions/CCSequence.h"
#include "actions/CCTintTo.h"
#include "game.pb.h"
#include "network/Client.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kWaitingRevive[] = "DZTF08.png";
const char kFreeRevive[] = "DZTF21.png";
constexpr float kBlinkStep = 0.2f;
constexpr int kLoadingType = 1;
constexpr int kNormalAttack = 0;
constexpr int kPaidRevive = 1;
constexpr int kPaidRebirth = 2;

std::string number(int value)
{
    return CheckedFormat::Text("%d", {value});
}

// Changes only the local balance; the server learns of the purchase from the attack type in the
// request.
void spendGold(int gold)
{
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    player->setGoldNum(player->getGoldNum() - gold);
}

} // namespace

ZhengTaoOverLayer* ZhengTaoOverLayer::m_instance = nullptr;

ZhengTaoOverLayer* ZhengTaoOverLayer::create()
{
    return createNode<ZhengTaoOverLayer>();
}

ZhengTaoOverLayer::~ZhengTaoOverLayer()
{
    // A newer panel may already be registered, since the back button gives up the pointer before
    // this object dies; only its own entry may be cleared.
    if (m_instance == this)
    {
        m_instance = nullptr;
    }
}

bool ZhengTaoOverLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    const char* layout = ZhengTaoLayouts::kOver;
    UIWidget* root = ZhengTaoLayouts::read(layout);
    ViewHelper::attachTo(root, 1);
    addWidget(root);
    m_life = ZhengTaoLayouts::find<UILoadingBar>(root, layout, "ldb_hp");
    m_times = ZhengTaoLayouts::find<UILabel>(root, layout, "txt_attack_times");
    m_damage = ZhengTaoLayouts::find<UILabel>(root, layout, "txt_attack_damage");
    m_time = ZhengTaoLayouts::find<UILabel>(root, layout, "txt_time");
    m_list = ZhengTaoLayouts::find<UIDragPanel>(root, layout, "lst_rank");
    m_back = ZhengTaoLayouts::find<UIButton>(root, layout, "btn_back");
    m_rebirth = ZhengTaoLayouts::find<UIButton>(root, layout, "btn_rebirth");
    m_revive = ZhengTaoLayouts::find<UIButton>(root, layout, "btn_revive");
    m_waiting = ZhengTaoLayouts::find<UIImageView>(root, layout, "Revive_Ds");
    m_time->setText("");
    // The figure under the revive button is what a paid revive takes.
    ZhengTaoLayouts::find<UILabelAtlas>(root, layout, "LA_2")->setStringValue(number(kReviveGold).c_str());
    m_list->setDirection(DRAGPANEL_DIR_VERTICAL);
    m_back->setPressedActionEnabled(true);
    m_back->setReleaseListener(this, callfuncO_selector(ZhengTaoOverLayer::onBtnBackClick));
    m_rebirth->setPressedActionEnabled(true);
    m_rebirth->setReleaseListener(this, callfuncO_selector(ZhengTaoOverLayer::onBtnRebirthClick));
    m_revive->setPressedActionEnabled(true);
    m_revive->setReleaseListener(this, callfuncO_selector(ZhengTaoOverLayer::onBtnReviveClick));
    scheduleUpdate();
    setTouchEnabled(true);
    // Lower values get touches first, so the present layer at -162 still comes before this panel.
    setTouchPriority(kTouchPriority);
    return true;
}

void ZhengTaoOverLayer::onEnter()
{
    UILayer::onEnter();
    Client::getInstance()->request_crusades_rank();
}

// Claims every touch, also one that hits no widget, whatever UILayer answered. Only a claimed
// touch brings its later move and end events.
bool ZhengTaoOverLayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    UILayer::ccTouchBegan(touch, event);
    return true;
}

// Takes blood as a percentage. At 10 or below the bar is held at 10 and blinks between white and
// black, so 3 still shows as a visible stub; 11 is drawn as it is. Running actions are stopped
// first, because the panel is reused and each call would otherwise add another blink.
void ZhengTaoOverLayer::showLife(int blood, int attackCount, int totalDamage)
{
    m_life->stopAllActions();
    if (blood > kLowLife)
    {
        m_life->setPercent(blood);
    }
    else
    {
        m_life->setPercent(kLowLife);
        m_life->runAction(CCRepeatForever::create(CCSequence::create(
            CCTintTo::create(kBlinkStep, 255, 255, 255), CCTintTo::create(kBlinkStep, 0, 0, 0), nullptr)));
    }
    m_times->setText(number(attackCount).c_str());
    m_damage->setText(number(totalDamage).c_str());
}

// Sets both pictures, or a press would bring back the one from the other state.
void ZhengTaoOverLayer::loadRevive(const char* picture)
{
    const char* path = ResManager::GetSingletonPtr()->GetImagePath(picture);
    m_revive->loadTextureNormal(path);
    m_revive->loadTexturePressed(path);
}

// Starts from the paid revive and the full wait; if g_nwait differs, the next update replaces
// both.
void ZhengTaoOverLayer::setData(const game::m_crusades_create& reply, int totalDamage, int attackCount)
{
    loadRevive(kWaitingRevive);
    m_reviveFree = false;
    showLife(reply.blood(), attackCount, totalDamage);
    m_shownWait = kCrusadeWaitAtStart;
    m_time->setText(number(m_shownWait).c_str());
    SetRank(reply);
}

void ZhengTaoOverLayer::DieInsetData(int blood, int attackCount, int totalDamage, int)
{
    showLife(blood, attackCount, totalDamage);
}

void ZhengTaoOverLayer::SetRank(const game::m_crusades_create& reply)
{
    m_list->removeAllChildren();
    const int rows = std::min(reply.users_size(), kMostRows);
    if (rows < reply.users_size())
    {
        CCLog("crusade ranking of %d users: the first %d shown", reply.users_size(), kMostRows);
    }
    // The content is at least 10 rows high so that a short list hangs from the top, as y grows
    // upwards. Three rows give 300, with rows at y 270, 240 and 210; twelve give 360, from 330
    // down to 0.
    const int height = rows < kRowsShown ? kRowsShown * kRowHeight : kRowHeight * rows;
    m_list->setInnerContainerSize(CCSize(kListWidth, static_cast<float>(height)));
    for (int i = 0; i < rows; ++i)
    {
        ZhengTaoDamageItem* row = ZhengTaoDamageItem::create();
        if (!row)
        {
            return;
        }
        row->setData(reply.users(i), i);
        row->setPosition(CCPoint(0.0f, static_cast<float>(height - kRowHeight * (i + 1))));
        m_list->addChild(row);
    }
}

void ZhengTaoOverLayer::update(float)
{
    if (g_nwait != m_shownWait)
    {
        showWait(g_nwait);
    }
}

// While the wait lasts, rebirth is on offer and revive costs gold. At 0 the rebirth button and the
// waiting picture vanish, and revive changes its picture and becomes free.
void ZhengTaoOverLayer::showWait(int wait)
{
    m_shownWait = wait;
    m_time->setText(number(wait).c_str());
    const bool waiting = wait > 0;
    m_rebirth->setEnabled(waiting);
    m_rebirth->setVisible(waiting);
    loadRevive(waiting ? kWaitingRevive : kFreeRevive);
    m_reviveFree = !waiting;
    m_waiting->setVisible(waiting);
}

void ZhengTaoOverLayer::onBtnBackClick(CCObject*)
{
    PlayMusicMgr::playClick();
    // The pointer is given up first, as removal may destroy this object and no member may be
    // touched after it. The next defeatPanel call makes a new panel.
    m_instance = nullptr;
    removeFromParent();
}

// The gold goes at once; should the server refuse, its error shows and the next sync puts the
// balance right.
void ZhengTaoOverLayer::onBtnRebirthClick(CCObject*)
{
    PlayMusicMgr::playClick();
    Client::getInstance()->request_crusades_start(kPaidRebirth);
    spendGold(kRebirthGold);
    LoadingLayer::show(kLoadingType, LoadingLayer::kDefaultSeconds);
}

void ZhengTaoOverLayer::onBtnReviveClick(CCObject*)
{
    PlayMusicMgr::playClick();
    // Once the wait is over this is the same normal attack the page's start button sends, and no
    // gold is taken.
    if (m_reviveFree)
    {
        Client::getInstance()->request_crusades_start(kNormalAttack);
        return;
    }
    Client::getInstance()->request_crusades_start(kPaidRevive);
    spendGold(kReviveGold);
    LoadingLayer::show(kLoadingType, LoadingLayer::kDefaultSeconds);
}

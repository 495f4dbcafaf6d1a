/*
 * Shows the player's record on a board loaded from a layout and keeps it current while on screen.
 * The constructor finds two labels and builds a bar behind each; onEnter fills everything through
 * SetPlayerData, then subscribes to number changes, each of which runs SetPlayerData again. onExit
 * drops the subscription and the animation layer, which the next onEnter makes anew. Touch
 * handlers open further panels on the board's parent.
 */
#include "Game/SLayer/shared/SelfInfoBoardLayer.h"

#include <algorithm>
#include <cstdio>

#include "Common/GameFont.h"
#include "Common/CreateNode.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/shared/JiChuLayer.h"
#include "Game/SLayer/shared/ShareAnimationLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "ccMacros.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/MessageObserver.h"

using engine2d::CCNode;
using engine2d::CCObject;
using engine2d::CCPoint;
using engine2d::CCSize;
using engine2d::extension::UIImageView;
using engine2d::extension::UILabel;
using engine2d::extension::UIWidget;

namespace {

const char* const kLayout = "SelfInfoBoard.json";
const char* const kName = "name";
const char* const kCombat = "text_zhan";
const char* const kStamina = "text_ti";
const char* const kIngots = "text_yuanbao";
const char* const kCoins = "text_jinbi";
const char* const kVipTens = "imgVip";
const char* const kVipOnes = "imgVip2";
const char* const kHiddenLevels[] = {"ImageLv", "ImageLv2"};
const char* const kBackground = "selfbackground";
const char* const kIngotButtons[] = {"addYanBaoBtn", "Panel_touch"};

const char* const kCombatBarImage = "ZJM107.png";
const char* const kStaminaBarImage = "ZJM106.png";
const float kBarX = 30.0f;

const int kTouchPriority = -128;
const float kFontSize = 25.0f;
// The caps are the second number of the counts and the full mark of the bars; a count above its
// cap is still shown as it is, such as 45/30.
const int kCombatCap = 12;
const int kStaminaCap = 30;
// Stamina of one or two still shows a tenth of the bar.
const float kLowStaminaRatio = 0.1f;

const CCPoint kVipTensPosition(547.0f, 101.0f);
const CCPoint kVipOnesPosition(566.0f, 101.0f);
const CCPoint kVipAlonePosition(537.0f, 101.0f);

const int kDetailsZOrder = 5;
const int kRechargeZOrder = 99;

// Indexed by digit. The file numbers start at ZJM83 for 0 and skip ZJM75, so the name is looked up
// and not computed.
const char* const vipNum[] = {"ZJM83.png", "ZJM73.png", "ZJM74.png", "ZJM76.png", "ZJM77.png",
                              "ZJM78.png", "ZJM79.png", "ZJM80.png", "ZJM81.png", "ZJM82.png"};

// The share of the bar a count fills, in hundredths as the board has always cut it. The
// count comes from the server, so the product is taken wide.
float barRatio(int count, int cap)
{
    // The integer division drops the fraction: 7 of 12 gives 700 / 12 = 58, so a ratio of 0.58 and
    // a bar 101.5 wide.
    return static_cast<float>(static_cast<long long>(count) * 100 / cap) * 0.01f;
}

// Sets the bar's width; over full it stays full, at or under empty it hides.
void showBar(UIImageView* bar, float ratio)
{
    if (ratio > 1.0f)
    {
        bar->setVisible(true);
        ratio = 1.0f;
    }
    else
    {
        bar->setVisible(ratio > 0.0f);
    }
    bar->setScale9Enabled(true);
    bar->setSize(CCSize(SelfInfoBoardLayer::kBarWidth * ratio, bar->getSize().height));
}

} // namespace

LayoutDeclaration SelfInfoBoardLayer::layoutDeclaration()
{
    LayoutDeclaration declaration{"SelfInfoBoardLayer", kLayout, {}};
    for (const char* name : {kName, kCombat, kStamina, kIngots, kCoins})
    {
        declaration.widgets.push_back({name, "UILabel"});
    }
    for (const char* name : {kVipTens, kVipOnes, kHiddenLevels[0], kHiddenLevels[1], kBackground})
    {
        declaration.widgets.push_back({name, "UIImageView"});
    }
    declaration.widgets.push_back({kIngotButtons[0], "UIButton"});
    declaration.widgets.push_back({kIngotButtons[1], "Layout"});
    return declaration;
}

SelfInfoBoardLayer::SelfInfoBoardLayer()
    : ShareLayer(ResManager::GetSingletonPtr()->GetJsonPath(kLayout))
    , m_combatLabel(widgetOf<UILabel>(this, kCombat))
    , m_staminaLabel(widgetOf<UILabel>(this, kStamina))
    , m_combatBar(nullptr)
    , m_staminaBar(nullptr)
    , m_animationLayer(nullptr)
{
    // Made after the label lookups, since makeBar takes the row, the parent and the z order from
    // the label.
    m_combatBar = makeBar(m_combatLabel, kCombatBarImage);
    m_staminaBar = makeBar(m_staminaLabel, kStaminaBarImage);
    setTouchPriority(kTouchPriority);
}

UIImageView* SelfInfoBoardLayer::makeBar(UILabel* beside, const char* image)
{
    UIImageView* bar = UIImageView::create();
    bar->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(image));
    // Anchored at its left edge, the bar keeps its start at kBarX while showBar changes the width,
    // so it shortens from the right.
    bar->setAnchorPoint(CCPoint(0.0f, 0.5f));
    bar->setPosition(CCPoint(kBarX, beside->getPosition().y));
    beside->getParent()->addChild(bar);
    // One below the label, so the count is drawn over the bar.
    bar->setZOrder(beside->getZOrder() - 1);
    return bar;
}

void SelfInfoBoardLayer::onEnter()
{
    ShareLayer::onEnter();
    m_combatLabel = widgetOf<UILabel>(this, kCombat);
    m_staminaLabel = widgetOf<UILabel>(this, kStamina);
    // Filled before subscribing: changes made while the board was off screen sent it nothing, so
    // the record is read afresh on each entry.
    SetPlayerData();
    MessageCenter::getInstance()->addObserver(this, GameEvent::kPlayerNumbersChanged,
                                              message_selector(SelfInfoBoardLayer::messChange));
    if (!m_animationLayer)
    {
        m_animationLayer = createNode<ShareAnimationLayer>();
        if (m_animationLayer)
        {
            addChild(m_animationLayer);
        }
    }
}

void SelfInfoBoardLayer::onExit()
{
    // A kept layer's base leaves its observers: the board follows the numbers only while shown.
    MessageCenter::getInstance()->removeAllObservers(this);
    if (m_animationLayer)
    {
        // The cleanup flag also stops the layer's repeating action. The pointer is cleared because
        // the removal may free the layer, and a null pointer makes the next onEnter build a new
        // one.
        removeChild(m_animationLayer, true);
        m_animationLayer = nullptr;
    }
    ShareLayer::onExit();
}

void SelfInfoBoardLayer::showCount(UILabel* target, int count, int cap)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%d/%d", std::max(count, 0), cap);
    target->setText(text);
}

void SelfInfoBoardLayer::SetPlayerData()
{
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    for (const char* name : {kName, kCombat, kStamina, kIngots, kCoins})
    {
        UILabel* each = widgetOf<UILabel>(this, name);
        each->setFontName(GameFont::kBody);
        each->setFontSize(kFontSize);
    }
    widgetOf<UILabel>(this, kName)->setText(player->getName().c_str());

    const int combat = player->getPowerNUm();
    showCount(m_combatLabel, combat, kCombatCap);
    showBar(m_combatBar, barRatio(combat, kCombatCap));

    const int stamina = player->getFightPowerNum();
    showCount(m_staminaLabel, stamina, kStaminaCap);
    // Cut normally, 1 and 2 of 30 give only 3 and 6 hundredths, 5.25 and 10.5 wide; the tenth
    // gives 17.5. At 3 the normal cut reaches 10 hundredths by itself, so the bar does not jump
    // there.
    const bool low = stamina == 1 || stamina == 2;
    showBar(m_staminaBar, low ? kLowStaminaRatio : barRatio(stamina, kStaminaCap));

    char number[16];
    std::snprintf(number, sizeof(number), "%d", player->getGoldNum());
    widgetOf<UILabel>(this, kIngots)->setText(number);
    std::snprintf(number, sizeof(number), "%d", player->getCoinNum());
    widgetOf<UILabel>(this, kCoins)->setText(number);
    for (const char* name : {kName, kCombat, kStamina, kIngots, kCoins})
    {
        ViewHelper::addTextBorder(widgetOf<UILabel>(this, name));
    }

    showVipLevel();
    for (const char* name : kHiddenLevels)
    {
        GetUIWidget(name)->setVisible(false);
    }
    MapRelease(kBackground, callfuncO_selector(SelfInfoBoardLayer::showInfoDetails));
    // Both widgets lead to the same handler, so either opens the recharge panel.
    for (const char* name : kIngotButtons)
    {
        MapRelease(name, callfuncO_selector(SelfInfoBoardLayer::addYuanBaoLayer));
    }
}

void SelfInfoBoardLayer::showVipLevel()
{
    // Clamped to 0 to 99 so both digits index vipNum's ten entries: 12 takes entries 1 and 2,
    // while 7 hides the tens and moves the ones to the lone position.
    const int vip = std::min(std::max(PlayerRecord::GetSingletonPtr()->getVipLevel(), 0), kTopVipShown);
    UIImageView* tens = widgetOf<UIImageView>(this, kVipTens);
    UIImageView* ones = widgetOf<UIImageView>(this, kVipOnes);
    tens->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(vipNum[vip / 10]));
    ones->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(vipNum[vip % 10]));
    // Reset on every run, as an earlier single-digit level has left the ones at the lone position.
    tens->setPosition(kVipTensPosition);
    ones->setPosition(kVipOnesPosition);
    if (vip < 10)
    {
        tens->setVisible(false);
        ones->setPosition(kVipAlonePosition);
    }
    else
    {
        tens->setVisible(true);
    }
}

void SelfInfoBoardLayer::messChange(void*)
{
    SetPlayerData();
}

void SelfInfoBoardLayer::showInfoDetails(CCObject*)
{
    JiChuLayer* panel = createNode<JiChuLayer>();
    if (!panel)
    {
        return;
    }
    ViewHelper::attachTo(panel, 0);
    // Added to the board's parent, so the panel is a sibling of the board and its z order counts
    // among the host's layers.
    getParent()->addChild(panel, kDetailsZOrder);
}

void SelfInfoBoardLayer::addYuanBaoLayer(CCObject*)
{
    CCNode* scene = getParent();
    ShareLayerManager* manager = ShareLayerManager::m_ptr;
    if (!scene || !manager)
    {
        return;
    }
    manager->showRecharge(scene, kRechargeZOrder);
}

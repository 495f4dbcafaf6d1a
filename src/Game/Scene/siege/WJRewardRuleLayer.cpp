/*
 * Shows the reward table of one team size at a time in a list under four tabs. A tab button goes
 * through chooseTab, which ignores the tab already shown, to setTabIndex, which checks the number,
 * stores it, marks the button and has refreshList rebuild the rows. The amounts are read from
 * XmlWeiJiaoRule on each rebuild, so no copy of them is kept here.
 */
#include "Game/Scene/siege/WJRewardRuleLayer.h"

#include "Common/GameFont.h"
#include "Common/MissingResource.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UIRootWidget.h"
#include "Game/Scene/siege/WJRewardRuleItem.h"
#include "platform/CCCommon.h"
#include "xml/XmlWeiJiaoRule.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "weijiao_rule.json";
const char kTxtTip[] = "txt_tip";
const char kTxtRank[] = "txt_rank";
const char kTxtPrediction[] = "txt_prediction";
const char kLstRule[] = "lst_rule";
const char kBtnClose[] = "btn_close";

} // namespace

LayoutDeclaration WJRewardRuleLayer::layoutDeclaration()
{
    return WJTabButtons::popupDeclaration("WJRewardRuleLayer", kLayout, kLstRule);
}

WJRewardRuleLayer* WJRewardRuleLayer::create()
{
    return createNode<WJRewardRuleLayer>();
}

WJRewardRuleLayer::WJRewardRuleLayer()
    : m_txtTip(nullptr)
    , m_txtRank(nullptr)
    , m_txtPrediction(nullptr)
    , m_lstRule(nullptr)
    , m_tabButtons()
    , m_btnClose(nullptr)
    , m_tab(kTab5)
{
}

bool WJRewardRuleLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    addWidget(MissingResource::readLayout(ResManager::GetSingletonPtr()->GetJsonPath(kLayout)));
    // The widgets must be bound before setTabIndex below, which uses the tab buttons and the list.
    bindWidgets();
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    // Called directly because m_tab already holds kTab5 from the constructor: chooseTab would see
    // no change and leave the list unfilled.
    setTabIndex(kTab5);
    // Nothing else in this class writes these two labels, so they stay blank on each tab.
    m_txtRank->setText("");
    m_txtPrediction->setText("");
    return true;
}

void WJRewardRuleLayer::bindWidgets()
{
    UIWidget* root = getRootWidget();
    m_txtTip = MissingResource::widget<UILabel>(root, kLayout, kTxtTip);
    m_txtRank = MissingResource::widget<UILabel>(root, kLayout, kTxtRank);
    m_txtPrediction = MissingResource::widget<UILabel>(root, kLayout, kTxtPrediction);
    for (UILabel* label : {m_txtTip, m_txtRank, m_txtPrediction})
    {
        label->setFontName(GameFont::kBody);
    }
    m_lstRule = MissingResource::widget<UIDragPanel>(root, kLayout, kLstRule);
    // The handlers stand in tab order, 5 to 8; a changed order would tie a button to another tab's
    // handler.
    const SEL_CallFuncO handlers[WJTabButtons::kTabs] = {
        callfuncO_selector(WJRewardRuleLayer::onBtn5Click), callfuncO_selector(WJRewardRuleLayer::onBtn6Click),
        callfuncO_selector(WJRewardRuleLayer::onBtn7Click), callfuncO_selector(WJRewardRuleLayer::onBtn8Click)};
    WJTabButtons::bind(root, kLayout, m_tabButtons, this, handlers);
    m_btnClose = MissingResource::widget<UIButton>(root, kLayout, kBtnClose);
    m_btnClose->setReleaseListener(this, callfuncO_selector(WJRewardRuleLayer::onBtnCloseClick));
    m_btnClose->setTouchEnabled(true);
}

bool WJRewardRuleLayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    // The base result is dropped and true returned, so touches beside the widgets are claimed as
    // well, which keeps the pop-up modal.
    UILayer::ccTouchBegan(touch, event);
    return true;
}

void WJRewardRuleLayer::setTabIndex(TabIndex tab)
{
    // A number without a tab is logged and dropped before anything changes, so the stored tab, the
    // marked button and the rows keep matching.
    if (!WJTabButtons::isTab(tab))
    {
        CCLog("siege reward rules have no tab %d", static_cast<int>(tab));
        return;
    }
    m_tab = tab;
    WJTabButtons::select(m_tabButtons, tab);
    refreshList(tab);
}

int WJRewardRuleLayer::placesWithYuanbao(TabIndex tab)
{
    const XmlWeiJiaoRule* rules = XmlWeiJiaoRule::getInstance();
    int places = 0;
    // Places are numbered from 1, hence places + 1. The bound is tested first, so the table is not
    // asked for a place above kPlaces. Yuanbao of 50, 20, 0, 10 gives 2: the count stops at the
    // first zero, whatever follows it.
    while (places < kPlaces && rules->getReward(tab, places + 1).yuanbao != 0)
    {
        ++places;
    }
    return places;
}

void WJRewardRuleLayer::refreshList(TabIndex tab)
{
    // Rows of the tab shown before must go first, or the new ones would lie over them.
    m_lstRule->removeAllChildren();
    const int height = kRowHeight * placesWithYuanbao(tab);
    m_lstRule->setInnerContainerSize(CCSize(m_lstRule->getSize().width, static_cast<float>(height)));
    int y = height;
    const XmlWeiJiaoRule* rules = XmlWeiJiaoRule::getInstance();
    for (int place = 1; place <= kPlaces; ++place)
    {
        // The step comes before the placing, so place 1 sits one row below the top edge. With
        // three places, each paying at least 5 yuanbao, the height is 390 and the rows stand at
        // 260, 130 and 0.
        y -= kRowHeight;
        const RuleReward reward = rules->getReward(tab, place);
        if (reward.yuanbao < kLeastShownYuanbao)
        {
            break;
        }
        if (WJRewardRuleItem* row = WJRewardRuleItem::create())
        {
            row->setUIData(place, reward.yuanbao, reward.coin);
            row->setPosition(CCPoint(0.0f, static_cast<float>(y)));
            m_lstRule->addChild(row);
        }
    }
}

// The click sounds even for the tab already shown; only the rebuild is skipped then.
void WJRewardRuleLayer::chooseTab(TabIndex tab)
{
    PlayMusicMgr::playClick();
    if (tab != m_tab)
    {
        setTabIndex(tab);
    }
}

void WJRewardRuleLayer::onBtn5Click(CCObject*)
{
    chooseTab(kTab5);
}

void WJRewardRuleLayer::onBtn6Click(CCObject*)
{
    chooseTab(kTab6);
}

void WJRewardRuleLayer::onBtn7Click(CCObject*)
{
    chooseTab(kTab7);
}

void WJRewardRuleLayer::onBtn8Click(CCObject*)
{
    chooseTab(kTab8);
}

void WJRewardRuleLayer::onBtnCloseClick(CCObject*)
{
    PlayMusicMgr::playClick();
    removeFromParent();
}

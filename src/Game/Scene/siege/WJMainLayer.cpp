/*
 * Shows the siege's start page and turns its three buttons into a server request or a pop-up. The
 * texts are written once, in init, from the shared SC_Weijiao state, so a change in that state
 * shows only on a newly built page. The start button merely sends the request; the siege is
 * entered when the kSiegesCreate event arrives, which the page hears only between onEnter and
 * onExit. That handler updates the shared state and picks the next step layer, which replaces this
 * page.
 */
#include "Game/Scene/siege/WJMainLayer.h"

#include "CCDirector.h"
#include "Common/CheckedFormat.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/PresentLayer.h"
#include "Game/Scene/siege/SC_Weijiao.h"
#include "Game/Scene/siege/WJRankLayer.h"
#include "Game/Scene/siege/WJRewardRuleLayer.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "weijiao_main.json";
const char kBtnWeijiao[] = "btn_weijiao";
const char kBtnRank[] = "btn_rank";
const char kBtnReward[] = "btn_reward";
// The order is tied to the array of members in bindWidgets, which is walked with the same index. A
// name added, dropped or moved here needs the same change there, or labels end up in the wrong
// members.
const char* const kLabels[] = {"txt_times", "txt_val_1", "txt_val_2", "txt_msg_tip", "txt_msg_1", "txt_msg_2", "txt_rank"};
const char kTimesKey[] = "D6";
const char kRoundKey[] = "D9";
const char kNotRankedKey[] = "D11";
const char kRankedKey[] = "D12";
constexpr int kLoadingType = 1;

SC_Weijiao* siege()
{
    return SC_Weijiao::getInstance();
}

} // namespace

LayoutDeclaration WJMainLayer::layoutDeclaration()
{
    LayoutDeclaration declaration{
        "WJMainLayer", kLayout, {{kBtnWeijiao, "UIButton"}, {kBtnRank, "UIButton"}, {kBtnReward, "UIButton"}}};
    // The labels come from the same list that bindWidgets uses, so the declaration cannot drift
    // from the lookup. With the three buttons this makes ten widgets.
    for (const char* label : kLabels)
    {
        declaration.widgets.push_back({label, "UILabel"});
    }
    return declaration;
}

WJMainLayer* WJMainLayer::create()
{
    return createNode<WJMainLayer>();
}

// Teams of 6, 7 and 8 heroes have a ladder of their own. Other counts, 0 included, fall back to 5,
// so the caller can cast the result to a tab without checking it.
int WJMainLayer::rankTabFor(int heroCount)
{
    return heroCount >= 6 && heroCount <= 8 ? heroCount : 5;
}

WJMainLayer::WJMainLayer()
    : m_layout(nullptr)
    , m_btnWeijiao(nullptr)
    , m_btnRank(nullptr)
    , m_btnReward(nullptr)
    , m_txtTimes(nullptr)
    , m_txtVal1(nullptr)
    , m_txtVal2(nullptr)
    , m_txtMsgTip(nullptr)
    , m_txtMsg1(nullptr)
    , m_txtMsg2(nullptr)
    , m_txtRank(nullptr)
{
}

bool WJMainLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(m_layout);
    // The widgets have to be bound first, since fillTexts writes through the label pointers that
    // bindWidgets sets.
    bindWidgets();
    fillTexts();
    return true;
}

void WJMainLayer::bindWidgets()
{
    m_btnWeijiao = widgetOf<UIButton>(m_layout, kBtnWeijiao);
    m_btnRank = widgetOf<UIButton>(m_layout, kBtnRank);
    m_btnReward = widgetOf<UIButton>(m_layout, kBtnReward);
    UILabel** labels[] = {&m_txtTimes, &m_txtVal1, &m_txtVal2, &m_txtMsgTip, &m_txtMsg1, &m_txtMsg2, &m_txtRank};
    for (size_t i = 0; i < sizeof(labels) / sizeof(labels[0]); ++i)
    {
        *labels[i] = widgetOf<UILabel>(m_layout, kLabels[i]);
    }
    // These three are bound but get no text in this class, so they are hidden instead of showing
    // what the layout holds. The tip label also gets no text, yet stays visible with the layout's
    // own.
    for (UILabel* hidden : {m_txtVal1, m_txtVal2, m_txtMsg2})
    {
        hidden->setVisible(false);
    }
    m_layout->MapRelease(kBtnWeijiao, callfuncO_selector(WJMainLayer::onBtnWeijiaoClick), this);
    m_layout->MapRelease(kBtnReward, callfuncO_selector(WJMainLayer::onBtnRewardClick), this);
    m_layout->MapRelease(kBtnRank, callfuncO_selector(WJMainLayer::onBtnRankClick), this);
    for (UIButton* button : {m_btnWeijiao, m_btnRank, m_btnReward})
    {
        button->setPressedActionEnabled(true);
    }
}

void WJMainLayer::fillTexts()
{
    const int remain = siege()->getRemainSiege();
    // The format takes the sieges used first and the sieges left second; with one left the numbers
    // are kMaxSieges - 1 and 1.
    m_txtTimes->setText(
        CheckedFormat::Text(Helper::textOf(kTimesKey), {SC_Weijiao::kMaxSieges - remain, remain}).c_str());
    m_txtMsg1->setText(
        CheckedFormat::Text(Helper::textOf(kRoundKey), {siege()->getSiegeRound(), siege()->getSiegeStar()}).c_str());
    const int rank = siege()->getRank();
    // Place 20 is still shown as a number, while 0 and 21 both read as not ranked. WJRankLayer
    // applies the same limit, so the two pages agree.
    const bool ranked = rank >= 1 && rank <= kLastRankedPlace;
    m_txtRank->setText(ranked ? CheckedFormat::Text(Helper::textOf(kRankedKey), {rank}).c_str()
                              : Helper::textOf(kNotRankedKey));
}

void WJMainLayer::onEnter()
{
    UILayer::onEnter();
    MessageCenter::getInstance()->addObserver(this, ReplyEvent::kSiegesCreate,
                                              message_selector(WJMainLayer::onRecvWeijiaoEnter));
}

void WJMainLayer::onExit()
{
    // Drops whatever this page registered in onEnter, so the bus does not call a page that has
    // left the stage.
    MessageCenter::getInstance()->removeAllObservers(this);
    UILayer::onExit();
}

void WJMainLayer::onBtnWeijiaoClick(CCObject*)
{
    // The loading layer covers the wait for the reply; onRecvWeijiaoEnter closes it.
    LoadingLayer::show(kLoadingType, 0);
    PlayMusicMgr::playClick();
    siege()->setNeedRequest(true);
    Client::getInstance()->request_sieges_start();
}

void WJMainLayer::onBtnRewardClick(CCObject*)
{
    PlayMusicMgr::playClick();
    if (WJRewardRuleLayer* rules = WJRewardRuleLayer::create())
    {
        // The pop-up hangs on the running scene and not on this page, so it is not removed
        // together with the page.
        CCDirector::sharedDirector()->getRunningScene()->addChild(rules, kPopUpZOrder);
    }
}

void WJMainLayer::onBtnRankClick(CCObject*)
{
    PlayMusicMgr::playClick();
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    // Without a player record the team counts as 0 heroes, which opens tab 5.
    const int tab = rankTabFor(record ? static_cast<int>(record->GetHeroNum()) : 0);
    if (WJRankLayer* ladder = WJRankLayer::create())
    {
        // A new ladder layer asks for nothing by itself; choosing the tab is what sends its first
        // request.
        ladder->setTabIndex(static_cast<WJRankLayer::TabIndex>(tab));
        CCDirector::sharedDirector()->getRunningScene()->addChild(ladder, kPopUpZOrder);
    }
}

// The payload is not read. The count of sieges left is lowered locally, so 2 becomes 1 for the
// next start page. A last star count of 1 or more leads to the attribute step first, and 0 leads
// straight to the opponents.
void WJMainLayer::onRecvWeijiaoEnter(void*)
{
    LoadingLayer::close();
    siege()->setRemainSiege(siege()->getRemainSiege() - 1);
    showWaitingRenown();
    // Replacing the step layer takes this one off the scene; the bus holds it to the end of
    // this call.
    siege()->setLayerType(siege()->getSiegeLastStar() >= 1 ? SC_Weijiao::kSelectAttrLayer
                                                           : SC_Weijiao::kSelectNpcLayer);
}

// It is static and touches no member, so it does not depend on the page staying on the scene. With
// no renown waiting, or no layer created, the siege simply goes on.
void WJMainLayer::showWaitingRenown()
{
    if (!DataContainer::getInstance()->getRenown())
    {
        return;
    }
    if (PresentLayer* present = PresentLayer::create())
    {
        present->setData(kPresentZOrder);
    }
}

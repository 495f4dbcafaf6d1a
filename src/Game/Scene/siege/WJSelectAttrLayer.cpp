/*
 * Lets the player pick one of four attributes to raise between siege fights, and shows the star
 * count the bonus rests on. A button calls choose, which puts up the loading layer and sends the
 * request; the answer comes back through MessageCenter to onRecvAddition, which stores the new
 * bonuses in SC_Weijiao and switches to the opponent choice. The observer lives from onEnter to
 * onExit, so replies reach this layer only while it is on the scene.
 */
#include "Game/Scene/siege/WJSelectAttrLayer.h"

#include "Common/CheckedFormat.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UILabel.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/Scene/siege/SC_Weijiao.h"
#include "game.pb.h"
#include "network/Client.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "weijiao_select_attr.json";
const char kTxtGou[] = "txt_gou";
const char kTxtTip[] = "txt_tip";
const char kTxtAdd[] = "txt_add";
const char kBtnHp[] = "btn_hp";
const char kBtnForce[] = "btn_force";
const char kBtnDef[] = "btn_def";
const char kBtnAttack[] = "btn_attack";
const char kStarsKey[] = "D110";
constexpr int kStarsPerPercent = 3;
constexpr int kLoadingType = 1;

} // namespace

LayoutDeclaration WJSelectAttrLayer::layoutDeclaration()
{
    return LayoutDeclaration{"WJSelectAttrLayer",
                             kLayout,
                             {{kTxtGou, "UILabel"},
                              {kTxtTip, "UILabel"},
                              {kTxtAdd, "UILabel"},
                              {kBtnHp, "UIButton"},
                              {kBtnForce, "UIButton"},
                              {kBtnDef, "UIButton"},
                              {kBtnAttack, "UIButton"}}};
}

WJSelectAttrLayer* WJSelectAttrLayer::create()
{
    return createNode<WJSelectAttrLayer>();
}

WJSelectAttrLayer::WJSelectAttrLayer()
    : m_layout(nullptr)
    , m_txtGou(nullptr)
    , m_txtAdd(nullptr)
    , m_btnHp(nullptr)
    , m_btnForce(nullptr)
    , m_btnDef(nullptr)
    , m_btnAttack(nullptr)
{
}

bool WJSelectAttrLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(m_layout);
    // Binding comes first because the texts below are written through the label pointers it sets.
    bindWidgets();
    const int lastStar = SC_Weijiao::getInstance()->getSiegeLastStar();
    // Integer division drops the remainder: 10 stars show 3%, and 2 stars show 0%. The doubled
    // percent sign prints as one.
    m_txtAdd->setText(CheckedFormat::Text("%d%%", {lastStar / kStarsPerPercent}).c_str());
    m_txtGou->setText(CheckedFormat::Text(Helper::textOf(kStarsKey), {lastStar}).c_str());
    return true;
}

void WJSelectAttrLayer::bindWidgets()
{
    m_txtGou = widgetOf<UILabel>(m_layout, kTxtGou);
    m_txtGou->setFontName(GameFont::kBody);
    widgetOf<UILabel>(m_layout, kTxtTip)->setFontName(GameFont::kBody);
    m_txtAdd = widgetOf<UILabel>(m_layout, kTxtAdd);
    m_btnHp = widgetOf<UIButton>(m_layout, kBtnHp);
    m_btnForce = widgetOf<UIButton>(m_layout, kBtnForce);
    m_btnDef = widgetOf<UIButton>(m_layout, kBtnDef);
    m_btnAttack = widgetOf<UIButton>(m_layout, kBtnAttack);
    // Clicks are mapped by widget name on the layout with this layer as the target, so each name
    // must match the one bound above.
    m_layout->MapRelease(kBtnHp, callfuncO_selector(WJSelectAttrLayer::onBtnHpClick), this);
    m_layout->MapRelease(kBtnForce, callfuncO_selector(WJSelectAttrLayer::onBtnForceClick), this);
    m_layout->MapRelease(kBtnDef, callfuncO_selector(WJSelectAttrLayer::onBtnDefClick), this);
    m_layout->MapRelease(kBtnAttack, callfuncO_selector(WJSelectAttrLayer::onBtnAttackClick), this);
    for (UIButton* button : {m_btnHp, m_btnForce, m_btnDef, m_btnAttack})
    {
        button->setPressedActionEnabled(true);
    }
}

void WJSelectAttrLayer::onEnter()
{
    UILayer::onEnter();
    MessageCenter::getInstance()->addObserver(this, ReplyEvent::kSiegesAddition,
                                              message_selector(WJSelectAttrLayer::onRecvAddition));
}

void WJSelectAttrLayer::onExit()
{
    // Undoes the registration made in onEnter, so that the message centre does not call a layer
    // that has left the scene.
    MessageCenter::getInstance()->removeAllObservers(this);
    UILayer::onExit();
}

// The common path of the four buttons, which differ only in the attribute they pass. No bonus
// changes here: the values are set when the reply arrives.
void WJSelectAttrLayer::choose(Attribute attribute)
{
    // Goes up before the request is sent; onRecvAddition takes it down again.
    LoadingLayer::show(kLoadingType, 0);
    PlayMusicMgr::playClick();
    Client::getInstance()->request_sieges_addition(attribute);
}

void WJSelectAttrLayer::onBtnHpClick(CCObject*)
{
    choose(kHp);
}

void WJSelectAttrLayer::onBtnForceClick(CCObject*)
{
    choose(kForce);
}

void WJSelectAttrLayer::onBtnDefClick(CCObject*)
{
    choose(kDefence);
}

void WJSelectAttrLayer::onBtnAttackClick(CCObject*)
{
    choose(kAttack);
}

void WJSelectAttrLayer::onRecvAddition(void* msg)
{
    // Closed before the payload is checked, so a reply without usable data still ends the loading
    // display. The pop-up then stays, with its buttons ready for another choice.
    LoadingLayer::close();
    const auto* addition = replyOf<game::m_sieges_addition>(msg);
    if (!addition)
    {
        return;
    }
    SC_Weijiao* siege = SC_Weijiao::getInstance();
    // The four values replace the stored ones rather than adding to them, and are in place before
    // the switch below, so whatever it brings up can already read them.
    siege->setAddHP(addition->blood());
    siege->setAddAttack(addition->attack());
    siege->setAddDef(addition->defense());
    siege->setAddForce(addition->force());
    // Takes this layer off the scene; the bus holds it to the end of this call.
    siege->setLayerType(SC_Weijiao::kSelectNpcLayer);
}

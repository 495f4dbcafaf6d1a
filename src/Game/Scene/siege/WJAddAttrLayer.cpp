/*
 * Sells one attribute bonus for siege stars, with the offers coming from the server and the siege
 * state kept in SC_Weijiao. Building the layer fills its labels from that state; entering it
 * registers two observers and asks for the offers. A press on an offer button sends its index, and
 * the reply writes the new bonuses and the used stars to SC_Weijiao before switching to the next
 * opponents. The price noted per offer and the index noted at the press link the two replies.
 */
#include "Game/Scene/siege/WJAddAttrLayer.h"

#include <string>

#include "CCDirector.h"
#include "Common/CheckedFormat.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILabelAtlas.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/Scene/siege/SC_Weijiao.h"
#include "Game/Scene/siege/WJLayouts.h"
#include "Game/Scene/siege/WJMainLayer.h"
#include "Game/Scene/siege/WJRankLayer.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLevelKey[] = "D134";
const char kStarsKey[] = "D135";
// Some of these are looked up just to get the heading font, such as txt_tip. bindWidgets uses the
// lookup result directly, so a name added here must exist in the layout as a UILabel.
const char* const kHeadingLabels[] = {"txt_level", "txt_get_gou", "txt_left_gou", "txt_add_1", "txt_add_2",
                                      "txt_add_3", "txt_add_hp", "txt_add_attack", "txt_add_def", "txt_add_force",
                                      "txt_left", "txt_tip", "txt_cost_1", "txt_cost_2", "txt_cost_3", "txt_tip_2",
                                      "txt_level_2", "txt_gou_2", "txt_jiacheng"};
constexpr int kLoadingType = 1;
constexpr int kLadderZOrder = 0;

SC_Weijiao* siege()
{
    return SC_Weijiao::getInstance();
}

std::string numbered(const char* prefix, int number)
{
    return prefix + std::to_string(number);
}

std::string percent(int value)
{
    return CheckedFormat::Text("%d%%", {value});
}

} // namespace

int WJAddAttrLayer::m_select_index = 0;

WJAddAttrLayer* WJAddAttrLayer::create()
{
    return createNode<WJAddAttrLayer>();
}

// The table is in type order, not in file number order: type 1 gives JT12.png and type 3 gives
// JT13.png. Its size sets the upper bound, so a fifth picture would make type 4 valid without
// another change.
const char* WJAddAttrLayer::offerPicture(int type)
{
    static const char* const kPictures[] = {"JT17.png", "JT12.png", "JT14.png", "JT13.png"};
    if (type < 0 || type >= static_cast<int>(sizeof(kPictures) / sizeof(kPictures[0])))
    {
        return nullptr;
    }
    return kPictures[type];
}

WJAddAttrLayer::WJAddAttrLayer()
    : m_layout(nullptr)
    , m_txtLevel(nullptr)
    , m_txtGetGou(nullptr)
    , m_txtLeftGou(nullptr)
    , m_pictures{}
    , m_bonuses{}
    , m_priceLabels{}
    , m_buttons{}
    , m_txtAddHp(nullptr)
    , m_txtAddAttack(nullptr)
    , m_txtAddDef(nullptr)
    , m_txtAddForce(nullptr)
    , m_txtLevelToday(nullptr)
    , m_txtGouToday(nullptr)
    , m_btnRank(nullptr)
    , m_prices{}
{
}

bool WJAddAttrLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    m_layout = new LayerBase(WJLayouts::pathOf(WJLayouts::kAddAttr).c_str());
    addChild(m_layout);
    bindWidgets();
    fillTexts();
    return true;
}

void WJAddAttrLayer::bindWidgets()
{
    m_txtLevel = widgetOf<UILabel>(m_layout, "txt_level");
    m_txtGetGou = widgetOf<UILabel>(m_layout, "txt_get_gou");
    m_txtLeftGou = widgetOf<UILabel>(m_layout, "txt_left_gou");
    // Offers count from 0 in the code and from 1 in the layout, so offer 2 is tied to img_attr_3
    // and btn_chose_3.
    for (int k = 0; k < kOffers; ++k)
    {
        m_pictures[k] = widgetOf<UIImageView>(m_layout, numbered("img_attr_", k + 1).c_str());
        m_bonuses[k] = widgetOf<UILabel>(m_layout, numbered("txt_add_", k + 1).c_str());
        m_priceLabels[k] = widgetOf<UILabelAtlas>(m_layout, numbered("txt_gou_num_", k + 1).c_str());
        m_buttons[k] = widgetOf<UIButton>(m_layout, numbered("btn_chose_", k + 1).c_str());
    }
    m_txtAddHp = widgetOf<UILabel>(m_layout, "txt_add_hp");
    m_txtAddAttack = widgetOf<UILabel>(m_layout, "txt_add_attack");
    m_txtAddDef = widgetOf<UILabel>(m_layout, "txt_add_def");
    m_txtAddForce = widgetOf<UILabel>(m_layout, "txt_add_force");
    m_txtLevelToday = widgetOf<UILabelAtlas>(m_layout, "txt_level_num_today");
    m_txtGouToday = widgetOf<UILabelAtlas>(m_layout, "txt_gou_num_today");
    m_btnRank = widgetOf<UIButton>(m_layout, "btn_rank");
    for (const char* name : kHeadingLabels)
    {
        widgetOf<UILabel>(m_layout, name)->setFontName(GameFont::kHeading);
    }
    m_layout->MapRelease("btn_chose_1", callfuncO_selector(WJAddAttrLayer::onBtnSelect1Click), this);
    m_layout->MapRelease("btn_chose_2", callfuncO_selector(WJAddAttrLayer::onBtnSelect2Click), this);
    m_layout->MapRelease("btn_chose_3", callfuncO_selector(WJAddAttrLayer::onBtnSelect3Click), this);
    m_layout->MapRelease("btn_rank", callfuncO_selector(WJAddAttrLayer::onBtnRankClick), this);
}

// Writes a snapshot of the siege state, taken once while the layer is built. The stars left are
// worked out here: a star number of 12 with 9 used shows 3.
void WJAddAttrLayer::fillTexts()
{
    SC_Weijiao* state = siege();
    m_txtLevel->setText(CheckedFormat::Text(Helper::textOf(kLevelKey), {state->getRound()}).c_str());
    m_txtGetGou->setText(CheckedFormat::Text(Helper::textOf(kStarsKey), {state->getGouyu()}).c_str());
    m_txtLeftGou->setText(std::to_string(state->getStarNum() - state->getUseStar()).c_str());
    m_txtAddHp->setText(percent(state->getAddHP()).c_str());
    m_txtAddAttack->setText(percent(state->getAddAttack()).c_str());
    m_txtAddDef->setText(percent(state->getAddDef()).c_str());
    m_txtAddForce->setText(percent(state->getAddForce()).c_str());
    m_txtLevelToday->setStringValue(std::to_string(state->getSiegeRound()).c_str());
    m_txtGouToday->setStringValue(std::to_string(state->getSiegeStar()).c_str());
}

void WJAddAttrLayer::onEnter()
{
    UILayer::onEnter();
    MessageCenter* bus = MessageCenter::getInstance();
    // The observers go in before the request, so its reply finds them whenever it comes.
    bus->addObserver(this, ReplyEvent::kSiegesExtra, message_selector(WJAddAttrLayer::onRecvExchangeList));
    bus->addObserver(this, ReplyEvent::kSiegesExchangeExtra, message_selector(WJAddAttrLayer::onRecvExchange));
    Client::getInstance()->request_sieges_exchange_list();
}

void WJAddAttrLayer::onExit()
{
    MessageCenter::getInstance()->removeAllObservers(this);
    UILayer::onExit();
}

// A reply that cannot be read, or one with fewer than three offers, is dropped whole and leaves
// the layout's own pictures and texts in place. Offers past the third are ignored.
void WJAddAttrLayer::onRecvExchangeList(void* msg)
{
    const auto* list = replyOf<game::m_sieges_extra>(msg);
    if (!list || list->extras_size() < kOffers)
    {
        return;
    }
    const int starsLeft = siege()->getStarNum() - siege()->getUseStar();
    for (int k = 0; k < kOffers; ++k)
    {
        showOffer(k, list->extras(k).type(), list->extras(k).num(), starsLeft);
    }
}

void WJAddAttrLayer::showOffer(int offer, int type, int num, int starsLeft)
{
    // Buying an offer is the only way on from this step, so an offer of an attribute the game
    // has no picture for keeps the layout's and is still sold by its index.
    if (const char* picture = offerPicture(type))
    {
        m_pictures[offer]->loadTexture(Helper::imagePath(picture));
    }
    // One number is both the bonus and the price: num 15 shows +15% and costs 15 stars.
    m_bonuses[offer]->setText(CheckedFormat::Text("+%d%%", {num}).c_str());
    m_priceLabels[offer]->setStringValue(std::to_string(num).c_str());
    // Kept for onRecvExchange, which settles the purchase with this price and reads just the
    // bonuses from its reply.
    m_prices[offer] = num;
    // An exact match can still pay: with 15 stars left an offer of 15 stays enabled, with 14 it is
    // switched off.
    if (starsLeft < num)
    {
        m_buttons[offer]->setTouchEnabled(false);
        m_buttons[offer]->setEnabled(false);
    }
}

// Common path of the three offer buttons. The loading layer goes up before the request and comes
// down in onRecvExchange; the index is noted beforehand too, since that handler needs it to find
// the price.
void WJAddAttrLayer::choose(int offer)
{
    LoadingLayer::show(kLoadingType, 0);
    PlayMusicMgr::playClick();
    m_select_index = offer;
    Client::getInstance()->request_sieges_exchange(offer);
}

void WJAddAttrLayer::onBtnSelect1Click(CCObject*)
{
    choose(0);
}

void WJAddAttrLayer::onBtnSelect2Click(CCObject*)
{
    choose(1);
}

void WJAddAttrLayer::onBtnSelect3Click(CCObject*)
{
    choose(2);
}

void WJAddAttrLayer::onRecvExchange(void* msg)
{
    // Closed ahead of the payload check, so that an unreadable reply does not leave the loading
    // layer up.
    LoadingLayer::close();
    const auto* bonuses = replyOf<game::m_sieges_exchange_extra>(msg);
    if (!bonuses)
    {
        return;
    }
    SC_Weijiao* state = siege();
    // The reply's values replace the stored bonuses and are not added to them. The used stars are
    // instead counted on locally: 9 used and a price of 15 make 24.
    state->setAddHP(bonuses->blood());
    state->setAddAttack(bonuses->attack());
    state->setAddDef(bonuses->defense());
    state->setAddForce(bonuses->force());
    state->setUseStar(state->getUseStar() + m_prices[m_select_index]);
    // Takes this layer off the scene; the bus holds it to the end of this call.
    state->setLayerType(SC_Weijiao::kSelectNpcLayer);
}

void WJAddAttrLayer::onBtnRankClick(CCObject*)
{
    PlayMusicMgr::playClick();
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    const int tab = WJMainLayer::rankTabFor(record ? static_cast<int>(record->GetHeroNum()) : 0);
    if (WJRankLayer* ladder = WJRankLayer::create())
    {
        // The tab is set before the ladder joins the running scene, because addChild makes it
        // enter at once. The ladder is a child of the scene, not of this layer.
        ladder->setTabIndex(static_cast<WJRankLayer::TabIndex>(tab));
        CCDirector::sharedDirector()->getRunningScene()->addChild(ladder, kLadderZOrder);
    }
}

/*
 * Lets the player choose the first hero from four cards and turns the server's reply into a Hero
 * in the player record. Releasing a card stores its hero in m_heroId and starts playAnimate(),
 * which ends in onAnimateFinish(); that shows the detail panel and makes the buttons touchable.
 * Back returns the cards to their places, and OK sends the request. m_waiting is set from the
 * request until the reply or a reported failure, and onRecvSelectRole() finally hands over to the
 * story through RoleCreationHooks.
 */
#include "Game/Scene/role/SelectRoleLayer.h"

#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/ToastLayer.h"
#include "Game/Scene/role/RoleCreationHooks.h"
#include "actions/CCCallFunc.h"
#include "actions/CCDelayTime.h"
#include "actions/CCMoveBy.h"
#include "actions/CCMoveTo.h"
#include "actions/CCSequence.h"
#include "game.pb.h"
#include "network/Client.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/MessageObserver.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// One row for each card. The row number is also the index into m_cards, m_highlights and the
// handler table in init(), and the number the onImg methods pass on, so a change of order here has
// to be made there too.
struct Card
{
    const char* widget;
    const char* highlight;
    int heroId;
    const char* detailKey;
    const char* picture;
    // Where playAnimateBack() sends the card.
    CCPoint stacked;
};

const Card kCards[SelectRoleLayer::kCardCount] = {
    {"img_gp", "img_gp_1", 28, "A260", "XGJ07.png", CCPoint(0.0f, 312.0f)},
    {"img_li", "img_li_1", 97, "A259", "XGJ09.png", CCPoint(0.0f, 111.0f)},
    {"img_hg", "img_hg_1", 168, "A261", "XGJ08.png", CCPoint(0.0f, -82.0f)},
    {"img_hcy", "img_hcy_1", 244, "A263", "XGJ06.png", CCPoint(0.0f, -307.0f)},
};

const char kDetailPanel[] = "pnl_detail";
const char kDetailText[] = "txt_detail";
const char kOkButton[] = "btn_ok";
const char kBackButton[] = "btn_back";
const char kNpcImage[] = "img_npc";
const char kTipText[] = "txt_tip";
const char kWelcomeKey[] = "A428";
// Cast to SC_CreateRole::LayerType behind the hook, so it must stay equal to kStory.
constexpr int kStoryLayerType = 3;
constexpr int kHeroChosenStep = 2;

constexpr float kCardDelay = 0.3f;
constexpr float kCardMoveTime = 0.5f;
constexpr float kChosenY = 370.0f;
constexpr float kBounceTime = 0.1f;
// Relative moves that add up to zero (-10 + 15 - 5), so the card comes to rest exactly at
// kChosenY.
const CCPoint kBounces[] = {CCPoint(0.0f, -10.0f), CCPoint(0.0f, 15.0f), CCPoint(0.0f, -5.0f)};
constexpr float kAsideShift = -640.0f;

const char* text(const char* key)
{
    return StringManager::GetSingletonPtr()->GetString(key);
}

} // namespace

bool SelectRoleLayer::is_animationing = false;
const char SelectRoleLayer::kLayout[] = "CreateRole_select_role.json";

LayoutDeclaration SelectRoleLayer::layoutDeclaration()
{
    LayoutDeclaration declaration{"SelectRoleLayer",
                                  kLayout,
                                  {{kDetailPanel, "Layout"},
                                   {kDetailText, "UILabel"},
                                   {kOkButton, "UIButton"},
                                   {kBackButton, "UIButton"},
                                   {kNpcImage, "UIImageView"},
                                   {kTipText, "UILabel"}}};
    // The card widgets come from the table, two for each row, which makes 6 + 4 * 2 = 14 widgets
    // in all.
    for (const Card& card : kCards)
    {
        declaration.widgets.push_back({card.widget, "UIImageView"});
        declaration.widgets.push_back({card.highlight, "UIImageView"});
    }
    return declaration;
}

// Hero 0, the value before a card is chosen, is in no row, so this also tells whether there is a
// choice at all.
bool SelectRoleLayer::isCardHero(int heroId)
{
    for (const Card& card : kCards)
    {
        if (card.heroId == heroId)
        {
            return true;
        }
    }
    return false;
}

SelectRoleLayer::SelectRoleLayer()
    : m_layout(nullptr),
      m_cards{},
      m_highlights{},
      m_detail(nullptr),
      m_detailText(nullptr),
      m_ok(nullptr),
      m_back(nullptr),
      m_npc(nullptr),
      m_tip(nullptr),
      m_heroId(0),
      m_waiting(false)
{
}

SelectRoleLayer::~SelectRoleLayer() = default;

SelectRoleLayer* SelectRoleLayer::create()
{
    return createNode<SelectRoleLayer>();
}

bool SelectRoleLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(m_layout);
    ViewHelper::attachTo(m_layout, ViewHelper::kAttachCentre);

    m_detail = widgetOf<UIWidget>(m_layout, kDetailPanel);
    m_detailText = widgetOf<UILabel>(m_layout, kDetailText);
    m_detailText->setFontName(GameFont::kBody);
    m_ok = widgetOf<UIButton>(m_layout, kOkButton);
    m_back = widgetOf<UIButton>(m_layout, kBackButton);
    for (UIButton* button : {m_ok, m_back})
    {
        button->setTitleFontName(GameFont::kHeading);
        button->setPressedActionEnabled(true);
    }
    m_npc = widgetOf<UIImageView>(m_layout, kNpcImage);
    m_tip = widgetOf<UILabel>(m_layout, kTipText);
    m_tip->setFontName(GameFont::kBody);

    using Handlers = SEL_CallFuncO[3];
    // Push, move and release handlers for each card, in the order of kCards. The listeners carry
    // no index, which is why each card needs three methods of its own.
    const Handlers handlers[kCardCount] = {
        {callfuncO_selector(SelectRoleLayer::onImgGpTouchBegin), callfuncO_selector(SelectRoleLayer::onImgGpTouchMove),
         callfuncO_selector(SelectRoleLayer::onImgGpTouchEnd)},
        {callfuncO_selector(SelectRoleLayer::onImgLdTouchBegin), callfuncO_selector(SelectRoleLayer::onImgLdTouchMove),
         callfuncO_selector(SelectRoleLayer::onImgLdTouchEnd)},
        {callfuncO_selector(SelectRoleLayer::onImgHgTouchBegin), callfuncO_selector(SelectRoleLayer::onImgHgTouchMove),
         callfuncO_selector(SelectRoleLayer::onImgHgTouchEnd)},
        {callfuncO_selector(SelectRoleLayer::onImgHcyTouchBegin), callfuncO_selector(SelectRoleLayer::onImgHcyTouchMove),
         callfuncO_selector(SelectRoleLayer::onImgHcyTouchEnd)},
    };
    for (int index = 0; index < kCardCount; ++index)
    {
        m_cards[index] = widgetOf<UIImageView>(m_layout, kCards[index].widget);
        m_highlights[index] = widgetOf<UIImageView>(m_layout, kCards[index].highlight);
        m_cards[index]->setTouchEnabled(true);
        m_cards[index]->setPushDownListener(this, handlers[index][0]);
        m_cards[index]->setMoveListener(this, handlers[index][1]);
        m_cards[index]->setReleaseListener(this, handlers[index][2]);
    }
    m_ok->setReleaseListener(this, callfuncO_selector(SelectRoleLayer::onBtnOKClick));
    m_back->setReleaseListener(this, callfuncO_selector(SelectRoleLayer::onBtnBackClick));

    m_layout->setTouchEnabled(true);
    m_layout->setTouchPriority(kLayoutTouchPriority);
    // No card is chosen yet, so OK and back stay dead until onAnimateFinish().
    setButtonsTouchable(false);
    return true;
}

void SelectRoleLayer::onEnter()
{
    UILayer::onEnter();
    MessageCenter* center = MessageCenter::getInstance();
    center->addObserver(this, ReplyEvent::kUsersInit, message_selector(SelectRoleLayer::onRecvSelectRole));
    // Both kinds of failure end in the same handler, which takes the wait back so that the player
    // can try again.
    center->addObserver(this, GameEvent::kServerError, message_selector(SelectRoleLayer::onRequestFailed));
    center->addObserver(this, GameEvent::kTransportFailure, message_selector(SelectRoleLayer::onRequestFailed));
    ToastLayer::show(text(kWelcomeKey), false);
}

void SelectRoleLayer::onExit()
{
    MessageCenter::getInstance()->removeAllObservers(this);
    PlayerRecord::GetSingletonPtr()->setNewbie(kHeroChosenStep);
    UILayer::onExit();
}

// Claims the touch whatever the base class answers, so that this layer also gets the moves and the
// end of a touch that hit no widget.
bool SelectRoleLayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    UILayer::ccTouchBegan(touch, event);
    return true;
}

void SelectRoleLayer::cardBegan(int index)
{
    m_highlights[index]->setVisible(true);
}

// Moving the finger only takes the highlight away; a choice is made by the release alone, in
// cardEnded().
void SelectRoleLayer::cardMoved(int index)
{
    m_highlights[index]->setVisible(false);
}

void SelectRoleLayer::cardEnded(int index)
{
    PlayMusicMgr::playClick();
    m_highlights[index]->setVisible(false);
    // Set before the animation starts, because onAnimateFinish() finds the picture by it and
    // onBtnOKClick() sends it.
    m_heroId = kCards[index].heroId;
    playAnimate(m_cards[index]);
    m_detailText->setText(text(kCards[index].detailKey));
    ViewHelper::addTextBorder(m_detailText);
}

void SelectRoleLayer::onImgGpTouchBegin(CCObject*) { cardBegan(0); }
void SelectRoleLayer::onImgGpTouchMove(CCObject*) { cardMoved(0); }
void SelectRoleLayer::onImgGpTouchEnd(CCObject*) { cardEnded(0); }
void SelectRoleLayer::onImgLdTouchBegin(CCObject*) { cardBegan(1); }
void SelectRoleLayer::onImgLdTouchMove(CCObject*) { cardMoved(1); }
void SelectRoleLayer::onImgLdTouchEnd(CCObject*) { cardEnded(1); }
void SelectRoleLayer::onImgHgTouchBegin(CCObject*) { cardBegan(2); }
void SelectRoleLayer::onImgHgTouchMove(CCObject*) { cardMoved(2); }
void SelectRoleLayer::onImgHgTouchEnd(CCObject*) { cardEnded(2); }
void SelectRoleLayer::onImgHcyTouchBegin(CCObject*) { cardBegan(3); }
void SelectRoleLayer::onImgHcyTouchMove(CCObject*) { cardMoved(3); }
void SelectRoleLayer::onImgHcyTouchEnd(CCObject*) { cardEnded(3); }

// Moves the tapped card to kChosenY and the others 640 to the left, so a card at x 0 ends at x
// -640. The tapped card waits 0.3 s, moves for 0.5 s and bounces three times for 0.1 s, so
// onAnimateFinish() comes after about 1.1 s, when the others have long stopped. A call while
// is_animationing is set starts nothing.
void SelectRoleLayer::playAnimate(UIWidget* tapped)
{
    if (is_animationing)
    {
        return;
    }
    is_animationing = true;
    m_tip->setVisible(false);
    for (UIImageView* card : m_cards)
    {
        const CCPoint at = card->getPosition();
        if (card == tapped)
        {
            CCArray* steps = CCArray::create();
            steps->addObject(CCDelayTime::create(kCardDelay));
            steps->addObject(CCMoveTo::create(kCardMoveTime, CCPoint(at.x, kChosenY)));
            for (const CCPoint& bounce : kBounces)
            {
                steps->addObject(CCMoveBy::create(kBounceTime, bounce));
            }
            // Has to be the last step: it shows the panel and clears is_animationing, which must
            // not happen before the card is at rest.
            steps->addObject(CCCallFunc::create(this, callfunc_selector(SelectRoleLayer::onAnimateFinish)));
            card->runAction(CCSequence::create(steps));
        }
        else
        {
            card->runAction(CCMoveTo::create(kCardMoveTime, CCPoint(at.x + kAsideShift, at.y)));
        }
    }
}

void SelectRoleLayer::onAnimateFinish()
{
    m_detail->setVisible(true);
    // Looks the row up by hero, since only m_heroId is kept from the tap; with no matching row the
    // picture stays as it was.
    for (const Card& card : kCards)
    {
        if (card.heroId == m_heroId)
        {
            m_npc->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(card.picture));
        }
    }
    is_animationing = false;
    setButtonsTouchable(true);
}

void SelectRoleLayer::onBtnBackClick(CCObject*)
{
    // During the animation the panel is still to come, and its last step would open it again after
    // a return.
    if (is_animationing)
    {
        return;
    }
    PlayMusicMgr::playClick();
    m_detail->setVisible(false);
    setButtonsTouchable(false);
    playAnimateBack();
}

void SelectRoleLayer::playAnimateBack()
{
    m_tip->setVisible(true);
    for (int index = 0; index < kCardCount; ++index)
    {
        // Ends moves that may still be running, which would otherwise pull against the way back.
        // The targets are absolute, so each card finds its place however far it had been shifted.
        m_cards[index]->stopAllActions();
        m_cards[index]->runAction(CCMoveTo::create(kCardMoveTime, kCards[index].stacked));
    }
    is_animationing = false;
}

// OK also depends on m_waiting: if a card animation ends while a request is under way, back
// becomes touchable but OK stays off.
void SelectRoleLayer::setButtonsTouchable(bool touchable)
{
    m_ok->setTouchEnabled(touchable && !m_waiting);
    m_back->setTouchEnabled(touchable);
}

// Keeps the flag, the OK button and the loading layer in step for sending and for failure. The
// success path in onRecvSelectRole() clears the flag and closes the loading layer itself, leaving
// OK off because the layer is about to go.
void SelectRoleLayer::setWaiting(bool waiting)
{
    m_waiting = waiting;
    m_ok->setTouchEnabled(!waiting);
    if (waiting)
    {
        LoadingLayer::show(1, LoadingLayer::kDefaultSeconds);
    }
    else
    {
        LoadingLayer::close();
    }
}

void SelectRoleLayer::onBtnOKClick(CCObject*)
{
    PlayMusicMgr::playClick();
    if (m_waiting || !isCardHero(m_heroId))
    {
        return;
    }
    // One choice at a time: a second request would be refused as a role already taken.
    setWaiting(true);
    Client::getInstance()->request_select_hero(m_heroId);
}

void SelectRoleLayer::onRequestFailed(void*)
{
    // These events are not tied to this request. Without the test, a failure from elsewhere would
    // close a loading layer this one did not open and make OK touchable before a card is chosen.
    if (m_waiting)
    {
        setWaiting(false);
    }
}

// Builds the hero from the card chosen here and the unique id in the reply, stores it, and then
// leaves for the story. A message that yields no reply object counts as a failure and creates
// nothing.
void SelectRoleLayer::onRecvSelectRole(void* msg)
{
    const game::m_users_init* reply = replyOf<game::m_users_init>(msg);
    if (!reply)
    {
        // No role was made: the choice stays open.
        onRequestFailed(nullptr);
        return;
    }
    Hero* hero = new Hero();
    hero->SetID(m_heroId);
    hero->setUniqueId(reply->id());
    hero->SetPosition(1);
    hero->SetOrderable(1);
    hero->SetLevel(1);
    hero->SetExp(0);
    // The level has to be set before this point, as the four formulas read it back. The casts drop
    // any fraction of the growth values, so 2.9 would count as 2. With no table row, the base
    // values and the skill stay as the Hero constructor left them.
    if (const cHeroItem* row = CDataManager::Instance()->GetHero(m_heroId))
    {
        const int level = hero->GetLevel();
        hero->SetBaseAttack(Helper::heroAttack(row->attack, level, static_cast<int>(row->attackGrowth), 0));
        hero->SetBaseDefence(Helper::heroDefense(row->defence, level, static_cast<int>(row->defenceGrowth), 0));
        hero->SetBaseLife(Helper::heroHp(row->life, level, static_cast<int>(row->lifeGrowth), 0));
        hero->SetBasePower(Helper::heroForce(row->power, level, static_cast<int>(row->powerGrowth), 0));
        hero->SetSkill(0, row->skillId);
    }
    hero->SetStage(0);
    hero->SetSkillExp(0);
    hero->SetSkillLevel(1);
    // The record takes the hero over only when AddHero() returns true; otherwise it still belongs
    // to this method and is deleted here.
    if (!PlayerRecord::GetSingletonPtr()->AddHero(hero))
    {
        delete hero;
    }
    PlayerRecord::GetSingletonPtr()->setNewbie(kHeroChosenStep);
    m_waiting = false;
    LoadingLayer::close();
    if (isCardHero(m_heroId))
    {
        // Comes before the change of layer, so that the scene already knows the hero when the
        // story starts.
        RoleCreationHooks::setHeroId(m_heroId);
    }
    // The scene removes this layer inside the hook, possibly dropping the last reference; the
    // extra one keeps the object alive until the call has returned.
    retain();
    RoleCreationHooks::setLayerType(kStoryLayerType);
    release();
}

/*
 * Shows one ladder entry and turns taps on it into requests, dialogs and a menu. init loads the
 * widgets, then setPlayer copies the entry's id, name and rank into the row, because the handlers
 * may run after the entry is gone. The row type stored with them decides the button's text and
 * action and whether the menu offers a view. A tap on the back area opens that menu, whose buttons
 * call back into this row and use the same copies.
 */
#include "Game/Scene/arena/RankItem.h"

#include "CCDirector.h"
#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/MissingResource.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/CheckOtherHero.h"
#include "Game/Record/Hero.h"
#include "Game/SLayer/MenuLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/Scene/arena/BuyRankcount.h"
#include "Game/Scene/arena/SC_Rank.h"
#include "Game/Scene/Sendchat.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"
#include "game.pb.h"
#include "network/Client.h"
#include "xml/XmlRankScore.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "rank_item_other.json";
const char kImgBack[] = "img_back";
const char kTxtName[] = "txt_name";
const char kTxtRank[] = "txt_rank";
const char kTxtScore[] = "txt_score";
const char kTxtLevel[] = "txt_level";
const char kBtnFight[] = "btn_fight";
const char* const kHeadNames[RankItem::kHeads] = {"img_head_1", "img_head_2", "img_head_3"};
const char* const kFrameNames[RankItem::kHeads] = {"img_head_back_1", "img_head_back_2", "img_head_back_3"};
const char* const kStarFrames[] = {"S_wk7.png", "S_wk8.png", "S_wk9.png", "S_wk10.png", "S_wk11.png"};
constexpr int kLowestFramedStar = 2;
constexpr int kHighestFramedStar = 6;
const char kFightKey[] = "A534";
const char kViewKey[] = "A532";
const char kMessageKey[] = "A624";
const char kFriendKey[] = "A281";
const char kMenuViewKey[] = "A529";
const char kDoneKey[] = "A397";
const char kMenuNormal[] = "Gy125.png";
const char kMenuPressed[] = "Gy128.png";
constexpr float kMenuTitleSize = 32.0f;
const ccColor3B kWhite = {255, 255, 255};
constexpr float kBackScaleX = 0.98f;
constexpr float kDigitScale = 0.6f;
constexpr int kMessageType = 0;

// The number is drawn as a sprite hung on the label's renderer, so it appears where the label is.
// The label's own text is emptied first, or both would show; when no sprite comes back the label
// stays blank.
void showDigits(UILabel* label, int number)
{
    label->setText("");
    if (CCSprite* digits = Helper::GetImgbyNum(number, kDigitScale, nullptr))
    {
        label->getRenderer()->addChild(digits, 0);
    }
}

} // namespace

LayoutDeclaration RankItem::layoutDeclaration()
{
    LayoutDeclaration declaration{"RankItem",
                                  kLayout,
                                  {{kImgBack, "UIImageView"},
                                   {kTxtName, "UILabel"},
                                   {kTxtRank, "UILabel"},
                                   {kTxtScore, "UILabel"},
                                   {kTxtLevel, "UILabel"},
                                   {kBtnFight, "UIButton"}}};
    // Head and frame names are added in pairs from the arrays init loops over, both sized by
    // kHeads.
    for (int i = 0; i < kHeads; ++i)
    {
        declaration.widgets.push_back({kHeadNames[i], "UIImageView"});
        declaration.widgets.push_back({kFrameNames[i], "UIImageView"});
    }
    return declaration;
}

RankItem* RankItem::create()
{
    return createNode<RankItem>();
}

const char* RankItem::frameOfStar(int star)
{
    // Stars 2 to 6 map to entries 0 to 4, so star 4 takes entry 2, S_wk9.png. Any other star gives
    // null rather than an index outside the array; raising the highest star needs another name in
    // the array.
    if (star < kLowestFramedStar || star > kHighestFramedStar)
    {
        return nullptr;
    }
    return kStarFrames[star - kLowestFramedStar];
}

RankItem::RankItem()
    : m_moved(false)
    , m_imgBack(nullptr)
    , m_txtName(nullptr)
    , m_txtRank(nullptr)
    , m_txtScore(nullptr)
    , m_txtLevel(nullptr)
    , m_btnFight(nullptr)
    , m_headFrames{nullptr, nullptr, nullptr}
    , m_heads{nullptr, nullptr, nullptr}
    , m_rank(0)
    , m_rowType(RankLadder::kChallenge)
{
}

bool RankItem::init()
{
    if (!UIWidget::init())
    {
        return false;
    }
    UIWidget* root = MissingResource::readLayout(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(root);
    m_imgBack = MissingResource::widget<UIWidget>(root, kLayout, kImgBack);
    m_txtName = MissingResource::widget<UILabel>(root, kLayout, kTxtName);
    m_txtRank = MissingResource::widget<UILabel>(root, kLayout, kTxtRank);
    m_txtScore = MissingResource::widget<UILabel>(root, kLayout, kTxtScore);
    m_txtLevel = MissingResource::widget<UILabel>(root, kLayout, kTxtLevel);
    m_btnFight = MissingResource::widget<UIButton>(root, kLayout, kBtnFight);
    for (int i = 0; i < kHeads; ++i)
    {
        m_heads[i] = MissingResource::widget<UIImageView>(root, kLayout, kHeadNames[i]);
        m_headFrames[i] = MissingResource::widget<UIImageView>(root, kLayout, kFrameNames[i]);
    }
    m_imgBack->setScaleX(kBackScaleX);
    m_imgBack->addTouchEventListener(this, toucheventselector(RankItem::onTouchEvent));
    m_imgBack->setTouchEnabled(true);
    for (UILabel* label : {m_txtName, m_txtRank, m_txtScore, m_txtLevel})
    {
        label->setFontName(GameFont::kBody);
    }
    m_btnFight->setTitleFontName(GameFont::kHeading);
    // Enabled for every row here; styleButton turns it off for a plain row. The button has no
    // action until setPlayer picks one.
    m_btnFight->setTouchEnabled(true);
    return true;
}

// Needs the widgets from init. The rank is stored before its digits and score are drawn, and the
// row type before styleButton, which reads it from the member.
void RankItem::setPlayer(const game::Rank& entry, RankType type)
{
    m_playerId = entry.id();
    m_rowType = type;
    m_rank = entry.rank();
    showDigits(m_txtRank, m_rank);
    m_txtScore->setText(("+" + std::to_string(XmlRankScore::getInstance()->getScoreByRank(m_rank))).c_str());
    ViewHelper::addTextBorder(m_txtScore);
    m_name = entry.name();
    m_txtName->setText(m_name.c_str());
    ViewHelper::addTextBorder(m_txtName);
    showHeads(entry);
    m_txtLevel->setText(std::to_string(entry.level()).c_str());
    ViewHelper::addTextBorder(m_txtLevel);
    styleButton();
}

void RankItem::showHeads(const game::Rank& entry)
{
    for (int i = 0; i < kHeads; ++i)
    {
        // An entry with 2 cards fills slots 0 and 1 and hides slot 2 together with its frame;
        // cards past the third are ignored.
        if (i >= entry.cards_size())
        {
            m_heads[i]->setVisible(false);
            m_headFrames[i]->setVisible(false);
            continue;
        }
        // A temporary hero serves as a lookup: once it has the card's ID it is asked for the
        // picture and the star. Without a picture name the layout's head stays.
        Hero hero;
        hero.SetID(entry.cards(i));
        if (hero.GetHeadImageName())
        {
            m_heads[i]->loadTexture(Helper::imagePath(hero.GetHeadImageName()));
        }
        // A star without a frame keeps the frame the layout draws.
        if (const char* frame = frameOfStar(hero.GetStar()))
        {
            m_headFrames[i]->loadTexture(Helper::imagePath(frame));
        }
    }
}

void RankItem::styleButton()
{
    switch (m_rowType)
    {
    case RankLadder::kPlain:
        m_btnFight->setVisible(false);
        m_btnFight->setTouchEnabled(false);
        break;
    // Both challenge types act alike here; they differ in openMenu, where kPlainChallenge gets no
    // view button.
    case RankLadder::kChallenge:
    case RankLadder::kPlainChallenge:
        m_btnFight->setTitleText(Helper::textOf(kFightKey));
        m_btnFight->setReleaseListener(this, callfuncO_selector(RankItem::onBtnFightClick));
        break;
    case RankLadder::kView:
        m_btnFight->setTitleText(Helper::textOf(kViewKey));
        m_btnFight->setReleaseListener(this, callfuncO_selector(RankItem::onBtnViewClick));
        break;
    default:
        break;
    }
    ViewHelper::addTextBorder(m_btnFight->getTitleRenderer());
}

// The hidden button of a plain row must stay shut when the row is enabled again, hence the second
// condition.
void RankItem::setTouchable(bool enabled)
{
    m_imgBack->setTouchEnabled(enabled);
    m_btnFight->setTouchEnabled(enabled && m_rowType != RankLadder::kPlain);
}

// A tap is a touch that ends without a move in between. One move event, however small, counts as a
// drag, so dragging across a row does not open its menu.
void RankItem::onTouchEvent(CCObject*, TouchEventType type)
{
    if (SC_Rank::isShowingExchange())
    {
        return;
    }
    switch (type)
    {
    case TOUCH_EVENT_BEGAN:
        // Cleared at each new touch, or one drag would block the taps after it.
        m_moved = false;
        break;
    case TOUCH_EVENT_MOVED:
        m_moved = true;
        break;
    case TOUCH_EVENT_ENDED:
        if (!m_moved)
        {
            PlayMusicMgr::playClick();
            openMenu();
        }
        break;
    default:
        break;
    }
}

UIButton* RankItem::menuButton(const char* titleKey)
{
    UIButton* button = UIButton::create();
    button->loadTextures(Helper::imagePath(kMenuNormal), Helper::imagePath(kMenuPressed), "");
    button->setTitleFontSize(kMenuTitleSize);
    button->setTitleFontName(GameFont::kHeading);
    button->setTitleColor(kWhite);
    button->setTitleText(Helper::textOf(titleKey));
    button->setTouchEnabled(true);
    ViewHelper::addTextBorder(button->getTitleRenderer());
    return button;
}

void RankItem::openMenu()
{
    UIButton* message = menuButton(kMessageKey);
    message->setReleaseListener(this, callfuncO_selector(RankItem::onBtnMessageClick));
    UIButton* addFriend = menuButton(kFriendKey);
    addFriend->setReleaseListener(this, callfuncO_selector(RankItem::onBtnAddFriendClick));
    UIButton* view = nullptr;
    // Only these two row types can view the player's heroes from the menu; for the others view
    // stays null and is passed on as such.
    if (m_rowType == RankLadder::kChallenge || m_rowType == RankLadder::kView)
    {
        view = menuButton(kMenuViewKey);
        view->setReleaseListener(this, callfuncO_selector(RankItem::onBtnViewClick));
    }
    MenuLayer* menu = createNode<MenuLayer>();
    if (!menu)
    {
        return;
    }
    menu->initWithItems(m_name.c_str(), message, addFriend, view, static_cast<UIWidget*>(nullptr));
    // The menu joins the running scene instead of this row, at z-order 10; the chat it can open
    // goes to 11, above it.
    CCDirector::sharedDirector()->getRunningScene()->addChild(menu, kMenuZOrder);
    menu->setTouchPriority(kMenuTouchPriority);
}

void RankItem::onBtnFightClick(CCObject*)
{
    if (SC_Rank::isShowingExchange())
    {
        return;
    }
    PlayMusicMgr::playClick();
    // A negative count does nothing beyond the click sound, 0 opens the dialog about challenge
    // props, and a positive one goes on to the request. The count is not lowered here.
    const int left = SC_Rank::rankCount();
    if (left < 0)
    {
        return;
    }
    if (left == 0)
    {
        if (BuyRankcount* dialog = BuyRankcount::create())
        {
            CCDirector::sharedDirector()->getRunningScene()->addChild(dialog, kBuyZOrder);
        }
        return;
    }
    // A row holds rank 0 until setPlayer fills it, and no challenge is sent for that rank. An
    // entry without an id is still challenged by its rank, with null in place of the id.
    if (m_rank != 0)
    {
        Client::getInstance()->request_rank(m_rank, m_playerId.empty() ? nullptr : m_playerId.c_str());
    }
}

void RankItem::onBtnViewClick(CCObject*)
{
    if (SC_Rank::isShowingExchange())
    {
        return;
    }
    PlayMusicMgr::playClick();
    // The expected name is handed over before the request, so it is in place when the reply
    // arrives. The request itself carries only the rank.
    CheckOtherHero::expectPlayer(m_name);
    Client::getInstance()->request_rank_view(m_rank);
}

void RankItem::onBtnMessageClick(CCObject*)
{
    Sendchat* chat = Sendchat::create();
    if (!chat)
    {
        return;
    }
    // The chat gets its recipient before it joins the scene.
    chat->SetPlayerID(m_playerId.c_str(), m_name.c_str());
    CCDirector::sharedDirector()->getRunningScene()->addChild(chat, kChatZOrder);
}

void RankItem::onBtnAddFriendClick(CCObject*)
{
    // Success is shown only for a request that was sent.
    if (m_playerId.empty())
    {
        return;
    }
    Client::getInstance()->request_relations_add(m_playerId.c_str());
    // Shown right after sending; it does not wait for the server's answer.
    MessageLayer::show(Helper::textOf(kDoneKey), kMessageType);
}

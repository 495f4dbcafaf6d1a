/*
 * Runs a card game in which the server decides each prize and the client only stages it. A press
 * records the card, locks all nine and sends a request; the reply unlocks the rest and starts a
 * flip whose midpoint draws the face and whose end calls setOtherAwra. Once the picks match the
 * award count, that turns the leftover cards into decoys, and their flips end by showing the close
 * button. m_awaiting ties each reply or failure to one open request, and touchability marks which
 * cards are still unturned.
 */
#include "Game/Scene/hub/SC_DailyReward.h"

#include <algorithm>

#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/RandomSource.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/CDataManager.h"
#include "Game/Layer/rewards/RewardLabels.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Scene/SceneMgr.h"
#include "actions/CCCallFunc.h"
#include "actions/CCCallFuncO.h"
#include "actions/CCDelayTime.h"
#include "actions/CCOrbitCamera.h"
#include "actions/CCSequence.h"
#include "actions/CCSpawn.h"
#include "game.pb.h"
#include "network/Client.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "ccMacros.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "DailyReward.json";
const char kClose[] = "CloseButton";
const char kCloseTitle[] = "A46";
const char kCloseFont[] = "DFPKanTingLiuW9";
constexpr float kCloseFontSize = 25.0f;
// The position in this table is the card's index everywhere: in m_cards, in m_wonAmounts, in
// m_picked and in the tag a card has until it is won.
const char* const K_heroPanel[SC_DailyReward::kCardCount] = {"select0", "select1", "select2", "select3", "select4",
                                                             "select5", "select6", "select7", "select8"};
// Indexed by the award count minus one, so the order matters here. kDayWidgets is only walked as a
// whole, to declare the markers and to hide them.
const char* const dIndexName[] = {"firstdayB", "secondDayB", "thirdDayB"};
const char* const kDayWidgets[] = {"firstdayB", "firstday", "secondDayB", "thirdDay", "thirdDayB", "secondDay"};
const char kTodayMark[] = "MRJL2_1.png";
const CCPoint kTodayShift(-12.0f, -20.0f);
const char* const K_star[] = {"S_wk7.png", "S_wk8.png", "S_wk9.png", "S_wk10.png", "S_wk11.png"};
// Maps a star to its place in K_star: star 2 takes entry 0 and star 6 takes entry 4, the last.
constexpr int kLowestStar = 2;
const char kWonMark[] = "MRJL4.png";
constexpr int kWonMarkOpacity = 200;
constexpr int kSmallPictureBelow = 2000;
constexpr float kSmallScale = 0.8f;
const ccColor3B kDecoyColour = {112, 118, 114};
// Half of kFlipTime (1.5 s). The face is swapped when the card stands edge-on, so a change to one
// value needs the same change to the other, or the swap becomes visible.
constexpr float kHalfFlip = 0.75f;
const char kPicksLeft[] = "txt_picks";
const char kPicksLeftText[] = "DR_PICKS";
const char kAllTaken[] = "txt_taken";
const char kAllTakenText[] = "DR_TAKEN";
const char kWonAmountText[] = "DR_AMOUNT";
constexpr int kWonAmountSize = 26;
// The amount sits on the lower edge of the won card's face, under its picture.
constexpr float kWonAmountBelow = 62.0f;

struct IdRange
{
    int lowest;
    int highest;
};
// Both ends of a range belong to it. Together they hold 136 different ids, far more than the nine
// cards need, so the search for an unused decoy can end.
const IdRange kDecoyRanges[] = {{41, 70}, {1000, 1014}, {2000, 2030}, {3000, 3030}, {4010, 4018}, {5000, 5019}};
constexpr int kRangeCount = static_cast<int>(sizeof(kDecoyRanges) / sizeof(kDecoyRanges[0]));

// Takes the length from the array's type, so bounds follow when a table grows; a pointer does not
// compile here.
template <class T, size_t N>
constexpr int countOf(const T (&)[N])
{
    return static_cast<int>(N);
}

} // namespace

LayoutDeclaration SC_DailyReward::layoutDeclaration()
{
    LayoutDeclaration declaration{"SC_DailyReward", kLayout, {{kClose, "UIButton"}, {"jiangli_day", "UIImageView"},
                                                              {"SelectBatch", "UIImageView"}, {kPicksLeft, "UILabel"},
                                                              {kAllTaken, "UILabel"}}};
    for (const char* card : K_heroPanel)
    {
        declaration.widgets.push_back({card, "UIImageView"});
    }
    for (const char* day : kDayWidgets)
    {
        declaration.widgets.push_back({day, "UIImageView"});
    }
    return declaration;
}

void SC_DailyReward::Register()
{
    SceneMgr::setSceneMaker(SS_DailyReward, &SceneMgr::newScene<SC_DailyReward>);
}

SC_DailyReward::SC_DailyReward()
    : m_layer(nullptr), m_cards{}, m_wonAmounts{}, m_lastCard(0), m_awardCount(0), m_awaiting(false)
{
    m_shareLayer = false;
}

SC_DailyReward::~SC_DailyReward() = default;

bool SC_DailyReward::init()
{
    return true;
}

sceneState_t SC_DailyReward::GetSceneState()
{
    return SS_DailyReward;
}

void SC_DailyReward::UpdateScene(float)
{
}

void SC_DailyReward::onEnter()
{
    m_layer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    m_awardCount = PlayerRecord::GetSingletonPtr()->getAward();
    // The table marks three days; a longer streak keeps the markers as they are.
    if (m_awardCount >= 1 && m_awardCount <= countOf(dIndexName))
    {
        UIImageView* today = widgetOf<UIImageView>(m_layer, dIndexName[m_awardCount - 1]);
        today->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(kTodayMark));
        today->setPosition(today->getPosition() + kTodayShift);
    }
    addChild(m_layer);
    for (int i = 0; i < kCardCount; ++i)
    {
        m_cards[i] = widgetOf<UIImageView>(m_layer, K_heroPanel[i]);
        // Tags 0 to 8 let the shared touch handler tell which card was pressed.
        m_cards[i]->setTag(i);
    }
    UIWidget* close = widgetOf<UIButton>(m_layer, kClose);
    // There is no way out by this button until setCloseButton runs, either after a decoy's flip or
    // after a failed request.
    close->setTouchEnabled(false);
    close->setVisible(false);
    UILabel* allTaken = widgetOf<UILabel>(m_layer, kAllTaken);
    allTaken->setText(RewardLabels::text(kAllTakenText).c_str());
    allTaken->setVisible(false);
    showPicksLeft();
    ViewHelper::attachTo(m_layer, ViewHelper::kAttachCentre);
    ViewHelper::attachTo(widgetOf<UIImageView>(m_layer, "jiangli_day"), ViewHelper::kAttachCentre);
    ViewHelper::attachTo(widgetOf<UIImageView>(m_layer, "SelectBatch"), ViewHelper::kAttachCentre);
    SceneBase::onEnter();
    MessageCenter::getInstance()->addObserver(this, ReplyEvent::kUsersGetAward,
                                              message_selector(SC_DailyReward::onRecvAward));
}

void SC_DailyReward::MapTouchKey()
{
    CCAssert(m_layer, "m_bkLay");
    for (const char* card : K_heroPanel)
    {
        m_layer->MapRelease(card, callfuncO_selector(SC_DailyReward::OnTouchReleaseSelect0), this);
    }
    m_layer->MapRelease(kClose, callfuncO_selector(SC_DailyReward::OnTouchReleaseClose), this);
}

void SC_DailyReward::OnTouchReleaseSelect0(CCObject* sender)
{
    PlayMusicMgr::playClick();
    UIWidget* card = dynamic_cast<UIWidget*>(sender);
    // A won card carries its gift type as tag and is never touchable again.
    if (!card || m_awaiting || card->getTag() < 0 || card->getTag() >= kCardCount)
    {
        return;
    }
    m_lastCard = card->getTag();
    // With as many picks as awards, a further press sends nothing.
    if (static_cast<int>(m_picked.size()) < m_awardCount)
    {
        // The lock, the recorded pick and the waiting flag all come before the request, so an
        // answer of either kind finds the state it has to finish or undo.
        setCardsTouchable(false);
        m_picked.push_back(m_lastCard);
        m_awaiting = true;
        Client::getInstance()->request_get_award();
    }
}

void SC_DailyReward::OnTouchReleaseClose(CCObject*)
{
    PlayMusicMgr::playClick();
    SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
}

void SC_DailyReward::setCardsTouchable(bool touchable)
{
    for (UIImageView* card : m_cards)
    {
        card->setTouchEnabled(touchable);
    }
}

void SC_DailyReward::onRecvAward(void* msg)
{
    const game::m_users_get_award* award = replyOf<game::m_users_get_award>(msg);
    // A reply that nobody waits for is dropped. Without this a duplicate would flip the last card
    // again and overwrite its tag.
    if (!award || !m_awaiting)
    {
        return;
    }
    m_awaiting = false;
    // All cards are unlocked first and the picked ones locked again, since the lock during the
    // request covered every card.
    setCardsTouchable(true);
    for (int picked : m_picked)
    {
        m_cards[picked]->setTouchEnabled(false);
    }
    showPicksLeft();
    UIImageView* card = m_cards[m_lastCard];
    // From here the tag is an item id and no longer the card's index; addGetAwar reads it to
    // choose the face.
    card->setTag(award->gift_type());
    // Kept by card: the next pick's reply may come before this card's face is drawn.
    m_wonAmounts[m_lastCard] = award->num();
    CCSequence* after = CCSequence::create(CCDelayTime::create(kHalfFlip),
                                           CCCallFuncO::create(this, callfuncO_selector(SC_DailyReward::addGetAwar), card),
                                           CCDelayTime::create(kHalfFlip),
                                           CCCallFunc::create(this, callfunc_selector(SC_DailyReward::setOtherAwra)), nullptr);
    // The turn and the timed calls run side by side: the face is drawn at 0.75 s, and at 1.5 s,
    // with the card at 180 degrees, setOtherAwra checks whether picks remain.
    card->runAction(CCSpawn::create(CCOrbitCamera::create(kFlipTime, 1, 0, 0, 180, 0, 0), after, nullptr));
}

void SC_DailyReward::onRecvErrorMsg(void* msg)
{
    SceneBase::onRecvErrorMsg(msg);
    recoverFromFailedRequest();
}

void SC_DailyReward::onRecvNetError(void* msg)
{
    SceneBase::onRecvNetError(msg);
    recoverFromFailedRequest();
}

// Undoes the open pick only. With picks 4 and 7 and a failure on 7, card 7 can be pressed again
// while 4 stays locked, and the count of picks left rises by one. Errors that arrive with no
// request open change nothing here, which also keeps pop_back off an empty list.
void SC_DailyReward::recoverFromFailedRequest()
{
    if (!m_awaiting)
    {
        return;
    }
    m_awaiting = false;
    m_picked.pop_back();
    setCardsTouchable(true);
    for (int picked : m_picked)
    {
        m_cards[picked]->setTouchEnabled(false);
    }
    showPicksLeft();
    setCloseButton(nullptr);
}

void SC_DailyReward::showPicksLeft()
{
    const int left = std::max(m_awardCount - static_cast<int>(m_picked.size()), 0);
    widgetOf<UILabel>(m_layer, kPicksLeft)->setText(RewardLabels::format(kPicksLeftText, {left}).c_str());
}

// The star is clamped into the table: 0 gives -2 and becomes entry 0, while 9 gives 7 and becomes
// entry 4. The item's picture is added as a child, so it turns along with the card.
void SC_DailyReward::showFace(UIImageView* card, int id, bool decoy)
{
    // Every turned card shows a face: a star outside the table's (an item without a star
    // reads as 0) takes the nearest one, or the card would keep its back, mirrored.
    const int face = std::min(std::max(CDataManager::Instance()->GetStartById(id) - kLowestStar, 0),
                              countOf(K_star) - 1);
    card->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(K_star[face]));
    UIImageView* picture = UIImageView::create();
    picture->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(CDataManager::Instance()->GetImageSById(id)));
    picture->setScale(id < kSmallPictureBelow ? kSmallScale : 1.0f);
    // A card turned by 180 degrees shows its content mirrored; flipping the picture beforehand
    // makes it read the right way round.
    picture->setFlipX(true);
    if (decoy)
    {
        picture->setColor(kDecoyColour);
        card->setColor(kDecoyColour);
    }
    card->addChild(picture);
}

// Runs at the middle of a won card's flip. The mark and the amount go to the card's parent, at
// positions taken from the card, so they neither turn nor mirror with it.
void SC_DailyReward::addGetAwar(CCObject* sender)
{
    UIImageView* card = static_cast<UIImageView*>(sender);
    showFace(card, card->getTag(), false);
    UIImageView* mark = UIImageView::create();
    mark->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(kWonMark));
    mark->setPosition(card->getPosition());
    mark->setOpacity(kWonMarkOpacity);
    // The face shows what was won; the amount tells how much, silver and souls above all.
    const int index = static_cast<int>(std::find(m_cards, m_cards + kCardCount, card) - m_cards);
    // The index comes from searching for the card's pointer, because its tag now holds the gift
    // type. A card that is not in the array shows 0.
    const int won = index < kCardCount ? m_wonAmounts[index] : 0;
    UILabel* amount = RewardLabels::make(RewardLabels::format(kWonAmountText, {won}), kWonAmountSize);
    amount->setPosition(card->getPosition() - CCPoint(0.0f, kWonAmountBelow));
    if (card->getParent())
    {
        card->getParent()->addChild(mark);
        card->getParent()->addChild(amount);
    }
}

// Called at the end of each won card's flip, and goes past the early return only when no picks are
// left. Cards it has already started are no longer touchable, so another call does not turn them
// twice.
void SC_DailyReward::setOtherAwra()
{
    RandomSource::seedFromClock();
    if (static_cast<int>(m_picked.size()) < m_awardCount)
    {
        return;
    }
    for (UIImageView* card : m_cards)
    {
        if (!card->isTouchEnabled())
        {
            continue;
        }
        // Locked before the flip starts, so a press during the turn cannot reach the card.
        card->setTouchEnabled(false);
        CCSequence* after = CCSequence::create(
            CCDelayTime::create(kHalfFlip), CCCallFuncO::create(this, callfuncO_selector(SC_DailyReward::buttonClick), card),
            CCDelayTime::create(kHalfFlip),
            CCCallFuncO::create(this, callfuncO_selector(SC_DailyReward::setCloseButton), card), nullptr);
        card->runAction(CCSpawn::create(CCOrbitCamera::create(kFlipTime, 1, 0, 0, 180, 0, 0), after, nullptr));
    }
    for (const char* day : kDayWidgets)
    {
        widgetOf<UIImageView>(m_layer, day)->setVisible(false);
    }
    // The days' plate says the day is done instead of standing empty.
    widgetOf<UILabel>(m_layer, kAllTaken)->setVisible(true);
    widgetOf<UILabel>(m_layer, kPicksLeft)->setVisible(false);
}

// Started by the flip's timer at its midpoint, not by a press; every decoy draws its own id at
// that moment.
void SC_DailyReward::buttonClick(CCObject* sender)
{
    PlayMusicMgr::playClick();
    UIImageView* card = static_cast<UIImageView*>(sender);
    card->setTouchEnabled(false);
    showFace(card, setItemId(), true);
}

// Draws a range first and then an id inside it, and repeats until the id is new, so no two decoys
// match. For the range 1000 to 1014 the span is 15, so a second draw of 32 leaves 2 and gives
// 1002. A short range is as likely to be chosen as a long one, which makes its single ids more
// frequent.
int SC_DailyReward::setItemId()
{
    for (;;)
    {
        const IdRange& range = kDecoyRanges[RandomSource::next() % kRangeCount];
        const int id = range.lowest + RandomSource::next() % (range.highest - range.lowest + 1);
        if (std::find(m_decoyIds.begin(), m_decoyIds.end(), id) == m_decoyIds.end())
        {
            m_decoyIds.push_back(id);
            return id;
        }
    }
}

// The argument is not used, which lets the failure path pass null. Each decoy's flip calls this
// once, and repeated calls set the same state.
void SC_DailyReward::setCloseButton(CCObject*)
{
    UIButton* close = widgetOf<UIButton>(m_layer, kClose);
    close->setTouchEnabled(true);
    close->setPressedActionEnabled(true);
    close->setVisible(true);
    close->setTitleFontName(kCloseFont);
    close->setTitleText(StringManager::GetSingletonPtr()->GetString(kCloseTitle));
    close->setTitleFontSize(kCloseFontSize);
}

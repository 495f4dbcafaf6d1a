/*
 * Runs the arena scene with its two tabs, the ladder and the exchange list. Entering the scene
 * registers for the server's replies and asks for the ladder; the reply in onRecvRanks then
 * rebuilds both lists from scratch. Ladder rows are first listed as bands of height and later
 * turned into widgets by UpdateScene through buildRow, so m_ladder and the listed bands must match
 * in order and size. A challenge with a new rank waits in m_pendingResult until the next ladder
 * reply has been shown, and then the fight is played.
 */
#include "Game/Scene/arena/SC_Rank.h"

#include <algorithm>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/LocalClock.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/CheckOtherHero.h"
#include "Game/Layer/rewards/ResultLayer.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/FightResult.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/arena/ExchangeItem.h"
#include "Game/Fight/FightScene.h"
#include "Game/Scene/arena/RankItem.h"
#include "Game/Scene/arena/RankItemSelf.h"
#include "Game/Scene/arena/RankLadder.h"
#include "Game/Scene/SceneMgr.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "platform/CCCommon.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "rank.json";
const char kBackground[] = "BG2.png";
const char kBtnRank[] = "btn_rank";
const char kBtnExchange[] = "btn_exchange";
const char kPnlRank[] = "pnl_rank";
const char kTxtTip[] = "txt_tip";
const char kTxtRankNum[] = "txt_rank_Num";
const char kTxtRankTimesNum[] = "txt_rank_timesNum";
const char kLstRank[] = "lst_rank";
const char kPnlExchange[] = "pnl_exchange";
const char kTxtScore[] = "txt_score";
const char kTxtTime[] = "txt_time";
const char kBtnRefresh[] = "btn_refresh";
const char kLstExchange[] = "lst_exchange";
const char kImgTitle[] = "img_title";
const char kImgScoreBack[] = "img_score_back";
const char kTxt1[] = "txt_1";
const char kTxt2[] = "txt_2";
const char kTxtRankTimes[] = "txt_rank_times";
const char kTxtRankSelf[] = "txt_rank_self";
const char kTabChosen[] = "Gy125.png";
const char kTabPlain[] = "Gy124.png";
const char kDivider[] = "Gy102.png";
const char kTipFirstKey[] = "A540";
const char kTipSecondKey[] = "A541";
const float kDividerLeftX = 33.0f;
const float kDividerRightX = 585.0f;
constexpr int kDividerZ = 1;
constexpr int kBackgroundZ = -1;
constexpr int kGuideStep = 56;
constexpr float kTimerInterval = 1.0f;

std::string number(int value)
{
    return std::to_string(value);
}

void setLabel(UILabel* label, const std::string& text, bool border)
{
    label->setText(text.c_str());
    if (border)
    {
        ViewHelper::addTextBorder(label);
    }
}

} // namespace

// Set by getInstance in this code and cleared by the destructor if it still points to the scene
// being destroyed, so the next getInstance creates a fresh one.
SC_Rank* SC_Rank::m_instance = nullptr;
// Follows the chosen tab through setTabIndex and is reset to false on entering and leaving the
// scene.
bool SC_Rank::s_showingExchange = false;
// Challenges left today. It is -1 from the start and again after each onEnter, until a ladder
// reply supplies the count.
int SC_Rank::s_rankCount = -1;

LayoutDeclaration SC_Rank::layoutDeclaration()
{
    return LayoutDeclaration{"SC_Rank",
                             kLayout,
                             {{kBtnRank, "UIButton"},
                              {kBtnExchange, "UIButton"},
                              {kPnlRank, "Layout"},
                              {kTxtTip, "UILabel"},
                              {kTxtRankNum, "UILabel"},
                              {kTxtRankTimesNum, "UILabel"},
                              {kLstRank, "UIDragPanel"},
                              {kPnlExchange, "Layout"},
                              {kTxtScore, "UILabel"},
                              {kTxtTime, "UILabel"},
                              {kBtnRefresh, "UIButton"},
                              {kLstExchange, "UIDragPanel"},
                              {kImgTitle, "UIImageView"},
                              {kImgScoreBack, "UIImageView"},
                              {kTxt1, "UILabel"},
                              {kTxt2, "UILabel"},
                              {kTxtRankTimes, "UILabel"},
                              {kTxtRankSelf, "UILabel"}}};
}

SC_Rank* SC_Rank::getInstance()
{
    if (!m_instance)
    {
        m_instance = create();
    }
    return m_instance;
}

SC_Rank* SC_Rank::create()
{
    return createNode<SC_Rank>();
}

// The maker is filed under the same state that GetSceneState returns; the two must stay in step.
void SC_Rank::Register()
{
    SceneMgr::setSceneMaker(SS_PaiWei, &SceneMgr::instanceScene<SC_Rank>);
}

SC_Rank::SC_Rank()
    : m_layer(nullptr)
    , m_background(nullptr)
    , m_btnRank(nullptr)
    , m_btnExchange(nullptr)
    , m_pnlRank(nullptr)
    , m_txtTip(nullptr)
    , m_txtRankNum(nullptr)
    , m_txtRankTimesNum(nullptr)
    , m_lstRank(nullptr)
    , m_pnlExchange(nullptr)
    , m_txtScore(nullptr)
    , m_txtTime(nullptr)
    , m_btnRefresh(nullptr)
    , m_lstExchange(nullptr)
    , m_ownRow(nullptr)
    , m_tab(kLadderTab)
    , m_rowTurn(false)
    , m_bestRank(0)
    , m_score(0)
    , m_ownRank(0)
    , m_timerScheduler(nullptr)
{
}

SC_Rank::~SC_Rank()
{
    // onExit clears this pointer after unscheduling, so the branch runs only if the timer was
    // started and no onExit followed, as when a ladder reply comes while the scene is off stage.
    if (m_timerScheduler)
    {
        m_timerScheduler->unscheduleSelector(schedule_selector(SC_Rank::onTimer), this);
    }
    if (m_instance == this)
    {
        m_instance = nullptr;
    }
}

// The order matters: bindWidgets fills the members that every later step uses, and setTabIndex
// comes last because it switches the panels, lists and rows. A missing background image is
// tolerated, and the scene works without it.
bool SC_Rank::init()
{
    if (!CCScene::init())
    {
        return false;
    }
    m_layer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(m_layer);
    m_background = CCSprite::create(Helper::imagePath(kBackground));
    if (m_background)
    {
        m_background->setAnchorPoint(CCPoint(0.0f, 0.0f));
        addChild(m_background, kBackgroundZ);
    }
    bindWidgets();
    styleWidgets();
    growLists();
    m_ladderRows.attach(m_lstRank, [this](size_t index) { return buildRow(index); });
    m_note.attach(m_lstRank);
    m_btnRank->setReleaseListener(this, callfuncO_selector(SC_Rank::onBtnRankClick));
    m_btnExchange->setReleaseListener(this, callfuncO_selector(SC_Rank::onBtnExchangeClick));
    m_btnRefresh->setReleaseListener(this, callfuncO_selector(SC_Rank::onBtnRefreshClick));
    setTabIndex(kLadderTab);
    return true;
}

// Keeps the widgets that later code needs as members. Purely decorative labels are looked up by
// name where they are styled, so a renamed widget has to be changed in layoutDeclaration's
// constants rather than here.
void SC_Rank::bindWidgets()
{
    m_btnRank = widgetOf<UIButton>(m_layer, kBtnRank);
    m_btnExchange = widgetOf<UIButton>(m_layer, kBtnExchange);
    m_pnlRank = widgetOf<UIWidget>(m_layer, kPnlRank);
    m_txtTip = widgetOf<UILabel>(m_layer, kTxtTip);
    m_txtRankNum = widgetOf<UILabel>(m_layer, kTxtRankNum);
    m_txtRankTimesNum = widgetOf<UILabel>(m_layer, kTxtRankTimesNum);
    m_lstRank = widgetOf<UIDragPanel>(m_layer, kLstRank);
    m_pnlExchange = widgetOf<UIWidget>(m_layer, kPnlExchange);
    m_txtScore = widgetOf<UILabel>(m_layer, kTxtScore);
    m_txtTime = widgetOf<UILabel>(m_layer, kTxtTime);
    m_btnRefresh = widgetOf<UIButton>(m_layer, kBtnRefresh);
    m_lstExchange = widgetOf<UIDragPanel>(m_layer, kLstExchange);
    ViewHelper::attachTo(widgetOf<UIWidget>(m_layer, kImgTitle), ViewHelper::kAttachTop);
    widgetOf<UIWidget>(m_layer, kImgScoreBack)->setVisible(true);
    ViewHelper::attachTo(m_pnlExchange, ViewHelper::kAttachTop);
}

void SC_Rank::styleWidgets()
{
    for (const char* name : {kTxt1, kTxt2, kTxtRankTimes, kTxtRankSelf})
    {
        widgetOf<UILabel>(m_layer, name)->setFontName(GameFont::kBody);
    }
    for (UILabel* label : {m_txtTip, m_txtRankNum, m_txtRankTimesNum, m_txtScore, m_txtTime})
    {
        label->setFontName(GameFont::kBody);
    }
    ViewHelper::addTextBorder(widgetOf<UILabel>(m_layer, kTxtRankTimes));
    ViewHelper::addTextBorder(widgetOf<UILabel>(m_layer, kTxtRankSelf));
    for (UIButton* button : {m_btnRank, m_btnExchange, m_btnRefresh})
    {
        button->setTitleFontName(GameFont::kHeading);
        ViewHelper::addTextBorder(button->getTitleRenderer());
    }
    const std::string tip = std::string(Helper::textOf(kTipFirstKey)) + " " + Helper::textOf(kTipSecondKey);
    setLabel(m_txtTip, tip, true);
    // Both numbers stay blank until onRecvRanks has real values, so the layout's sample text does
    // not show while the reply is on its way.
    m_txtRankTimesNum->setText("");
    m_txtRankNum->setText("");
}

// Gives both lists the extra height of the screen. The exchange list is also moved down by the
// same amount: with y 200, height 600 and 160 extra it becomes y 40 and height 760, and the sum of
// 800 is unchanged.
void SC_Rank::growLists()
{
    const float extra = ViewHelper::extraHeight();
    for (UIDragPanel* list : {m_lstRank, m_lstExchange})
    {
        const CCSize size = list->getSize();
        list->setSize(CCSize(size.width, size.height + extra));
        list->setDirection(DRAGPANEL_DIR_VERTICAL);
    }
    const CCPoint at = m_lstExchange->getPosition();
    m_lstExchange->setPosition(CCPoint(at.x, at.y - extra));
}

void SC_Rank::setTabIndex(TabIndex tab)
{
    m_tab = tab;
    const char* rankImage = tab == kLadderTab ? kTabChosen : kTabPlain;
    const char* exchangeImage = tab == kExchangeTab ? kTabChosen : kTabPlain;
    m_btnRank->loadTextureNormal(Helper::imagePath(rankImage));
    m_btnExchange->loadTextureNormal(Helper::imagePath(exchangeImage));
    // A value that is neither tab leaves both buttons in the plain image and the panels as they
    // were.
    if (tab != kLadderTab && tab != kExchangeTab)
    {
        return;
    }
    // Touch is switched together with visibility, so that the list of the hidden tab does not take
    // input meant for the other one.
    const bool ladder = tab == kLadderTab;
    s_showingExchange = !ladder;
    m_pnlRank->setVisible(ladder);
    m_pnlRank->setTouchEnabled(ladder);
    m_lstRank->setTouchEnabled(ladder);
    m_lstRank->setVisible(ladder);
    m_pnlExchange->setVisible(!ladder);
    m_lstExchange->setTouchEnabled(!ladder);
    setRowsTouch(ladder);
}

// Reaches only rows that exist at this moment. Rows made later read m_tab for themselves in
// buildRow and buildOwnRow, so both places must follow the same rule. The cast holds because
// buildRow creates nothing but RankItem.
void SC_Rank::setRowsTouch(bool enabled)
{
    m_ladderRows.forEachBuilt([enabled](size_t, UIWidget* row) { static_cast<RankItem*>(row)->setTouchable(enabled); });
    if (m_ownRow)
    {
        m_ownRow->setRefreshTouch(enabled);
    }
}

void SC_Rank::onBtnRankClick(CCObject*)
{
    PlayMusicMgr::playClick();
    // Pressing the tab that is already open plays the click and changes nothing else.
    if (m_tab != kLadderTab)
    {
        setTabIndex(kLadderTab);
    }
}

void SC_Rank::onBtnExchangeClick(CCObject*)
{
    PlayMusicMgr::playClick();
    if (m_tab != kExchangeTab)
    {
        setTabIndex(kExchangeTab);
    }
}

void SC_Rank::onBtnRefreshClick(CCObject*)
{
    PlayMusicMgr::playClick();
}

sceneState_t SC_Rank::GetSceneState()
{
    return SS_PaiWei;
}

void SC_Rank::MapTouchKey() {}

// Runs whenever the scene comes on stage, so the ladder is requested afresh each time. The
// observers are added before the request goes out, so that its reply finds them in place.
void SC_Rank::onEnter()
{
    s_showingExchange = false;
    SceneBase::onEnter();
    if (ShareLayerManager* shared = ShareLayerManager::m_ptr)
    {
        shared->AddLayer(this, SL_SelfInfoBoard, CCPointZero, 0);
        shared->AddLayer(this, SL_MainLabel, CCPointZero, 0);
        ViewHelper::attachTo(shared->GetLayer(SL_SelfInfoBoard), ViewHelper::kAttachTop);
    }
    MessageCenter* bus = MessageCenter::getInstance();
    bus->addObserver(this, ReplyEvent::kRanksIndex, message_selector(SC_Rank::onRecvRanks));
    bus->addObserver(this, ReplyEvent::kRanksCreate, message_selector(SC_Rank::onRecvRank));
    bus->addObserver(this, ReplyEvent::kRanksShow, message_selector(SC_Rank::onCheckOtherPlayerHeros));
    bus->addObserver(this, ReplyEvent::kRanksExchange, message_selector(SC_Rank::onRecvScoreExchange));
    bus->addObserver(this, ReplyEvent::kRanksGift, message_selector(SC_Rank::onRecvRankExchange));
    Client::getInstance()->request_ranks();
    s_rankCount = -1;
    GuideLayer::getInstance()->startGuide(kGuideStep);
}

void SC_Rank::onExit()
{
    // Clearing the pointer is what lets setUITime schedule the timer again when the next ladder
    // reply arrives after a return to the scene.
    if (m_timerScheduler)
    {
        m_timerScheduler->unscheduleSelector(schedule_selector(SC_Rank::onTimer), this);
        m_timerScheduler = nullptr;
    }
    s_showingExchange = false;
    SceneBase::onExit();
}

// Rebuilds the whole screen from one reply. The numbers are stored first, then the old rows go,
// then the ladder is ordered, because the container height and all row positions depend on how
// many entries were kept. A message that yields no reply object leaves the screen as it was.
void SC_Rank::onRecvRanks(void* msg)
{
    const auto* reply = replyOf<game::m_ranks_index>(msg);
    if (!reply)
    {
        return;
    }
    storeLadder(*reply);
    setLabel(m_txtRankNum, number(reply->rank()), true);
    // For VIP level 5 the allowance is 9, so a reply with a count of 2 leaves 7 challenges.
    s_rankCount = RankLadder::allowance(PlayerRecord::GetSingletonPtr()->getVipLevel()) - reply->count();
    setLabel(m_txtRankTimesNum, number(s_rankCount), true);
    // The row list is cleared before the widgets are removed, so it holds no pointer to a removed
    // row. The own row was a child of the same list, hence its pointer is reset just below;
    // setRowsTouch relies on that.
    m_ladderRows.clear();
    m_lstRank->removeAllChildren();
    m_lstExchange->removeAllChildren();
    m_ownRow = nullptr;
    m_txtScore->setText(number(m_score).c_str());
    setUITime();
    // Must come before ladderHeight and placesAbove, which both read the m_ladder filled here;
    // storeLadder has left it empty.
    orderLadder(*reply);
    const float height = ladderHeight();
    m_lstRank->setInnerContainerSize(CCSize(RankLadder::kListWidth, height));
    const int above = RankLadder::placesAbove(m_ladder, m_ownRank);
    // One divider on the left and one on the right, in the middle of the gap after ten rows: 1317
    // is 10 * 130 plus half of 34. At height 2764 they stand at y 1447.
    for (float x : {kDividerLeftX, kDividerRightX})
    {
        UIImageView* divider = UIImageView::create();
        divider->loadTexture(Helper::imagePath(kDivider));
        divider->setPosition(CCPoint(x, height - RankLadder::kDividerDrop));
        m_lstRank->addChild(divider);
        divider->setZOrder(kDividerZ);
    }
    buildOwnRow(*reply, height);
    // The lift is added to the position the container has after its resize above, so the size has
    // to be set first.
    const float lift = RankLadder::scrollToOwnRow(above);
    if (lift > 0.0f)
    {
        Layout* inner = m_lstRank->getInnerContainer();
        const CCPoint at = inner->getPosition();
        inner->setPosition(CCPoint(at.x, at.y + lift));
    }
    listLadderRows(height);
    buildExchangeRows();
    if (m_pendingResult)
    {
        // Moved into a local so that the member is empty while the fight is started, and a further
        // ladder reply does not play the same fight again.
        const std::unique_ptr<game::m_ranks_create> result = std::move(m_pendingResult);
        playFight(*result);
    }
}

// Copies the plain numbers and milestones of the reply. m_ladder is only emptied here, since
// orderLadder fills it from the same reply. The loop at the end just logs odd entries and drops
// none.
void SC_Rank::storeLadder(const game::m_ranks_index& reply)
{
    // A best rank of 0 counts as not given, and the current rank stands in for it.
    m_bestRank = reply.max_rank() != 0 ? reply.max_rank() : reply.rank();
    m_ownRank = reply.rank();
    m_score = reply.score();
    m_ladder.clear();
    m_milestones.assign(reply.awards().begin(), reply.awards().end());
    int previous = 0;
    for (const game::Rank& user : reply.users())
    {
        // Kept where the stable order puts them; the server's ladder is not trusted to be sound.
        if (user.rank() <= 0 || user.rank() == previous)
        {
            CCLog("arena ladder entry %s with rank %d kept in reply order", user.name().c_str(), user.rank());
        }
        previous = user.rank();
    }
}

// Sorts pointers into the reply and copies only the entries the list has room for. The pointers
// are valid just as long as the reply, which is why m_ladder holds copies.
void SC_Rank::orderLadder(const game::m_ranks_index& reply)
{
    const std::vector<const game::Rank*> ordered = RankLadder::order(reply.users());
    const size_t most = RankLadder::mostUsers();
    const size_t received = ordered.size();
    size_t first = 0;
    size_t kept = received;
    if (received > most)
    {
        const size_t above = static_cast<size_t>(RankLadder::placesAbove(ordered, m_ownRank));
        // Picks a window with the own place near its middle, held within both ends. If 100 were
        // received and 40 fit, 70 places above give min(60, 70 - 20) = 50, so entries 50 to 89 are
        // kept; 5 above start at 0, and 95 above start at 60.
        first = std::min(received - most, above - std::min(above, most / 2));
        kept = most;
    }
    m_ladder.clear();
    m_ladder.reserve(kept);
    for (size_t i = first; i < first + kept; ++i)
    {
        m_ladder.push_back(*ordered[i]);
    }
    // Tells the note how many entries are listed and how many the reply held; the two differ when
    // the window cut some off.
    m_note.say(m_ladder.size(), received);
}

// Describes the vertical span of each row without creating a widget. Band i belongs to
// m_ladder[i], and buildRow later receives that same index, so m_ladder must not change while
// these bands are listed.
void SC_Rank::listLadderRows(float height)
{
    std::vector<LazyRows::Band> bands(m_ladder.size());
    for (size_t i = 0; i < m_ladder.size(); ++i)
    {
        const float y = RankLadder::rowPosition(height, static_cast<int>(i), m_ladder[i].rank(), m_ownRank).y;
        bands[i] = LazyRows::Band{y, y + RankLadder::kRowHeight};
    }
    m_ladderRows.setRows(std::move(bands));
}

float SC_Rank::ladderHeight() const
{
    return RankLadder::ladderHeight(static_cast<int>(m_ladder.size()));
}

// If the row cannot be created, m_ownRow stays null, which setRowsTouch allows for.
void SC_Rank::buildOwnRow(const game::m_ranks_index& reply, float height)
{
    RankItemSelf* own = RankItemSelf::create();
    if (!own)
    {
        return;
    }
    // setRank first, setScore second: setRank writes the scene's score into the label that
    // setScore then sets from the reply.
    own->setRank(reply.rank());
    own->setScore(reply.score());
    const int above = RankLadder::placesAbove(m_ladder, m_ownRank);
    own->setPosition(RankLadder::ownRowPosition(height, above, m_ownRank));
    m_lstRank->addChild(own);
    m_ownRow = own;
    // The reply may arrive while the exchange tab is open, so the button starts out matching the
    // current tab.
    own->setRefreshTouch(m_tab == kLadderTab);
}

// Sorts a copy, so m_milestones keeps the reply's order. The score exchange takes the top slot and
// the milestones follow in ascending order. With seven milestones and a height of 1040, the score
// row is at 910, the first milestone at 780 and the last at 0.
void SC_Rank::buildExchangeRows()
{
    std::vector<int> sorted = m_milestones;
    std::sort(sorted.begin(), sorted.end());
    const float height = RankLadder::exchangeHeight(static_cast<int>(sorted.size()), m_lstExchange->getSize().height);
    m_lstExchange->setInnerContainerSize(CCSize(RankLadder::kListWidth, height));
    if (ExchangeItem* scoreRow = ExchangeItem::create())
    {
        // Rank data 0 marks the score exchange row, as opposed to a milestone.
        scoreRow->setRankData(0);
        scoreRow->setPosition(CCPoint(0.0f, height - RankLadder::kRowHeight));
        m_lstExchange->addChild(scoreRow);
    }
    for (size_t i = 0; i < sorted.size(); ++i)
    {
        ExchangeItem* row = ExchangeItem::create();
        // Positions come from i, so a row that fails to be created leaves its slot empty and the
        // rest stay in place.
        if (!row)
        {
            continue;
        }
        row->setRankData(sorted[i]);
        row->setPosition(CCPoint(0.0f, height - 2.0f * RankLadder::kRowHeight - RankLadder::kRowHeight * static_cast<float>(i)));
        m_lstExchange->addChild(row);
    }
}

// Opens the turn during which buildRow may create widgets, and closes it at once. Calls for rows
// at other times, for example from setRows, thus get null. While the exchange tab is open no
// ladder rows are built; building goes on after the switch back.
void SC_Rank::UpdateScene(float)
{
    if (m_tab == kExchangeTab)
    {
        return;
    }
    m_rowTurn = true;
    m_ladderRows.refreshFromBottom(1);
    m_rowTurn = false;
}

RankItem* SC_Rank::rowAt(size_t index) const
{
    return static_cast<RankItem*>(m_ladderRows.rowAt(index));
}

// Rows are built only on the frame's turn: a ladder reply lists them, the frames build them.
UIWidget* SC_Rank::buildRow(size_t index)
{
    if (!m_rowTurn)
    {
        return nullptr;
    }
    const game::Rank& entry = m_ladder[index];
    RankItem* row = RankItem::create();
    if (!row)
    {
        return nullptr;
    }
    // An entry type the ladder does not know, such as 7, gives kNoRowType. The row still takes its
    // slot, but setPlayer is skipped.
    const RankLadder::RowType type = RankLadder::rowTypeOf(entry.type());
    if (type != RankLadder::kNoRowType)
    {
        row->setPlayer(entry, type);
    }
    // ladderHeight is worked out again from m_ladder and equals the height used for the bands, so
    // the widget lands exactly on its band.
    row->setPosition(RankLadder::rowPosition(ladderHeight(), static_cast<int>(index), entry.rank(), m_ownRank));
    row->setTouchable(m_tab == kLadderTab);
    m_lstRank->addChild(row);
    return row;
}

// Handles the outcome of a challenge. The player's count is lowered by one whatever the rank says.
// A rank of 1 or more means the ladder must be fetched before the fight is shown; with 0 the fight
// starts directly.
void SC_Rank::onRecvRank(void* msg)
{
    const auto* reply = replyOf<game::m_ranks_create>(msg);
    if (!reply)
    {
        return;
    }
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    player->setPowerNUm(player->getPowerNUm() - 1);
    DataContainer::getInstance()->setResutlData(reply->rank(), 0);
    if (reply->rank() >= 1)
    {
        // Keeps a copy, because the fight is played from a later call to onRecvRanks.
        m_pendingResult.reset(new game::m_ranks_create(*reply));
        Client::getInstance()->request_ranks();
        return;
    }
    playFight(*reply);
}

// Stores the report for other code, puts the result panel into this scene and pushes the fight
// scene. The panel is added before the fight is created, so it is there even if creation fails and
// nothing is pushed.
void SC_Rank::playFight(const game::m_ranks_create& result)
{
    // A reply without a report plays the empty one: has_report is false, report() the default.
    DataContainer::getInstance()->setBattleReport(new game::BattleReport(result.report()), result.rank());
    FightResult* panel = new FightResult();
    panel->addHero(false);
    addChild(panel, kFightResultZOrder);
    FightScene* fight = FightScene::create();
    if (!fight)
    {
        return;
    }
    fight->setRankData(result.rank());
    fight->setFightData(&result.report(), false, true, false);
    SceneMgr::getInstance()->PushState(fight);
}

void SC_Rank::onCheckOtherPlayerHeros(void* msg)
{
    const auto* team = replyOf<game::m_ranks_show>(msg);
    if (team)
    {
        CheckOtherHero::create(*team);
    }
}

// Books the gifts of a score exchange and shows them together in one panel.
void SC_Rank::onRecvScoreExchange(void* msg)
{
    const auto* reply = replyOf<game::m_ranks_exchange>(msg);
    // An exchange uses up whole lots of 200 and leaves the remainder: a score of 450 becomes 50.
    m_score %= RankLadder::kScorePerExchange;
    m_txtScore->setText(number(m_score).c_str());
    if (!reply)
    {
        return;
    }
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    ResultLayer* panel = new ResultLayer(false);
    bool shown = false;
    for (const game::Gift& gift : reply->gifts())
    {
        player->addToRecord(gift);
        // A gift with a number of 0 is still added to the record but gets no place in the panel,
        // and a reply with nothing to show opens no panel.
        if (gift.num() != 0)
        {
            panel->setData(gift.gift_type(), gift.id(), gift.num(), gift.level());
            shown = true;
        }
    }
    if (shown)
    {
        addChild(panel, kRewardZOrder);
    }
}

// Books milestone gifts without a panel. The ladder is requested in either case, and its reply
// rebuilds the exchange rows from the server's current list of awards.
void SC_Rank::onRecvRankExchange(void* msg)
{
    const auto* reply = replyOf<game::m_ranks_gift>(msg);
    if (reply)
    {
        for (const game::Gift& gift : reply->gifts())
        {
            PlayerRecord::GetSingletonPtr()->addToRecord(gift);
        }
    }
    Client::getInstance()->request_ranks();
}

// Called by each ladder reply and then by the timer. The first call also starts the timer;
// m_timerScheduler doubles as the sign that it is already scheduled, so further replies do not add
// a second one.
void SC_Rank::setUITime()
{
    const std::tm now = LocalClock::now();
    m_txtTime->setText(RankLadder::countdown(now).c_str());
    if (RankLadder::endsHour(now))
    {
        PlayMusicMgr::playClick();
    }
    if (!m_timerScheduler)
    {
        m_timerScheduler = CCDirector::sharedDirector()->getScheduler();
        // A scene not on screen has its scheduling paused; the timer joins it as it stands.
        m_timerScheduler->scheduleSelector(schedule_selector(SC_Rank::onTimer), this, kTimerInterval, !isRunning());
    }
}

void SC_Rank::onTimer(float)
{
    setUITime();
}

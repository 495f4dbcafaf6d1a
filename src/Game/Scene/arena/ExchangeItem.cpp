/*
 * Fills one row and sends its claim, with the rank data choosing between two modes that share the
 * same widgets. init must come before setRankData, which writes to the labels and button init
 * fetched and stores the number that a later tap uses to pick the request. The score mode also
 * listens for the exchange reply, which empties the row, while a milestone row shuts itself when
 * tapped. Both show their state through showOpen, and score and best rank are read from the arena
 * scene when the row is filled.
 */
#include "Game/Scene/arena/ExchangeItem.h"

#include "Common/CheckedFormat.h"
#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/MissingResource.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/rewards/RewardKind.h"
#include "Game/Record/CDataManager.h"
#include "Game/Scene/arena/RankLadder.h"
#include "Game/Scene/arena/SC_Rank.h"
#include "label_nodes/CCLabelTTF.h"
#include "network/Client.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "rank_item_exchange.json";
const char kTxtName[] = "txt_name";
const char kTxtScore[] = "txt_score";
const char kTxtDes[] = "txt_des";
const char kImgItem[] = "img_item";
const char kImgBack[] = "img_back";
const char kBtnExchange[] = "btn_exchange";
const char kScoreNameKey[] = "A544";
const char kScoreTextKey[] = "A543";
const char kMilestoneNameKey[] = "A547";
const char kMilestoneTextKey[] = "A548";
const char kClosedImage[] = "Gy127.png";
const char kOpenImage[] = "Gy126.png";
constexpr float kBackScaleX = 0.98f;

const char kItemImageFormat[] = "XHP%dx.png";

// The picture's name carries the prop's number: 6072 gives XHP6072x.png.
std::string itemImage()
{
    return CheckedFormat::Text(kItemImageFormat, {ExchangeItem::kRefiningProp});
}

} // namespace

LayoutDeclaration ExchangeItem::layoutDeclaration()
{
    return LayoutDeclaration{"ExchangeItem",
                             kLayout,
                             {{kTxtName, "UILabel"},
                              {kTxtScore, "UILabel"},
                              {kTxtDes, "UILabel"},
                              {kImgItem, "UIImageView"},
                              {kImgBack, "UIImageView"},
                              {kBtnExchange, "UIButton"}}};
}

ExchangeItem* ExchangeItem::create()
{
    return createNode<ExchangeItem>();
}

ExchangeItem::ExchangeItem()
    : m_txtName(nullptr)
    , m_txtScore(nullptr)
    , m_txtDes(nullptr)
    , m_imgItem(nullptr)
    , m_btnExchange(nullptr)
    , m_rankData(0)
{
}

// Runs for milestone rows too, though only the score row registers. Without it the message center
// could call a destroyed row.
ExchangeItem::~ExchangeItem()
{
    MessageCenter::getInstance()->removeObserver(this, ReplyEvent::kRanksExchange);
}

bool ExchangeItem::init()
{
    if (!UIWidget::init())
    {
        return false;
    }
    UIWidget* root = MissingResource::readLayout(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    m_txtName = MissingResource::widget<UILabel>(root, kLayout, kTxtName);
    m_txtScore = MissingResource::widget<UILabel>(root, kLayout, kTxtScore);
    m_txtDes = MissingResource::widget<UILabel>(root, kLayout, kTxtDes);
    for (UILabel* label : {m_txtName, m_txtScore, m_txtDes})
    {
        label->setFontName(GameFont::kBody);
    }
    // The score label is hidden in both modes; the texts of setRankData go to the name and
    // description labels.
    m_txtScore->setVisible(false);
    m_imgItem = MissingResource::widget<UIImageView>(root, kLayout, kImgItem);
    m_imgItem->loadTexture(Helper::imagePath(itemImage().c_str()));
    m_btnExchange = MissingResource::widget<UIButton>(root, kLayout, kBtnExchange);
    m_btnExchange->setTouchEnabled(true);
    m_btnExchange->setReleaseListener(this, callfuncO_selector(ExchangeItem::onBtnExchangeClick));
    m_btnExchange->setTitleFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(m_btnExchange->getTitleRenderer());
    MissingResource::widget<UIWidget>(root, kLayout, kImgBack)->setScaleX(kBackScaleX);
    addChild(root);
    return true;
}

void ExchangeItem::setRankData(int rankData)
{
    m_rankData = rankData;
    if (rankData == 0)
    {
        // Integer division drops the rest: at 200 points an exchange, a score of 450 gives 2
        // exchanges and 150 gives 0. Without an arena scene the score counts as 0, so the row is
        // shut.
        SC_Rank* arena = SC_Rank::existing();
        const int exchanges = (arena ? arena->getScore() : 0) / RankLadder::kScorePerExchange;
        m_txtName->setText(Helper::textOf(kScoreNameKey));
        m_txtDes->setText(CheckedFormat::Text(Helper::textOf(kScoreTextKey), {exchanges}).c_str());
        // A score too small for one exchange looks and acts like a milestone not yet reached.
        showOpen(exchanges > 0);
        // Registered here rather than in init, because only the row with rank data 0 reacts to
        // this reply.
        MessageCenter::getInstance()->addObserver(this, ReplyEvent::kRanksExchange,
                                                  message_selector(ExchangeItem::onRecvScoreExchange));
        return;
    }
    showMilestone(rankData);
}

void ExchangeItem::showMilestone(int milestone)
{
    SC_Rank* arena = SC_Rank::existing();
    // A better rank is a smaller number: with a best rank of 50, milestones 100 and 50 are open
    // and milestone 20 is shut. Without an arena scene there is nothing to compare with, and the
    // row is open.
    showOpen(!(arena && milestone < arena->getBestRank()));
    const int reward = RankLadder::rewardOf(milestone);
    // A milestone without a reward keeps the layout's name and text and the prop's picture; its
    // button has already been set above.
    if (reward == 0)
    {
        return;
    }
    // The layout's picture is the score exchange's refinement stone; a milestone pays gold.
    m_imgItem->loadTexture(Helper::imagePath(CDataManager::Instance()->GetImageSById(RewardKind::kGoldId)));
    m_txtName->setText(CheckedFormat::Text(Helper::textOf(kMilestoneNameKey), {milestone}).c_str());
    m_txtDes->setText(CheckedFormat::Text(Helper::textOf(kMilestoneTextKey), {milestone, reward}).c_str());
}

// Touch and picture change together, so a shut button also looks shut.
void ExchangeItem::showOpen(bool open)
{
    m_btnExchange->setTouchEnabled(open);
    m_btnExchange->loadTextureNormal(Helper::imagePath(open ? kOpenImage : kClosedImage));
    ViewHelper::addTextBorder(m_btnExchange->getTitleRenderer());
}

void ExchangeItem::onBtnExchangeClick(CCObject*)
{
    if (m_rankData != 0)
    {
        // One claim a milestone: a refused one (taken before) leaves the button shut, and a
        // granted one leaves the list with the next ladder reply.
        showOpen(false);
        Client::getInstance()->request_ranks_gift(m_rankData);
    }
    else
    {
        // The request carries no amount. The button is shut by the reply, in onRecvScoreExchange,
        // not by the tap.
        Client::getInstance()->request_ranks_exchange();
    }
}

// The reply's content is not read: the row takes the score as used up, shows 0 exchanges and
// shuts. A row filled later reads the arena's score afresh.
void ExchangeItem::onRecvScoreExchange(void*)
{
    m_txtDes->setText(CheckedFormat::Text(Helper::textOf(kScoreTextKey), {0}).c_str());
    showOpen(false);
}

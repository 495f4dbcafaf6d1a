/*
 * Fills the row that shows the player's own place in the arena ladder. Creation binds the widgets
 * of the layout and writes the name and level, which stay as they are for the life of the row. The
 * caller then hands in the place and the arena score through setRank and setScore, in that order,
 * because both write the "score now" label and the later call wins. The refresh button sends a
 * request and leaves the row itself untouched.
 */
#include "Game/Scene/arena/RankItemSelf.h"

#include "Common/CheckedFormat.h"
#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/MissingResource.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Scene/arena/SC_Rank.h"
#include "label_nodes/CCLabelTTF.h"
#include "network/Client.h"
#include "sprite_nodes/CCSprite.h"
#include "xml/XmlRankScore.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "rank_item_me.json";
const char kTxtName[] = "txt_name";
const char kTxtLevel[] = "txt_level";
const char kTxtRank[] = "txt_rank";
const char kTxtScore[] = "txt_score";
const char kTxtScoreNow[] = "txt_score_now";
const char kTxtTip[] = "txt_tip";
const char kBtnRefresh[] = "btn_refresh";
const char kTipKey[] = "A537";
const char kScoreNowKey[] = "A536";
const ccColor3B kWhite = {255, 255, 255};
constexpr float kDigitScale = 0.6f;

// Reads the score held by the arena scene, so that setRank has a value for the "score now" label
// without being given one; with no arena scene it is 0.
int arenaScore()
{
    SC_Rank* arena = SC_Rank::existing();
    return arena ? arena->getScore() : 0;
}

} // namespace

LayoutDeclaration RankItemSelf::layoutDeclaration()
{
    return LayoutDeclaration{"RankItemSelf",
                             kLayout,
                             {{kTxtName, "UILabel"},
                              {kTxtLevel, "UILabel"},
                              {kTxtRank, "UILabel"},
                              {kTxtScore, "UILabel"},
                              {kTxtScoreNow, "UILabel"},
                              {kTxtTip, "UILabel"},
                              {kBtnRefresh, "UIButton"}}};
}

RankItemSelf* RankItemSelf::create()
{
    return createNode<RankItemSelf>();
}

RankItemSelf::RankItemSelf()
    : m_txtName(nullptr)
    , m_txtLevel(nullptr)
    , m_txtRank(nullptr)
    , m_txtScore(nullptr)
    , m_txtScoreNow(nullptr)
    , m_txtTip(nullptr)
    , m_btnRefresh(nullptr)
    , m_rank(0)
    , m_score(0)
{
}

// Binds the members that the setters below use without a null check, so nothing may be set on a
// row whose init has not run. A false result from the base class leaves them all null.
bool RankItemSelf::init()
{
    if (!UIWidget::init())
    {
        return false;
    }
    UIWidget* root = MissingResource::readLayout(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(root);
    m_txtName = MissingResource::widget<UILabel>(root, kLayout, kTxtName);
    m_txtLevel = MissingResource::widget<UILabel>(root, kLayout, kTxtLevel);
    m_txtRank = MissingResource::widget<UILabel>(root, kLayout, kTxtRank);
    m_txtScore = MissingResource::widget<UILabel>(root, kLayout, kTxtScore);
    m_txtScoreNow = MissingResource::widget<UILabel>(root, kLayout, kTxtScoreNow);
    m_txtTip = MissingResource::widget<UILabel>(root, kLayout, kTxtTip);
    m_btnRefresh = MissingResource::widget<UIButton>(root, kLayout, kBtnRefresh);
    for (UILabel* label : {m_txtName, m_txtLevel, m_txtRank, m_txtScore, m_txtScoreNow, m_txtTip})
    {
        label->setFontName(GameFont::kBody);
    }
    m_btnRefresh->setTitleFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(m_btnRefresh->getTitleRenderer());
    m_btnRefresh->setReleaseListener(this, callfuncO_selector(RankItemSelf::onBtnRefreshClick));
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    m_txtName->setText(player->getName().c_str());
    m_txtName->setColor(kWhite);
    ViewHelper::addTextBorder(m_txtName);
    m_txtLevel->setText(std::to_string(player->getLevel()).c_str());
    ViewHelper::addTextBorder(m_txtLevel);
    return true;
}

// Looks up the score for this place and uses it twice: inside the tip text and as the gain label.
// A looked-up score of 25 shows as "+25".
void RankItemSelf::setRank(int rank)
{
    m_rank = rank;
    m_txtRank->setText("");
    // The place is drawn as a digit sprite hung on the label's renderer, so the label's own text
    // is kept empty. Without a sprite the place stays blank.
    if (CCSprite* digits = Helper::GetImgbyNum(rank, kDigitScale, nullptr))
    {
        m_txtRank->getRenderer()->addChild(digits, 0);
    }
    const int score = XmlRankScore::getInstance()->getScoreByRank(rank);
    m_txtTip->setText(CheckedFormat::Text(Helper::textOf(kTipKey), {score}).c_str());
    m_txtScoreNow->setText(CheckedFormat::Text(Helper::textOf(kScoreNowKey), {arenaScore()}).c_str());
    m_txtScore->setText(("+" + std::to_string(score)).c_str());
    for (UILabel* label : {m_txtTip, m_txtScoreNow, m_txtScore})
    {
        ViewHelper::addTextBorder(label);
    }
}

// Replaces the value setRank took from the arena scene and records it; setRank itself leaves
// m_score alone.
void RankItemSelf::setScore(int score)
{
    m_score = score;
    m_txtScoreNow->setText(CheckedFormat::Text(Helper::textOf(kScoreNowKey), {score}).c_str());
}

void RankItemSelf::setRefreshTouch(bool enabled)
{
    m_btnRefresh->setTouchEnabled(enabled);
}

// The answer is handled by SC_Rank::onRecvRanks, which removes this row and builds a new one, so
// no code here may count on the row outliving the reply.
void RankItemSelf::onBtnRefreshClick(CCObject*)
{
    PlayMusicMgr::playClick();
    Client::getInstance()->request_ranks();
}

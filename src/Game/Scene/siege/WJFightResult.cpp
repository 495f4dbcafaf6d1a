/*
 * Shows how a siege fight went and picks the step that follows. Building the panel fills in the
 * distances to the next exchange and award from the siege's round; setResult then supplies the
 * outcome, so it has to come after init has bound the labels. The stored result and the round
 * together decide what closing does: a loss opens WJOverLayer on top of the panel, a win switches
 * SC_Weijiao to another layer and removes the panel.
 */
#include "Game/Scene/siege/WJFightResult.h"

#include <string>

#include "Common/CheckedFormat.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Fight/FightScene.h"
#include "Game/Scene/siege/SC_Weijiao.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/siege/WJLayouts.h"
#include "label_nodes/CCLabelTTF.h"
#include "Game/Scene/siege/WJOverLayer.h"
#include "network/DataContainer.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kRoundKey[] = "D90";
const char kExchangeKey[] = "D94";
// "0 levels to the exchange" or "to the award" would read as if one were still to come: it is
// open now.
const char kExchangeOpenKey[] = "D94_OPEN";
const char kAwardKey[] = "D95";
const char kAwardOpenKey[] = "D95_OPEN";
// Used both for the countdown and for choosing the next layer on closing. WJGetRewardLayer.cpp has
// its own copies of this period and of the award's, and they need to stay equal.
constexpr int kLevelsPerExchange = 3;
// The first of the three opponents earns three stars a result point, the last one.
constexpr int kOpponents = 3;
constexpr int kLevelsPerAward = 5;
constexpr bool kHoldTimer = false;
constexpr bool kMaySkip = true;
constexpr bool kFixedOwnName = false;

// The levels left to go, counted with `key`, or `openKey`'s words when none are left.
std::string countdownLine(const char* key, const char* openKey, int levelsToGo)
{
    return levelsToGo == 0 ? std::string(Helper::textOf(openKey))
                           : CheckedFormat::Text(Helper::textOf(key), {levelsToGo});
}

// Levels to the next multiple of the period; 0 on one.
int levelsTo(int round, int period)
{
    // The second modulo keeps the remainder at 0 or above even for a negative round, as % in C++
    // takes the sign of the left side. Round 7 with period 5 leaves 2, so 3 levels are to go.
    const int into = ((round % period) + period) % period;
    return into == 0 ? 0 : period - into;
}

} // namespace

WJFightResult* WJFightResult::create()
{
    return createNode<WJFightResult>();
}

bool WJFightResult::gradeOf(int result, Grade& grade)
{
    // Ordered from result -3 up to 3 and indexed by result + 3: a result of 2 reads entry 5, with
    // number 2 and two stars. Results -1 and 0 show the same grade.
    static const Grade kGrades[] = {
        {"PVE11.png", 1, 0}, {"PVE13.png", 2, 0}, {"PVE12.png", 3, 0}, {"PVE12.png", 3, 0},
        {"PVE16.png", 3, 1}, {"PVE15.png", 2, 2}, {"PVE14.png", 1, 3},
    };
    constexpr int kLowest = -3;
    // Compared before indexing: the result is whatever the server sent.
    if (result < kLowest || result - kLowest >= static_cast<int>(sizeof(kGrades) / sizeof(kGrades[0])))
    {
        CCLog("WJFightResult: no grade for result %d", result);
        return false;
    }
    grade = kGrades[result - kLowest];
    return true;
}

WJFightResult::WJFightResult()
    : m_imgTitle(nullptr)
    , m_txtTip(nullptr)
    , m_txtRound(nullptr)
    , m_stars{}
    , m_txtGouNum(nullptr)
    , m_txtAttr(nullptr)
    , m_txtReward(nullptr)
    , m_btnReplay(nullptr)
    , m_btnClose(nullptr)
    , m_result(0)
{
}

bool WJFightResult::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    UIWidget* root = WJLayouts::read(WJLayouts::kFightResult);
    addWidget(root);
    bindWidgets(root);
    fillDistances();
    setTouchEnabled(true);
    setTouchPriority(kTouchPriority);
    return true;
}

void WJFightResult::bindWidgets(UIWidget* root)
{
    const char* layout = WJLayouts::kFightResult;
    m_imgTitle = WJLayouts::find<UIImageView>(root, layout, "img_title");
    m_txtTip = WJLayouts::find<UILabel>(root, layout, "txt_tip");
    m_txtRound = WJLayouts::find<UILabel>(root, layout, "txt_round");
    for (int i = 0; i < kStars; ++i)
    {
        m_stars[i] = WJLayouts::find<UIImageView>(root, layout, ("img_star_" + std::to_string(i + 1)).c_str());
    }
    m_txtGouNum = WJLayouts::find<UILabel>(root, layout, "txt_gou_num");
    m_txtAttr = WJLayouts::find<UILabel>(root, layout, "txt_attr");
    m_txtReward = WJLayouts::find<UILabel>(root, layout, "txt_reward");
    m_btnReplay = WJLayouts::find<UIButton>(root, layout, "btn_replay");
    m_btnClose = WJLayouts::find<UIButton>(root, layout, "btn_close");
    m_btnReplay->setReleaseListener(this, callfuncO_selector(WJFightResult::onBtnReplayClick));
    m_btnClose->setReleaseListener(this, callfuncO_selector(WJFightResult::onBtnCloseClick));
    for (UIButton* button : {m_btnReplay, m_btnClose})
    {
        button->setTitleFontName(GameFont::kHeading);
        ViewHelper::addTextBorder(button->getTitleRenderer());
    }
}

void WJFightResult::fillDistances()
{
    // At round 7 the exchange is 2 levels away and the award 3; at round 15 both lines use their
    // open text.
    const int round = SC_Weijiao::getInstance()->getRound();
    m_txtAttr->setText(countdownLine(kExchangeKey, kExchangeOpenKey, levelsTo(round, kLevelsPerExchange)).c_str());
    m_txtReward->setText(countdownLine(kAwardKey, kAwardOpenKey, levelsTo(round, kLevelsPerAward)).c_str());
}

void WJFightResult::onEnter()
{
    UILayer::onEnter();
    // Entering comes after addChild has set an order, so this one wins over whatever the caller
    // passed.
    setZOrder(kZOrder);
}

bool WJFightResult::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    // The base's answer is dropped: the panel claims the touch even where it hits no button.
    UILayer::ccTouchBegan(touch, event);
    return true;
}

void WJFightResult::setResult(int opponent, int result)
{
    m_result = result;
    showGrade(result);
    // Opponents count from 0: a result of 2 against opponent 0 reads 2x3, against opponent 2 it
    // reads 2x1. A loss shows 0 as the first factor instead of a negative number.
    m_txtGouNum->setText(CheckedFormat::Text("%dx%d", {result < 1 ? 0 : result, kOpponents - opponent}).c_str());
}

void WJFightResult::showGrade(int result)
{
    Grade grade{};
    if (!gradeOf(result, grade))
    {
        // An ungraded result blanks just the round text; title, tip and stars stay as they were.
        m_txtRound->setText("");
        return;
    }
    m_imgTitle->loadTexture(Helper::imagePath(grade.title));
    m_txtRound->setText(CheckedFormat::Text(Helper::textOf(kRoundKey), {grade.roundNumber}).c_str());
    m_txtTip->setVisible(grade.stars > 0);
    for (int i = 0; i < kStars; ++i)
    {
        m_stars[i]->setVisible(i < grade.stars);
    }
}

void WJFightResult::onBtnReplayClick(CCObject*)
{
    PlayMusicMgr::playClick();
    DataContainer* state = DataContainer::getInstance();
    FightScene* fight = state->getBattleReport() ? FightScene::create() : nullptr;
    if (!fight)
    {
        return;
    }
    fight->setFightData(state->getBattleReport(), kHoldTimer, kMaySkip, kFixedOwnName);
    fight->setRankData(state->getBattleReportRank());
    SceneMgr::getInstance()->PushState(fight);
}

void WJFightResult::onBtnCloseClick(CCObject*)
{
    // Switched off first, so a second press cannot stack another WJOverLayer or switch the siege's
    // layer twice.
    m_btnClose->setTouchEnabled(false);
    PlayMusicMgr::playClick();
    // Zero counts as a loss too, and it is where m_result starts before setResult. The panel stays
    // on this path, as the parent of the new layer.
    if (m_result < 1)
    {
        if (WJOverLayer* over = WJOverLayer::create())
        {
            addChild(over);
        }
        return;
    }
    SC_Weijiao* siege = SC_Weijiao::getInstance();
    const int round = siege->getRound();
    // The award is tested first because round 15 fits both periods;
    // WJGetRewardLayer::continueSiege then leads on to the exchange. Round 9 goes straight to the
    // exchange, round 10 to the award, round 7 to the opponents.
    if (round % kLevelsPerAward == 0)
    {
        siege->setLayerType(SC_Weijiao::kGetRewardLayer);
    }
    else if (round % kLevelsPerExchange == 0)
    {
        siege->setLayerType(SC_Weijiao::kAddAttrLayer);
    }
    else
    {
        siege->setLayerType(SC_Weijiao::kSelectNpcLayer);
    }
    // The touch that closes the panel is still being handled by it; the callback holds it.
    removeFromParent();
}

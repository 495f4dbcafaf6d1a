/*
 * Shows the outcome of a fight and books its gains in the same pass. The constructor prepares the
 * layout, its buttons and the guide; addHero then reads the grade from the shared client state,
 * computes the gains, applies them to the player and the heroes, and fills the widgets. The order
 * inside addHero matters, because the grade decides the gains, and the rows, title, stars and
 * labels read the fields set before them. Since addHero changes the records, it must run once per
 * fight.
 */
#include "Game/SLayer/FightResult.h"

#include <string>

#include "CCDirector.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/MissingResource.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILabelAtlas.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/Scene/campaign/CampaignHooks.h"
#include "Game/Fight/FightScene.h"
#include "Game/Scene/SceneMgr.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"
#include "platform/CCCommon.h"
#include "xml/XmlSkillBook.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "fight_win_result.json";
const char kRowLayout[] = "fight_hero_item.json";

const char kBackground[] = "backgroud";
const char kFrame[] = "heiFrame";
const char kThreeStarBanner[] = "_sanxin";
const char kWinTitle[] = "image_title";
const char kLoseHead[] = "loseHead";
const char kLoseTitle[] = "loseTitel";
const char kRounds[] = "Label_huihe";
const char kPlayerExp[] = "Label_jing";
const char kSilver[] = "Label_Money";
const char* const kCaptions[] = {"Label_add", "money_add", "Label_titl"};

const char kRowFrame[] = "head_frame7";
const char kRowHead[] = "head7";
const char kRowName[] = "heriName7";
const char kRowExp[] = "Label_exp";
const char kRowLevelBefore[] = "qian_label7";
const char kRowLevelAfter[] = "hou_label7";
const char kRowArrow[] = "ImageJian7";

// Two columns of four, filled left to right and then downwards: index 2 is the left place of the
// second line, at (10, 414).
const CCPoint kRowPositions[FightResult::kRowCount] = {{10, 553},  {322, 553}, {10, 414}, {322, 414},
                                                       {10, 276},  {322, 276}, {10, 140}, {322, 140}};
constexpr int kFirstFrameStar = 2;
const char* const kHeroFrames[] = {"S_wk7.png", "S_wk8.png", "S_wk9.png", "S_wk10.png", "S_wk11.png"};
constexpr int kHeroFrameCount = sizeof(kHeroFrames) / sizeof(kHeroFrames[0]);
// Indexed by grade - 1, so a grade of 3 takes the last entry; the losing titles use -grade - 1 in
// the same way.
const char* const kWinTitles[] = {"PVE16.png", "PVE15.png", "PVE14.png"};
const char* const kLoseTitles[] = {"PVE12.png", "PVE13.png", "PVE11.png"};

const ccColor4B kDimColour = {0, 0, 0, 40};
constexpr float kLoseHeadRaise = 20.0f;
constexpr int kNameSize = 23;
constexpr int kLevelBeforeSize = 25;
constexpr int kLevelAfterSize = 23;
constexpr int kRoundsSize = 29;
constexpr int kGainSize = 25;
constexpr int kPotentialPerLevel = 15;
constexpr int kHeroLevelCapFactor = 3;
constexpr int kThreeStarFactor = 3;
constexpr int kChapterSpan = 100;
// The stage s of chapter c is entry s - 100 c - 2 of the chapter's stage list.
constexpr int kFirstStageOffset = 2;
constexpr bool kReplayHoldsTimer = false;
constexpr bool kReplayMaySkip = true;
constexpr bool kReplayFixedOwnName = false;

const char* image(const char* name)
{
    return ResManager::GetSingletonPtr()->GetImagePath(name);
}

void styleLabel(UILabel* label, const std::string& text, int size)
{
    label->setFontName(GameFont::kBody);
    label->setText(text.c_str());
    label->setFontSize(size);
    ViewHelper::addTextBorder(label);
}

} // namespace

const char FightResult::kCloseButton[] = "bt_close";
const char FightResult::kReplayButton[] = "bt_chongBo";
const char* const FightResult::kStarWidgets[FightResult::kStarCount] = {"star0", "star1", "star2"};

// Step 13 points at the close button that ends it: offered here, where that button is, rather
// than only by the stage's reward, which comes after the close and so after the step.
const FightResult::GuideMoves FightResult::kFightResultOnShow = {{2, 3}, {-1, 13}, {-1, 32}, {-1, 37}};
const FightResult::GuideMoves FightResult::kFightResultOnClose = {{3, 4}, {13, -1}, {32, 33}, {37, 38}};

LayoutDeclaration FightResult::layoutDeclaration()
{
    LayoutDeclaration declaration{"FightResult",
                                  kLayout,
                                  {{kBackground, "UIImageView"},
                                   {kFrame, "UIImageView"},
                                   {kCloseButton, "UIButton"},
                                   {kReplayButton, "UIButton"},
                                   {kThreeStarBanner, "UIImageView"},
                                   {kWinTitle, "UIImageView"},
                                   {kLoseHead, "UIImageView"},
                                   {kLoseTitle, "UIImageView"},
                                   {kRounds, "UILabel"},
                                   {kPlayerExp, "UILabel"},
                                   {kSilver, "UILabel"}}};
    for (const char* star : kStarWidgets)
    {
        declaration.widgets.push_back({star, "UIImageView"});
    }
    for (const char* caption : kCaptions)
    {
        declaration.widgets.push_back({caption, "UILabel"});
    }
    return declaration;
}

LayoutDeclaration FightResult::rowDeclaration()
{
    return {"FightResult",
            kRowLayout,
            {{kRowFrame, "UIImageView"},
             {kRowHead, "UIImageView"},
             {kRowName, "UILabel"},
             {kRowExp, "UILabelAtlas"},
             {kRowLevelBefore, "UILabel"},
             {kRowLevelAfter, "UILabel"},
             {kRowArrow, "UIImageView"}}};
}

bool FightResult::rowPosition(int index, CCPoint& position)
{
    if (index < 0 || index >= kRowCount)
    {
        return false;
    }
    position = kRowPositions[index];
    return true;
}

int FightResult::roundsOf(int grade)
{
    const int magnitude = grade < 0 ? -grade : grade;
    // A grade of 3 gives 3 + 1 - 3 = 1 and a grade of -1 gives 3; 0 and magnitudes above 3 give 0.
    return magnitude >= 1 && magnitude <= kStarCount ? kStarCount + 1 - magnitude : 0;
}

// Keeps later array lookups in range: the title tables hold three entries for each side and are
// indexed by the grade.
int FightResult::shownGrade(int grade)
{
    return grade >= kLowestGrade && grade <= kHighestGrade ? grade : 0;
}

void FightResult::install()
{
    // The panel is filled before it is returned, so the gains are already booked when the caller
    // receives it.
    CampaignHooks::makeFightResult = []() -> CCNode* {
        FightResult* panel = new FightResult();
        panel->addHero(true);
        return panel;
    };
}

FightResult::FightResult()
    : LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout))
    , m_grade(0)
    , m_playerExp(0)
    , m_heroExp(0)
    , m_silver(0)
    , m_tripled(false)
{
    setTouchPriority(kTouchPriority);
    initFun();
    dimBehindFrame();
    GetUIWidget(kFrame)->setVisible(true);
    outlineButton(kCloseButton);
    outlineButton(kReplayButton);
    // Comes last, when the close button that the new steps point at has its callback and its final
    // look.
    moveGuide(kFightResultOnShow);
}

void FightResult::onEnter()
{
    LayerBase::onEnter();
}

bool FightResult::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    LayerBase::ccTouchBegan(touch, event);
    return true;
}

void FightResult::initFun()
{
    MapRelease(kCloseButton, callfuncO_selector(FightResult::onTouchClose));
    MapRelease(kReplayButton, callfuncO_selector(FightResult::onTouchChongBo));
}

void FightResult::moveGuide(const GuideMoves& moves)
{
    // Within a pair the old step is closed before the new one starts. {2, 3} closes 2 and starts
    // 3, {-1, 13} only starts 13, and {13, -1} only closes 13.
    for (const std::pair<int, int>& move : moves)
    {
        if (move.first >= 0)
        {
            GuideLayer::getInstance()->close(move.first);
        }
        if (move.second >= 0)
        {
            GuideLayer::getInstance()->startGuide(move.second);
        }
    }
}

void FightResult::dimBehindFrame()
{
    UIWidget* background = GetUIWidget(kBackground);
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    CCLayerColor* dim = CCLayerColor::create(kDimColour, window.width, window.height);
    const CCSize size = background->getContentSize();
    // Moves the layer back by half the background's size, with 2 added in x: for a 640 by 960
    // background it lands at (-318, -480). This suits a widget whose origin is its middle.
    dim->setPosition(CCPoint(2.0f - size.width / 2.0f, -size.height / 2.0f));
    background->addRenderer(dim, 0);
}

void FightResult::outlineButton(const char* name)
{
    UIButton* button = widgetOf<UIButton>(this, name);
    button->setTitleFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(button->getTitleRenderer());
}

void FightResult::addHero(bool campaign)
{
    // Hidden first, because computeCampaignGains shows it again when the gains are tripled.
    GetUIWidget(kThreeStarBanner)->setVisible(false);
    const int received = DataContainer::getInstance()->getFightResultData().rank;
    m_grade = shownGrade(received);
    if (m_grade != received)
    {
        CCLog("FightResult: grade %d is not a fight's; shown as a loss", received);
    }
    if (campaign)
    {
        computeCampaignGains();
    }
    else
    {
        computeOtherGains();
    }
    // The gains above were computed from the player's level before this call, while showHeroGain
    // reads the level for the hero cap after it. The experience is added for a lost fight too.
    PlayerRecord::GetSingletonPtr()->addPlayerExp(m_playerExp);
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    // A hero past the eighth gets no row and, since the gain is booked while the row is filled, no
    // experience either.
    for (unsigned int i = 0; i < player->GetHeroNum(); ++i)
    {
        addHeroRow(static_cast<int>(i), player->GetHero(i));
    }
    showTitle();
    showStars();
    showLabels();
    player->setCoinNum(player->getCoinNum() + m_silver);
}

// On false, gains is left untouched, so the caller's zeros stand.
bool FightResult::stageGains(int chapter, int stage, StageGains& gains)
{
    const cLevelItem* level = CDataManager::Instance()->GetLevel(kChapterSpan * chapter + 1);
    // For chapter 3 and stage 305 the level is looked up under 301 and the index is 305 - 300 - 2
    // = 3, the fourth stage of the list. Stage 301 would give -1 and is refused.
    const long long index = static_cast<long long>(stage) - kChapterSpan * static_cast<long long>(chapter) - kFirstStageOffset;
    if (!level || index < 0 || index >= static_cast<long long>(level->stages.size()))
    {
        CCLog("FightResult: no stage %d in chapter %d; the fight gains nothing from it", stage, chapter);
        return false;
    }
    gains.heroExp = level->stages[static_cast<size_t>(index)].exp;
    gains.silver = level->stages[static_cast<size_t>(index)].coin;
    return true;
}

void FightResult::computeCampaignGains()
{
    DataContainer* state = DataContainer::getInstance();
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    const int stage = state->getpassLv();
    StageGains gains = {0, 0};
    // getpassMaxLv serves as the chapter number here and getpassLv as the stage number. The result
    // is not checked, because zero gains are the fallback.
    stageGains(state->getpassMaxLv(), stage, gains);
    m_heroExp = gains.heroExp;
    m_silver = gains.silver;
    const cLevelExpItem* lord = CDataManager::Instance()->GetLordExp(player->getLevel());
    m_playerExp = lord ? lord->exp : 0;
    // Tripling needs the highest grade and one of two conditions: the stage is the one
    // getNextTaskByTaskType returns, or the client state reports it through isFirstThreeStart.
    // Gains of 200 silver, 50 hero and 30 player experience then become 600, 150 and 90.
    if (m_grade == kHighestGrade &&
        (Helper::getNextTaskByTaskType(player->getTaskType()) == stage || state->isFirstThreeStart(stage)))
    {
        GetUIWidget(kThreeStarBanner)->setVisible(true);
        m_tripled = true;
        m_silver *= kThreeStarFactor;
        m_heroExp *= kThreeStarFactor;
        m_playerExp *= kThreeStarFactor;
    }
    // A lost fight gives no silver. m_heroExp keeps its value here, and showHeroGain withholds it
    // from the heroes instead.
    if (m_grade < 1)
    {
        m_silver = 0;
    }
}

// Both experience values follow from the player's level alone, and nothing is tripled whatever the
// grade.
void FightResult::computeOtherGains()
{
    const int level = PlayerRecord::GetSingletonPtr()->getLevel();
    const cLevelExpItem* lord = CDataManager::Instance()->GetLordExp(level);
    m_playerExp = lord ? lord->exp : 0;
    m_heroExp = XmlSkillBook::getInstance()->getExpByLevel(level);
    m_silver = 0;
}

void FightResult::addHeroRow(int index, Hero* hero)
{
    CCPoint position;
    if (!hero || !rowPosition(index, position))
    {
        return;
    }
    UIWidget* row = MissingResource::readLayout(ResManager::GetSingletonPtr()->GetJsonPath(kRowLayout));
    row->setPosition(position);
    addWidget(row);
    m_rows.push_back(row);
    // Star 2 takes the first frame and star 6 the fifth; a hero outside that range keeps the frame
    // image of the layout.
    const int frame = hero->GetStar() - kFirstFrameStar;
    if (frame >= 0 && frame < kHeroFrameCount)
    {
        MissingResource::widget<UIImageView>(row, kRowLayout, kRowFrame)->loadTexture(image(kHeroFrames[frame]));
    }
    MissingResource::widget<UIImageView>(row, kRowLayout, kRowHead)->loadTexture(image(hero->GetHeadImageName()));
    styleLabel(MissingResource::widget<UILabel>(row, kRowLayout, kRowName), hero->GetHeroName(), kNameSize);
    showHeroGain(row, hero);
}

void FightResult::showHeroGain(UIWidget* row, Hero* hero)
{
    const int before = hero->GetLevel();
    // A player at level 10 caps heroes at 30. A hero already at 30, or any hero after a loss, is
    // shown a gain of 0 and its experience is not changed.
    const int cap = kHeroLevelCapFactor * PlayerRecord::GetSingletonPtr()->getLevel();
    UILabelAtlas* gain = MissingResource::widget<UILabelAtlas>(row, kRowLayout, kRowExp);
    if (m_grade < 1 || before >= cap)
    {
        gain->setStringValue("0");
    }
    else
    {
        gain->setStringValue(std::to_string(m_heroExp).c_str());
        hero->SetExp(hero->GetExp() + m_heroExp);
    }
    styleLabel(MissingResource::widget<UILabel>(row, kRowLayout, kRowLevelBefore), std::to_string(before),
               kLevelBeforeSize);
    // The level is derived from the total experience even when nothing was added, so it can still
    // rise here if the stored experience already reaches a higher level.
    const int after = Helper::getHeroLevelByExp(hero->GetExp(), hero->GetStar());
    UILabel* levelAfter = MissingResource::widget<UILabel>(row, kRowLayout, kRowLevelAfter);
    UIImageView* arrow = MissingResource::widget<UIImageView>(row, kRowLayout, kRowArrow);
    const bool raised = after > before;
    if (raised)
    {
        // Going from 12 to 14 adds 15 * 2 = 30 potential. Both levels are local copies, so the
        // order of these setters does not affect the sum.
        hero->SetPotential(hero->GetPotential() + kPotentialPerLevel * (after - before));
        hero->SetLevel(after);
        styleLabel(levelAfter, std::to_string(after), kLevelAfterSize);
    }
    // Without a rise the label was given no text above, so it is hidden together with the arrow.
    levelAfter->setVisible(raised);
    arrow->setVisible(raised);
}

void FightResult::showTitle()
{
    UIImageView* winTitle = widgetOf<UIImageView>(this, kWinTitle);
    UIWidget* loseHead = GetUIWidget(kLoseHead);
    UIImageView* loseTitle = widgetOf<UIImageView>(this, kLoseTitle);
    const bool won = m_grade >= 1;
    if (won)
    {
        winTitle->loadTexture(image(kWinTitles[m_grade - 1]));
    }
    else
    {
        // Grade 0 would give index -1, so it keeps the title image of the layout. Grade -2 takes
        // entry 1.
        if (m_grade < 0)
        {
            loseTitle->loadTexture(image(kLoseTitles[-m_grade - 1]));
        }
        // The shift is relative to the current position, so a second call would raise the head by
        // another 20.
        loseHead->setPosition(loseHead->getPosition() + CCPoint(0.0f, kLoseHeadRaise));
    }
    winTitle->setVisible(won);
    loseHead->setVisible(!won);
    loseTitle->setVisible(!won);
    CCLog("data rank====%d", m_grade);
}

void FightResult::showStars()
{
    for (int i = 0; i < kStarCount; ++i)
    {
        // Grade 2 shows star0 and star1; zero and negative grades show none.
        GetUIWidget(kStarWidgets[i])->setVisible(i < m_grade);
    }
}

void FightResult::showLabels()
{
    setNumber(kRounds, roundsOf(m_grade), kRoundsSize);
    setNumber(kPlayerExp, m_playerExp, kGainSize);
    setNumber(kSilver, m_silver, kGainSize);
    for (const char* caption : kCaptions)
    {
        outline(caption);
    }
}

void FightResult::setNumber(const char* name, int value, int size)
{
    styleLabel(widgetOf<UILabel>(this, name), std::to_string(value), size);
}

void FightResult::outline(const char* name)
{
    UILabel* label = widgetOf<UILabel>(this, name);
    label->setFontName(GameFont::kBody);
    ViewHelper::addTextBorder(label);
}

void FightResult::onTouchClose(CCObject*)
{
    moveGuide(kFightResultOnClose);
    MessageCenter::getInstance()->pushMessage(DataContainer::getInstance()->getTestId(), nullptr);
    PlayMusicMgr::playClick();
    // The touch that closes the panel is still being handled by it.
    retain();
    // Gives the extra reference back when the pool is drained, so the panel outlives this callback
    // even if the removal drops the last other one.
    autorelease();
    removeFromParentAndCleanup(true);
}

void FightResult::onTouchChongBo(CCObject*)
{
    DataContainer* state = DataContainer::getInstance();
    FightScene* fight = FightScene::create();
    if (!fight)
    {
        return;
    }
    // The fight gets its report and rank before it is pushed. This panel is not removed, and no
    // gains are booked again here.
    fight->setFightData(state->getBattleReport(), kReplayHoldsTimer, kReplayMaySkip, kReplayFixedOwnName);
    fight->setRankData(state->getBattleReportRank());
    SceneMgr::getInstance()->PushState(fight);
}

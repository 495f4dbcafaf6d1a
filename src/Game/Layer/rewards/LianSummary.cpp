/*
 * Draws a series of repeat fights as a scrolling list and books its gains in the same pass. fill
 * takes the number of fights from DataContainer and one fight's gain from lastStage, sizes the
 * scroll area, adds the silver to the player, lets addFight draw the blocks from the top down and
 * adds the hero experience last. As drawing and granting go together, fill must run once for a
 * series: a second call would pay it again.
 */
#include "Game/Layer/rewards/LianSummary.h"

#include <string>

#include "Common/GameFont.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UIScrollView.h"
#include "Game/Layer/rewards/RewardLabels.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/RecordMath.h"
#include "network/DataContainer.h"
#include "platform/CCCommon.h"

using engine2d::CCPoint;
using engine2d::CCSize;
using engine2d::extension::UIImageView;
using engine2d::extension::UILabel;
using engine2d::extension::UIScrollView;

namespace {

constexpr float kWidth = 520.0f;
// The area gets 216 units for each fight while the blocks are 200 apart: three fights make 648
// units of height and 600 of steps, which leaves 48 to spare below the last block.
constexpr float kAreaPerFight = 216.0f;
constexpr float kFightStep = 200.0f;
constexpr float kLineGap = 46.0f;
constexpr float kHeadingLines = 1.1f;
constexpr int kRoundSize = 30;
constexpr int kChapterSpan = 100;
constexpr int kFirstStageOffset = 2;
constexpr int kHeroLevelCap = 3;
// With this anchor a position means the left edge at half height, so lines of different length
// start in the same column.
const CCPoint kLeftMiddle(0.0f, 0.5f);
const char* const kExpIcon = "Cg0015.png";

UILabel* addLabel(UIScrollView* items, const std::string& text, int size, const engine2d::ccColor3B& colour)
{
    UILabel* label = UILabel::create();
    label->setFontName(GameFont::kBody);
    label->setFontSize(size);
    label->setColor(colour);
    label->setAnchorPoint(kLeftMiddle);
    label->setText(text.c_str());
    RewardLabels::outline(label);
    items->addChild(label);
    return label;
}

UIImageView* addIcon(UIScrollView* items, const char* name)
{
    UIImageView* icon = RewardLabels::makePicture(name);
    items->addChild(icon);
    return icon;
}

float widthOf(engine2d::extension::UIWidget* widget)
{
    return widget->getContentSize().width;
}

float heightOf(engine2d::extension::UIWidget* widget)
{
    return widget->getContentSize().height;
}

// Joins all heroes into one string, each as name, plus sign, figure and comma, the last one
// included. With the cap on and the player at level 10, a hero of level 29 shows the stage's
// experience and one of level 30 shows 0. This only makes text and grants nothing.
std::string heroLine(int stageExp, bool capByLevel)
{
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    std::string line;
    for (unsigned int i = 0; i < player->GetHeroNum(); ++i)
    {
        const Hero* hero = player->GetHero(i);
        const bool capped = capByLevel && hero->GetLevel() >= kHeroLevelCap * player->getLevel();
        line = CheckedFormat::Text("%s%s%s%d,", {line, hero->GetHeroName(), "+", capped ? 0 : stageExp});
    }
    return line;
}

// One fight's block, from the top of its round number down.
void addFight(UIScrollView* items, size_t fight, float height, const std::vector<Gift>& rewards,
              const LianSummary::StageGain& gain, int lordExp, const LianSummary::Look& look)
{
    const engine2d::ccColor3B white = {255, 255, 255};
    UILabel* round = addLabel(items, std::to_string(fight + 1), kRoundSize, white);
    round->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // Y grows upward, so later fights subtract more. With three fights (height 648) and a number
    // 36 units high, the first is centred at 612 and the third at 212.
    round->setPosition(CCPoint(items->getSize().width / 2, height - heightOf(round) - kFightStep * fight));
    UIImageView* icon = addIcon(items, kExpIcon);
    icon->setAnchorPoint(kLeftMiddle);
    // Each further line of the block takes its y from a line above it, so a change here moves the
    // whole rest of the block.
    const float lineY = round->getPosition().y - heightOf(icon);
    icon->setPosition(CCPoint(widthOf(icon) / 2, lineY));
    UILabel* exp = addLabel(items, std::to_string(lordExp), look.textSize, look.colour);
    exp->setPosition(CCPoint(icon->getPosition().x + widthOf(icon) + widthOf(exp) / 2, lineY));
    UIImageView* silverIcon = addIcon(items, look.silverIcon);
    silverIcon->setPosition(CCPoint(exp->getPosition().x + widthOf(exp) + 2 * widthOf(silverIcon), lineY));
    UILabel* silver = addLabel(items, std::to_string(gain.silver), look.textSize, look.colour);
    silver->setPosition(CCPoint(silverIcon->getPosition().x + widthOf(silverIcon) / 2, lineY));
    const float left = icon->getPosition().x;
    UILabel* heading = addLabel(items, RewardLabels::text("A846"), look.textSize, look.colour);
    heading->setPosition(CCPoint(left, lineY - kHeadingLines * heightOf(heading)));
    UILabel* heroes = addLabel(items, heroLine(gain.heroExp, look.capByLevel), look.heroLineSize, look.colour);
    heroes->setTextAreaSize(look.heroLineArea);
    heroes->setTextHorizontalAlignment(engine2d::kCCTextAlignmentLeft);
    heroes->setTextVerticalAlignment(engine2d::kCCVerticalTextAlignmentCenter);
    heroes->setPosition(CCPoint(left, heading->getPosition().y - kLineGap));
    // Rewards belong to fights by index. With five fights and three rewards, the fourth and fifth
    // blocks end after the hero line.
    if (fight >= rewards.size())
    {
        return;
    }
    UILabel* rewardHeading = addLabel(items, RewardLabels::text("A28"), look.textSize, look.colour);
    rewardHeading->setPosition(CCPoint(left, heroes->getPosition().y - kLineGap));
    const Gift& reward = rewards[fight];
    UILabel* granted = addLabel(
        items, CheckedFormat::Text("%s+%d", {CDataManager::Instance()->GetNameByID(reward.giftType), reward.num}),
        look.textSize, look.colour);
    granted->setPosition(CCPoint(rewardHeading->getPosition().x + widthOf(rewardHeading) + widthOf(granted) / 2,
                                 rewardHeading->getPosition().y));
}

} // namespace

const LianSummary::Look LianSummary::kCampaignLook = {{255, 255, 255}, 25, 25, "TB6.png", CCSize(548.0f, 93.0f), true};
const LianSummary::Look LianSummary::kResultLook = {{254, 144, 0}, 30, 28, "PVE17.png", CCSize(520.0f, 93.0f), false};

LianSummary::StageGain LianSummary::lastStage()
{
    DataContainer* state = DataContainer::getInstance();
    const int chapter = state->getpassMaxLv();
    // Turns the stage number into an index within its chapter: in chapter 2, stage 202 gives row 0
    // and stage 205 gives row 3. The chapter's table entry is looked up under 201.
    const int row = state->getpassLv() - kChapterSpan * chapter - kFirstStageOffset;
    const cLevelItem* level = CDataManager::Instance()->GetLevel(kChapterSpan * chapter + 1);
    // The row is tested while still signed, since stage 201 would give -1, which the cast to
    // size_t below would turn into a huge index.
    if (!level || row < 0 || row >= static_cast<int>(level->stages.size()))
    {
        engine2d::CCLog("LianSummary: stage %d of chapter %d is not in the level table; the fights gain nothing",
                        state->getpassLv(), chapter);
        return {0, 0};
    }
    const subLevel& stage = level->stages[static_cast<size_t>(row)];
    return {stage.exp, stage.coin};
}

void LianSummary::fill(UIScrollView* items, const std::vector<Gift>& rewards, const Look& look)
{
    const int fights = DataContainer::getInstance()->getLianNum();
    // Zero or a negative number of fights draws no block; cast directly, a negative one would
    // become an enormous loop count.
    const size_t count = fights > 0 ? static_cast<size_t>(fights) : 0;
    items->setInnerContainerSize(CCSize(kWidth, kAreaPerFight * static_cast<float>(count)));
    items->setTouchEnabled(false);
    const float height = kAreaPerFight * static_cast<float>(count);
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    const StageGain gain = lastStage();
    // The sum is formed in 64 bits, so it cannot overflow an int before Saturate brings it back
    // into range.
    player->setCoinNum(RecordMath::Saturate(static_cast<long long>(player->getCoinNum()) +
                                            static_cast<long long>(gain.silver) * fights));
    const cLevelExpItem* lord = CDataManager::Instance()->GetLordExp(player->getLevel());
    // A player level without a table entry shows 0 as its experience figure.
    const int lordExp = lord ? lord->exp : 0;
    for (size_t fight = 0; fight < count; ++fight)
    {
        addFight(items, fight, height, rewards, gain, lordExp, look);
    }
    // Added after the blocks are drawn, so the level cap in every block is judged on the heroes'
    // levels before this grant.
    player->addHeroExp(RecordMath::Saturate(static_cast<long long>(gain.heroExp) * fights));
    items->setTouchEnabled(true);
}

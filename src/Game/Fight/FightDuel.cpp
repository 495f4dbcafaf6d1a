/*
 * Plays the third round as a timed chain on one shaded layer: portraits line up, two animations
 * race across a strip, then three clashes drain two bars before a winner and a loser are shown.
 * The main steps schedule their successor on the duel layer, so removing that layer stops the
 * chain. One Round3Data, filled once from both teams, is handed along with the bars, horses,
 * remaining totals and clash count. The outcome is the scene's rank, read before the first clash;
 * the drained numbers only drive the bars. The delays from play() to fightOver() add up to 12.7
 * seconds.
 */
#include "Game/Fight/FightDuel.h"

#include <algorithm>
#include <climits>
#include <string>

#include "Common/AnimationHelper.h"
#include "Common/LayerBase.h"
#include "Editor/Armature/CCArmature.h"
#include "Game/Fight/FightHpBar.h"
#include "Game/Fight/FightSprites.h"
#include "Game/Fight/FightTrace.h"
#include "Game/Fight/Round3Data.h"
#include "Game/Record/RecordMath.h"
#include "Game/Fight/FightScene.h"
#include "actions/CCCallFuncO.h"
#include "actions/CCDelayTime.h"
#include "actions/CCMoveTo.h"
#include "actions/CCRepeatForever.h"
#include "actions/CCRotateBy.h"
#include "actions/CCSequence.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;

namespace {

const ccColor4B kDuelShade = {50, 50, 50, 100};
const ccColor4B kStageColour = {0, 0, 0, 255};
const ccColor3B kGlowA = {255, 0, 0};
const ccColor3B kGlowB = {0, 0, 255};
constexpr const char* kTitleImage = "PVE30.png";
constexpr const char* kGlowImage = "baise_glow.png";
constexpr const char* kRaceRight = "JnAn_ma_paorun2";
constexpr const char* kRaceLeft = "JnAn_ma_paoyou";
constexpr const char* kHorseStanding = "ma_in";
constexpr const char* kHorseCharging = "ma_da";
constexpr const char* kHorseWinning = "ma_ying";
constexpr const char* kHorseFallen = "ma_dead";
constexpr const char* kDust = "ddg";
constexpr const char* kSparks = "ssxx";
constexpr int kDuelRound = 3;
// Clashes are numbered from 0, so 2 means three of them; number 1 is the shorter middle one.
constexpr int kLastClash = 2;
constexpr int kColumnLength = 4;
constexpr float kTitleHeight = 0.6f;
constexpr float kColumnGap = 100.0f;
constexpr float kPortraitGap = 90.0f;
constexpr float kPortraitDrop = 45.0f;
constexpr float kPortraitScale = 0.75f;
constexpr float kPortraitStart = 400.0f;
constexpr float kPortraitStep = 0.2f;
constexpr float kPortraitMove = 0.3f;
constexpr float kRaceAfter = 1.5f;
constexpr float kRaceTime = 1.5f;
constexpr float kStageWidth = 640.0f;
constexpr float kStageHeight = 300.0f;
constexpr float kRaceOffscreen = 100.0f;
constexpr float kRaceHighY = 200.0f;
constexpr float kRaceLowY = 100.0f;
constexpr float kRaceScale = 0.8f;
constexpr float kBarAX = 152.0f;
constexpr float kBarBX = 122.0f;
constexpr float kGlowInset = 200.0f;
constexpr float kGlowHeight = 0.3f;
constexpr float kGlowTurn = 60.0f;
constexpr float kHorseInset = 320.0f;
constexpr float kHorseHeight = 0.4f;
constexpr float kHorseRaise = 180.0f;
constexpr float kFirstClashAfter = 0.2f;
constexpr float kLightningDelay = 0.7f;
constexpr float kShortClash = 1.5f;
constexpr float kLongClash = 2.0f;
constexpr float kShakeDuration = 0.5f;
constexpr float kShakeDistance = 0.5f;
constexpr int kShakeCount = 3;
constexpr float kShortShakeDelay = 1.0f;
constexpr float kLongShakeDelay = 1.5f;
constexpr float kCrashAfter = 0.8f;
constexpr float kFinalFightAfter = 1.5f;
constexpr float kFallAfter = 0.5f;
constexpr float kEndAfter = 2.0f;
constexpr float kDustDrop = 130.0f;
constexpr float kSparksDrop = 100.0f;
constexpr int kDustZOrder = -1;
constexpr float kFallenRightShift = 105.0f;
constexpr float kFallenLeftShift = 100.0f;
constexpr float kFallenDrop = 345.0f;

// Clamps before the cast, because converting a double outside the int range is undefined
// behaviour.
int whole(double value)
{
    return static_cast<int>(std::max<double>(INT_MIN, std::min<double>(INT_MAX, value)));
}

// What a bar shows of a total after a loss. Nothing to lose from shows as empty, as does a
// loss beyond the total; the bar moves rather than freezing on a value out of range.
float shareLeft(float total, float loss)
{
    if (total <= 0.0f)
    {
        return 0.0f;
    }
    return std::min(1.0f, std::max(0.0f, 1.0f - loss / total));
}

// Zeroes the numbers together with the bar, so that the next clash step is worked out from what
// the bar shows.
void empty(int& force, int& hp, FightHpBar* bar)
{
    bar->setForceNHpPercent(0.0f, 0.0f);
    force = 0;
    hp = 0;
}

// True when the force could take the whole step.
bool drainForceOnly(int& force, FightHpBar* bar, float step)
{
    // A force smaller than the step is left untouched, bar included, and the caller decides what
    // happens to the rest. A force equal to the step is still enough and ends at 0.
    if (static_cast<float>(force) < step)
    {
        return false;
    }
    // The share is of the force held just before this step, so it has to be taken before the force
    // is lowered: 600 with a step of 200 gives 2/3, then 400 is stored.
    bar->setForcePercent(shareLeft(static_cast<float>(force), step));
    // The subtraction is done in double because a float cannot hold every large int exactly.
    force = whole(static_cast<double>(force) - step);
    return true;
}

// Force goes first; what the force cannot take comes off the hit points. A side without
// hit points has nothing left to show.
void drain(int& force, int& hp, FightHpBar* bar, float step)
{
    // Force that is still left goes too once the hit points are gone.
    if (hp <= 0)
    {
        empty(force, hp, bar);
        return;
    }
    if (drainForceOnly(force, bar, step))
    {
        return;
    }
    // With force 100, hit points 500 and a step of 250, the force takes 100 and the loss is 150:
    // the hit point share becomes 0.7, and 350 hit points and no force remain.
    const double loss = step - static_cast<double>(force);
    bar->setForceNHpPercent(0.0f, shareLeft(static_cast<float>(hp), static_cast<float>(loss)));
    hp = whole(static_cast<double>(hp) - loss);
    force = 0;
}

} // namespace

// The duel has no owner besides its pending actions: a call action retains its target, so the
// first after() keeps the object alive past the autorelease, and each later one carries it on.
void FightDuel::play(FightScene& scene)
{
    FightDuel* duel = new FightDuel(scene);
    duel->autorelease();
    duel->playThirdRoundAnimation();
}

FightDuel::FightDuel(FightScene& scene) : m_scene(&scene)
{
}

CCNode* FightDuel::duelLayer() const
{
    return m_scene->getDuelLayer();
}

// Needs the duel layer to be set already. The action retains this object until the step has run or
// the layer drops its actions.
void FightDuel::after(float delay, SEL_CallFunc step)
{
    duelLayer()->runAction(CCSequence::create(CCDelayTime::create(delay), CCCallFunc::create(this, step), nullptr));
}

// The action also retains the argument, which is what keeps the Round3Data or the stage alive
// between two steps.
void FightDuel::after(float delay, SEL_CallFuncO step, CCObject* argument)
{
    duelLayer()->runAction(
        CCSequence::create(CCDelayTime::create(delay), CCCallFuncO::create(this, step, argument), nullptr));
}

void FightDuel::playThirdRoundAnimation()
{
    m_scene->clearRows();
    const CCSize win = FightSprites::winSize();
    CCLayerColor* layer = CCLayerColor::create(kDuelShade, win.width, win.height);
    m_scene->getLayer()->addChild(layer);
    // Has to come before lineUp() and after(), which both fetch the layer back from the scene.
    m_scene->setDuelLayer(layer);
    CCSprite* title = FightSprites::picture(kTitleImage);
    title->setPosition(CCPoint(win.width / 2.0f, kTitleHeight * win.height));
    layer->addChild(title);

    m_scene->clearHerosTeam();
    // The larger team sets the height for both sides, so their top portraits stay level. On a
    // height of 960 with four in the column, top is 576 + 360 = 936.
    const size_t most = std::max(m_scene->getSelfSoldiers().size(), m_scene->getEnemySoldiers().size());
    const int column = static_cast<int>(std::min<size_t>(most, kColumnLength));
    const float top = static_cast<float>(static_cast<int>(kTitleHeight * win.height + kPortraitGap * column));
    lineUp(m_scene->getSelfSoldiers(), static_cast<float>(static_cast<int>(win.width / 2.0f - kColumnGap)), top, -1.0f);
    lineUp(m_scene->getEnemySoldiers(), static_cast<float>(static_cast<int>(win.width / 2.0f + kColumnGap)), top, 1.0f);

    m_scene->runRoundBeginAnimation(kDuelRound);
    after(kRaceAfter, callfunc_selector(FightDuel::onRound3EnterOver));
}

// Places one team in columns and slides each portrait in from 400 units further out. outward is -1
// for the left side and 1 for the right; it gives both the side the portraits come from and the
// direction of the second column.
void FightDuel::lineUp(const std::vector<game::BattleSoldier>& soldiers, float startX, float top, float outward)
{
    float x = startX;
    float y = top;
    for (size_t k = 0; k < soldiers.size(); ++k)
    {
        const std::string head = m_scene->getHeroHeadNameByPosition(soldiers[k].position());
        CCSprite* portrait = FightSprites::picture(head);
        portrait->setScale(kPortraitScale);
        const CCPoint place(x, y - kPortraitDrop);
        portrait->setPosition(place + CCPoint(kPortraitStart * outward, 0.0f));
        duelLayer()->addChild(portrait);
        // Starts are staggered by 0.2 seconds: the first portrait settles after 0.5 seconds and
        // the sixth after 1.5, just as the race begins.
        portrait->runAction(CCSequence::create(CCDelayTime::create(static_cast<float>(k + 1) * kPortraitStep),
                                               CCMoveTo::create(kPortraitMove, place), nullptr));
        // This matches only once, after the fourth portrait, so the second column takes all the
        // remaining soldiers however many there are.
        if (k + 1 == kColumnLength)
        {
            x += kColumnGap * outward;
            y = top;
        }
        else
        {
            y -= kPortraitGap;
        }
    }
}

void FightDuel::onRound3EnterOver()
{
    const CCSize win = FightSprites::winSize();
    CCLayerColor* stage = CCLayerColor::create(kStageColour, kStageWidth, kStageHeight);
    stage->setPosition(CCPoint(0.0f, win.height / 2.0f));
    duelLayer()->addChild(stage);

    // Positions are relative to the stage, and both runners start and finish 100 units beyond the
    // window's sides. A missing animation is skipped without holding up the chain.
    if (CCNode* right =
            m_scene->playAnimation(stage, kRaceRight, false, true, CCPoint(-kRaceOffscreen, kRaceHighY)))
    {
        right->setScaleX(-kRaceScale);
        right->setScaleY(kRaceScale);
        right->runAction(CCMoveTo::create(kRaceTime, CCPoint(win.width + kRaceOffscreen, kRaceHighY)));
    }
    if (CCNode* left =
            m_scene->playAnimation(stage, kRaceLeft, true, false, CCPoint(win.width + kRaceOffscreen, kRaceLowY)))
    {
        left->setScaleX(-kRaceScale);
        left->setScaleY(kRaceScale);
        left->runAction(CCMoveTo::create(kRaceTime, CCPoint(-kRaceOffscreen, kRaceLowY)));
    }
    // The delay equals the runners' travel time, so the stage is taken away as they reach the far
    // side.
    after(kRaceTime, callfuncO_selector(FightDuel::onFlyHorseEnterOver), stage);
}

void FightDuel::onFlyHorseEnterOver(CCObject* object)
{
    if (CCNode* stage = dynamic_cast<CCNode*>(object))
    {
        // The runners are children of the stage and leave with it.
        stage->removeFromParent();
    }
    const CCSize win = FightSprites::winSize();
    CCNode* layer = duelLayer();
    Round3Data* data = Round3Data::create();
    data->barA = FightHpBar::create();
    data->barA->setPosition(CCPoint(kBarAX, win.height / 2.0f));
    layer->addChild(data->barA);
    data->barB = FightHpBar::create();
    data->barB->setPosition(CCPoint(kBarBX, win.height / 2.0f));
    // The negative scale mirrors the second bar so that it faces the first.
    data->barB->setScaleX(-1.0f);
    layer->addChild(data->barB);

    for (int side = 0; side < 2; ++side)
    {
        CCSprite* glow = FightSprites::animationPicture(kGlowImage);
        glow->setColor(side == 0 ? kGlowA : kGlowB);
        glow->setPosition(CCPoint(side == 0 ? kGlowInset : win.width - kGlowInset, kGlowHeight * win.height));
        layer->addChild(glow);
        // 60 degrees a second is a full turn in six seconds, in opposite directions for the two
        // sides. The repeat ends only when the layer goes.
        glow->runAction(CCRepeatForever::create(CCRotateBy::create(1.0f, side == 0 ? kGlowTurn : -kGlowTurn)));
    }

    const float horseY = kHorseHeight * win.height + kHorseRaise;
    // Either horse may come back null; the later steps check for that before using it.
    data->horseA = m_scene->playAnimation(layer, kHorseStanding, false, false, CCPoint(kHorseInset, horseY));
    data->horseB =
        m_scene->playAnimation(layer, kHorseStanding, false, true, CCPoint(win.width - kHorseInset, horseY));
    // A rank of 1 or more makes side A the winner; anything lower makes it side B.
    data->rank = m_scene->getRank();
    fillTotals(*data, m_scene->getSelfSoldiers(), m_scene->getEnemySoldiers());
    after(kFirstClashAfter, callfuncO_selector(FightDuel::onDuelEnterOver), data);
}

// Sums in 64 bits before narrowing, as a whole team's total may not fit an int. Only force is
// doubled: soldiers with force 100 and 150 give 500, while their blood is added as it is.
void FightDuel::fillTotals(Round3Data& data, const std::vector<game::BattleSoldier>& own,
                           const std::vector<game::BattleSoldier>& enemy)
{
    long long force[2] = {0, 0};
    long long hp[2] = {0, 0};
    for (int side = 0; side < 2; ++side)
    {
        for (const game::BattleSoldier& soldier : side == 0 ? own : enemy)
        {
            force[side] += soldier.force();
            hp[side] += soldier.blood();
        }
    }
    data.forceA = RecordMath::Saturate(2 * force[0]);
    data.forceB = RecordMath::Saturate(2 * force[1]);
    data.hpA = RecordMath::Saturate(hp[0]);
    data.hpB = RecordMath::Saturate(hp[1]);
}

// Worked out afresh for each clash from what is left, in 64 bits because the sum and the doubling
// could overflow an int. With forceA 600, hpA 600 and hpB 900 it is min(1200, 1800) / 3 = 400.
// Being at most a third of A's total and two thirds of B's hit points, a step does not use up a
// side that still has hit points.
float FightDuel::clashStep(const Round3Data& data)
{
    const long long smaller = std::min(static_cast<long long>(data.forceA) + data.hpA, 2LL * data.hpB);
    return static_cast<float>(smaller / 3);
}

void FightDuel::runForceNHpAnimation(Round3Data& data)
{
    const float step = data.step;
    // The last clash follows the rank instead of the totals, so the bars agree with the winner
    // shown afterwards. The loser is emptied outright.
    if (data.clashes == kLastClash)
    {
        if (data.rank >= 1)
        {
            // The result is ignored on purpose: if the winner's force cannot cover the step, its
            // bar stays as it is and no hit points are lost.
            drainForceOnly(data.forceA, data.barA, step);
            empty(data.forceB, data.hpB, data.barB);
        }
        else
        {
            drainForceOnly(data.forceB, data.barB, step);
            empty(data.forceA, data.hpA, data.barA);
        }
        return;
    }
    drain(data.forceA, data.hpA, data.barA, step);
    drain(data.forceB, data.hpB, data.barB, step);
}

// Runs four times with the same data: three clashes, then a last call that hands over to the
// finish. Successive clashes are 2.0 and 1.5 seconds apart.
void FightDuel::onDuelEnterOver(CCObject* object)
{
    Round3Data* data = dynamic_cast<Round3Data*>(object);
    if (!data)
    {
        return;
    }
    const int clash = data->clashes;
    if (clash > kLastClash)
    {
        after(kFinalFightAfter, callfuncO_selector(FightDuel::onDuelFinalFight), data);
        return;
    }
    data->barA->playShake(false);
    data->barB->playShake(true);
    AnimationHelper::playLightningAnimation(duelLayer(), kLightningDelay);
    // Has to be set before runForceNHpAnimation(), which reads the step from the data.
    data->step = clashStep(*data);
    FightTrace::record(FightTrace::kClash, clash, "", static_cast<int>(data->step));
    runForceNHpAnimation(*data);
    // Swapped before the shakes start, because a shake run on the old node would be lost when that
    // node is removed.
    replaceHorse(data->horseA, kHorseCharging, false);
    replaceHorse(data->horseB, kHorseCharging, true);
    const bool middle = clash == 1;
    after(middle ? kShortClash : kLongClash, callfuncO_selector(FightDuel::onDuelEnterOver), data);
    const float shakeDelay = middle ? kShortShakeDelay : kLongShakeDelay;
    if (data->horseA)
    {
        data->horseA->runAction(
            AnimationHelper::getShakeAnimation(shakeDelay, kShakeCount, kShakeDuration, kShakeDistance, 0.0f));
    }
    if (data->horseB)
    {
        // The negated distance makes the second horse's shake the mirror image of the first's.
        data->horseB->runAction(
            AnimationHelper::getShakeAnimation(shakeDelay, kShakeCount, kShakeDuration, -kShakeDistance, 0.0f));
    }
    after(kCrashAfter, middle ? callfuncO_selector(FightDuel::onDuelCrash2) : callfuncO_selector(FightDuel::onDuelCrash),
          data);
    // Raised last, since runForceNHpAnimation() above needs the number of the current clash to
    // recognise the final one.
    data->clashes = clash + 1;
}

// Used for the first and last clash: dust first, then the same sparks as the middle clash. The
// order of -1 draws the dust behind the layer's children at 0.
void FightDuel::onDuelCrash(CCObject* object)
{
    const float middle = FightSprites::winSize().height / 2.0f;
    if (CCNode* dust =
            m_scene->playAnimation(duelLayer(), kDust, false, false, CCPoint(kHorseInset, middle - kDustDrop)))
    {
        duelLayer()->reorderChild(dust, kDustZOrder);
    }
    onDuelCrash2(object);
}

void FightDuel::onDuelCrash2(CCObject*)
{
    const float middle = FightSprites::winSize().height / 2.0f;
    m_scene->playAnimation(duelLayer(), kSparks, false, false, CCPoint(kHorseInset, middle - kSparksDrop));
}

void FightDuel::onDuelFinalFight(CCObject* object)
{
    Round3Data* data = dynamic_cast<Round3Data*>(object);
    if (!data)
    {
        return;
    }
    if (data->rank >= 1)
    {
        replaceHorse(data->horseA, kHorseWinning, false);
    }
    else
    {
        replaceHorse(data->horseB, kHorseWinning, true);
    }
    after(kFallAfter, callfuncO_selector(FightDuel::onDuelOver), data);
}

void FightDuel::onDuelOver(CCObject* object)
{
    Round3Data* data = dynamic_cast<Round3Data*>(object);
    if (!data)
    {
        return;
    }
    const bool aWins = data->rank >= 1;
    // A reference to the field itself, so that clearing it below leaves no pointer to the removed
    // horse in the data.
    CCNode*& loser = aWins ? data->horseB : data->horseA;
    if (loser)
    {
        // Read before the removal, which may free the node. The fallen horse is placed 345 lower
        // and shifted outwards, to the right for B and to the left for A.
        const CCPoint at = loser->getPosition();
        const CCPoint fallen = aWins ? CCPoint(at.x + kFallenRightShift, at.y - kFallenDrop)
                                     : CCPoint(at.x - kFallenLeftShift, at.y - kFallenDrop);
        loser->removeFromParent();
        loser = nullptr;
        m_scene->playAnimation(duelLayer(), kHorseFallen, false, aWins, fallen);
    }
    // The data goes with this call: no step after this one holds it.
    after(kEndAfter, callfunc_selector(FightDuel::onFightOver));
}

// Nothing is scheduled after this, so the duel is freed once the finished action lets go of it.
void FightDuel::onFightOver()
{
    m_scene->fightOver();
}

// Takes the data's pointer by reference so that later steps find the new horse. The replacement is
// created first, at the old horse's position, and the old one is removed only if that worked; a
// missing armature therefore leaves a visible horse and a valid pointer.
void FightDuel::replaceHorse(CCNode*& horse, const char* armature, bool flip)
{
    if (!horse)
    {
        return;
    }
    CCNode* replacement = m_scene->playAnimation(duelLayer(), armature, false, flip, horse->getPosition());
    if (!replacement)
    {
        CCLog("fight: duel armature %s missing; the horse stays as it was", armature);
        return;
    }
    horse->removeFromParent();
    horse = replacement;
}

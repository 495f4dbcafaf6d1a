/*
 * Turns the skills of a battle report into timed animations on the fight's rows, portraits and a
 * full-window layer. The skill entry points draw nothing at once: they queue a delayed call
 * holding a copy of the event and return the length for the timeline. A small skill shows a strip
 * on its row, then throws and hits. A big skill goes through band, shadow, text, effect and damage
 * on one layer, and the steps queued on the fight layer first check that this layer is still
 * attached. Armature names are built from skill ids, and the loading list builds them the same
 * way.
 */
#include "Game/Fight/FightAnimations.h"

#include <algorithm>
#include <set>

#include "Common/AnimationHelper.h"
#include "Common/RandomSource.h"
#include "Common/LayerBase.h"
#include "Common/ResManager.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILayer.h"
#include "Game/Fight/FightDelayedCall.h"
#include "Game/Fight/FightItem.h"
#include "Game/Fight/FightRowLayer.h"
#include "Game/Fight/FightSprites.h"
#include "Game/Fight/FightTrace.h"
#include "Game/Fight/TotalDamageLayer.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/RecordMath.h"
#include "Game/Record/rows/cSkillItem.h"
#include "Game/Fight/FightScene.h"
#include "actions/CCDelayTime.h"
#include "actions/CCFadeIn.h"
#include "actions/CCFadeOut.h"
#include "actions/CCMoveBy.h"
#include "actions/CCRotateBy.h"
#include "actions/CCScaleTo.h"
#include "actions/CCSequence.h"
#include "actions/CCSpawn.h"
#include "actions/CCTintBy.h"
#include "cocoa/CCArray.h"
#include "game.pb.h"
#include "label_nodes/CCLabelAtlas.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

constexpr int kBigSkillStar = 4;
constexpr int kThrowsAnotherSkill = 1003;
constexpr int kThrownInstead = 1012;
constexpr int kNoBombSkill = 1013;
constexpr int kOwnBurstSkill = 1027;
constexpr int kBorrowedBombSkill = 1031;
constexpr const char* kBorrowedBomb = "fan_small_bomb_1003";
// Two to the power 31, one more than the largest 32-bit int, so a non-negative draw divided by it
// stays below 1.
constexpr double kDrawRange = 2147483648.0;
constexpr int kBandKinds = 3;
const ccColor4B kBlack = {0, 0, 0, 255};
const ccColor3B kSilhouette = {0, 0, 0};

// Small skill strip across the attacker's row.
const CCSize kStripSize(640.0f, 100.0f);
const CCPoint kStripCentre(320.0f, 50.0f);
const CCPoint kEnemyTextAt(120.0f, 50.0f);
constexpr float kStripPortraitX = 170.0f;
constexpr float kEnemyStripPortraitX = 470.0f;
constexpr int kStripPortraitZ = 99;
constexpr float kStripPortraitWait = 0.2f;
// With the wait before it, the strip's portrait is done at 0.7 s, ahead of the hit at 0.8 s.
// Lengthening either delays the strip's removal too.
constexpr float kStripPortraitMove = 0.5f;
constexpr float kStripPortraitShift = 100.0f;
constexpr float kSmallHitAt = 0.8f;
constexpr float kSmallHitAfterLunge = 0.88f;
constexpr float kSmallBombShown = 1.0f;

// Big skill: band, silhouettes, shadow and the later steps, from the start of the skill.
const CCSize kBandSize(640.0f, 215.0f);
const CCPoint kBandAt(0.0f, 425.0f);
const CCPoint kBandPictureAt(320.0f, 110.0f);
const CCPoint kSilhouetteAt(230.0f, 215.0f);
const CCPoint kColourBodyAt(410.0f, 215.0f);
const CCPoint kTopAnchor(0.5f, 1.0f);
constexpr float kBodyFade = 0.2f;
constexpr float kBodySweep = 250.0f;
constexpr float kBodySweepTime = 0.4f;
// The AfterShadow times below count from this moment. From the start of the skill the shadow comes
// at 1.3 s, the text at 1.7, the effect at 3.2, the damage at 3.4 and the end at 6.4.
constexpr float kShadowAfter = 1.3f;
const CCPoint kShadowAt(320.0f, 480.0f);
constexpr GLubyte kShadowOpacity = 100;
constexpr float kShadowRise = 250.0f;
constexpr float kShadowRiseWait = 0.2f;
constexpr float kShadowRiseTime = 0.2f;
constexpr float kTextAfterShadow = 0.4f;
constexpr float kEffectAfterShadow = 1.9f;
constexpr float kDamageAfterShadow = 2.1f;
constexpr float kEndAfterShadow = 5.1f;

// Big skill hits.
constexpr float kHitDelay = 0.1f;
constexpr float kGroupPortraitScale = 0.8f;
constexpr float kOwnGroupX = 220.0f;
constexpr float kEnemyGroupX = 420.0f;
constexpr float kGroupRowSpacing = 100.0f;
constexpr float kRowCentreY = 50.0f;
const CCPoint kOverlayAt(60.0f, 60.0f);
constexpr float kOverlayScale = 1.2f;
constexpr float kPulseWait = 0.5f;
constexpr int kPulses = 3;
constexpr float kPulseTime = 0.2f;
constexpr float kShakeX = 20.0f;
constexpr int kFlashOpacity = 128;
constexpr float kOwnNumberX = 80.0f;
constexpr float kEnemyNumberX = 520.0f;
constexpr int kGlyphWidth = 24;
constexpr int kGlyphHeight = 39;
constexpr float kNumberScaleX = 0.4f;
constexpr float kNumberScaleY = 0.8f;
constexpr float kMinusY = 20.0f;
constexpr float kNumberStep = 0.1f;
constexpr float kNumberNudge = 10.0f;
constexpr GLshort kNumberRed = 255;
constexpr float kNumberSwell = 1.2f;
constexpr float kSingleStep = 0.13f;
constexpr GLshort kSingleRed = 200;
constexpr float kSingleShrink = 0.9f;
constexpr float kSpinTime = 0.5f;
constexpr float kSpinAngle = 360.0f;
constexpr float kSpinScale = 0.01f;
constexpr float kVanish = 0.01f;
const CCPoint kTotalAt(0.3f, 0.8f);

// Gives null while there is no table manager, so callers must check the row before using it.
const cSkillItem* skillRow(int id)
{
    CDataManager* tables = CDataManager::Instance();
    return tables ? tables->GetSkill(id) : nullptr;
}

int kindOf(int skillId)
{
    const cSkillItem* row = skillRow(skillId);
    // An unknown skill gets kind 0, so callers can compare kinds without handling a missing row.
    return row ? row->type : 0;
}

std::string numbered(const char* prefix, int id)
{
    return prefix + std::to_string(id);
}

std::string imagePath(const std::string& name)
{
    return ResManager::GetSingletonPtr()->GetImagePath(name.c_str());
}

// A handle that keeps the node alive for as long as a step holds it.
template <class Node>
std::shared_ptr<Node> retained(Node* node)
{
    // The node must not be null. Copies of the handle share this one reference, which is given
    // back when the last copy goes, usually with the delayed call that captured it.
    node->retain();
    return std::shared_ptr<Node>(node, [](Node* held) { held->release(); });
}

void removeAfter(CCNode* host, float delay, CCNode* node)
{
    // Null is accepted so that the result of playAnimation can be passed straight in.
    if (!node)
    {
        return;
    }
    // The handle keeps the node valid until the call runs, even if something else has taken it off
    // its parent by then.
    std::shared_ptr<CCNode> held = retained(node);
    host->runAction(FightDelayedCall::after(delay, [held](CCNode*) { held->removeFromParent(); }));
}

CCFiniteTimeAction* together(CCFiniteTimeAction* first, CCFiniteTimeAction* second, CCFiniteTimeAction* third = nullptr)
{
    return third ? CCSpawn::create(first, second, third, nullptr) : CCSpawn::create(first, second, nullptr);
}

// The wait, the pulses and whatever follows, as one sequence.
CCFiniteTimeAction* pulses(float wait, int count, CCFiniteTimeAction* (*out)(), CCFiniteTimeAction* (*back)(),
                           CCFiniteTimeAction* after = nullptr)
{
    // The two function pointers are called afresh in each round, because a running sequence needs
    // a separate action object for every step. With a count of 3 the array holds the wait, six
    // steps and the optional closing action.
    CCArray* steps = CCArray::create();
    steps->addObject(CCDelayTime::create(wait));
    for (int i = 0; i < count; ++i)
    {
        steps->addObject(out());
        steps->addObject(back());
    }
    if (after)
    {
        steps->addObject(after);
    }
    return CCSequence::create(steps);
}

CCFiniteTimeAction* numberOut()
{
    return together(CCMoveBy::create(kNumberStep, CCPoint(kNumberNudge, 0.0f)),
                    CCTintBy::create(kNumberStep, kNumberRed, 0, 0), CCScaleTo::create(kNumberStep, kNumberSwell));
}

CCFiniteTimeAction* numberBack()
{
    // Move and tint are relative, so they must be the exact opposites of numberOut or the number
    // would drift and change colour from pulse to pulse. The scale is an absolute target.
    return together(CCMoveBy::create(kNumberStep, CCPoint(-kNumberNudge, 0.0f)),
                    CCTintBy::create(kNumberStep, -kNumberRed, 0, 0), CCScaleTo::create(kNumberStep, 1.0f));
}

CCFiniteTimeAction* bodyOut()
{
    return together(CCTintBy::create(kSingleStep, kSingleRed, 0, 0), CCScaleTo::create(kSingleStep, kSingleShrink));
}

CCFiniteTimeAction* bodyBack()
{
    return together(CCTintBy::create(kSingleStep, -kSingleRed, 0, 0), CCScaleTo::create(kSingleStep, 1.0f));
}

} // namespace

// --- passives ---------------------------------------------------------------------------

int FightAnimations::playPassives(FightScene& scene, FightItem& tile, const game::BattleSoldier& soldier)
{
    UIWidget* portrait = tile.getHeadImg();
    int shown = 0;
    for (int skill : soldier.skills())
    {
        const std::string type = passiveTypeArmature(kindOf(skill));
        if (type.empty())
        {
            continue;
        }
        // The slot comes from the passives shown so far, not from the place in the skill list, so
        // skills of other kinds leave no gap. The third one shown starts at twice kPassiveStep.
        const float at = static_cast<float>(shown) * kPassiveStep;
        // A shown time of 0 means no removal is queued here for the text; the type armature that
        // follows is taken away after kPassiveTypeShown.
        runBuffAnimation(scene, portrait, numbered("fan_passive_text_", skill), at, 0.0f);
        runBuffAnimation(scene, portrait, type, at + kPassiveTypeAfterText, kPassiveTypeShown);
        ++shown;
    }
    return shown;
}

std::string FightAnimations::passiveTypeArmature(int kind)
{
    static const char* const kTypes[] = {"fan_passive_type_attack", "fan_passive_type_defence", "fan_passive_type_life",
                                         "fan_passive_type_gas"};
    // The first passive kind maps to entry 0. The range from kFirstPassive to kLastPassive must
    // not span more than the four names, or the index would leave the table. Other kinds give an
    // empty string, which callers read as "not a passive".
    return kind >= kFirstPassive && kind <= kLastPassive ? kTypes[kind - kFirstPassive] : std::string();
}

void FightAnimations::runBuffAnimation(FightScene& scene, UIWidget* widget, const std::string& name, float delay,
                                       float shownFor)
{
    if (!widget)
    {
        return;
    }
    FightScene* fight = &scene;
    // The name is copied into the call, but the scene is held by a bare pointer and must still
    // exist when the delay is over.
    widget->runAction(FightDelayedCall::after(delay, [fight, name, shownFor](CCNode* node) {
        CCArmature* armature = fight->playAnimation(node, name, false, false, CCPointZero);
        if (shownFor > 0.0f)
        {
            removeAfter(node, shownFor, armature);
        }
    }));
}

// --- small skills -----------------------------------------------------------------------

float FightAnimations::playSmallSkill(FightScene& scene, const game::BattleEvent& event, float t)
{
    FightRowLayer* row = scene.getRowLayerByPosition(event.position());
    if (!row)
    {
        // With no row there is nothing to run the action on, and a length of 0 keeps the timeline
        // from waiting for it.
        return 0.0f;
    }
    FightScene* fight = &scene;
    // The event is captured by value, since the call runs after this method has returned and the
    // caller's event may be gone.
    row->runAction(FightDelayedCall::after(t, [fight, event](CCNode* node) { onSmallFightAnimation(*fight, node, event); }));
    return kSmallSkillLength;
}

std::string FightAnimations::thrownArmature(int skillId)
{
    // Skill 1003 throws fan_small_skill_1012; any other id throws its own, so 1005 gives
    // fan_small_skill_1005.
    return numbered("fan_small_skill_", skillId == kThrowsAnotherSkill ? kThrownInstead : skillId);
}

void FightAnimations::onSmallFightAnimation(FightScene& scene, CCNode* row, const game::BattleEvent& event)
{
    const int skill = event.skill_type();
    const bool enemy = FightScene::isEnemySide(event.position());
    FightTrace::record(FightTrace::kSkill, event.position(), "small", skill);

    UILayer* layer = UILayer::create();
    layer->setContentSize(kStripSize);
    // The z-order of -1 keeps the black strip behind the wave, the text and the portrait.
    layer->addChild(CCLayerColor::create(kBlack, kStripSize.width, kStripSize.height), -1);
    row->addChild(layer);

    const cSkillItem* data = skillRow(skill);
    // A skill without a table row counts as star 0 and gets no wave; its text and portrait are
    // still shown.
    const int star = data ? cSkillItem::StarOf(*data) : 0;
    if (star == 1 || star == 2)
    {
        scene.playAnimation(layer, star == 1 ? "fan_wave_white" : "fan_wave_green", false, enemy, kStripCentre);
    }
    scene.playAnimation(layer, numbered("fan_small_text_", skill), false, false, enemy ? kEnemyTextAt : kStripCentre);
    addSmallSkillPortrait(scene, layer, event);

    // With a portrait on the tile, the lunge starts at 0.8 s and the throw and hit wait until 0.88
    // s, so that they follow the lunge. Without one they come at 0.8 s.
    float hitAt = kSmallHitAt;
    if (UIWidget* head = scene.getHeroHeadImgByPosition(event.position()))
    {
        scene.runLunge(head, enemy, kSmallHitAt);
        hitAt = kSmallHitAfterLunge;
    }
    FightScene* fight = &scene;
    const std::string thrown = thrownArmature(skill);
    // Played on the row and not on the strip, because the strip has already been removed by this
    // time.
    row->runAction(FightDelayedCall::after(hitAt, [fight, thrown, enemy](CCNode* node) {
        fight->playAnimation(node, thrown, false, enemy, kStripCentre);
    }));
    runSmallSkillHit(scene, event, hitAt);
}

void FightAnimations::addSmallSkillPortrait(FightScene& scene, UILayer* layer, const game::BattleEvent& event)
{
    const bool enemy = FightScene::isEnemySide(event.position());
    UIImageView* portrait = UIImageView::create();
    const std::string head = scene.getHeroHeadNameByPosition(event.position());
    // Without a head name the portrait stays without a texture, but it is still added, since its
    // action sequence is what removes the strip.
    if (!head.empty())
    {
        portrait->loadTexture(imagePath(head).c_str());
    }
    portrait->setPosition(CCPoint(enemy ? kEnemyStripPortraitX : kStripPortraitX, kStripCentre.y));
    portrait->setZOrder(kStripPortraitZ);
    layer->addWidget(portrait);
    // The portrait's action removes the layer that owns the portrait; the handle keeps that layer
    // alive while the call is running.
    std::shared_ptr<UILayer> held = retained(layer);
    // The own portrait moves from x 170 to 270, an enemy's from 470 to 370, both toward the
    // middle. The last step then takes the whole strip away.
    portrait->runAction(CCSequence::create(
        CCDelayTime::create(kStripPortraitWait),
        CCMoveBy::create(kStripPortraitMove, CCPoint(enemy ? -kStripPortraitShift : kStripPortraitShift, 0.0f)),
        FightDelayedCall::after(0.0f, [held](CCNode*) { held->removeFromParent(); }), nullptr));
}

void FightAnimations::runSmallSkillHit(FightScene& scene, const game::BattleEvent& event, float hitAt)
{
    // A small skill shows just the first hit of its event; an event without hits ends with the
    // throw.
    if (event.fights_size() < 1)
    {
        return;
    }
    const game::BattleFight& fight = event.fights(0);
    UIWidget* target = scene.getHeroHeadImgByPosition(fight.position());
    if (!target)
    {
        return;
    }
    // Started before the check for the skill without a bomb, so that skill still shows its damage.
    scene.runDamageAnimation(fight, hitAt);
    if (event.skill_type() == kNoBombSkill)
    {
        return;
    }
    FightScene* owner = &scene;
    const std::string bomb = numbered("fan_small_bomb_", event.skill_type());
    // The bomb sits on the target's portrait and is removed 1 s after it appears.
    target->runAction(FightDelayedCall::after(hitAt, [owner, bomb](CCNode* node) {
        removeAfter(node, kSmallBombShown, owner->playAnimation(node, bomb, false, false, CCPointZero));
    }));
}

// --- big skills -------------------------------------------------------------------------

float FightAnimations::playBigSkill(FightScene& scene, const game::BattleEvent& event, float t)
{
    FightScene* fight = &scene;
    scene.getLayer()->runAction(
        FightDelayedCall::after(t, [fight, event](CCNode*) { onBigFightAnimation(*fight, event); }));
    return kBigSkillLength;
}

std::string FightAnimations::bandName(int draw)
{
    // Negative draws count as 0, which keeps the digit from 1 to 3. A draw of 1073741824 gives r =
    // 0.5, then 50 % 3 + 1 = 3 and "BG333.png". Of the hundred possible steps 34 lead to digit 1
    // and 33 to each of the others.
    const double r = static_cast<double>(std::max(draw, 0)) / kDrawRange;
    const int digit = static_cast<int>(r * 100.0) % kBandKinds + 1;
    const std::string d = std::to_string(digit);
    return "BG" + d + d + d + ".png";
}

void FightAnimations::blackOut(CCNode* layer)
{
    const CCSize win = FightSprites::winSize();
    layer->addChild(CCLayerColor::create(kBlack, win.width, win.height));
}

void FightAnimations::onBigFightAnimation(FightScene& scene, const game::BattleEvent& event)
{
    FightTrace::record(FightTrace::kSkill, event.position(), "big", event.skill_type());
    UILayer* layer = UILayer::create();
    layer->setTag(kBigSkillLayerTag);
    blackOut(layer);
    scene.getLayer()->addChild(layer);
    addBand(scene, layer, event.position());

    FightScene* fight = &scene;
    // The call below runs on the fight layer, so the skill layer may have been removed by then.
    // The handle keeps it valid for the parent check at the start of that step.
    LayerHandle held = retained(layer);
    scene.getLayer()->runAction(FightDelayedCall::after(
        kShadowAfter, [fight, held, event](CCNode*) { onBigFightHeroShadow(*fight, held, event); }));
}

void FightAnimations::addBand(FightScene& scene, CCNode* layer, int attacker)
{
    CCLayerColor* band = CCLayerColor::create(kBlack, kBandSize.width, kBandSize.height);
    band->setPosition(kBandAt);
    layer->addChild(band);
    // Takes one number from the random source for each band shown, and traces the picture it led
    // to.
    const std::string bandPicture = bandName(RandomSource::next());
    FightTrace::record(FightTrace::kBand, attacker, bandPicture);
    CCSprite* backdrop = FightSprites::picture(bandPicture);
    backdrop->setPosition(kBandPictureAt);
    band->addChild(backdrop);

    const std::string body = scene.getHeroBodyNameByPosition(attacker);
    // The silhouette is added first, so the coloured body is drawn over it where they cross. The
    // silhouette sweeps from x 230 to 480 and back, the coloured body from 410 to 160 and back.
    // With the fade this takes 1.0 s and is over before the shadow step at 1.3 s.
    for (const bool silhouette : {true, false})
    {
        CCSprite* figure = FightSprites::picture(body);
        figure->setAnchorPoint(kTopAnchor);
        figure->setPosition(silhouette ? kSilhouetteAt : kColourBodyAt);
        if (silhouette)
        {
            figure->setColor(kSilhouette);
        }
        // Starts invisible, so that the fade-in has no full-strength frame before it.
        figure->setOpacity(0);
        band->addChild(figure);
        const float sweep = silhouette ? kBodySweep : -kBodySweep;
        figure->runAction(CCSequence::create(CCFadeIn::create(kBodyFade),
                                             CCMoveBy::create(kBodySweepTime, CCPoint(sweep, 0.0f)),
                                             CCMoveBy::create(kBodySweepTime, CCPoint(-sweep, 0.0f)), nullptr));
    }
}

void FightAnimations::onBigFightHeroShadow(FightScene& scene, const LayerHandle& layer, const game::BattleEvent& event)
{
    // A layer without a parent was taken off in the meantime. Returning here also keeps the later
    // steps from being queued.
    if (!layer->getParent())
    {
        return;
    }
    // Clears the band and the bodies; the black background goes with them and has to be added
    // again.
    layer->removeAllChildren();
    blackOut(layer.get());
    const std::string body = scene.getHeroBodyNameByPosition(event.position());
    CCSprite* figure = FightSprites::picture(body);
    figure->setAnchorPoint(kTopAnchor);
    figure->setPosition(kShadowAt);
    layer->addChild(figure, -1);
    CCSprite* shadow = FightSprites::picture(body);
    shadow->setAnchorPoint(kTopAnchor);
    shadow->setPosition(kShadowAt);
    shadow->setOpacity(kShadowOpacity);
    layer->addChild(shadow);
    // The shadow rises between 0.2 and 0.4 s, so it arrives just as the skill text is due.
    shadow->runAction(CCSequence::create(CCDelayTime::create(kShadowRiseWait),
                                         CCMoveBy::create(kShadowRiseTime, CCPoint(0.0f, kShadowRise)), nullptr));

    FightScene* fight = &scene;
    CCNode* fightLayer = scene.getLayer();
    // This step and the next two wait on the fight layer and so can outlast the skill layer. The
    // handle keeps the layer's memory valid, and the parent check tells whether it is still on
    // screen.
    fightLayer->runAction(FightDelayedCall::after(kTextAfterShadow, [fight, layer, event](CCNode*) {
        if (layer->getParent())
        {
            onBigFightTextAnimation(*fight, layer.get(), event);
        }
    }));
    fightLayer->runAction(FightDelayedCall::after(kEffectAfterShadow, [layer, event](CCNode*) {
        if (layer->getParent())
        {
            onBigFightAttackAnimation(layer.get(), event);
        }
    }));
    fightLayer->runAction(FightDelayedCall::after(kDamageAfterShadow, [fight, layer, event](CCNode*) {
        if (layer->getParent())
        {
            onBigFightDamageAnimation(*fight, layer.get(), event);
        }
    }));
    const int attacker = event.position();
    // The closing step runs on the skill layer and is handed that layer as its node. It therefore
    // captures the attacker's position alone and needs no handle, which would make the layer hold
    // a reference to itself.
    layer->runAction(FightDelayedCall::after(kEndAfterShadow, [attacker](CCNode* node) {
        FightTrace::record(FightTrace::kSkillEnd, attacker);
        node->removeFromParent();
    }));
}

void FightAnimations::onBigFightTextAnimation(FightScene& scene, UILayer* layer, const game::BattleEvent& event)
{
    // Skills of other kinds go through the band, shadow and effect steps without a text here, and
    // the damage step leaves them out as well.
    const int kind = kindOf(event.skill_type());
    if (kind != kGroupBigSkill && kind != kSingleBigSkill)
    {
        return;
    }
    const CCSize win = FightSprites::winSize();
    const char* prefix = kind == kGroupBigSkill ? "fan_group_text_" : "fan_single_text_";
    scene.playAnimation(layer, numbered(prefix, event.skill_type()), false, false,
                 CCPoint(win.width / 2.0f, win.height / 2.0f));
}

void FightAnimations::onBigFightAttackAnimation(UILayer* layer, const game::BattleEvent& event)
{
    // Clears the shadow and the text before the effect. The black background has to be put back,
    // or the fight would show through.
    layer->removeAllChildren();
    blackOut(layer);
    AnimationHelper::playSkillAnimation(layer, event.skill_type(), FightScene::isEnemySide(event.position()));
}

void FightAnimations::onBigFightDamageAnimation(FightScene& scene, UILayer* layer, const game::BattleEvent& event)
{
    const int kind = kindOf(event.skill_type());
    // Summed in 64 bits so that many large hits cannot overflow; the sum is brought into int range
    // where it is shown and traced.
    long long total = 0;
    if (kind == kGroupBigSkill)
    {
        const std::vector<FightRowLayer*>& rows = scene.getRows();
        // The middle of the first row in whole points: a front row at y 400 gives 450. With no
        // rows the base is 0 and the result 50.
        const int topRowY = static_cast<int>((rows.empty() ? 0.0f : rows.front()->getPosition().y) + kRowCentreY);
        for (const game::BattleFight& fight : event.fights())
        {
            total += showGroupHit(scene, layer, fight, event.skill_type(), topRowY);
        }
        addTotal(layer, total);
    }
    else if (kind == kSingleBigSkill)
    {
        // A single strike the report gives no hit for shows no damage at all.
        if (event.fights_size() < 1)
        {
            return;
        }
        total = showSingleHit(scene, layer, event);
        addTotal(layer, total);
    }
    else
    {
        return;
    }
    // Reached just by the two kinds that showed damage, so the trace has no damage entry for other
    // skills or for a single strike without a hit.
    FightTrace::record(FightTrace::kSkillDamage, event.position(), "", RecordMath::Saturate(total));
}

std::string FightAnimations::groupBombArmature(int skillId)
{
    // The empty name is a signal to the callers: showGroupHit plays the skill's own burst instead
    // of an armature, and the loading list leaves the name out.
    if (skillId == kOwnBurstSkill)
    {
        return std::string();
    }
    return skillId == kBorrowedBombSkill ? std::string(kBorrowedBomb) : numbered("fan_group_bomb_", skillId);
}

long long FightAnimations::showGroupHit(FightScene& scene, UILayer* layer, const game::BattleFight& fight, int skillId,
                                        int topRowY)
{
    const bool enemy = FightScene::isEnemySide(fight.position());
    const std::vector<game::BattleSoldier>& side = enemy ? scene.getEnemySoldiers() : scene.getSelfSoldiers();
    const auto found = std::find_if(side.begin(), side.end(), [&fight](const game::BattleSoldier& soldier) {
        return soldier.position() == fight.position();
    });
    // The target's place in its side's soldier list picks the line, 100 points apart. With a top
    // line at 450, the third soldier stands at 450 - 200 = 250. A position not found in the list
    // falls back to the top line.
    const float index = found == side.end() ? 0.0f : static_cast<float>(found - side.begin());
    const float y = static_cast<float>(topRowY) - kGroupRowSpacing * index;

    CCSprite* portrait = FightSprites::picture(scene.getHeroHeadNameByPosition(fight.position()));
    portrait->setScale(kGroupPortraitScale);
    portrait->setPosition(CCPoint(enemy ? kEnemyGroupX : kOwnGroupX, y));
    layer->addChild(portrait);
    CCSprite* overlay = FightSprites::picture("S_wk22.png");
    // As a child of the portrait, the overlay shakes along with it and takes on its scale: 1.2
    // times 0.8 shows it at 0.96. It stays invisible until the flash below.
    overlay->setPosition(kOverlayAt);
    overlay->setScale(kOverlayScale);
    overlay->setOpacity(0);
    portrait->addChild(overlay);

    const std::string bomb = groupBombArmature(skillId);
    if (bomb.empty())
    {
        AnimationHelper::playFightDamage_1027(portrait, kHitDelay);
    }
    else
    {
        const CCSize size = portrait->getContentSize();
        // The centre is given in the portrait's own unscaled coordinates, because the bomb becomes
        // its child.
        scene.playAnimation(portrait, bomb, true, false, CCPoint(size.width / 2.0f, size.height / 2.0f));
    }
    portrait->runAction(AnimationHelper::getShakeAnimation(kPulseWait, kPulses, kPulseTime, kShakeX, 0.0f));
    overlay->runAction(AnimationHelper::getFlashAnimation(kPulseWait, kPulses, kPulseTime, kFlashOpacity));

    CCLabelAtlas* number = CCLabelAtlas::create(std::to_string(fight.damage()).c_str(), imagePath("PVE31.png").c_str(),
                                                kGlyphWidth, kGlyphHeight, '0');
    // Without the digit picture the number is left out, but the damage still runs on the fight's
    // side and counts toward the total.
    if (number)
    {
        number->setScaleX(kNumberScaleX);
        number->setScaleY(kNumberScaleY);
        number->setPosition(CCPoint(enemy ? kEnemyNumberX : kOwnNumberX, y));
        // The atlas starts at '0' and is used for the digits alone, so the minus is a separate
        // picture one number's width to the left. For 350 that is three glyphs of 24, so x is -72
        // before the number's own scale applies.
        CCSprite* minus = FightSprites::picture("PVE31_3.png");
        minus->setPosition(CCPoint(-static_cast<float>(static_cast<int>(number->getContentSize().width)), kMinusY));
        number->addChild(minus);
        layer->addChild(number);
        // The pulses use the same wait, count and time as the portrait's shake, 0.5 s and three
        // times 0.2 s, so both end together at 1.1 s.
        number->runAction(pulses(kPulseWait, kPulses, numberOut, numberBack));
    }
    // Runs the hit through the scene as well, apart from the copies drawn on this layer.
    scene.runDamageAnimation(fight, kHitDelay);
    return fight.damage();
}

long long FightAnimations::showSingleHit(FightScene& scene, UILayer* layer, const game::BattleEvent& event)
{
    // The caller must have checked that the event has at least one hit; further hits are not shown
    // for a single strike.
    const game::BattleFight& fight = event.fights(0);
    const CCSize win = FightSprites::winSize();
    CCSprite* body = FightSprites::picture(scene.getHeroBodyNameByPosition(fight.position()));
    body->setPosition(CCPoint(win.width / 2.0f, win.height / 2.0f));
    layer->addChild(body);
    // Three pulses of 0.26 s follow the 0.5 s wait, so the spin starts at 1.28 s and ends at 1.78
    // s. The short fade then hides what is left at scale 0.01, well before the layer goes.
    body->runAction(pulses(kPulseWait, kPulses, bodyOut, bodyBack,
                           CCSequence::create(together(CCRotateBy::create(kSpinTime, kSpinAngle),
                                                       CCScaleTo::create(kSpinTime, kSpinScale)),
                                              CCFadeOut::create(kVanish), nullptr)));
    scene.runDamageAnimation(fight, kHitDelay);
    return fight.damage();
}

void FightAnimations::addTotal(UILayer* layer, long long total)
{
    // If the counter cannot be made, the total goes unshown, while the caller still traces it.
    TotalDamageLayer* counter = TotalDamageLayer::create();
    if (!counter)
    {
        return;
    }
    const CCSize win = FightSprites::winSize();
    // The place is a share of the window: 640 by 960 gives (192, 768).
    counter->setPosition(CCPoint(kTotalAt.x * win.width, kTotalAt.y * win.height));
    layer->addChild(counter);
    counter->setDamage(RecordMath::Saturate(total));
}

// --- background loading -----------------------------------------------------------------

std::vector<std::string> FightAnimations::armaturesOf(const game::BattleReport& report)
{
    // Collects the passives of both teams first, then the skills of the rounds. The names must
    // match what the play methods ask for, so a change to a name or a special case there belongs
    // here too.
    std::vector<std::string> names;
    for (const game::BattleTeam* team : {&report.attack(), &report.defense()})
    {
        for (const game::BattleSoldier& soldier : team->soldiers())
        {
            for (int skill : soldier.skills())
            {
                const std::string type = passiveTypeArmature(kindOf(skill));
                if (!type.empty())
                {
                    names.push_back(numbered("fan_passive_text_", skill));
                    names.push_back(type);
                }
            }
        }
    }
    for (const game::BattleRound& round : report.rounds())
    {
        for (const game::BattleEvent& event : round.events())
        {
            // Events with skill type 0 name no skill and add nothing to load.
            if (event.skill_type() != 0)
            {
                addSkillArmatures(event.skill_type(), names);
            }
        }
    }
    std::vector<std::string> unique;
    std::set<std::string> seen;
    for (const std::string& name : names)
    {
        // Insert reports true just the first time a name comes up. The set finds the duplicates,
        // while the vector keeps the order of first use: A, B, A becomes A, B.
        if (seen.insert(name).second)
        {
            unique.push_back(name);
        }
    }
    return unique;
}

void FightAnimations::addSkillArmatures(int skillId, std::vector<std::string>& names)
{
    const cSkillItem* row = skillRow(skillId);
    if (!row)
    {
        // Without a row there is no star or kind to choose armatures by.
        return;
    }
    const int star = cSkillItem::StarOf(*row);
    // From star 4 up a skill counts as big and needs its text and, for a group skill, its bomb.
    // Below that the small-skill names apply: star 1 or 2 adds a wave, while star 3 has none.
    if (star >= kBigSkillStar)
    {
        if (row->type == kGroupBigSkill)
        {
            names.push_back(numbered("fan_group_text_", skillId));
            const std::string bomb = groupBombArmature(skillId);
            if (!bomb.empty())
            {
                names.push_back(bomb);
            }
        }
        else if (row->type == kSingleBigSkill)
        {
            // A single strike shows its target as a plain picture with actions, so there is no
            // bomb armature to list.
            names.push_back(numbered("fan_single_text_", skillId));
        }
        return;
    }
    if (star == 1 || star == 2)
    {
        names.push_back(star == 1 ? "fan_wave_white" : "fan_wave_green");
    }
    names.push_back(numbered("fan_small_text_", skillId));
    names.push_back(thrownArmature(skillId));
    // Mirrors runSmallSkillHit, which plays no bomb for this skill, so its name must not be asked
    // for.
    if (skillId != kNoBombSkill)
    {
        names.push_back(numbered("fan_small_bomb_", skillId));
    }
}

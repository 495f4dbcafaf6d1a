/*
 * Builds skill effects, full-screen effects, hint marks and bursts from armature exports, sprite
 * sheets and a particle file, and hangs them on nodes or widgets. playSkillAnimation() stores the
 * mirror flag in the one shared helper, finds the builder for the skill id in a table and calls
 * it; some builders queue a later stage as an action on the target. An export or sheet has to be
 * loaded before an armature or sprite is made from it. Callbacks go to the shared helper and
 * receive the node that ran the action, which is how finished sprites and layers get removed.
 */
#include "Common/AnimationHelper.h"

#include <cstdio>
#include <map>
#include <string>

#include "CCDirector.h"
#include "Common/EnemyTile.h"
#include "Common/ResManager.h"
#include "Common/UIModalLayer.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIWidget.h"
#include "Game/SLayer/GuideLayer.h"
#include "actions/CCAnimate.h"
#include "actions/CCCallFuncN.h"
#include "actions/CCDelayTime.h"
#include "actions/CCFadeIn.h"
#include "actions/CCFadeOut.h"
#include "actions/CCFadeTo.h"
#include "actions/CCMoveBy.h"
#include "actions/CCRepeat.h"
#include "actions/CCRepeatForever.h"
#include "actions/CCScaleTo.h"
#include "actions/CCSequence.h"
#include "actions/CCSpawn.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "support/CCPointExtension.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Higher values draw later, so the ice glow at 98 stays beneath the armatures at 99 on the same
// target.
const int kEffectZOrder = 99;
const int kGlowZOrder = 98;
const int kLightningZOrder = 9;
const int kFullScreenZOrder = 99;
const int kCompoundArmatureZOrder = 1;
// The armature's loop settings: as its export file says, or without end.
const int kLoopAsExported = -1;
const int kLoopForever = 1;
const int kPlayAnimationRepeat = 10;
const float kFullScreenSeconds = 2.0f;
const int kCompoundGuideStep = 40;
const int kUpgradeGuideStep = 28;
// The middle of the 640 by 960 design area, as a fixed point in the target's coordinates.
// windowCentre() follows the director's window size instead, so the two differ when the window is
// not 960 high.
const CCPoint kScreenCentre(320.0f, 480.0f);
const int kMaxFrameName = 64;

const char* const kHintSheet = "res/anim/ui_fang.plist";
const char* const kLightningSheet = "res/anim/shandian.plist";
const char* const kIceGlowImage = "res/anim/ice_glow2.png";

typedef void (AnimationHelper::*SkillBuilder)(CCNode*);

// A new skill effect needs an entry here, since playSkillAnimation() shows nothing for an id that
// is not listed. The table is built on the first call and kept.
const std::map<int, SkillBuilder>& skillBuilders()
{
    static const std::map<int, SkillBuilder> kBuilders = {
        {1, &AnimationHelper::playSkill_0001},    {1025, &AnimationHelper::playSkill_1025},
        {1026, &AnimationHelper::playSkill_1026}, {1027, &AnimationHelper::playSkill_1027},
        {1028, &AnimationHelper::playSkill_1028}, {1029, &AnimationHelper::playSkill_1029},
        {1030, &AnimationHelper::playSkill_1030}, {1031, &AnimationHelper::playSkill_1031},
        {1048, &AnimationHelper::playSkill_1048}, {1049, &AnimationHelper::playSkill_1049},
        {1050, &AnimationHelper::playSkill_1050}, {1051, &AnimationHelper::playSkill_1051},
        {1054, &AnimationHelper::playSkill_1054}, {1055, &AnimationHelper::playSkill_1055},
        {1056, &AnimationHelper::playSkill_1056}, {1057, &AnimationHelper::playSkill_1057},
    };
    return kBuilders;
}

// The pattern must take exactly one int: "pt%04d.png" with 1 gives "pt0001.png". A result longer
// than 63 characters is cut off, and the cut name would then not be found.
std::string formatted(const char* pattern, int value)
{
    char name[kMaxFrameName];
    std::snprintf(name, sizeof(name), pattern, value);
    return name;
}

// Registers "<base>.ExportJson", which names its own textures.
void loadExport(const char* base)
{
    const std::string file = std::string(base) + ".ExportJson";
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        ResManager::GetSingletonPtr()->GetAnimationPath(file.c_str()));
}

// Registers an export with the one sheet "<sheet>.png" / "<sheet>.plist".
void loadExportWithSheet(const std::string& sheet, const std::string& base)
{
    ResManager* res = ResManager::GetSingletonPtr();
    const std::string image = sheet + ".png";
    const std::string plist = sheet + ".plist";
    const std::string exportFile = base + ".ExportJson";
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        res->GetAnimationPath(image.c_str()), res->GetAnimationPath(plist.c_str()),
        res->GetAnimationPath(exportFile.c_str()));
}

// The frames "pattern" 1 to count of a sheet, one after another.
CCAnimation* frameAnimation(const char* plist, const char* pattern, int count, float delay)
{
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    // Loading the sheet here is also what lets effectSprite() find its frame, so callers build the
    // animation first and the sprite second.
    cache->addSpriteFramesWithFile(plist);
    CCArray* frames = CCArray::create();
    for (int i = 1; i <= count; ++i)
    {
        CCSpriteFrame* frame = cache->spriteFrameByName(formatted(pattern, i).c_str());
        // A missing frame is left out and the animation gets shorter, whereas
        // cachedFrameAnimation() gives up altogether. A missing first frame is noticed later, by
        // effectSprite().
        if (frame)
        {
            frames->addObject(frame);
        }
    }
    return CCAnimation::createWithSpriteFrames(frames, delay);
}

// The engine refuses a sprite of a frame it does not know; an effect whose sheet is missing
// or lacks the frame is skipped instead, and the game goes on without it.
CCSprite* effectSprite(const std::string& sheet, const char* frameName)
{
    if (!CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName))
    {
        CCLog("effect skipped: %s has no frame %s", sheet.c_str(), frameName);
        return nullptr;
    }
    return CCSprite::createWithSpriteFrameName(frameName);
}

CCPoint windowCentre()
{
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    return ccp(size.width / 2, size.height / 2);
}

// CCCallFuncN passes the node that runs the action to the selector. The same helper method can
// therefore serve many effects at once, and what it receives depends on whose runAction() was
// called: the target, the effect's sprite or the full-screen layer.
CCFiniteTimeAction* callback(SEL_CallFuncN selector)
{
    return CCCallFuncN::create(AnimationHelper::getInstance(), selector);
}

// A black touch-swallowing layer over the running scene; null without a scene.
UIModalLayer* showFullScreenLayer()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    UIModalLayer* layer = scene ? UIModalLayer::create() : nullptr;
    if (!layer)
    {
        return nullptr;
    }
    Layout* background = Layout::create();
    background->setSize(CCDirector::sharedDirector()->getWinSize());
    background->setBackGroundColorType(LAYOUT_COLOR_SOLID);
    background->setBackGroundColor(ccc3(0, 0, 0));
    background->setBackGroundColorOpacity(255);
    layer->addWidget(background);
    // The layer swallows touches until it is removed, so a caller that gets one back must queue
    // its removal on every path.
    scene->addChild(layer, kFullScreenZOrder);
    return layer;
}

} // namespace

AnimationHelper* AnimationHelper::s_instance = nullptr;

AnimationHelper::AnimationHelper()
    : m_bMirror(false)
{
}

// Made on first use. The object starts with one reference, which destroy() gives back; a call
// after destroy() makes a new helper with the mirror flag off.
AnimationHelper* AnimationHelper::getInstance()
{
    if (!s_instance)
    {
        s_instance = new AnimationHelper();
    }
    return s_instance;
}

void AnimationHelper::destroy()
{
    if (s_instance)
    {
        s_instance->release();
        s_instance = nullptr;
    }
}

// The duration covers one move out and back, half for each way. A delay of 0.5, a count of 3 and a
// duration of 0.2 take 0.5 + 3 * 0.2 = 1.1 seconds. The moves are relative and cancel out, so the
// node ends where it began. A delay of zero or less adds no wait.
CCSequence* AnimationHelper::getShakeAnimation(float delay, int count, float duration, float dx, float dy)
{
    CCArray* actions = CCArray::create();
    if (delay > 0)
    {
        actions->addObject(CCDelayTime::create(delay));
    }
    for (int i = 0; i < count; ++i)
    {
        actions->addObject(CCMoveBy::create(duration / 2, ccp(dx, dy)));
        actions->addObject(CCMoveBy::create(duration / 2, ccp(-dx, -dy)));
    }
    return CCSequence::create(actions);
}

// One flash spends half its duration fading to the given opacity and half fading to nothing, so
// the node is left fully transparent when the sequence ends. The opacity must lie between 0 and
// 255, because the cast to a byte would wrap a larger value: 256 becomes 0.
CCSequence* AnimationHelper::getFlashAnimation(float delay, int count, float duration, int opacity)
{
    CCArray* actions = CCArray::create();
    if (delay > 0)
    {
        actions->addObject(CCDelayTime::create(delay));
    }
    for (int i = 0; i < count; ++i)
    {
        actions->addObject(CCFadeTo::create(duration / 2, static_cast<GLubyte>(opacity)));
        actions->addObject(CCFadeOut::create(duration / 2));
    }
    return CCSequence::create(actions);
}

// Both ends count: 1 to 7 asks for seven frames. No sheet is loaded here, so the frames must be in
// the cache already, and a single missing one makes the result null. first must not be above last,
// as the count is turned into an unsigned capacity.
CCAnimation* AnimationHelper::cachedFrameAnimation(const char* pattern, int first, int last, float delay)
{
    CCArray* frames = CCArray::createWithCapacity(static_cast<unsigned int>(last - first + 1));
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    for (int i = first; i <= last; ++i)
    {
        CCSpriteFrame* frame = cache->spriteFrameByName(formatted(pattern, i).c_str());
        if (!frame)
        {
            return nullptr;
        }
        frames->addObject(frame);
    }
    return CCAnimation::createWithSpriteFrames(frames, delay);
}

// The mirror flag belongs to the shared helper and stays until the next call, so it must be set
// before the builder runs; stages started later by a callback read it as well. The builders use
// the target without a check of their own, which is why null is stopped here.
void AnimationHelper::playSkillAnimation(CCNode* target, int skillId, bool mirror)
{
    AnimationHelper* helper = getInstance();
    helper->m_bMirror = mirror;
    const std::map<int, SkillBuilder>& builders = skillBuilders();
    const std::map<int, SkillBuilder>::const_iterator builder = builders.find(skillId);
    if (target && builder != builders.end())
    {
        (helper->*(builder->second))(target);
    }
}

// The export that holds the armature must be registered first. Null comes back when the armature
// can not be made, and the target then stays as it was. Otherwise the target holds the armature
// from here on; nothing in this method takes it off again when its movement ends.
CCArmature* AnimationHelper::addArmature(CCNode* target, const char* name, int loop, float scaleX, float scaleY,
                                         const CCPoint& position)
{
    CCArmature* armature = CCArmature::create(name);
    if (!armature)
    {
        return nullptr;
    }
    armature->getAnimation()->playByIndex(0, -1, -1, loop);
    armature->setScaleX(scaleX);
    armature->setScaleY(scaleY);
    armature->setPosition(position);
    target->addChild(armature, kEffectZOrder);
    return armature;
}

void AnimationHelper::playSingleSheetSkill(CCNode* target, int skillId, int loop, float scaleX, float scaleY,
                                           const CCPoint& position)
{
    // Skill 1028 gives the base "fan_single_skill_1028", whose sheet has an extra 0 at the end:
    // "fan_single_skill_10280.png" and its plist. The armature bears the name of the base.
    const std::string base = formatted("fan_single_skill_%d", skillId);
    loadExportWithSheet(base + "0", base);
    addArmature(target, base.c_str(), loop, scaleX, scaleY, position);
}

// The wait is an action of the target itself, which has two effects: the stage receives the target
// as its node, and it does not run if the target is cleaned up before the delay is over. The cast
// is needed because the action stores a selector of the common base class; it holds as the call
// goes to the helper.
void AnimationHelper::runStageAfter(CCNode* target, float delay, void (AnimationHelper::*stage)(CCNode*))
{
    target->runAction(CCSequence::create(CCDelayTime::create(delay), callback(static_cast<SEL_CallFuncN>(stage)), nullptr));
}

void AnimationHelper::playSkill_0001(CCNode* target)
{
    const std::string sheet = ResManager::GetSingletonPtr()->GetAnimationPath("pt.plist");
    CCAnimation* animation = frameAnimation(sheet.c_str(), "pt%04d.png", 7, 0.06f);
    CCSprite* hit = effectSprite(sheet, "pt0001.png");
    if (!hit)
    {
        return;
    }
    hit->setScale(2.0f);
    hit->setFlipX(m_bMirror);
    target->addChild(hit, 0);
    // Seven frames of 0.06 seconds play for 0.42 seconds. The sequence runs on the sprite and not
    // on the target, so playSkill_0001_2() receives the sprite and removes just that.
    hit->runAction(CCSequence::create(CCAnimate::create(animation),
                                      callback(callfuncN_selector(AnimationHelper::playSkill_0001_2)), nullptr));
}

void AnimationHelper::playSkill_0001_2(CCNode* hit)
{
    if (hit)
    {
        hit->removeFromParentAndCleanup(true);
    }
}

void AnimationHelper::playSkill_1025(CCNode* target)
{
    loadExport("maojianta");
    addArmature(target, "maojianta", kLoopAsExported, mirrored(1, -1), 1, kScreenCentre);
    runStageAfter(target, 0.7f, &AnimationHelper::playSkill_1025_2);
}

void AnimationHelper::playSkill_1025_2(CCNode* target)
{
    loadExport("maojianta");
    // The two scale values stand in the opposite order to the first stage, so the second pass
    // faces the other way.
    addArmature(target, "maojianta", kLoopAsExported, mirrored(-1, 1), 1, kScreenCentre);
}

void AnimationHelper::playSkill_1026(CCNode* target)
{
    loadExport("hanbingluanwu1");
    addArmature(target, "hanbingluanwu1", kLoopAsExported, 1, 1, kScreenCentre);
    // The glow starts at once: it grows and fades in for 1 second and fades out for another, so it
    // is gone at 2.0 seconds, shortly before the second armature appears at 2.2.
    target->runAction(CCSequence::create(callback(callfuncN_selector(AnimationHelper::playSkill_1026_2)),
                                         CCDelayTime::create(2.2f),
                                         callback(callfuncN_selector(AnimationHelper::playSkill_1026_3)), nullptr));
}

void AnimationHelper::playSkill_1026_2(CCNode* target)
{
    CCSprite* glow = CCSprite::create(kIceGlowImage);
    if (!glow)
    {
        return;
    }
    glow->setScale(0.5f);
    glow->setOpacity(50);
    glow->setPosition(ccp(320, 250));
    target->addChild(glow, kGlowZOrder);
    glow->runAction(CCSequence::create(CCSpawn::create(CCScaleTo::create(1.0f, 3.0f), CCFadeIn::create(1.0f), nullptr),
                                       CCFadeOut::create(1.0f), nullptr));
}

void AnimationHelper::playSkill_1026_3(CCNode* target)
{
    loadExport("hanbingluanwu2");
    addArmature(target, "hanbingluanwu2", kLoopAsExported, 1, 1, kScreenCentre);
}

void AnimationHelper::playSkill_1027(CCNode* target)
{
    loadExport("hytx_flower");
    addArmature(target, "hytx_flower", kLoopForever, 1, 1, kScreenCentre);
    runStageAfter(target, 0.5f, &AnimationHelper::playSkill_1027_2);
}

// Both armatures have the same z order, so the one added later is drawn over the other.
void AnimationHelper::playSkill_1027_2(CCNode* target)
{
    loadExport("hytx_line");
    addArmature(target, "hytx_line", kLoopForever, 1, 1, kScreenCentre);
    loadExport("hytx_huaban");
    addArmature(target, "hytx_huaban", kLoopForever, 1, 1, kScreenCentre);
}

void AnimationHelper::playSkill_1028(CCNode* target)
{
    playSingleSheetSkill(target, 1028, kLoopAsExported, 2, 2, kScreenCentre);
}

void AnimationHelper::playSkill_1029(CCNode* target)
{
    playSingleSheetSkill(target, 1029, kLoopAsExported, 3, 3, kScreenCentre);
}

void AnimationHelper::playSkill_1030(CCNode* target)
{
    playSingleSheetSkill(target, 1030, kLoopAsExported, mirrored(3, -3), 3, kScreenCentre);
}

void AnimationHelper::playSkill_1031(CCNode* target)
{
    loadExport("cangleixi");
    addArmature(target, "cangleixi", kLoopForever, 1, 1, kScreenCentre);
}

void AnimationHelper::playSkill_1048(CCNode* target)
{
    playSingleSheetSkill(target, 1048, kLoopAsExported, mirrored(1, -1), 1, kScreenCentre);
}

void AnimationHelper::playSkill_1049(CCNode* target)
{
    playSingleSheetSkill(target, 1049, kLoopAsExported, mirrored(1, -1), 1, ccp(320, 680));
}

void AnimationHelper::playSkill_1050(CCNode* target)
{
    playSingleSheetSkill(target, 1050, kLoopAsExported, 2, 2, kScreenCentre);
}

void AnimationHelper::playSkill_1051(CCNode* target)
{
    playSingleSheetSkill(target, 1051, kLoopAsExported, 2, 2, kScreenCentre);
}

// Uses a particle file instead of an armature, so nothing has to be registered beforehand; a file
// that yields no particles ends the effect here.
void AnimationHelper::playSkill_1054(CCNode* target)
{
    CCParticleSystemQuad* particles =
        CCParticleSystemQuad::create(ResManager::GetSingletonPtr()->GetAnimationPath("huarian.plist"));
    if (!particles)
    {
        return;
    }
    particles->setScaleX(mirrored(1, -1));
    particles->setPosition(windowCentre());
    target->addChild(particles, kEffectZOrder);
}

void AnimationHelper::playSkill_1055(CCNode* target)
{
    loadExportWithSheet("wjqf_fang0", "wjqf_fang");
    addArmature(target, "wjqf_fang", kLoopAsExported, mirrored(2, -2), 2, kScreenCentre);
    runStageAfter(target, 1.3f, &AnimationHelper::playSkill_1055_2);
}

void AnimationHelper::playSkill_1055_2(CCNode* target)
{
    loadExportWithSheet("wjqf_diu0", "wjqf_diu");
    addArmature(target, "wjqf_diu", kLoopForever, 2, 2, kScreenCentre);
}

void AnimationHelper::playSkill_1056(CCNode* target)
{
    loadExport("dragon");
    addArmature(target, "dragon", kLoopAsExported, 2, 2, kScreenCentre);
}

void AnimationHelper::playSkill_1057(CCNode* target)
{
    // The heights are 320 apart, which puts one copy in the middle of each third of the 960 high
    // design area. The export is registered once, and three armatures are made from it.
    static const float kHeights[] = {800.0f, 480.0f, 160.0f};
    loadExportWithSheet("fan_group_skill_10570", "fan_group_skill_1057");
    for (float height : kHeights)
    {
        addArmature(target, "fan_group_skill_1057", kLoopForever, mirrored(1, -1), 1, ccp(320, height));
    }
}

void AnimationHelper::playCanshuAnimation()
{
    UIModalLayer* layer = showFullScreenLayer();
    if (!layer)
    {
        return;
    }
    loadExport("canshu");
    CCArmature* armature = CCArmature::create("canshu");
    if (armature)
    {
        armature->getAnimation()->playByIndex(0, -1, -1, kLoopAsExported);
        armature->setScale(2.0f);
        armature->setPosition(windowCentre());
        layer->addChild(armature, kCompoundArmatureZOrder);
    }
    // Queued even when the armature could not be made. Otherwise the black layer would stay up and
    // go on swallowing touches.
    layer->runAction(CCSequence::create(CCDelayTime::create(kFullScreenSeconds),
                                        callback(callfuncN_selector(AnimationHelper::onCanshuAnimationFinished)),
                                        nullptr));
}

void AnimationHelper::playEquipUpdateAnimation()
{
    UIModalLayer* layer = showFullScreenLayer();
    if (!layer)
    {
        return;
    }
    const std::string sheet = ResManager::GetSingletonPtr()->GetAnimationPath("wq.plist");
    CCAnimation* animation = frameAnimation(sheet.c_str(), "WQ%04d.png", 12, 0.08f);
    CCSprite* sprite = effectSprite(sheet, "WQ0001.png");
    if (sprite)
    {
        sprite->setScale(2.0f);
        sprite->setPosition(windowCentre());
        layer->addChild(sprite);
        sprite->runAction(CCAnimate::create(animation));
    }
    // The twelve frames take 12 * 0.08 = 0.96 seconds, so the layer stays about a second longer.
    // The timer runs on the layer and does not depend on the sprite, which may have been skipped.
    layer->runAction(CCSequence::create(CCDelayTime::create(kFullScreenSeconds),
                                        callback(callfuncN_selector(AnimationHelper::onEquipUpdateAnimationFinished)),
                                        nullptr));
}

// The guide step starts while the layer is still up. Removing the layer comes last because that
// may free it, so it must not be touched afterwards. Without a guide the layer is removed all the
// same.
void AnimationHelper::finishFullScreenEffect(CCNode* layer, int guideStep)
{
    if (!layer)
    {
        return;
    }
    if (GuideLayer* guide = GuideLayer::getInstance())
    {
        guide->startGuide(guideStep);
    }
    layer->removeFromParentAndCleanup(true);
}

void AnimationHelper::onCanshuAnimationFinished(CCNode* layer)
{
    finishFullScreenEffect(layer, kCompoundGuideStep);
}

void AnimationHelper::onEquipUpdateAnimationFinished(CCNode* layer)
{
    finishFullScreenEffect(layer, kUpgradeGuideStep);
}

void AnimationHelper::addAnimationForTishi(CCObject* object)
{
    // The cast gives null for a null object as well as for one that is not a widget, so both end
    // quietly below.
    UIWidget* widget = dynamic_cast<UIWidget*>(object);
    if (!widget || !widget->getRenderer())
    {
        return;
    }
    CCAnimation* animation = frameAnimation(kHintSheet, "ui_fang00%02d.png", 11, 0.17f);
    CCSprite* mark = effectSprite(kHintSheet, "ui_fang0001.png");
    if (!mark)
    {
        return;
    }
    mark->setPosition(CCPointZero);
    // The tag is the handle by which the mark can be found again on the renderer. That matters
    // because the animation repeats without end, 11 * 0.17 = 1.87 seconds a round, and does not
    // remove the mark itself.
    widget->getRenderer()->addChild(mark, 0, kHintMarkTag);
    mark->runAction(CCRepeatForever::create(CCAnimate::create(animation)));
}

void AnimationHelper::playLightningAnimation(CCNode* target, float delay)
{
    if (!target)
    {
        return;
    }
    // The number is not padded, so this pattern fits one-digit frames, ma_sd0001 to ma_sd0007. The
    // sprite below is made with the last of them, which is what shows until the delay is over.
    CCAnimation* animation = frameAnimation(kLightningSheet, "ma_sd000%d.png", 7, 0.08f);
    CCSprite* lightning = effectSprite(kLightningSheet, "ma_sd0007.png");
    if (!lightning)
    {
        return;
    }
    lightning->setPosition(ccp(320, target->getContentSize().height / 2));
    target->addChild(lightning, kLightningZOrder);
    lightning->runAction(CCSequence::create(
        CCDelayTime::create(delay), CCAnimate::create(animation),
        callback(callfuncN_selector(AnimationHelper::onLightningAnimationFinished)), nullptr));
}

void AnimationHelper::onLightningAnimationFinished(CCNode* sprite)
{
    if (!sprite)
    {
        return;
    }
    sprite->removeFromParentAndCleanup(true);
    // Takes the sheet's frames out of the shared cache, so they can not be counted on after a
    // lightning has ended. The next playLightningAnimation() loads them again through
    // frameAnimation().
    CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(kLightningSheet);
}

// The object has to be an enemy tile and a widget at once, and its head image must exist. The
// burst takes the head's position but is added to the tile's widget, and it is removed after the
// delay and 8 * 0.08 = 0.64 seconds of frames.
void AnimationHelper::playEnterBomb(CCObject* object, float delay)
{
    EnemyTile* tile = dynamic_cast<EnemyTile*>(object);
    UIWidget* widget = dynamic_cast<UIWidget*>(object);
    UIWidget* head = tile ? tile->getHeadImg() : nullptr;
    if (!widget || !head)
    {
        return;
    }
    const std::string sheet = ResManager::GetSingletonPtr()->GetAnimationPath("enter_bomb.plist");
    CCAnimation* animation = frameAnimation(sheet.c_str(), "enter_bomb%04d.png", 8, 0.08f);
    CCSprite* burst = effectSprite(sheet, "enter_bomb0001.png");
    if (!burst)
    {
        return;
    }
    burst->setPosition(head->getPosition());
    widget->addRenderer(burst, 0);
    burst->runAction(CCSequence::create(CCDelayTime::create(delay), CCAnimate::create(animation),
                                        callback(callfuncN_selector(AnimationHelper::onEnterBombFinished)),
                                        nullptr));
}

void AnimationHelper::onEnterBombFinished(CCNode* sprite)
{
    if (sprite)
    {
        sprite->removeFromParentAndCleanup(true);
    }
}

void AnimationHelper::playFightDamage_1027(CCNode* target, float delay)
{
    if (!target)
    {
        return;
    }
    const std::string sheet = ResManager::GetSingletonPtr()->GetAnimationPath("hytx_bomb.plist");
    CCAnimation* animation = frameAnimation(sheet.c_str(), "hytx_bomb%04d.png", 12, 0.08f);
    CCSprite* burst = effectSprite(sheet, "hytx_bomb0001.png");
    if (!burst)
    {
        return;
    }
    // An opacity of 10 out of 255 keeps the first frame almost unseen during the delay. The fade
    // then brings it up in 0.1 seconds, and the twelve frames play three times, 3 * 12 * 0.08 =
    // 2.88 seconds.
    burst->setOpacity(10);
    const CCSize size = target->getContentSize();
    burst->setPosition(ccp(size.width / 2, size.height / 2));
    target->addChild(burst, 0);
    burst->runAction(CCSequence::create(CCDelayTime::create(delay), CCFadeIn::create(0.1f),
                                        CCRepeat::create(CCAnimate::create(animation), 3), nullptr));
}

// The export file and the armature are named separately, since one need not be called like the
// other. Mirroring comes from the argument and leaves the helper's own flag alone. The result is
// null without a widget or when the armature can not be made, so callers must check it before use.
CCArmature* AnimationHelper::playAnimation(UIWidget* widget, const char* exportName, const char* armatureName,
                                           int unused, int movementIndex, bool loop, bool mirror,
                                           const CCPoint& position)
{
    CC_UNUSED_PARAM(unused);
    if (!widget)
    {
        return nullptr;
    }
    loadExport(exportName);
    CCArmature* armature = CCArmature::create(armatureName);
    if (!armature)
    {
        return nullptr;
    }
    armature->getAnimation()->playByIndex(movementIndex, -1, -1, loop ? kPlayAnimationRepeat : kLoopAsExported);
    armature->setPosition(position);
    if (mirror)
    {
        armature->setScaleX(-1.0f);
    }
    widget->addRenderer(armature, 0);
    return armature;
}

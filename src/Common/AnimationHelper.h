#ifndef GAME_COMMON_ANIMATIONHELPER_H
#define GAME_COMMON_ANIMATIONHELPER_H

#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"

namespace engine2d {
class CCAction;
class CCAnimation;
class CCNode;
class CCSequence;
namespace extension {
class CCArmature;
class UIWidget;
}
}

// The maker of the effects screens lay over their content: skill effects by skill id,
// frame effects, the two full-screen celebrations, the hint mark and the shake and flash
// builders. The one instance is the target of the timed stages and the finishing
// callbacks; the application's shutdown destroys it.
class AnimationHelper : public engine2d::CCObject
{
public:
    // The child tag of a widget renderer's hint mark: a widget carries news while it has one.
    static constexpr int kHintMarkTag = 20;

    static AnimationHelper* getInstance();
    static void destroy();

    AnimationHelper();

    // Not run. A count of 0 without a delay yields null, so callers pass at least 1.
    static engine2d::CCSequence* getShakeAnimation(float delay, int count, float duration, float dx, float dy);
    static engine2d::CCSequence* getFlashAnimation(float delay, int count, float duration, int opacity);
    // The cached sprite frames named by the pattern with the numbers first to last; null
    // when one is missing.
    static engine2d::CCAnimation* cachedFrameAnimation(const char* pattern, int first, int last, float delay);

    // Ids without an effect only store the mirror flag.
    static void playSkillAnimation(engine2d::CCNode* target, int skillId, bool mirror);
    static void playCanshuAnimation();
    static void playEquipUpdateAnimation();
    // Each call adds one more mark; callers look for the tag first.
    static void addAnimationForTishi(engine2d::CCObject* widget);
    static void playLightningAnimation(engine2d::CCNode* target, float delay);
    // Anything but a widget that is an enemy tile is ignored.
    static void playEnterBomb(engine2d::CCObject* tile, float delay);
    static void playFightDamage_1027(engine2d::CCNode* target, float delay);
    // The armature added to the widget; null for a null widget or an unknown armature.
    static engine2d::extension::CCArmature* playAnimation(engine2d::extension::UIWidget* widget,
                                                         const char* exportName, const char* armatureName,
                                                         int unused, int movementIndex, bool loop, bool mirror,
                                                         const engine2d::CCPoint& position);

    // The mirror flag of the last skill effect started; later stages read it when they fire.
    bool isMirror() const { return m_bMirror; }

    void playSkill_0001(engine2d::CCNode* target);
    void playSkill_0001_2(engine2d::CCNode* hit);
    void playSkill_1025(engine2d::CCNode* target);
    void playSkill_1025_2(engine2d::CCNode* target);
    void playSkill_1026(engine2d::CCNode* target);
    void playSkill_1026_2(engine2d::CCNode* target);
    void playSkill_1026_3(engine2d::CCNode* target);
    void playSkill_1027(engine2d::CCNode* target);
    void playSkill_1027_2(engine2d::CCNode* target);
    void playSkill_1028(engine2d::CCNode* target);
    void playSkill_1029(engine2d::CCNode* target);
    void playSkill_1030(engine2d::CCNode* target);
    void playSkill_1031(engine2d::CCNode* target);
    void playSkill_1048(engine2d::CCNode* target);
    void playSkill_1049(engine2d::CCNode* target);
    void playSkill_1050(engine2d::CCNode* target);
    void playSkill_1051(engine2d::CCNode* target);
    void playSkill_1054(engine2d::CCNode* target);
    void playSkill_1055(engine2d::CCNode* target);
    void playSkill_1055_2(engine2d::CCNode* target);
    void playSkill_1056(engine2d::CCNode* target);
    void playSkill_1057(engine2d::CCNode* target);

    void onCanshuAnimationFinished(engine2d::CCNode* layer);
    void onEquipUpdateAnimationFinished(engine2d::CCNode* layer);
    void onLightningAnimationFinished(engine2d::CCNode* sprite);
    void onEnterBombFinished(engine2d::CCNode* sprite);

private:
    static AnimationHelper* s_instance;

    // An x scale that follows the mirror flag.
    float mirrored(float scaleX, float mirrorScaleX) const { return m_bMirror ? mirrorScaleX : scaleX; }
    // The export file has its textures named inside it.
    engine2d::extension::CCArmature* addArmature(engine2d::CCNode* target, const char* name, int loop,
                                                 float scaleX, float scaleY, const engine2d::CCPoint& position);
    // The export of one sheet named after the base with a 0.
    void playSingleSheetSkill(engine2d::CCNode* target, int skillId, int loop, float scaleX, float scaleY,
                              const engine2d::CCPoint& position);
    void runStageAfter(engine2d::CCNode* target, float delay, void (AnimationHelper::*stage)(engine2d::CCNode*));
    static void finishFullScreenEffect(engine2d::CCNode* layer, int guideStep);

    bool m_bMirror;
};

#endif

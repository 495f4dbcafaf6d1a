#ifndef GAME_FIGHT_FIGHTANIMATIONS_H
#define GAME_FIGHT_FIGHTANIMATIONS_H

#include <memory>
#include <string>
#include <vector>

#include "Game/Fight/FightAnimationHooks.h"

namespace engine2d {
class CCNode;
namespace extension {
class UILayer;
class UIWidget;
}
}

namespace game {
class BattleFight;
}

// What the fight shows of passives and skills: the passive texts and type marks on the
// portraits before the first attack, the small skill's strip across the attacker's row, and
// the big skill's full-screen sequence (band, silhouettes, text, effect, hits and total).
// Every step is a delayed call on a node of the scene that owns what it was handed.
class FightAnimations : public FightAnimationHooks
{
public:
    static constexpr float kPassiveStep = 1.625f;
    static constexpr float kPassiveTypeAfterText = 0.625f;
    static constexpr float kPassiveTypeShown = 1.1f;
    static constexpr float kSmallSkillLength = 2.0f;
    static constexpr float kBigSkillLength = 6.5f;
    // Tag of the big skill's layer, for whoever looks for it on the fight layer.
    static constexpr int kBigSkillLayerTag = 1032;
    // Skill kinds of the design table.
    static constexpr int kSingleBigSkill = 7000;
    static constexpr int kGroupBigSkill = 7001;
    static constexpr int kFirstPassive = 7002;
    static constexpr int kLastPassive = 7005;

    int playPassives(FightScene& scene, FightItem& tile, const game::BattleSoldier& soldier) override;
    float playSmallSkill(FightScene& scene, const game::BattleEvent& event, float t) override;
    float playBigSkill(FightScene& scene, const game::BattleEvent& event, float t) override;
    std::vector<std::string> armaturesOf(const game::BattleReport& report) override;

    // "BG%d%d%d.png" with one digit from a draw of the random source (0 to 2^31 - 1).
    static std::string bandName(int draw);
    // The type mark of a passive kind; empty for other kinds.
    static std::string passiveTypeArmature(int kind);
    // The armature a small skill throws at the target's row.
    static std::string thrownArmature(int skillId);
    // The burst on each target of a group big skill; empty where an effect of its own plays.
    static std::string groupBombArmature(int skillId);

private:
    using LayerHandle = std::shared_ptr<engine2d::extension::UILayer>;

    // The armature on the portrait after the delay, removed shownFor seconds later; a
    // shownFor of 0 leaves it there.
    static void runBuffAnimation(FightScene& scene, engine2d::extension::UIWidget* widget, const std::string& name,
                                 float delay, float shownFor);
    static void onSmallFightAnimation(FightScene& scene, engine2d::CCNode* row, const game::BattleEvent& event);
    static void addSmallSkillPortrait(FightScene& scene, engine2d::extension::UILayer* layer,
                                      const game::BattleEvent& event);
    static void runSmallSkillHit(FightScene& scene, const game::BattleEvent& event, float hitAt);
    static void onBigFightAnimation(FightScene& scene, const game::BattleEvent& event);
    static void addBand(FightScene& scene, engine2d::CCNode* layer, int attacker);
    static void onBigFightHeroShadow(FightScene& scene, const LayerHandle& layer, const game::BattleEvent& event);
    static void onBigFightTextAnimation(FightScene& scene, engine2d::extension::UILayer* layer,
                                        const game::BattleEvent& event);
    static void onBigFightAttackAnimation(engine2d::extension::UILayer* layer, const game::BattleEvent& event);
    static void onBigFightDamageAnimation(FightScene& scene, engine2d::extension::UILayer* layer,
                                          const game::BattleEvent& event);
    static long long showGroupHit(FightScene& scene, engine2d::extension::UILayer* layer, const game::BattleFight& fight,
                                  int skillId, int topRowY);
    static long long showSingleHit(FightScene& scene, engine2d::extension::UILayer* layer,
                                   const game::BattleEvent& event);
    static void addTotal(engine2d::extension::UILayer* layer, long long total);
    static void blackOut(engine2d::CCNode* layer);
    static void addSkillArmatures(int skillId, std::vector<std::string>& names);
};

#endif

#ifndef GAME_GAME_SCENE_SKILL_UPDATA_LAYER_H
#define GAME_GAME_SCENE_SKILL_UPDATA_LAYER_H

#include <string>

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"
#include "Game/Scene/skills/SkillFeedBoard.h"

class Hero;
class LayerBase;
class Skill;

namespace engine2d {
class CCSprite;
namespace extension {
class UIDragPanel;
class UILabel;
class UILoadingBar;
} // namespace extension
} // namespace engine2d

// The skill upgrade screen's one layer: the skill being upgraded with its level, effect
// and experience previews, and the two panels of skills to feed it. OK sends every fed
// skill, asking first when one of them is of star 4 or above; the reply raises the skill
// and takes the fed skills from the player.
//
// The target is held as what finds it again in the player record (its unique id, or the
// hero whose innate skill it is), so a skill list replaced meanwhile leaves it dangling
// nowhere; a skill found in neither place is kept as the layer's own copy.
class Skill_updata_Layer : public engine2d::extension::UILayer
{
public:
    static constexpr int kMessageType = 0;
    static constexpr int kUpgradeChipColumn = 180;
    static const SkillChipStyle kChipStyle;

    static LayoutDeclaration layoutDeclaration();
    static Skill_updata_Layer* create();

    Skill_updata_Layer();
    ~Skill_updata_Layer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    virtual void UpdateScene(float dt);
    virtual void MapTouchKey();

    // The skill to upgrade; the running total starts at its experience.
    void setSkill(const Skill* skill);
    void setHero(const Hero* hero);

    void OnTouchOk(engine2d::CCObject* sender);
    void OnTouchExit(engine2d::CCObject* sender);
    void OnTouchDragLeft(engine2d::CCObject* sender);
    void OnTouchDragRight(engine2d::CCObject* sender);
    void HintSure(engine2d::CCObject* sender);
    void HintExit(engine2d::CCObject* sender);
    void OnRecvSkillUpdate(void* msg);

    // The skill being upgraded as it stands in the record; null when it is gone.
    Skill* target();
    const SkillFeedBoard& board() const { return m_board; }
    float runningTotal() const { return m_board.total(); }
    bool isAsking() const { return m_asking; }
    LayerBase* layout() const { return m_layout; }

private:
    void LoadSkill();
    void UpdateSkillUI();
    void Hint(bool show);
    void feed(engine2d::CCObject* sender, bool left);
    // The request for the fed skills: the innate-skill one for a skill without its own id
    // whose hero is known. Nothing goes out for an empty feed.
    void send();
    // Whether the upgrade goes up as the hero's innate skill: a skill without its own id
    // whose hero is known.
    bool upgradesInnate(const Skill& skill) const;
    // Takes the level and experience of the reply to the request sent; false for another.
    bool raise(Skill& skill, void* msg);
    void observeUpgrades();
    bool feedable();
    void showHeader(const Skill& skill);
    void showLevels(const Skill& skill, int nextLevel);
    void showBar(int reachedLevel, int progress, int span, int percent);
    engine2d::extension::UILabel* label(const char* name);
    void styleLabel(const char* name);

    SkillFeedBoard m_board;
    LayerBase* m_layout;
    std::string m_targetId;
    std::string m_heroId;
    Skill* m_ownCopy;
    engine2d::CCSprite* m_success;
    engine2d::extension::UILoadingBar* m_bar;
    bool m_asking;
};

#endif

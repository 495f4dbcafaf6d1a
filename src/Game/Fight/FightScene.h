#ifndef GAME_GAME_SCENE_FIGHTSCENE_H
#define GAME_GAME_SCENE_FIGHTSCENE_H

#include <string>
#include <vector>

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"
#include "cocoa/CCGeometry.h"
#include "game.pb.h"

namespace engine2d {
namespace extension {
class CCArmature;
class UIImageView;
class UILabel;
class UIWidget;
}
}

class CCButton;
class FightItem;
class FightRowLayer;
class LayerBase;

// The screen on which every fight is watched: the two teams enter as rows of tiles, the
// side with more renown is marked as striking first, rounds 1 and 2 of the report play
// event by event, a close fight ends in the duel, and the scene pops itself.
//
// A caller makes it with new, runs init, autoreleases it, may call setRankData, calls one
// setFightData, may call setFirstFight, and pushes it with SceneMgr::PushState. The fight
// pops itself when it is over (SceneMgr::PopState with true), so the caller learns of the
// end by its own Resume and onEnter.
class FightScene : public SceneBase
{
public:
    static constexpr int kSkipZOrder = 100;
    static constexpr float kSkipAfter = 10.0f;
    static constexpr float kEntryStep = 0.2f;
    static constexpr int kEnemyEntryRows = 4;
    static constexpr float kEnemyTileX = 360.0f;
    static constexpr float kRowSpacing = 100.0f;
    static constexpr float kRowsCentre = 430.0f;
    static constexpr float kFlashAfterEntry = 1.5f;
    static constexpr float kPassivesAfterFlash = 1.5f;
    static constexpr float kPassiveStep = 1.625f;
    static constexpr float kMarkAfterPassives = 0.5f;
    static constexpr float kRoundAfterMark = 0.5f;
    static constexpr float kEventGap = 0.5f;
    static constexpr float kRoundTail = 2.0f;
    static constexpr float kSecondRoundLead = 1.5f;
    static constexpr float kPlainAttackLength = 0.13f;
    static constexpr float kMarkX = 106.0f;
    static constexpr int kFirstNpc = 8000;
    static constexpr int kDecidedRank = 2;
    // A first-round hit on the enemy without a blood value counts as this much.
    static constexpr int kUnknownEnemyBlood = 100000000;
    static constexpr int kBattleMusic = 1;
    static constexpr int kHubMusic = 0;
    static constexpr int kFullGuideStep = 14;

    static LayoutDeclaration layoutDeclaration();

    // A new autoreleased fight scene, or null when it cannot be built.
    static FightScene* create();

    FightScene();
    ~FightScene() override;

    bool init() override;

    // holdTimer: the skip timer never runs; skipAllowed: the skip button may become active;
    // fixedOwnName: the own side is labelled with the text of "J17" instead of the player's
    // name. The battle's rank becomes the rank; its report (an empty one when absent) is copied.
    void setFightData(const game::Battle* battle, bool holdTimer, bool skipAllowed, bool fixedOwnName);
    void setFightData(const game::BattleReport* report, bool holdTimer, bool skipAllowed, bool fixedOwnName);
    // Signed: a magnitude of 2 or more ends the fight after round 2, otherwise the duel follows.
    // Read when round 3 would begin, so it may come after setFightData.
    void setRankData(int rank) { m_rank = rank; }
    // While set, skip only shows a toast.
    void setFirstFight(bool firstFight) { m_firstFight = firstFight; }

    sceneState_t GetSceneState() override { return SS_Fight; }
    void MapTouchKey() override {}
    void UpdateScene(float dt) override;
    void onEnter() override;
    void onExit() override;
    // The end of the fight: the scene pops itself (once).
    void fightOver(float dt = 0.0f);

    void onTouchBackground(engine2d::CCObject* sender);
    void onBtnSkipClick(engine2d::CCObject* sender);

    engine2d::extension::UIWidget* getHeroHeadImgByPosition(int p);
    FightRowLayer* getRowLayerByPosition(int p);
    FightItem* getTileByPosition(int p);
    std::string getHeroHeadNameByPosition(int p);
    std::string getHeroBodyNameByPosition(int p);
    int getHeroTypeByPosition(int p);
    static std::string getHeroHeadNameByType(int type);
    static std::string getHeroBodyNameByType(int type);
    // Odd positions are the defending side's.
    static bool isEnemySide(int p) { return (p & 1) != 0; }

    engine2d::extension::CCArmature* playAnimation(engine2d::extension::UIWidget* parent, const char* name, bool flip,
                                                   const engine2d::CCPoint& pos);
    engine2d::extension::CCArmature* playAnimation(engine2d::CCNode* parent, const char* file, const char* armature,
                                                   int unused, int index, bool loop, bool flip,
                                                   const engine2d::CCPoint& pos);
    // The first movement of the armature of the same name as its file.
    engine2d::extension::CCArmature* playAnimation(engine2d::CCNode* parent, const std::string& name, bool loop,
                                                   bool flip, const engine2d::CCPoint& pos);
    static void loadAnimationAsync(const char* name, int unused);
    void runRoundBeginAnimation(int round);
    void onRoundBeginOver();
    void onPlainHit(engine2d::CCNode* target);
    void onPlainHitMirrored(engine2d::CCNode* target);

    // The playback steps, each chained from the one before by a delayed call.
    void playEnterAnimation();
    void onSelfEnter(engine2d::CCObject* tile);
    void onEnemyEnter(engine2d::CCObject* tile);
    void playFlashAnimation();
    void playAddBufAnimation();
    void playFirstAttackAnimation();
    void playFirstRoundAnimation();
    void playSecondRoundAnimation();
    void playThirdRoundAnimation();
    void runFightAnimation(const game::BattleEvent& event, float& t);
    void runNormalFightAnimation(const game::BattleEvent& event, float& t);
    void runDamageAnimation(const game::BattleFight& fight, float t);
    // The attacker's portrait steps back, strikes and returns, starting after delay.
    void runLunge(engine2d::extension::UIWidget* head, bool enemyAttacker, float delay);
    void onHeroDamage(engine2d::CCObject* hit);
    // Every row leaves the field; the row and tile lists are emptied.
    void clearRows();
    // Soldiers with no blood left leave the soldier lists; the rest keep their order.
    void clearHerosTeam();

    const game::BattleReport& getReport() const { return m_report; }
    int getRank() const { return m_rank; }
    bool getHoldTimer() const { return m_holdTimer; }
    bool getSkipAllowed() const { return m_skipAllowed; }
    bool getFixedOwnName() const { return m_fixedOwnName; }
    bool getFirstFight() const { return m_firstFight; }
    float getSkipTimer() const { return m_skipTimer; }
    bool isRoundOneStarted() const { return m_roundOneStarted; }
    LayerBase* getLayer() const { return m_layer; }
    CCButton* getSkipButton() const { return m_skip; }
    const std::vector<FightRowLayer*>& getRows() const { return m_rows; }
    const std::vector<FightItem*>& getSelfTiles() const { return m_selfTiles; }
    const std::vector<FightItem*>& getEnemyTiles() const { return m_enemyTiles; }
    const std::vector<game::BattleSoldier>& getSelfSoldiers() const { return m_selfSoldiers; }
    const std::vector<game::BattleSoldier>& getEnemySoldiers() const { return m_enemySoldiers; }
    // Null when the fight's layout lacks it.
    engine2d::extension::UIWidget* getWidget(const char* name);
    // The layer of the duel, a child of the fight layer; null before the duel.
    engine2d::CCNode* getDuelLayer() const { return m_duelLayer; }
    void setDuelLayer(engine2d::CCNode* layer) { m_duelLayer = layer; }

private:
    void buildRows(size_t count);
    // The row of a first-layout tile, or null (logged) when the report names a row that
    // does not exist.
    FightRowLayer* rowForPosition(int p);
    FightItem* addTile(bool enemy, const game::BattleSoldier& soldier, FightRowLayer* row);
    void registerHits(const game::BattleRound& round, bool substituteBlood);
    float playRound(const game::BattleRound& round, float t);
    void runAfter(float delay, void (FightScene::*step)());
    void preloadSkillArmatures();
    void runEntry(FightItem* tile, float delay);
    void popOnce();
    game::BattleSoldier* soldierAt(int p);

    game::BattleReport m_report;
    int m_rank;
    bool m_holdTimer;
    bool m_skipAllowed;
    bool m_fixedOwnName;
    float m_skipTimer;
    bool m_roundOneStarted;
    bool m_firstFight;
    bool m_skipShown;
    // The active look is put on once: each frame after would load the pictures again.
    bool m_skipActive;
    bool m_popped;
    LayerBase* m_layer;
    engine2d::extension::UIImageView* m_back;
    engine2d::extension::UILabel* m_ownName;
    engine2d::extension::UILabel* m_enemyName;
    engine2d::extension::UILabel* m_ownRenown;
    engine2d::extension::UILabel* m_enemyRenown;
    engine2d::extension::UIImageView* m_bottom;
    CCButton* m_skip;
    engine2d::extension::UIWidget* m_banner;
    engine2d::CCNode* m_duelLayer;
    std::vector<FightRowLayer*> m_rows;
    std::vector<FightItem*> m_selfTiles;
    std::vector<FightItem*> m_enemyTiles;
    std::vector<game::BattleSoldier> m_selfSoldiers;
    std::vector<game::BattleSoldier> m_enemySoldiers;
};

#endif

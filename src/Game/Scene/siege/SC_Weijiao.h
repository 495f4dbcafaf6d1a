#ifndef GAME_GAME_SCENE_SC_WEIJIAO_H
#define GAME_GAME_SCENE_SC_WEIJIAO_H

#include "Common/CreateNode.h"
#include "Common/SceneBase.h"

namespace engine2d {
class CCNode;
}

namespace game {
class m_sieges_index;
}

// The siege event (scene state 26): holds the state of the player's siege as the server
// reports it and shows one step layer at a time - the start page, the attribute choice,
// the opponents, the star exchange or the award. The layers read and write the state
// through the one instance; it is forgotten when the scene goes.
class SC_Weijiao : public SceneBase
{
public:
    enum LayerType
    {
        kNoLayer = 0,
        kMainLayer = 1,
        kSelectAttrLayer = 2,
        kSelectNpcLayer = 3,
        kAddAttrLayer = 4,
        kGetRewardLayer = 5,
    };

    static constexpr int kMaxSieges = 3;
    // The hero list bar sits this far above where the other screens put it.
    static constexpr float kHeroListLift = 768.0f;

    static SC_Weijiao* getInstance();
    static SC_Weijiao* create();
    // Makes the siege the scene of its state.
    static void Register();

    ~SC_Weijiao() override;
    SC_Weijiao(const SC_Weijiao&) = delete;
    SC_Weijiao& operator=(const SC_Weijiao&) = delete;

    bool init() override;
    void onEnter() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;

    virtual int getRemainSiege() { return m_remainSiege; }
    virtual void setRemainSiege(int value) { m_remainSiege = value; }
    virtual int getSiegeRound() { return m_siegeRound; }
    virtual void setSiegeRound(int value) { m_siegeRound = value; }
    virtual int getSiegeStar() { return m_siegeStar; }
    virtual void setSiegeStar(int value) { m_siegeStar = value; }
    virtual int getUseStar() { return m_useStar; }
    virtual void setUseStar(int value) { m_useStar = value; }
    virtual int getSiegeLastStar() { return m_siegeLastStar; }
    virtual void setSiegeLastStar(int value) { m_siegeLastStar = value; }
    virtual int getStarNum() { return m_starNum; }
    virtual void setStarNum(int value) { m_starNum = value; }
    virtual int getRank() { return m_rank; }
    virtual void setRank(int value) { m_rank = value; }
    virtual int getStep() { return m_step; }
    virtual void setStep(int value) { m_step = value; }
    virtual int getRound() { return m_round; }
    virtual void setRound(int value) { m_round = value; }
    virtual int getGouyu() { return m_gouyu; }
    virtual void setGouyu(int value) { m_gouyu = value; }
    virtual int getAddHP() { return m_addHP; }
    virtual void setAddHP(int value) { m_addHP = value; }
    virtual int getAddAttack() { return m_addAttack; }
    virtual void setAddAttack(int value) { m_addAttack = value; }
    virtual int getAddDef() { return m_addDef; }
    virtual void setAddDef(int value) { m_addDef = value; }
    virtual int getAddForce() { return m_addForce; }
    virtual void setAddForce(int value) { m_addForce = value; }
    virtual bool getNeedRequest() { return m_needRequest; }
    virtual void setNeedRequest(bool value) { m_needRequest = value; }

    // Replaces the step layer on screen with a new one of the type.
    void setLayerType(LayerType type);
    // Payload: the game::m_sieges_index reply.
    void onRecvSiege(void* msg);

    LayerType getLayerType() const { return m_layerType; }
    engine2d::CCNode* getCurrentLayer() const { return m_curLayer; }

private:
    friend SC_Weijiao* createNode<SC_Weijiao>();

    static SC_Weijiao* m_instance;

    SC_Weijiao();

    void attachSharedLayers();
    void storeIndex(const game::m_sieges_index& index);
    // The step layer the server's step asks for, unless that type is already shown.
    void followStep(int step, int lastStar);
    void showUnlessShown(LayerType type);
    static engine2d::CCNode* buildLayer(LayerType type);

    engine2d::CCNode* m_curLayer;
    LayerType m_layerType;
    int m_remainSiege;
    int m_siegeRound;
    int m_siegeStar;
    int m_useStar;
    int m_siegeLastStar;
    int m_starNum;
    int m_rank;
    int m_step;
    int m_round;
    int m_gouyu;
    int m_addHP;
    int m_addAttack;
    int m_addDef;
    int m_addForce;
    bool m_needRequest;
};

#endif

#ifndef GAME_GAME_SCENE_SC_CREATEROLE_H
#define GAME_GAME_SCENE_SC_CREATEROLE_H

#include "Common/SceneBase.h"

namespace engine2d {
class CCObject;
namespace extension {
class UIButton;
} // namespace extension
} // namespace engine2d

// Role creation (scene state 28): hosts one layer at a time, the hero choice, the intro
// movie with the name entry, or the intro story with its skip button. One scene at a time,
// made on first use; the next role creation after it has gone makes a fresh one.
class SC_CreateRole : public SceneBase
{
public:
    enum LayerType
    {
        kNoLayer = 0,
        kSelectRole = 1,
        kCreateName = 2,
        kStory = 3,
    };

    static constexpr int kSkipTouchPriority = -231;
    static constexpr int kSkipZOrder = 100;
    static constexpr float kSkipBelowTop = 50.0f;
    static constexpr float kNameLayerParkedY = 2000.0f;
    static const char kSkipButtonName[];

    static SC_CreateRole* getInstance();
    // The scene maker of state 28 and the hooks the login, hero and name layers hand over
    // through; a maker registered before is kept, and the hooks with it.
    static void Register();

    ~SC_CreateRole() override;
    SC_CreateRole(const SC_CreateRole&) = delete;
    SC_CreateRole& operator=(const SC_CreateRole&) = delete;

    bool init() override;
    sceneState_t GetSceneState() override;
    void MapTouchKey() override;
    void UpdateScene(float dt) override;

    void setLayerType(LayerType type);
    void onVideoPlayFinished(void* msg);
    void onBtnSkip(engine2d::CCObject* sender);

    // The first hero the player chose, or 0.
    int getHeroId() const { return m_heroId; }
    void setHeroId(int heroId) { m_heroId = heroId; }
    LayerType getLayerType() const { return m_layerType; }
    engine2d::CCNode* getCurrentLayer() const { return m_curLayer; }
    // Null until the story first shows.
    engine2d::extension::UIButton* getSkipButton() const { return m_btnSkip; }

private:
    template <class Node, class... Arguments>
    friend Node* createNode(Arguments&&... arguments);

    SC_CreateRole();

    static SC_CreateRole* m_instance;

    void dropCurrentLayer();
    void showStory();
    void showMovieAndName();
    void addCurrentLayer();
    void buildSkipButton();

    engine2d::CCNode* m_curLayer;
    int m_heroId;
    LayerType m_layerType;
    engine2d::extension::UIButton* m_btnSkip;
};

#endif

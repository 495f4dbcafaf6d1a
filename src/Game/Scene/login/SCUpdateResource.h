#ifndef GAME_GAME_SCENE_SCUPDATERESOURCE_H
#define GAME_GAME_SCENE_SCUPDATERESOURCE_H

#include <string>

#include "Common/ResourceManager.h"
#include "Game/Scene/SceneState.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

namespace engine2d {
class CCSprite;
namespace extension {
class UILabel;
class UILayer;
class UILoadingBar;
} // namespace extension
} // namespace engine2d

// The first scene of a run: a splash with a progress bar while the configuration package
// is brought up to the resource server's version, then the login scene. On leaving it
// reads the (possibly updated) texts again and makes the design data every later scene uses.
class SCUpdateResource : public engine2d::CCScene, public ResourceManagerDelegate
{
public:
    // The resource server's base URL; unset, the compiled-in address.
    static const char kResourceServerSetting[];
    static const char kDefaultResourceServer[];
    static const char kDownloadFolder[];
    static const char kPackagePath[];
    static const char kVersionFilePath[];
    static constexpr unsigned int kConnectionTimeout = 5;
    // The bar never shows less, so it is seen from the first frame.
    static constexpr int kLeastPercent = 3;
    static constexpr float kBarLength = 550.0f;
    static constexpr float kFinishDelay = 0.01f;

    SCUpdateResource();
    ~SCUpdateResource() override;
    SCUpdateResource(const SCUpdateResource&) = delete;
    SCUpdateResource& operator=(const SCUpdateResource&) = delete;

    // Allocated, initialised and autoreleased; null when init fails.
    static SCUpdateResource* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual sceneState_t GetSceneState();
    virtual void UpdateScene(float dt);
    virtual void MapTouchKey();

    void onError(ResourceManager::ErrorCode errorCode) override;
    void onProgress(int percent, int downloaded, int total) override;
    void onSuccess() override;

    void createDownloadDir();
    void startUpdateResource(ResourceManager::ResourceType type, const char* packageUrl, const char* versionFileUrl);
    void nextProgress();
    void enterGame();
    void onUpdateFinished();

private:
    static std::string resourceServer();
    void buildScreen();
    void addImage(const char* name, float x, float y);
    void addBar();
    engine2d::extension::UILabel* addLabel(int fontSize, const char* font, float y);
    void addRunner();
    void setStatus(const char* key);
    void reloadStrings();
    static void createDesignData();

    engine2d::extension::UILayer* m_pUILayer;
    engine2d::extension::UILoadingBar* m_pProgressBar;
    engine2d::extension::UILabel* m_pStatusLabel;
    engine2d::extension::UILabel* m_pProgressLabel;
    engine2d::CCSprite* m_pRunner;
    ResourceManager* m_pUpdater;
    std::string m_downloadDir;
};

#endif

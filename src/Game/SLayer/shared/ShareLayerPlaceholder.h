#ifndef GAME_SLAYER_SHARELAYERPLACEHOLDER_H
#define GAME_SLAYER_SHARELAYERPLACEHOLDER_H

#include <string>
#include <vector>

#include "Game/SLayer/shared/ShareHeroList.h"
#include "Game/SLayer/shared/ShareLayer.h"
#include "Game/SLayer/shared/ShareMarquee.h"
#include "Game/SLayer/shared/SharePlayerBoard.h"
#include "Game/SLayer/shared/SharePlayerStrip.h"
#include "Game/SLayer/shared/ShareRecharge.h"

// Stands for a shared layer whose screen is not part of this build: no layout, and every
// call the manager or a screen makes on it is written down in order ("DOAddLayer",
// "UpdateHeroClick 0", "PushContent text" ...). It answers what the manager asks of any
// shared layer, so one class serves every such tag.
class ShareLayerPlaceholder : public ShareLayer,
                              public ShareHeroList,
                              public ShareMarquee,
                              public SharePlayerBoard,
                              public SharePlayerStrip,
                              public ShareRecharge
{
public:
    ShareLayerPlaceholder();

    void Reset() override;
    void DOAddLayer(const engine2d::CCNode* host) override;
    void DORemoveLayer(const engine2d::CCNode* host) override;

    void UpdateHeroClick(unsigned int slot) override;
    void SetHeroInfoLayer(ShareLayer* heroInfo) override;

    SceneBase* GetCurrentSceneBase() override;
    void SetCurrentSceneBase(SceneBase* scene) override;
    void PushContent(const char* text) override;
    using ShareLayer::update;
    void update() override;

    void SetPlayerData() override;
    void SetData(ShareLayer* playerBoard) override;
    void ReVisiable(bool show) override;

    const std::vector<std::string>& GetCalls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }

private:
    void record(const std::string& call);

    std::vector<std::string> m_calls;
    SceneBase* m_currentScene;
};

#endif

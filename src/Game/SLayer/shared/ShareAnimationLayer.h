#ifndef GAME_SLAYER_SHAREANIMATIONLAYER_H
#define GAME_SLAYER_SHAREANIMATIONLAYER_H

#include "Editor/GUI/UILayer.h"

namespace engine2d {
class CCLayer;
class CCParticleSystemQuad;
class CCSprite;
namespace extension {
class CCArmature;
}
} // namespace engine2d

// The player board's animations: the VIP badge and the ball that play every three seconds,
// the water in the ball standing as high as the progress within the player level, bubbles
// that rise as far, and the level's two digits. Built from the player record when made.
class ShareAnimationLayer : public engine2d::extension::UILayer
{
public:
    // A player level shows at most this many.
    static constexpr int kTopLevelShown = 99;

    ShareAnimationLayer();
    ~ShareAnimationLayer() override;

    void onEnter() override;
    void onExit() override;

    // The observer of a stage result during consecutive fighting: water and level anew.
    void onRecvChange(void* data);
    void playAction();
    void addWaterAction();
    void addLevel();
    void setWaterPosition();
    void ChangeLevel();

    float getExpRatio() const { return m_expRatio; }
    engine2d::CCLayer* getWaterLayer() const { return m_waterLayer; }
    engine2d::extension::CCArmature* getWaterArmature() const { return m_waterArmature; }
    engine2d::CCParticleSystemQuad* getBubbles() const { return m_bubbles; }
    engine2d::CCSprite* getLevelTens() const { return m_levelTens; }
    engine2d::CCSprite* getLevelOnes() const { return m_levelOnes; }

private:
    void setLevelDigits();

    engine2d::CCSize m_designSize;
    engine2d::CCSprite* m_topBarSprite;
    engine2d::CCSprite* m_ballFrameSprite;
    engine2d::extension::CCArmature* m_vipArmature;
    engine2d::extension::CCArmature* m_ballArmature;
    engine2d::CCLayer* m_waterLayer;
    engine2d::extension::CCArmature* m_waterArmature;
    engine2d::CCParticleSystemQuad* m_bubbles;
    float m_expRatio;
    engine2d::CCSprite* m_levelTens;
    engine2d::CCSprite* m_levelOnes;
};

#endif

#ifndef GAME_LAYER_ZHAOMURESULTLAYER_H
#define GAME_LAYER_ZHAOMURESULTLAYER_H

#include <memory>

#include "Editor/GUI/UILayer.h"
#include "cocoa/CCGeometry.h"

class Hero;
class HeroCard_layer;

namespace game {
class m_explorations_create;
}

namespace engine2d {
namespace extension {
class CCArmature;
class Layout;
class UIButton;
class UIImageView;
} // namespace extension
} // namespace engine2d

// The announcement of a recruit draw, over everything on the running scene: the drawn
// hero's silhouette slides in, the hero is revealed, and the result shows the hero card,
// a note when the draw was paid out as souls, a six-place prize wheel when the draw
// carries prizes, and the close button, the only way out. Swallows every touch meanwhile.
// Made with new and init; the caller autoreleases it, hands it the reply and shows it.
class ZhaomuResultLayer : public engine2d::extension::UILayer
{
public:
    static constexpr int kTouchPriority = -130;
    static constexpr int kZOrder = 99;
    static constexpr int kPlaces = 6;

    ZhaomuResultLayer();
    ~ZhaomuResultLayer() override;

    bool init() override;
    void onEnter() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    // Keeps a copy of the reply; an earlier copy goes.
    void setData(const game::m_explorations_create* result);
    // Onto the running scene, where entering starts the animation.
    void show();

    void playAnimation();
    void onAnimation2(engine2d::CCObject* sender);
    void onAnimationFinished(engine2d::CCObject* sender);
    void selectAnimation(float dt);
    void onBtnCloseClick(engine2d::CCObject* sender);

    // What the result screen shows, for those who watch it.
    HeroCard_layer* getCard() const { return m_card; }
    engine2d::extension::CCArmature* getStarArmature() const { return m_starArmature; }
    engine2d::extension::UIButton* getCloseButton() const { return m_closeButton; }
    engine2d::extension::UIImageView* getHighlight() const { return m_highlight; }
    engine2d::extension::UIImageView* getPlaceFrame(int place) const;
    engine2d::extension::UIImageView* getPlaceIcon(int place) const;
    engine2d::CCPoint getPlacePosition(int place) const;
    int getHighlightPlace() const { return m_highlightPlace; }
    bool isWheelTurning() const { return m_wheelTurning; }

private:
    // The first card's hero as a record of its own, or null without a card or a design row.
    void makeDrawnHero();
    engine2d::extension::Layout* makeBackground();
    void addSilhouette(engine2d::extension::UIImageView* stage);
    void addPortrait(engine2d::extension::UIImageView* stage);
    void showResult(engine2d::extension::Layout* background);
    void addCard(engine2d::extension::Layout* background, engine2d::extension::UIImageView* backdrop);
    void addSoulNote();
    void addWheel(engine2d::extension::Layout* background);
    void addWheelPlace(engine2d::extension::Layout* background, int place, int heroType, float x);
    void addCloseButton(engine2d::extension::Layout* background);
    void moveHighlight();
    void stopWheel();

    float m_elapsed;
    float m_stepInterval;
    engine2d::extension::UIImageView* m_placeFrames[kPlaces];
    engine2d::extension::UIImageView* m_placeIcons[kPlaces];
    engine2d::extension::UIImageView* m_highlight;
    int m_highlightPlace;
    engine2d::CCPoint m_placePositions[kPlaces];
    std::unique_ptr<game::m_explorations_create> m_result;
    // The card shows this record and does not own it.
    std::unique_ptr<Hero> m_drawnHero;
    int m_stopPlace;
    bool m_wheelTurning;
    HeroCard_layer* m_card;
    engine2d::extension::CCArmature* m_starArmature;
    engine2d::extension::UIButton* m_closeButton;
};

#endif

#ifndef GAME_GAME_SCENE_KOUJUESHINE_H
#define GAME_GAME_SCENE_KOUJUESHINE_H

#include "cocoa/CCObject.h"

namespace engine2d {
class CCClippingNode;
class CCSprite;
namespace extension {
class CCArmature;
class UIWidget;
} // namespace extension
} // namespace engine2d

// The light sweeping across the altar's emblem: a band clipped to the emblem's shape crosses
// it once a second, and the sparkle armature shows every other pass.
class KouJueShine : public engine2d::CCObject
{
public:
    static constexpr float kSweepSeconds = 1.0f;
    static constexpr float kSweepFrom = -65.0f;
    static constexpr float kSweepTo = 65.0f;

    // Builds the shine on the widget's renderer and starts it; autoreleased.
    static KouJueShine* create(engine2d::extension::UIWidget* light);

    KouJueShine();

    // Shows or hides the sparkles; shown again, they play from the start.
    void HideAnimal();

    engine2d::CCClippingNode* clip() const { return m_clip; }
    engine2d::CCSprite* band() const { return m_band; }
    engine2d::extension::CCArmature* stars() const { return m_stars; }

private:
    void build(engine2d::extension::UIWidget* light);
    void addStars(engine2d::extension::UIWidget* light);
    void sweep();

    // Not retained: the widget's renderer holds them.
    engine2d::CCClippingNode* m_clip;
    engine2d::CCSprite* m_band;
    engine2d::extension::CCArmature* m_stars;
};

#endif

#ifndef GAME_LAYER_YUANSHENZHAOMURESULTLAYER_H
#define GAME_LAYER_YUANSHENZHAOMURESULTLAYER_H

#include "Editor/GUI/UILayer.h"

namespace engine2d {
namespace extension {
class UIImageView;
}
} // namespace engine2d

// The short announcement of a hero recruited from its souls: an armature plays, the
// hero's framed head pops up, and the layer removes itself 3.1 s after it entered. It
// covers the screen and swallows every touch meanwhile. Made with new and init; the caller
// autoreleases it, gives it the hero type and adds it to the running scene.
class YuanshenZhaomuResultLayer : public engine2d::extension::UILayer
{
public:
    static constexpr int kTouchPriority = -130;
    static constexpr int kZOrder = 99;

    YuanshenZhaomuResultLayer();

    bool init() override;
    void onEnter() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void setData(int heroType);

    void playAnimation();
    void onAnimation2(engine2d::CCObject* sender);
    void onAnimationFinished(engine2d::CCObject* sender);

    // The framed head, once it popped up; null before, or for a type no table knows.
    engine2d::extension::UIImageView* getHeadFrame() const { return m_headFrame; }

private:
    void popUpHead(engine2d::extension::UIWidget* background);

    int m_heroType;
    engine2d::extension::UIImageView* m_headFrame;
};

#endif

#ifndef GAME_GAME_SLAYER_TOASTLAYER_H
#define GAME_GAME_SLAYER_TOASTLAYER_H

#include "Editor/GUI/UILayer.h"

namespace engine2d {
namespace extension {
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// A short text on the running scene: the plain toast rises and fades by itself; the mascot
// toast dims the screen and waits. Any touch that reaches it closes it. One at a time.
class ToastLayer : public engine2d::extension::UILayer
{
public:
    // Above the message pop-ups (999): a toast raised just before a message arrives would
    // otherwise lie under the message's dimming, grey on grey.
    static constexpr int kZOrder = 1000;
    static constexpr int kMascotTouchPriority = -130;

    // The shown toast, or null; not retained (the scene holds it).
    static ToastLayer* m_instance;

    // Ignored while a toast is shown.
    static void show(const char* text, bool plain);
    static ToastLayer* create();

    ToastLayer();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine2d::CCTouch* pTouch, engine2d::CCEvent* pEvent) override;

    void setMessage(const char* text);
    void onFinished();

    bool isPlain() const { return m_plain; }
    engine2d::extension::UIImageView* getBackground() const { return m_background; }
    engine2d::extension::UILabel* getLabel() const { return m_label; }

private:
    void startPlain();
    void startMascot();

    engine2d::extension::UIImageView* m_background;
    engine2d::extension::UILabel* m_label;
    bool m_plain;
};

#endif

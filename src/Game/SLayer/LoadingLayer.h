#ifndef GAME_GAME_SLAYER_LOADINGLAYER_H
#define GAME_GAME_SLAYER_LOADINGLAYER_H

#include "Editor/GUI/UILayer.h"

// Blocks input while a request is under way: shown after sending, closed by the handler of
// the reply, and gone by itself after a time-out. One at a time.
class LoadingLayer : public engine2d::extension::UILayer
{
public:
    enum LoadingType
    {
        // A spinning image.
        kLoadingNormal = 0,
        // An animated figure.
        kLoadingGirl = 1,
    };

    static constexpr int kZOrder = 100;
    static constexpr int kTouchPriority = -230;
    // The time-out when the caller gives 0 seconds.
    static constexpr int kDefaultSeconds = 7;

    // The shown overlay, or null; not retained (the scene holds it).
    static LoadingLayer* m_instance;

    // Ignored while an overlay is shown.
    static void show(int type, int seconds);
    // Nothing when none is shown.
    static void close();
    static LoadingLayer* create();

    LoadingLayer();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine2d::CCTouch* pTouch, engine2d::CCEvent* pEvent) override;

    void onTimeout(float dt);

    int getLoadingType() const { return m_type; }

private:
    void addFigure();
    void addSpinner();

    int m_type;
};

#endif

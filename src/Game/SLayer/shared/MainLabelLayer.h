#ifndef GAME_SLAYER_MAINLABELLAYER_H
#define GAME_SLAYER_MAINLABELLAYER_H

#include "Common/LayoutDeclaration.h"
#include "Game/SLayer/shared/ShareLayer.h"

// The tab bar (shared layer 100): six buttons that switch between the main screens, and a
// hint mark on four of them while the server reports news for that feature. Its observers
// stay for the whole run, so marks also arrive while no scene shows the bar.
class MainLabelLayer : public ShareLayer
{
public:
    static LayoutDeclaration layoutDeclaration();

    MainLabelLayer();
    ~MainLabelLayer() override;

    void OnTouchReleaseMain(engine2d::CCObject* sender);
    void OnTouchReleaseChuangGuan(engine2d::CCObject* sender);
    void OnTouchReleaseLiLian(engine2d::CCObject* sender);
    void OnTouchReleaseBuZheng(engine2d::CCObject* sender);
    void OnTouchReleaseShiJing(engine2d::CCObject* sender);
    void OnTouchReleaseFuLi(engine2d::CCObject* sender);

    void onRecvTishi_FuLi(void* data);
    void onRecvTishi_ShiJiang(void* data);
    void onRecvTishi_LianBing(void* data);
    void onRecvTishi_ChuangGuan(void* data);

    // One-shot timers the main hub schedules on the bar; each posts its badge event once.
    void onTimeNotifyDrink(float elapsed);
    void onTimeNotifyTaofa(float elapsed);
    void onTimeNotifyShijing(float elapsed);

    // True while the named button carries a hint mark.
    bool hasHintMark(const char* button);

private:
    void addHintMark(const char* button);
    void removeHintMark(const char* button);
    void postOnce(engine2d::SEL_SCHEDULE selector, int event);
};

#endif

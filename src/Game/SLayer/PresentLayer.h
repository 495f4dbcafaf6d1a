#ifndef GAME_GAME_SLAYER_PRESENTLAYER_H
#define GAME_GAME_SLAYER_PRESENTLAYER_H

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"

class Gift;

// The pop-up of a renown title received from the server: one card for a title new to the
// player, or the new card beside the one it had before for a title that rose; building it
// keeps the player's renown list up to date. Closing lets the next queued result event go
// out; the look button leads to the renown scene.
class PresentLayer : public engine2d::extension::UILayer
{
public:
    static constexpr int kTouchPriority = -178;
    static constexpr int kRenownFirst = 23000;
    static constexpr int kRenownLast = 23999;

    static LayoutDeclaration layoutDeclaration();
    // Made, initialised and autoreleased; null when it cannot be initialised.
    static PresentLayer* create();
    // Whether the value of the title carries the marker image.
    static bool hasMarker(int renownType);

    bool init() override;
    void onEnter() override;
    bool ccTouchBegan(engine2d::CCTouch* pTouch, engine2d::CCEvent* pEvent) override;

    // Shows a renown title; anything else builds nothing.
    void setData(const Gift& gift);
    // Shows the first renown title among the kept presents and adds itself to the running
    // scene at the z-order; nothing when they hold none.
    void setData(int zOrder);

    void showGetShengWang(int renownType, int count);
    void showGetShengWang(int renownType, int count, int level);

    void closeShengWang(engine2d::CCObject* sender);
    void getToShengWang(engine2d::CCObject* sender);

private:
    void show(const Gift& gift);
    bool buildCard();
    void fillCard(int renownType, int count, const char* view, const char* name, const char* marker,
                  const char* number);
};

#endif

#ifndef GAME_SLAYER_GUIDELAYER_H
#define GAME_SLAYER_GUIDELAYER_H

#include <string>
#include <vector>

#include "Editor/GUI/UILayer.h"

namespace engine2d {
class CCClippingNode;
class CCDrawNode;
class CCLabelTTF;
class CCSprite;
namespace extension {
class CCArmature;
class CCScale9Sprite;
}
}

// One step of the new-player guide.
struct guide_data_t
{
    int step;
    // The bubble text, already looked up in the string table.
    std::string text;
    // The centre of the hole in design points.
    engine2d::CCPoint pos;
    // How hole and arrow follow a screen taller than the design: 0 stay, 1 by half the
    // extra height, 2 by all of it.
    int attach;
    // The arrow: 0 above the hole, 1 below, 2 left, 3 right; others leave it unplaced.
    int pointer;
};

// The new-player guide: darkens the screen but for a hole over the control to tap, points
// at it with a bobbing arrow and explains it in a bubble beside the mascot. Screens ask for
// steps blindly; only the step the guide expects next is shown, and closing it moves the
// guide on. Each shown step lives on a fresh singleton layer; a close ends it.
class GuideLayer : public engine2d::extension::UILayer
{
public:
    static std::vector<guide_data_t> m_guide_list;
    // The step expected next; 100 once the guide is finished.
    static int m_current_index;
    static GuideLayer* m_instance;

    // Rebuilds the step table.
    GuideLayer();

    static GuideLayer* getInstance();
    static void purge();

    void startGuide(int step);
    // At a checkpoint the player's newbie counter goes up by one.
    void close(int step);
    // Shows the row whatever step is expected, leaving the expectation alone.
    void forceStartGuide(int step);
    void forceClose();

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void onFirstShow();

    bool isShowing() const { return m_bShowing; }
    engine2d::CCDrawNode* getHole() const { return m_pHole; }
    float getHoleRadius() const { return m_fRadius; }
    engine2d::CCSprite* getArrow() const { return m_pArrow; }
    engine2d::extension::CCScale9Sprite* getBubble() const { return m_pBubble; }
    engine2d::extension::CCArmature* getMascot() const { return m_pMascot; }
    engine2d::CCLabelTTF* getTextLabel() const { return m_pText; }

private:
    static void buildStepTable();
    static bool isCheckpoint(int step);
    static float bubbleHeight(const guide_data_t& row, bool forced);
    // Ends the singleton's overlay; the expected step is the caller's business.
    static void endInstance();

    void clearDrawing();
    bool onPointedControl(const engine2d::CCPoint& location);
    void drawStep(const guide_data_t& row, bool forced);
    void drawHole();
    void drawBubble(const guide_data_t& row, bool forced);
    void drawArrow(const guide_data_t& row);
    void addMascot(const char* name, int loop);
    void showOnRunningScene();
    // Steps 47 and 56 end on any touch, which then goes on to the screen.
    bool endOnTouch(int nextStep);
    bool moveOnFromFirstStep();
    bool insideHole(const engine2d::CCPoint& location) const;

    engine2d::CCClippingNode* m_pClipper;
    engine2d::CCDrawNode* m_pHole;
    engine2d::extension::CCScale9Sprite* m_pBubble;
    engine2d::CCLabelTTF* m_pText;
    engine2d::extension::CCArmature* m_pMascot;
    engine2d::CCSprite* m_pArrow;
    float m_fRadius;
    bool m_bShowing;
};

#endif

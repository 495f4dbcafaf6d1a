#ifndef GAME_GAME_SCENE_LOGGEDRESULTPANEL_H
#define GAME_GAME_SCENE_LOGGEDRESULTPANEL_H

#include <string>
#include <utility>
#include <vector>

#include "Common/UIModalLayer.h"
#include "cocoa/CCGeometry.h"

// Stands in for a result panel that follows a fight until the real one is installed: a
// modal layer with one close button. Made, it logs "result panel stand-in: " and what it
// stands for; closed, it leaves the screen and pushes the next queued follow-up event, as
// every result panel does. Touches beside its button go on to the screen below. It moves the new-player guide as the panel it stands for does,
// so a new player's guided road goes on through it.
class LoggedResultPanel : public UIModalLayer
{
public:
    // Guide steps, in order: each pair closes its first step (when the guide expects it)
    // and then offers its second (none when negative).
    typedef std::vector<std::pair<int, int>> GuideMoves;

    static const char kCloseButton[];
    // The fight result panel's moves: made, it ends the step pointing at the fight button
    // and offers the ones pointing at its close button; closed, it ends those and offers
    // what the guide shows next.
    static const GuideMoves kFightResultOnShow;
    static const GuideMoves kFightResultOnClose;

    // closeAt: where the real panel's close button is, in the screen's space.
    static LoggedResultPanel* create(const char* standsFor, const engine2d::CCPoint& closeAt,
                                     const GuideMoves& onShow, const GuideMoves& onClose);

    void onClose(engine2d::CCObject* sender);
    // Claims only the touches that land on its button: the guide may point past the stand-in
    // at a control of the screen below, where the real panel would not stand in its way.
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    const std::string& standsFor() const { return m_standsFor; }

private:
    bool initFor(const char* standsFor, const engine2d::CCPoint& closeAt);
    static void moveGuide(const GuideMoves& moves);

    std::string m_standsFor;
    GuideMoves m_onClose;
};

#endif

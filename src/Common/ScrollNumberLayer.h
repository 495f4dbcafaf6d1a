#ifndef GAME_COMMON_SCROLLNUMBERLAYER_H
#define GAME_COMMON_SCROLLNUMBERLAYER_H

#include "layers_scenes_transitions_nodes/CCLayerColor.h"

namespace engine2d {
class CCLabelAtlas;
}

// A one-digit counter that rolls its digits upward like a slot-machine reel until a target
// digit shows. Driven by the scripts: `setAtlasNum` once, then `scrollToNum`. It draws only
// inside its own rectangle and is meant for unscaled parents.
class ScrollNumberLayer : public engine2d::CCLayerColor
{
public:
    static constexpr unsigned int kDigits = 10;
    // One step of the reel.
    static constexpr float kStepTime = 0.15f;
    // A layer whose left edge lies outside the design width is not drawn.
    static constexpr float kDesignWidth = 640.0f;

    static ScrollNumberLayer* create();

    ScrollNumberLayer();

    bool init() override;

    // Shows the digit (0 to 9; anything else changes nothing) with the next one waiting below.
    void setAtlasNum(unsigned int digit, const char* charMapFile, unsigned int itemWidth, unsigned int itemHeight,
                     unsigned int startChar);
    // Rolls for at least this long, then stops at the first arrival of the target.
    void scrollToNum(unsigned int target, float seconds);

    void update(float dt) override;
    void visit() override;

    void runNumScrollAnimation();
    void onNumScrollOver();

    engine2d::CCLabelAtlas* getUpperLabel() const { return m_upper; }
    engine2d::CCLabelAtlas* getLowerLabel() const { return m_lower; }
    bool isRolling() const { return m_rolling; }

private:
    // The screen origin: the positions of the layer and its ancestors summed.
    engine2d::CCPoint screenOrigin();
    // Both labels back at rest, the first in view.
    void placeLabels();

    engine2d::CCLabelAtlas* m_first;
    engine2d::CCLabelAtlas* m_second;
    float m_remaining;
    unsigned int m_next;
    unsigned int m_target;
    engine2d::CCLabelAtlas* m_upper;
    engine2d::CCLabelAtlas* m_lower;
    bool m_rolling;
};

#endif

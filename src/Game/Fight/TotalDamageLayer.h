#ifndef GAME_FIGHT_TOTALDAMAGELAYER_H
#define GAME_FIGHT_TOTALDAMAGELAYER_H

#include "Editor/GUI/UILayer.h"

namespace engine2d {
class CCLabelAtlas;
}

// The damage total of a big skill, counting up to its target in about a second.
class TotalDamageLayer : public engine2d::extension::UILayer
{
public:
    // The count reaches its target in about this many frames.
    static constexpr float kFramesToCount = 60.0f;

    static TotalDamageLayer* create();

    TotalDamageLayer();

    bool init() override;
    void setDamage(int total);
    void update(float dt) override;

    int getShown() const { return m_shown; }
    int getStep() const { return m_step; }
    engine2d::CCLabelAtlas* getNumber() const { return m_number; }

private:
    int m_target;
    int m_shown;
    int m_step;
    engine2d::CCLabelAtlas* m_number;
};

#endif

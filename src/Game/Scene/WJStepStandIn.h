#ifndef GAME_GAME_SCENE_WJSTEPSTANDIN_H
#define GAME_GAME_SCENE_WJSTEPSTANDIN_H

#include "Editor/GUI/UILayer.h"

// Holds the place of a siege step layer that is not built yet (the opponents, the star
// exchange, the award): it says in the log which step it stands for, shows nothing and
// sends nothing.
class WJStepStandIn : public engine2d::extension::UILayer
{
public:
    static WJStepStandIn* create(int layerType);

    int getLayerType() const { return m_layerType; }

private:
    explicit WJStepStandIn(int layerType);

    bool init() override;

    int m_layerType;
};

#endif

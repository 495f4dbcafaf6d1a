#ifndef TESTS_GAME_GAME_SLAYER_SHARESCREENFIXTURE_H
#define TESTS_GAME_GAME_SLAYER_SHARESCREENFIXTURE_H

#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/SceneState.h"
#include "SharedLayerFixture.h"

class PlaceholderScene;

namespace slayerkit {

// The shared layers with the game's own tab bar, marquee, player board and info strip, over
// the sample resources and design tables.
class ShareScreenFixture : public SharedLayerFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    PlayerRecord* player() { return PlayerRecord::GetSingletonPtr(); }
    // The layer of the tag as its own class.
    template <class Layer>
    Layer* layer(shareLayer_t tag)
    {
        return dynamic_cast<Layer*>(manager()->GetLayer(tag));
    }
    // Attaches the layer to the running scene.
    void attach(shareLayer_t tag);
    void detach(shareLayer_t tag);
    // The scene manager's scene of the state, running after the next frame.
    PlaceholderScene* install(sceneState_t state);
    // Opens the tab bar's gate without waiting for it.
    void openGate();
};

} // namespace slayerkit

#endif

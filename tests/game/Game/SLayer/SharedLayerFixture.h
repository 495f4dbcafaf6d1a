#ifndef TESTS_GAME_GAME_SLAYER_SHAREDLAYERFIXTURE_H
#define TESTS_GAME_GAME_SLAYER_SHAREDLAYERFIXTURE_H

#include <string>
#include <vector>

#include "Game/SLayer/shared/MessageBoxObserver.h"
#include "Game/SLayer/shared/ShareLayer.h"
#include "SceneShellFixture.h"

class ShareLayerManager;
class ShareLayerPlaceholder;

namespace slayerkit {

// Writes down which of its buttons the message box reported.
class RecordingObserver : public MessageBoxObserver
{
public:
    void HandlerTouchYes() override { calls.push_back("yes"); }
    void HandlerTouchNo() override { calls.push_back("no"); }
    void HandlerTouchConfirm() override { calls.push_back("confirm"); }

    std::vector<std::string> calls;
};

// The game's screens with the shared layers: the shared-layer manager, the alert layer and
// the alerts' showing flag are gone afterwards.
class SharedLayerFixture : public SceneShellFixture
{
protected:
    void TearDown() override;

    ShareLayerManager* manager();
    ShareLayerPlaceholder* placeholder(shareLayer_t tag);
    // A scene of the game that does nothing of its own, kept until the test ends.
    SceneBase* gameScene();
    // The middle of a widget on screen, in design points.
    engine2d::CCPoint centreOf(engine2d::extension::UIWidget* widget);
    // The effects asked of the audio engine since the last call.
    std::vector<std::string> takeEffects();

private:
    std::vector<SceneBase*> m_scenes;
};

} // namespace slayerkit

#endif

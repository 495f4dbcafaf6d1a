#ifndef TESTS_GAME_SCENESHELLFIXTURE_H
#define TESTS_GAME_SCENESHELLFIXTURE_H

#include <string>
#include <vector>

#include "Common/RecordingAudioFacade.h"
#include "Common/SceneBase.h"
#include "Editor/GUI/UIWidget.h"
#include "TouchScreenTest.h"

// Both coordinates equal.
inline void expectPoint(const engine2d::CCPoint& expected, const engine2d::CCPoint& actual)
{
    EXPECT_FLOAT_EQ(expected.x, actual.x);
    EXPECT_FLOAT_EQ(expected.y, actual.y);
}

// A scene for the scene manager's tests: answers the state it was made with and counts the
// calls the manager and the director make.
class PlaceholderScene : public SceneBase
{
public:
    static PlaceholderScene* create(sceneState_t state);

    explicit PlaceholderScene(sceneState_t state) : m_sceneState(state) {}

    sceneState_t GetSceneState() override { return m_sceneState; }
    void UpdateScene(float) override { ++updates; }
    void MapTouchKey() override { ++touchKeyMaps; }
    void Resume() override;

    // Every scene's Resume, in order, as the states that resumed.
    static std::vector<int> resumed;

    int updates = 0;
    int touchKeyMaps = 0;

private:
    sceneState_t m_sceneState;
};

// The game's screens on a headless surface: the sample resource set and its string table,
// a running scene, the fixed clock and touches through the view. Every singleton of the
// scenes and pop-ups and every hook is back to its start afterwards.
class SceneShellFixture : public testkit::TouchScreenTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers placeholder scenes for the states given.
    void registerPlaceholders(const std::vector<sceneState_t>& states);
    static constexpr float kDesignWidth = 640.0f;
    static constexpr float kDesignHeight = 960.0f;

    // Taps at a point in design points: down and up at once.
    void tap(const engine2d::CCPoint& point);
    // Taps the middle of a widget.
    void tapWidget(engine2d::extension::UIWidget* widget);
    // The children of the running scene at this z-order.
    int childrenAtZ(int zOrder);

    RecordingAudioFacade audio;
};

#endif

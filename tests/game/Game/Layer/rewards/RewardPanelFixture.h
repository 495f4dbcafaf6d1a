#ifndef TESTS_GAME_GAME_LAYER_REWARDPANELFIXTURE_H
#define TESTS_GAME_GAME_LAYER_REWARDPANELFIXTURE_H

#include <string>
#include <vector>

#include "Editor/GUI/UIWidget.h"
#include "SceneShellFixture.h"

namespace engine2d {
namespace extension {
class UIButton;
class UIScrollView;
} // namespace extension
} // namespace engine2d

// The reward panels over the sample layouts and design tables, with a player of level 2
// past the new-player guide.
class RewardPanelFixture : public SceneShellFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    static std::string text(const char* key);
    static engine2d::extension::UIWidget* widgetIn(engine2d::extension::UIWidget* root, const char* name);
    static std::string titleOf(engine2d::extension::UIWidget* root, const char* button);
    // The texts of the labels in the list, in the order they were added.
    static std::vector<std::string> labelTexts(engine2d::extension::UIWidget* items);
    // The picture names of the image views in the list, in order.
    static std::vector<std::string> pictures(engine2d::extension::UIWidget* items);
    // Adds a hero of the type at the level to the player's team.
    static void addHero(int type, int level);
    static void addProp(int type, int count);
};

#endif

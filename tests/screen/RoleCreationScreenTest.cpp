// The hero choice layer as the player sees it.

#include <gtest/gtest.h>

#include "Common/StringManager.h"
#include "Game/Scene/SelectRoleLayer.h"
#include "ScreenHarness.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

using namespace engine2d;

namespace {

class RoleCreationScreenTest : public screentest::ScreenTest
{
protected:
    // The layer is made once the surface is up: its pictures take their shaders then.
    template <class Layer>
    void showLayer()
    {
        ASSERT_EQ(1, StringManager::GetSingletonPtr()->Read("res/CH_string.res"));
        CCScene* scene = CCScene::create();
        show(scene);
        scene->addChild(Layer::create());
        step(30);
    }
};

TEST_F(RoleCreationScreenTest, HeroChoiceIsNotFlat)
{
    SelectRoleLayer::is_animationing = false;
    showLayer<SelectRoleLayer>();
    EXPECT_TRUE(screenshot("select_role.png").isNotUniform());
}

} // namespace

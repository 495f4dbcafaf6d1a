// The hero choice and name entry layers as the player sees them, and the name entry against
// the local stand-in.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/SceneBase.h"
#include "Common/StringManager.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UITextField.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/ToastLayer.h"
#include "Game/Scene/role/CreateNameLayer.h"
#include "Game/Scene/role/RoleCreationHooks.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/role/SelectRoleLayer.h"
#include "EmptyScene.h"
#include "ScreenHarness.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"
#include "support/user_default/CCUserDefault.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kNewcomer[] = "newbie@example.com";
const char kNewcomerPassword[] = "newbie123";
// The newcomer's place in the stand-in world.
const int kNewcomerPlayer = 1;
// Where the name panel stands while the name is typed, and otherwise.
const float kNamePanelRaisedY = 300.0f;
const float kNamePanelLoweredY = -11.0f;
// The name the veteran of the stand-in world goes by.
const char kTakenName[] = "老将";

class RoleCreationScreenTest : public screentest::ScreenTest
{
protected:
    // The layer is made once the surface is up: its pictures take their shaders then.
    template <class Layer>
    Layer* showLayer()
    {
        EXPECT_EQ(1, StringManager::GetSingletonPtr()->Read("res/CH_string.res"));
        CCScene* scene = CCScene::create();
        show(scene);
        Layer* layer = Layer::create();
        scene->addChild(layer);
        step(30);
        return layer;
    }
};

TEST_F(RoleCreationScreenTest, HeroChoiceIsNotFlat)
{
    showLayer<SelectRoleLayer>();
    EXPECT_TRUE(readableScreenshot("select_role.png").isNotUniform());
}

TEST_F(RoleCreationScreenTest, ATappedCardRisesAndBackStacksTheCardsAgain)
{
    SelectRoleLayer* layer = showLayer<SelectRoleLayer>();
    // The player touches the welcome hint away.
    ASSERT_NE(nullptr, ToastLayer::m_instance);
    tapAt(CCPoint(20.0f, 20.0f));
    step(2);
    ASSERT_TRUE(tap("img_li"));
    EXPECT_EQ(97, layer->getHeroId());
    ASSERT_TRUE(waitUntil([] { return !SelectRoleLayer::is_animationing; }, "the card's arrival"));
    EXPECT_FLOAT_EQ(370.0f, layer->getCard(1)->getPosition().y);
    ASSERT_TRUE(tap("btn_back"));
    step(40);
    EXPECT_FLOAT_EQ(111.0f, layer->getCard(1)->getPosition().y);
    ASSERT_TRUE(tap("img_hcy"));
    EXPECT_EQ(244, layer->getHeroId());
}

// The detail under a risen card names the hero whose picture the card shows.
TEST_F(RoleCreationScreenTest, EachCardsDetailNamesItsHero)
{
    SelectRoleLayer* layer = showLayer<SelectRoleLayer>();
    tapAt(CCPoint(20.0f, 20.0f));
    step(2);
    for (const char* card : {"img_gp", "img_li", "img_hg", "img_hcy"})
    {
        ASSERT_TRUE(tap(card)) << card;
        ASSERT_TRUE(waitUntil([] { return !SelectRoleLayer::is_animationing; }, "the card's arrival"));
        auto* detail = dynamic_cast<UILabel*>(widget("txt_detail"));
        ASSERT_NE(nullptr, detail);
        EXPECT_EQ(CDataManager::Instance()->GetHeroName(layer->getHeroId()), std::string(detail->getStringValue())) << card;
        ASSERT_TRUE(tap("btn_back"));
        step(40);
    }
}

TEST_F(RoleCreationScreenTest, NameEntryIsNotFlat)
{
    showLayer<CreateNameLayer>();
    const screentest::ScreenFrame frame = readableScreenshot("create_name.png");
    EXPECT_TRUE(frame.isNotUniform());
    // The name panel stands at the bottom of the screen as a dark plate under the light name,
    // over a backdrop; the mascot stands out from the backdrop above it.
    const auto luminance = [](const testkit::RGBA& pixel) { return 0.2126 * pixel.r + 0.7152 * pixel.g + 0.0722 * pixel.b; };
    EXPECT_GT(luminance(frame.pixel(320, 900)) - luminance(frame.pixel(30, 20)), 60) << "the name panel is not a dark plate on the backdrop";
    EXPECT_GT(0.5, frame.shareOf(313, 579, 20, 20, frame.pixel(100, 589), 24)) << "the mascot is missing";
}

// The panel says how long a name may be, so a cut name is no surprise.
TEST_F(RoleCreationScreenTest, TypingStopsAtTheSeventhCharacterAsThePanelSays)
{
    CreateNameLayer* layer = showLayer<CreateNameLayer>();
    UIWidget* limit = widget("txt_limit");
    ASSERT_NE(nullptr, limit) << "the panel does not say the limit";
    EXPECT_EQ("名字最多7个字", std::string(static_cast<UILabel*>(limit)->getStringValue()));
    layer->getNameField()->setText("");
    ASSERT_TRUE(tap("txt_name"));
    step();
    ASSERT_TRUE(type("Abcdefghij"));
    step();
    EXPECT_STREQ("Abcdefg", layer->getNameField()->getStringValue());
    EXPECT_NE(nullptr, widget("txt_limit")) << "the limit is hidden while the name is typed";
}

class NameEntryScreenTest : public screentest::ScreenTest
{
protected:
    void SetUp() override
    {
        screentest::ScreenTest::SetUp();
        RoleCreationHooks::setLayerType = [this](int type) { layerTypes.push_back(type); };
    }
    void TearDown() override
    {
        RoleCreationHooks::reset();
        screentest::ScreenTest::TearDown();
    }

    // The newcomer logged in at the stand-in, the name layer on the role creation scene.
    void enterNameEntry()
    {
        SceneMgr::setSceneMaker(SS_CreateRole, &SceneMgr::newScene<EmptyScene<SS_CreateRole>>);
        ASSERT_TRUE(launchPastLogin());
        ASSERT_TRUE(logIn(kNewcomer, kNewcomerPassword));
        SceneMgr::getInstance()->changeSceneTo(SS_CreateRole, false);
        ASSERT_TRUE(waitForScene(SS_CreateRole));
        layer = CreateNameLayer::create();
        CCDirector::sharedDirector()->getRunningScene()->addChild(layer);
        step(2);
    }

    // Empties the field, then types into it as the player would.
    void typeName(const std::string& name)
    {
        layer->getNameField()->setText("");
        ASSERT_TRUE(tap("txt_name"));
        step();
        ASSERT_TRUE(type(name));
        step();
    }

    float nameBackY() { return widget("lable_back")->getPosition().y; }

    CreateNameLayer* layer = nullptr;
    std::vector<int> layerTypes;
};

TEST_F(NameEntryScreenTest, CreateSendsTheTypedNameWithItsSpaces)
{
    enterNameEntry();
    typeName("Li Bo ");
    ASSERT_TRUE(tap("btn_create"));
    ASSERT_TRUE(waitUntil([&] { return !layerTypes.empty(); }, "the story layer after the name reply"));
    EXPECT_EQ(1u, requests("POST", "/users/set_name").size());
    EXPECT_EQ("Li Bo ", server().world().players(kNewcomerPlayer).profile().name());
    EXPECT_EQ("Li Bo ", PlayerRecord::GetSingletonPtr()->getName());
    EXPECT_EQ(std::vector<int>{3}, layerTypes);
    EXPECT_EQ(nullptr, LoadingLayer::m_instance);
}

// While the name is typed the panel stands raised over the keyboard; its buttons still
// take a tap, and the panel comes down.
TEST_F(NameEntryScreenTest, CreateWhileTypingSendsTheNameAndLowersThePanel)
{
    enterNameEntry();
    typeName("Li Bo");
    ASSERT_FLOAT_EQ(kNamePanelRaisedY, nameBackY()) << "typing did not raise the panel";
    ASSERT_TRUE(tap("btn_create"));
    step();
    EXPECT_FLOAT_EQ(kNamePanelLoweredY, nameBackY());
    ASSERT_TRUE(waitUntil([&] { return !layerTypes.empty(); }, "the story layer after the name reply"));
    EXPECT_EQ(1u, requests("POST", "/users/set_name").size());
    EXPECT_EQ("Li Bo", server().world().players(kNewcomerPlayer).profile().name());
}

TEST_F(NameEntryScreenTest, RandomWhileTypingRollsANameAndLowersThePanel)
{
    enterNameEntry();
    typeName("Li Bo");
    ASSERT_FLOAT_EQ(kNamePanelRaisedY, nameBackY()) << "typing did not raise the panel";
    ASSERT_TRUE(tap("btn_random"));
    step();
    EXPECT_FLOAT_EQ(kNamePanelLoweredY, nameBackY());
    EXPECT_STRNE("Li Bo", layer->getNameField()->getStringValue());
    EXPECT_STRNE("", layer->getNameField()->getStringValue());
    EXPECT_TRUE(requests("POST", "/users/set_name").empty());
}

TEST_F(NameEntryScreenTest, ATakenNameShowsTheServersErrorAndKeepsTheLayer)
{
    enterNameEntry();
    typeName(kTakenName);
    ASSERT_TRUE(tap("btn_create"));
    ASSERT_TRUE(waitUntil([] { return MessageLayer::m_instance != nullptr; }, "the server's error"));
    EXPECT_STREQ(StringManager::GetSingletonPtr()->GetString("AA_9013"),
                 MessageLayer::m_instance->getLabel()->getStringValue());
    step(5);
    EXPECT_EQ(nullptr, LoadingLayer::m_instance);
    EXPECT_NE(nullptr, layer->getParent()) << "the name layer stays for another try";
    EXPECT_TRUE(layerTypes.empty());
    EXPECT_EQ("新兵", PlayerRecord::GetSingletonPtr()->getName());
    EXPECT_EQ("新兵", server().world().players(kNewcomerPlayer).profile().name());
}

} // namespace

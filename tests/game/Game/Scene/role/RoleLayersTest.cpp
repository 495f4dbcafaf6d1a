// Hero choice and name entry: card taps during the animation, one choice request at a time,
// the level-1 hero from the reply, the random names and the name checks.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "CCDirector.h"
#include "Common/LayerBase.h"
#include "Common/RandomSource.h"
#include "Common/StringManager.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Skill.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/ToastLayer.h"
#include "Game/Scene/role/CreateNameLayer.h"
#include "Game/Scene/role/RoleCreationHooks.h"
#include "Game/Scene/role/SelectRoleLayer.h"
#include "SceneShellFixture.h"
#include "StandInFixture.h"
#include "StandInRequests.h"
#include "game.pb.h"
#include "network/Client.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// The highest draw, used to test the upper end, where scaling a draw to a part's count could round
// up past the last entry.
constexpr int kDrawMax = RandomSource::kMax;

struct PartCase
{
    const char* name;
    int draw;
    int count;
    int first;
    int expected;
};

// Draw 0 must give a part's first index and kDrawMax its last. The first part spans 1 to 109 and
// the second 112 to 209, so 110 and 111 lie between the parts and belong to neither.
const PartCase kParts[] = {
    {"FirstPartLowest", 0, CreateNameLayer::kFirstPartCount, 1, 1},
    {"FirstPartRoundedUpStaysInTheTable", kDrawMax, CreateNameLayer::kFirstPartCount, 1, 109},
    {"SecondPartLowest", 0, CreateNameLayer::kSecondPartCount, CreateNameLayer::kSecondPartFirst, 112},
    {"SecondPartRoundedUpStaysInTheTable", kDrawMax, CreateNameLayer::kSecondPartCount,
     CreateNameLayer::kSecondPartFirst, 209},
};

class NamePartIndex : public ::testing::TestWithParam<PartCase>
{
};

TEST_P(NamePartIndex, StaysWithinTheParts)
{
    const PartCase& part = GetParam();
    EXPECT_EQ(part.expected, CreateNameLayer::partIndex(part.draw, part.count, part.first));
}

INSTANTIATE_TEST_SUITE_P(Draws, NamePartIndex, ::testing::ValuesIn(kParts),
                         [](const ::testing::TestParamInfo<PartCase>& info) { return std::string(info.param.name); });

class RoleLayers : public SceneShellFixture
{
protected:
    void SetUp() override
    {
        SceneShellFixture::SetUp();
        // The hooks are static, so they are cleared before the recorders go in. Recording the
        // values lets a test see which layer or hero was asked for.
        RoleCreationHooks::reset();
        RoleCreationHooks::setLayerType = [this](int type) { layerTypes.push_back(type); };
        RoleCreationHooks::setHeroId = [this](int id) { heroIds.push_back(id); };
        // The flag is static and outlives a layer. A test that ends during the card animation
        // could leave it set for the next test, so it is cleared here and in TearDown.
        SelectRoleLayer::is_animationing = false;
    }
    void TearDown() override
    {
        RandomSource::unpinSeed();
        // The recorders capture this fixture, so they must be gone before it is destroyed.
        RoleCreationHooks::reset();
        SelectRoleLayer::is_animationing = false;
        // TearDown also runs after a failed ASSERT, so the client is purged even when a test
        // returns before its own purge.
        Client::purge();
        SceneShellFixture::TearDown();
    }

    // Adds the layer to the running scene and runs one frame, so it is on stage before the test
    // uses it. The concrete type is returned to save the caller a cast.
    template <class Layer>
    Layer* show(Layer* layer)
    {
        CCDirector::sharedDirector()->getRunningScene()->addChild(layer);
        frame();
        return layer;
    }

    // The welcome hint over the cards goes at the player's first touch.
    SelectRoleLayer* showChoice()
    {
        SelectRoleLayer* layer = show(SelectRoleLayer::create());
        EXPECT_NE(nullptr, ToastLayer::m_instance);
        // This touch is spent on removing the hint, so that the following tapCard is the one that
        // chooses a card.
        tap(CCPoint(20.0f, 20.0f));
        frame();
        EXPECT_EQ(nullptr, ToastLayer::m_instance);
        return layer;
    }

    void tapCard(SelectRoleLayer* layer, const char* card) { tapWidget(layer->getLayout()->GetUIWidget(card)); }

    // Values the hooks received, in call order. Comparing the whole vector also catches a second,
    // unwanted call.
    std::vector<int> layerTypes;
    std::vector<int> heroIds;
};

TEST_F(RoleLayers, SeededRandomNamesAreMadeOfPartsTheTableHolds)
{
    // The seed is pinned before seedFromClock runs, so that the 500 names are the same on each run
    // and a failure can be repeated.
    RandomSource::pinSeed(7);
    RandomSource::seedFromClock();
    for (int draw = 0; draw < 500; ++draw)
    {
        const std::string name = CreateNameLayer::randomName();
        // The test takes Z_ in a name as the sign of an index for which the table holds no text.
        EXPECT_EQ(std::string::npos, name.find("Z_")) << name;
    }
}

TEST_F(RoleLayers, NameFieldStopsAtSevenCharacters)
{
    CreateNameLayer* layer = show(CreateNameLayer::create());
    EXPECT_TRUE(layer->getNameField()->isMaxLengthEnabled());
    EXPECT_EQ(7, layer->getNameField()->getMaxLength());
}

TEST_F(RoleLayers, TheMascotLoopsItsFirstMovementBesideTheMark)
{
    CreateNameLayer* layer = show(CreateNameLayer::create());
    extension::CCArmature* mascot = layer->getMascot();
    ASSERT_NE(nullptr, mascot);
    // The mascot hangs under the renderer of lable_back and not directly under the layer, so
    // moving that widget moves the mascot too.
    EXPECT_EQ(layer->getLayout()->GetUIWidget("lable_back")->getRenderer(), mascot->getParent());
    const CCPoint mark = layer->getLayout()->GetUIWidget("sprite_action")->getPosition();
    EXPECT_FLOAT_EQ(mark.x - 5.0f, mascot->getPosition().x);
    EXPECT_FLOAT_EQ(mark.y, mascot->getPosition().y);
    EXPECT_EQ("stand", mascot->getAnimation()->getCurrentMovementID());
    // Past the end of its 20 frames the movement starts over instead of completing.
    frames(90);
    EXPECT_TRUE(mascot->getAnimation()->getIsPlaying());
    EXPECT_FALSE(mascot->getAnimation()->getIsComplete());
}

TEST_F(RoleLayers, EmptyOrLeadingSpaceNamesNeverLeave)
{
    CreateNameLayer* layer = show(CreateNameLayer::create());
    // The cases are an empty name, a leading space and nothing but spaces. A space inside a name
    // is allowed, as the test with "Bo Li" shows.
    for (const char* name : {"", " Bo", "   "})
    {
        layer->getNameField()->setText(name);
        layer->onBtnOKClick(nullptr);
        // A refused name shows a message, and no loading layer means that no request is being
        // waited for.
        EXPECT_NE(nullptr, MessageLayer::m_instance) << '"' << name << '"';
        EXPECT_EQ(nullptr, LoadingLayer::m_instance) << '"' << name << '"';
        // EXPECT does not end the test, so the pointer is checked before it is used.
        if (MessageLayer::m_instance)
        {
            // The message is removed so that the next name's check sees a message of its own and
            // not this one.
            MessageLayer::m_instance->removeFromParent();
        }
        frame();
    }
}

TEST_F(RoleLayers, AcceptedNameIsKeptAndTheStoryFollows)
{
    CreateNameLayer* layer = show(CreateNameLayer::create());
    layer->getNameField()->setText("Bo Li");
    // The reply has no body, so the name that is kept must come from the field and not from the
    // server.
    MessageCenter::getInstance()->pushMessage(ReplyEvent::kUsersSetName, nullptr);
    EXPECT_EQ("Bo Li", PlayerRecord::GetSingletonPtr()->getName());
    EXPECT_EQ(1, PlayerRecord::GetSingletonPtr()->getNewbie());
    EXPECT_EQ(std::vector<int>{3}, layerTypes);
}

TEST_F(RoleLayers, ASecondCardDuringTheAnimationChangesOnlyTheIdAndText)
{
    SelectRoleLayer* layer = showChoice();
    // Taken before any card is tapped, since the slide is checked as a distance from the starting
    // place.
    const CCPoint liStart = layer->getCard(1)->getPosition();
    tapCard(layer, "img_gp");
    frames(6);
    // Six frames after the first tap the animation is still under way, so this tap must not start
    // or redirect a movement.
    tapCard(layer, "img_li");
    EXPECT_EQ(97, layer->getHeroId());
    frames(120);
    EXPECT_FALSE(SelectRoleLayer::is_animationing);
    // The movement belongs to the first tap: card 0 ends at the chosen height and card 1 has slid
    // 640 to the left, although the id and the text are those of card 1.
    EXPECT_FLOAT_EQ(370.0f, layer->getCard(0)->getPosition().y);
    EXPECT_FLOAT_EQ(liStart.x - 640.0f, layer->getCard(1)->getPosition().x);
    EXPECT_STREQ(StringManager::GetSingletonPtr()->GetString("A259"),
                 static_cast<UILabel*>(layer->getLayout()->GetUIWidget("txt_detail"))->getStringValue());
}

TEST_F(RoleLayers, OkWithoutAChosenCardSendsNothing)
{
    SelectRoleLayer* layer = show(SelectRoleLayer::create());
    // The handler is called directly, so the refusal must come from the handler itself and not
    // from the state of a button.
    layer->onBtnOKClick(nullptr);
    EXPECT_EQ(nullptr, LoadingLayer::m_instance);
}

TEST_F(RoleLayers, OkTwiceSendsOneChoice)
{
    testkit::StandInFixture server;
    ASSERT_TRUE(server.start(testkit::StandInFixture::Hosts::GameServer));
    SelectRoleLayer* layer = showChoice();
    tapCard(layer, "img_hg");
    frames(120);
    layer->onBtnOKClick(nullptr);
    // The second press comes before a frame has run, while the first request is still unanswered.
    layer->onBtnOKClick(nullptr);
    EXPECT_NE(nullptr, LoadingLayer::m_instance);
    // Frames are run while waiting, for at most ten seconds, so the client can make progress.
    testkit::awaitRequests(*server, "POST", "/users/init", 1, [this] { frame(); }, std::chrono::seconds(10));
    // A second request would need time to arrive; without these frames the count of one could be
    // read too early.
    frames(30);
    ASSERT_EQ(1u, server->received().size());
    EXPECT_NE(std::string::npos, server->received()[0].target.find("/users/init"));
    // The client goes before the server that it talks to.
    Client::purge();
    server.stop();
}

TEST_F(RoleLayers, TheChoiceReplyBuildsTheFirstHeroAndTheStoryFollows)
{
    // The hero is built from design rows, so the data manager must exist before the reply is
    // pushed.
    CDataManager::Create();
    SelectRoleLayer* layer = showChoice();
    tapCard(layer, "img_hg");
    game::m_users_init reply;
    reply.set_id("c-9");
    // The card animation is not awaited: the choice is already set by the tap, so a reply during
    // the animation must build the right hero.
    MessageCenter::getInstance()->pushMessage(ReplyEvent::kUsersInit, &reply);
    Hero* hero = PlayerRecord::GetSingletonPtr()->getHeroByOrder(1);
    ASSERT_NE(nullptr, hero);
    EXPECT_EQ(168, hero->GetID());
    EXPECT_EQ("c-9", hero->GetUniqueId());
    EXPECT_EQ(1, hero->GetLevel());
    EXPECT_EQ(1, hero->GetPosition());
    // The newbie step is 2 after the choice of a hero, while an accepted name sets it to 1.
    EXPECT_EQ(2, PlayerRecord::GetSingletonPtr()->getNewbie());
    EXPECT_EQ(std::vector<int>{168}, heroIds);
    EXPECT_EQ(std::vector<int>{3}, layerTypes);
    CDataManager::Destory();
}

// The design rows of the four card heroes give each stat a value of its own, so a stat read
// from the wrong column or a level other than 1 shows.
struct FirstHeroCase
{
    const char* name;
    const char* card;
    int id;
    int attack;
    int defence;
    int life;
    int power;
    int skill;
};

const FirstHeroCase kFirstHeroes[] = {
    {"Gp", "img_gp", 28, 233, 174, 1210, 91, 1012},
    {"Li", "img_li", 97, 221, 190, 1180, 88, 1018},
    {"Hg", "img_hg", 168, 205, 183, 1260, 95, 1027},
    {"Hcy", "img_hcy", 244, 240, 166, 1150, 102, 1045},
};

// RoleLayers already derives from the gtest Test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class FirstHeroStats : public RoleLayers, public ::testing::WithParamInterface<FirstHeroCase>
{
};

TEST_P(FirstHeroStats, TheReplyBuildsTheLevelOneHeroOfTheCard)
{
    const FirstHeroCase& card = GetParam();
    CDataManager::Create();
    SelectRoleLayer* layer = showChoice();
    tapCard(layer, card.card);
    game::m_users_init reply;
    // The reply carries nothing but the unique id. The hero's type comes from the tapped card and
    // its stats from the design row of that type.
    reply.set_id("c-1");
    MessageCenter::getInstance()->pushMessage(ReplyEvent::kUsersInit, &reply);
    Hero* hero = PlayerRecord::GetSingletonPtr()->getHeroByOrder(1);
    ASSERT_NE(nullptr, hero);
    EXPECT_EQ(card.id, hero->GetID());
    EXPECT_EQ(card.attack, hero->GetBaseAttack());
    EXPECT_EQ(card.defence, hero->GetBaseDefence());
    EXPECT_EQ(card.life, hero->GetBaseLife());
    EXPECT_EQ(card.power, hero->GetBasePower());
    // The ASSERT guards the pointer that the next line follows.
    ASSERT_NE(nullptr, hero->GetSkill(0));
    EXPECT_EQ(card.skill, hero->GetSkill(0)->GetID());
    EXPECT_EQ(0, hero->GetExp());
    EXPECT_EQ(0, hero->GetStage());
    CDataManager::Destory();
}

INSTANTIATE_TEST_SUITE_P(Cards, FirstHeroStats, ::testing::ValuesIn(kFirstHeroes),
                         [](const ::testing::TestParamInfo<FirstHeroCase>& info) { return std::string(info.param.name); });

} // namespace

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Awaiting.h"
#include "CCDirector.h"
#include "DesignDataFixture.h"
#include "FixedStepClock.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Ghost.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Weapon.h"
#include "StandInFixture.h"
#include "login.pb.h"
#include "network/Client.h"
#include "platform/linux/CCFileUtilsLinux.h"

namespace {

// Limits each wait on its own, not the whole test.
const std::chrono::seconds kDeadline(10);

// The client against the local stand-in, with the sample resource set's design tables.
class LoginRoad : public DesignDataFixture
{
protected:
    void SetUp() override
    {
        DesignDataFixture::SetUp();
        engine2d::CCFileUtilsLinux::setResourceRoot(SAMPLE_RESOURCE_ROOT);
        ASSERT_EQ(1, CDataManager::Create());
        ASSERT_TRUE(m_server.start(testkit::StandInFixture::Hosts::Both));
    }

    void TearDown() override
    {
        // Drops the client before the server it talks to, and leaves the base fixture for last.
        Client::purge();
        m_server.stop();
        DesignDataFixture::TearDown();
    }

    // Runs frames until the condition holds or the deadline passes.
    bool runUntil(const std::function<bool()>& condition)
    {
        // Advances the clock before the main loop, so every frame sees a new time.
        const auto frame = [this] {
            m_clock.step();
            engine2d::CCDirector::sharedDirector()->mainLoop();
        };
        return testkit::awaitWithSteps(condition, frame, kDeadline);
    }

    testkit::StandInFixture m_server;
    testkit::FixedStepClock m_clock;
};

TEST_F(LoginRoad, FillsThePlayerRecord)
{
    Client* client = Client::getInstance();
    client->request_server_list();
    ASSERT_TRUE(runUntil([&] { return !client->getServers()->empty(); }));
    ASSERT_EQ(1u, client->getServers()->size());
    client->setSelectedServer(client->getServers()->front());

    client->request_login("veteran@example.com", "hero123");
    PlayerRecord& player = *PlayerRecord::GetSingletonPtr();
    // The token is empty until the login reply has been handled, which makes it the sign to go on.
    ASSERT_TRUE(runUntil([&] { return !player.getToken().empty(); }));
    EXPECT_EQ("老将", player.getName());
    EXPECT_EQ(12, player.getLevel());

    for (const char* path : {"/cards", "/card_ghosts", "/equips", "/skills"})
    {
        client->send(path, engine2d::extension::CCHttpRequest::kHttpGet, nullptr);
    }
    // Replies come back in the order the requests went out; the skills are the last.
    ASSERT_TRUE(runUntil([&] { return player.GetSkillNum() > 0; }));

    // Stops on a wrong count, because the checks below index hero 0.
    ASSERT_EQ(2u, player.GetHeroNum());
    EXPECT_EQ("c1", player.GetHero(0)->GetUniqueId());
    EXPECT_EQ(1u, player.GetPackHeroNum());
    // The weapon is reached through the hero, so this also checks that the equipment was linked to
    // its wearer and not just stored.
    ASSERT_NE(nullptr, player.GetHero(0)->GetWeapon());
    EXPECT_EQ("e1", player.GetHero(0)->GetWeapon()->getUniqueId());
    EXPECT_EQ(1, player.GetWeaponNum());
    EXPECT_EQ(1, player.GetDefenceNum());
    EXPECT_EQ(1, player.GetHorseNum());
    EXPECT_EQ(1, player.GetOrnamentNum());
    ASSERT_EQ(1, player.GetSkillNum());
    EXPECT_EQ("k1", player.GetSkillByIndex(0)->getUniqueId());
    ASSERT_NE(nullptr, player.GetGhostByType(4));
    EXPECT_EQ(12, player.GetGhostByType(4)->getCount());
}

} // namespace

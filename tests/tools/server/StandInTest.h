#ifndef TESTS_TOOLS_SERVER_STANDINTEST_H
#define TESTS_TOOLS_SERVER_STANDINTEST_H

#include "StandInClient.h"
#include "StandInServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A stand-in on 127.0.0.1 with system-picked ports and the checked-in world, per test.
class StandInTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        standin::StandInOptions options;
        options.worldFile = STANDIN_WORLD_FILE;
        options.worldText = worldText();
        options.battleDirectory = STANDIN_BATTLE_DIR;
        options.echoLog = false;
        m_server.reset(new standin::StandInServer(options));
        std::string error;
        ASSERT_TRUE(m_server->start(error)) << error;
    }

    void TearDown() override
    {
        m_server->stop();
    }

    // The world in text form, in place of the checked-in file when not empty.
    virtual std::string worldText() const { return std::string(); }

    standin::StandInServer& server() { return *m_server; }
    int port() const { return m_server->httpPort(); }

    // The veteran of the world (player 1001), logged in without headers as the game does first.
    standintest::Login logInVeteran() { return standintest::logIn(port(), "veteran@example.com", "hero123"); }

private:
    std::unique_ptr<standin::StandInServer> m_server;
};

#endif

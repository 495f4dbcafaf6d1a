#ifndef TESTS_GAME_STANDINFIXTURE_H
#define TESTS_GAME_STANDINFIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ScopedSetting.h"
#include "StandInServer.h"

namespace testkit {

// The in-process stand-in for a test of the game: on 127.0.0.1 at a port the system picks,
// with the client's host settings pointed at it until it stops (at the latest when the
// fixture goes). Once started it is used like the server itself: `standIn->received()`.
class StandInFixture
{
public:
    // The client's settings that point at the stand-in.
    enum class Hosts
    {
        None,
        GameServer,
        AccountHost,
        Both,
    };

    StandInFixture() = default;
    ~StandInFixture();
    StandInFixture(const StandInFixture&) = delete;
    StandInFixture& operator=(const StandInFixture&) = delete;

    // The build's world file with the log kept quiet: what a start runs unless told otherwise.
    static standin::StandInOptions worldOptions();

    // Starts the stand-in, in place of one already running, and points the hosts at it.
    ::testing::AssertionResult start(Hosts hosts, const standin::StandInOptions& options = worldOptions());
    // Stops the stand-in and gives the settings back; nothing when none runs.
    void stop();

    explicit operator bool() const { return m_server != nullptr; }
    standin::StandInServer* operator->() const { return m_server.get(); }
    standin::StandInServer& operator*() const { return *m_server; }

private:
    void point(Hosts hosts);

    std::unique_ptr<standin::StandInServer> m_server;
    std::vector<std::unique_ptr<ScopedSetting>> m_settings;
};

} // namespace testkit

#endif

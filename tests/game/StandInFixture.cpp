#include "StandInFixture.h"

#include "network/Client.h"

namespace testkit {

StandInFixture::~StandInFixture()
{
    stop();
}

standin::StandInOptions StandInFixture::worldOptions()
{
    standin::StandInOptions options;
    options.worldFile = STANDIN_WORLD_FILE;
    options.echoLog = false;
    return options;
}

::testing::AssertionResult StandInFixture::start(Hosts hosts, const standin::StandInOptions& options)
{
    // Restores the earlier settings before new ones are put over them.
    stop();
    m_server.reset(new standin::StandInServer(options));
    std::string error;
    if (!m_server->start(error))
    {
        // Leaves the fixture testing as false after a failed start.
        m_server.reset();
        return ::testing::AssertionFailure() << "the stand-in does not start: " << error;
    }
    point(hosts);
    return ::testing::AssertionSuccess();
}

void StandInFixture::point(Hosts hosts)
{
    if (hosts == Hosts::GameServer || hosts == Hosts::Both)
    {
        m_settings.emplace_back(new ScopedSetting(Client::kServerUrlSetting, m_server->baseUrl()));
    }
    if (hosts == Hosts::AccountHost || hosts == Hosts::Both)
    {
        m_settings.emplace_back(new ScopedSetting(Client::kAccountHostSetting, m_server->baseUrl()));
    }
}

void StandInFixture::stop()
{
    if (m_server)
    {
        m_server->stop();
        m_server.reset();
    }
    m_settings.clear();
}

} // namespace testkit

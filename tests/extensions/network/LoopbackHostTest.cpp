/*
 * Checks which host strings isLoopbackHost() takes for this machine, one case per form of name or
 * address.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "network/LoopbackHost.h"

using engine2d::extension::isLoopbackHost;

namespace {

struct HostCase
{
    const char* name;
    const char* host;
    bool loopback;
};

void PrintTo(const HostCase& c, std::ostream* os)
{
    *os << c.name;
}

class LoopbackHostTest : public ::testing::TestWithParam<HostCase>
{
};

TEST_P(LoopbackHostTest, OnlyHostsOnThisMachineCount)
{
    EXPECT_EQ(GetParam().loopback, isLoopbackHost(GetParam().host));
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, LoopbackHostTest,
    ::testing::Values(HostCase{"Localhost", "localhost", true},
                      HostCase{"LoopbackAddress", "127.0.0.1", true},
                      HostCase{"OtherLoopbackAddress", "127.4.5.6", true},
                      HostCase{"LoopbackV6", "::1", true},
                      HostCase{"LoopbackV6InBrackets", "[::1]", true},
                      HostCase{"PrivateAddress", "10.0.0.1", false},
                      HostCase{"NameStartingLikeLoopback", "127.0.0.1.example", false},
                      HostCase{"NameContainingLocalhost", "localhost.example", false},
                      HostCase{"OtherV6", "::2", false},
                      HostCase{"Empty", "", false}),
    [](const ::testing::TestParamInfo<HostCase>& info) { return std::string(info.param.name); });

} // namespace

/*
 * Feeds WebSocketUrl::parse a table of addresses and compares the host, port, path and SSL flag it
 * returns with the row's expected values. Each row becomes its own named test, so one wrong
 * address fails alone.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "network/WebSocketUrl.h"

using engine2d::extension::WebSocketUrl;

namespace {

struct UrlCase
{
    const char* name;
    const char* url;
    const char* host;
    int port;
    const char* path;
    bool useSSL;
};

// gtest finds this overload by argument-dependent lookup and prints the row's name instead of the
// struct's raw bytes.
void PrintTo(const UrlCase& c, std::ostream* os)
{
    *os << c.name;
}

class WebSocketUrlTest : public ::testing::TestWithParam<UrlCase>
{
};

TEST_P(WebSocketUrlTest, SplitsHostPortPathAndScheme)
{
    const UrlCase& c = GetParam();
    const WebSocketUrl url = WebSocketUrl::parse(c.url);
    EXPECT_EQ(c.host, url.host);
    EXPECT_EQ(c.port, url.port);
    EXPECT_EQ(c.path, url.path);
    EXPECT_EQ(c.useSSL, url.useSSL);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WebSocketUrlTest,
    ::testing::Values(
        UrlCase{"PlainWithPortAndPath", "ws://10.0.0.1:8080/push", "10.0.0.1", 8080, "/push", false},
        UrlCase{"SecureWithPortNoPath", "wss://10.0.0.1:443", "10.0.0.1", 443, "/", true},
        UrlCase{"PlainWithoutPort", "ws://10.0.0.1/chat", "10.0.0.1", 80, "/chat", false},
        UrlCase{"SecureWithoutPortUsesItsOwnPort", "wss://push.example/a/b", "push.example", 443, "/a/b", true},
        UrlCase{"NoSchemeReadsLikeAfterOne", "10.0.0.1:8080/push?id=7", "10.0.0.1", 8080, "/push?id=7", false},
        UrlCase{"HostOnly", "ws://host", "host", 80, "/", false},
        UrlCase{"PortDigitsStopAtOtherCharacters", "ws://h:81x/p", "h", 81, "/p", false},
        UrlCase{"PortWithoutDigitsIsZero", "ws://h:/p", "h", 0, "/p", false},
        UrlCase{"PortBeyondRangeIsZero", "ws://h:99999999999999999999/p", "h", 0, "/p", false},
        UrlCase{"ColonInPathStaysInThePath", "ws://h/a:b", "h", 80, "/a:b", false},
        UrlCase{"Empty", "", "", 80, "/", false}),
    [](const ::testing::TestParamInfo<UrlCase>& info) { return std::string(info.param.name); });

} // namespace

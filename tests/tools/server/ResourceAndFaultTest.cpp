/*
 * Downloads plain resources and provokes the faults the server can be told to inject. Tests place
 * content under a path with setResource, arm a fault for a route such as GET /servers, then send a
 * request and judge the reply and sometimes the log. A fault has to be armed before the request it
 * is meant to hit. A separate table checks how FaultPlan::parse turns text specs into the same
 * Fault fields that the fault() helper fills by hand.
 */
#include "ErrorCodes.h"
#include "StandInTest.h"

#include <thread>

using standintest::HttpReply;

namespace {

std::string packageBytes(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
    {
        // The i / 7 term breaks the 256-byte period that i * 131 alone would have: byte 256 is
        // (33536 + 36) & 0xFF = 36, while byte 0 is 0. The pattern repeats only after 1792 bytes,
        // so a 16 KiB piece out of place shows up in the comparison.
        bytes[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
    }
    return bytes;
}

// What value means depends on the kind: the code for ErrorReply, the piece size for Throttle, the
// duration for Stall. Kinds without an argument get 0.
standin::Fault fault(standin::Fault::Kind kind, int value, int pauseMs, int uses)
{
    standin::Fault made;
    made.kind = kind;
    made.value = value;
    made.pauseMs = pauseMs;
    made.uses = uses;
    return made;
}

using ResourceServerTest = StandInTest;

TEST_F(ResourceServerTest, VersionFileAndPackageDownloadWhole)
{
    const std::string package = packageBytes(300 * 1024);
    server().setResource("/ver_config", "1.0.7");
    server().setResource("/res_config.zip", package);
    const HttpReply version = standintest::send(port(), "GET", "/ver_config", "", {});
    EXPECT_EQ(200, version.status);
    EXPECT_EQ("1.0.7", version.body);
    const HttpReply download = standintest::send(port(), "GET", "/res_config.zip", "", {});
    EXPECT_TRUE(download.complete);
    EXPECT_EQ(package, download.body);
}

// Unset, the manifest names the version file's version and the digest of the package served
// now, so a test that swaps the package still gets a manifest that vouches for it; without a
// signing key there is no signature.
TEST_F(ResourceServerTest, ManifestFollowsTheVersionAndPackageServed)
{
    server().setResource("/ver_config", "1.0.7");
    // The digest expected below is the SHA-256 of the three bytes abc, so the two must change
    // together.
    server().setResource("/res_config.zip", "abc");
    const HttpReply manifest = standintest::send(port(), "GET", "/res_config.zip.manifest", "", {});
    EXPECT_EQ(200, manifest.status);
    EXPECT_EQ("version 1.0.7\nsha256 ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n", manifest.body);
    EXPECT_EQ(404, standintest::send(port(), "GET", "/res_config.zip.manifest.sig", "", {}).status);
    // The line break at the end of the version file must not reach the manifest, where it would
    // add a blank line.
    server().setResource("/ver_config", "1.0.8\r\n");
    EXPECT_EQ("version 1.0.8\nsha256 ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n",
              standintest::send(port(), "GET", "/res_config.zip.manifest", "", {}).body);
    // A manifest set explicitly replaces the derived one, even where it contradicts the version
    // file, here 1.0.6 against 1.0.8.
    server().setResource("/res_config.zip.manifest", "version 1.0.6\n");
    EXPECT_EQ("version 1.0.6\n", standintest::send(port(), "GET", "/res_config.zip.manifest", "", {}).body);
}

TEST_F(ResourceServerTest, MissingResourceIsNotFound)
{
    EXPECT_EQ(404, standintest::send(port(), "GET", "/res_config.zip", "", {}).status);
}

using FaultModeTest = StandInTest;

TEST_F(FaultModeTest, Status500)
{
    server().faults().set("GET /servers", fault(standin::Fault::Kind::Status500, 0, 0, 1));
    EXPECT_EQ(500, standintest::sendToAccountHost(port(), "GET", "/servers").status);
    // One use only: the next request is answered.
    EXPECT_EQ(101, standintest::sendToAccountHost(port(), "GET", "/servers").envelope().id());
    EXPECT_TRUE(server().log().contains("fault: status 500 on GET /servers"));
}

TEST_F(FaultModeTest, EmptyBody)
{
    server().faults().set("GET /alerts", fault(standin::Fault::Kind::EmptyBody, 0, 0, 0));
    const HttpReply reply = standintest::sendToAccountHost(port(), "GET", "/alerts");
    EXPECT_EQ(200, reply.status);
    // An empty body still counts as a whole reply, unlike CloseSocket, where complete is false.
    EXPECT_TRUE(reply.complete);
    EXPECT_TRUE(reply.body.empty());
}

TEST_F(FaultModeTest, ErrorReplyWithACode)
{
    server().faults().set("GET /alerts", fault(standin::Fault::Kind::ErrorReply, 9101, 0, 0));
    const HttpReply reply = standintest::sendToAccountHost(port(), "GET", "/alerts");
    EXPECT_EQ(9101, reply.errorCode());
}

TEST_F(FaultModeTest, SocketCloseCutsTheBody)
{
    server().setResource("/res_config.zip", packageBytes(4096));
    server().faults().set("GET /res_config.zip", fault(standin::Fault::Kind::CloseSocket, 0, 0, 0));
    const HttpReply reply = standintest::send(port(), "GET", "/res_config.zip", "", {});
    EXPECT_FALSE(reply.complete);
    EXPECT_TRUE(reply.body.empty());
}

TEST_F(FaultModeTest, ThrottledDownloadStillArrivesWhole)
{
    const std::string package = packageBytes(64 * 1024);
    server().setResource("/res_config.zip", package);
    // 64 KiB in pieces of 16 KiB gives the 4 pieces that the log line reports.
    server().faults().set("GET /res_config.zip", fault(standin::Fault::Kind::Throttle, 16 * 1024, 1, 0));
    const HttpReply reply = standintest::send(port(), "GET", "/res_config.zip", "", {});
    EXPECT_TRUE(reply.complete);
    EXPECT_EQ(package, reply.body);
    EXPECT_TRUE(server().log().contains("fault: GET /res_config.zip sent in 4 pieces"));
}

TEST_F(FaultModeTest, StallHoldsTheAnswerUntilReleased)
{
    server().faults().set("GET /servers", fault(standin::Fault::Kind::Stall, standin::FaultPlan::kMaxStallMs, 0, 1));
    HttpReply reply;
    std::thread waiting([&] { reply = standintest::sendToAccountHost(port(), "GET", "/servers"); });
    // The log line shows that the stall has begun; a release before that point could come too
    // early to end it.
    while (!server().log().contains("fault: stall on GET /servers"))
    {
        std::this_thread::yield();
    }
    EXPECT_EQ(0, reply.status);
    // Has to come before join(), which would otherwise wait for the stall to run its full length.
    server().faults().releaseStalls();
    waiting.join();
    EXPECT_EQ(101, reply.envelope().id());
}

struct FaultSpecCase
{
    const char* name;
    const char* spec;
    // When false, parse must reject the spec, and the expected fields below go unchecked.
    bool valid;
    standin::Fault::Kind kind;
    int value;
    int pauseMs;
    // 0 when the spec gives no count; an explicit x0 is rejected instead.
    int uses;
};

// A spec is a route, an equals sign and a kind, with arguments after colons and an optional count
// after x: stall:2000x2 gives value 2000 and uses 2, throttle:1024:10 gives value 1024 and pauseMs
// 10.
const FaultSpecCase kFaultSpecs[] = {
    {"Status500", "GET /servers=500", true, standin::Fault::Kind::Status500, 0, 0, 0},
    {"StallTwice", "GET /servers=stall:2000x2", true, standin::Fault::Kind::Stall, 2000, 0, 2},
    {"Empty", "POST /tasks=empty", true, standin::Fault::Kind::EmptyBody, 0, 0, 0},
    {"Error", "POST /tasks=error:9101", true, standin::Fault::Kind::ErrorReply, 9101, 0, 0},
    {"Throttle", "GET /res_config.zip=throttle:1024:10", true, standin::Fault::Kind::Throttle, 1024, 10, 0},
    {"Close", "GET /ver_config=close", true, standin::Fault::Kind::CloseSocket, 0, 0, 0},
    {"NoMethod", "/servers=500", false, standin::Fault::Kind::Status500, 0, 0, 0},
    {"UnknownKind", "GET /servers=teapot", false, standin::Fault::Kind::Status500, 0, 0, 0},
    {"MissingArgument", "GET /servers=stall", false, standin::Fault::Kind::Status500, 0, 0, 0},
    {"ZeroUses", "GET /servers=500x0", false, standin::Fault::Kind::Status500, 0, 0, 0},
};

class FaultSpecTable : public ::testing::TestWithParam<FaultSpecCase>
{
};

TEST_P(FaultSpecTable, Parses)
{
    const FaultSpecCase& c = GetParam();
    std::string route;
    standin::Fault fault;
    ASSERT_EQ(c.valid, standin::FaultPlan::parse(c.spec, route, fault));
    if (c.valid)
    {
        // Compares the route with the start of the spec: for GET /servers=500 that is the first 12
        // characters, GET /servers.
        EXPECT_EQ(std::string(c.spec).substr(0, route.size()), route);
        EXPECT_EQ(c.kind, fault.kind);
        EXPECT_EQ(c.value, fault.value);
        EXPECT_EQ(c.pauseMs, fault.pauseMs);
        EXPECT_EQ(c.uses, fault.uses);
    }
}

INSTANTIATE_TEST_SUITE_P(Specs, FaultSpecTable, ::testing::ValuesIn(kFaultSpecs),
                         [](const ::testing::TestParamInfo<FaultSpecCase>& info) { return std::string(info.param.name); });

} // namespace

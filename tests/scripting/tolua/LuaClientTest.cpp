/*
 * Sends requests from Lua through the bound Client and RequestData and checks what a local HTTP
 * server received. Each case passes a chunk to requestsOf, which runs it, sends a marker request
 * after it and waits until the server has seen the marker. Because requests arrive in the order
 * they were issued, whatever precedes the marker is the full effect of the chunk, and an empty
 * list proves that nothing was sent. The parameterised cases use this to show that malformed calls
 * send nothing.
 */
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Record/PlayerRecord.h"
#include "LocalHttpServer.h"
#include "LuaTestKit.h"
#include "TempDir.h"
#include "network/Client.h"
#include "network/HttpClient.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "platform/linux/CCUserDefaultStore.h"
#include "tolua/LuaClient.h"

using namespace engine2d;

namespace {

// The longest wait for the marker, so that a lost request fails the test instead of hanging it.
const std::chrono::seconds kDeadline(10);

// The script module over the real network client, sending to a local server that records
// what it was asked.
class LuaClientTest : public testkit::LuaStackTest
{
protected:
    void SetUp() override
    {
        CCFileUtilsLinux::setWritableDirectory(writable.path());
        LuaStackTest::SetUp();
        // The bindings go into the Lua state that the base SetUp has just made, so they cannot be
        // registered any earlier.
        tolua_Client_open(L());
        // The scripts pass only paths such as '/q'; this base address sends them to the local
        // server.
        Client::getInstance()->setServerURL(server.url(""));
    }

    void TearDown() override
    {
        // Made here if no case sent anything, so that every case ends the same way.
        extension::CCHttpClient::getInstance();
        // The network side is shut down while the local server, a member of this fixture, is still
        // alive.
        extension::CCHttpClient::destroyInstance();
        Client::purge();
        delete PlayerRecord::m_ptr;
        CCUserDefaultStore::purgeSharedStore();
        LuaStackTest::TearDown();
        CCFileUtils::purgeFileUtils();
        CCFileUtilsLinux::setWritableDirectory("");
    }

    // Runs the chunk, then sends a marker request, and returns every request the server saw
    // up to the marker: requests are issued in order on one worker.
    std::vector<testkit::LocalHttpServer::SeenRequest> requestsOf(const std::string& chunk)
    {
        // The server keeps its requests for the whole test, so this count marks where those of the
        // chunk begin.
        const size_t before = server.requests().size();
        runChunk(chunk);
        runChunk("Client:send('/marker', kHttpGet)");
        std::vector<testkit::LocalHttpServer::SeenRequest> seen;
        const auto deadline = std::chrono::steady_clock::now() + kDeadline;
        while (std::chrono::steady_clock::now() < deadline)
        {
            seen = server.requests();
            if (!seen.empty() && seen.back().path == "/marker")
            {
                // Cuts off the requests recorded earlier and then the marker. With none recorded
                // earlier, the list /q, /marker becomes just /q.
                seen.erase(seen.begin(), seen.begin() + static_cast<long>(before));
                seen.pop_back();
                return seen;
            }
            std::this_thread::yield();
        }
        // The failure is recorded here because the empty list returned next would satisfy a case
        // that expects no requests.
        ADD_FAILURE() << "the marker request never arrived";
        return {};
    }

    testkit::TempDir writable;
    testkit::LocalHttpServer server;
};

TEST_F(LuaClientTest, GetCarriesPlainArrayAndMapFieldsInNameOrder)
{
    const auto seen = requestsOf("local d = RequestData:new()\n"
                                 "d:addField('b', 2) d:addField('a', 1)\n"
                                 "d:addFields('c', {'x', 'y'})\n"
                                 "d:addMapFields('d', {[7] = 3})\n"
                                 "Client:send('/q', kHttpGet, d)");
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ("GET", seen[0].method);
    // The field a comes before b although it was added second. An array repeats its name with []
    // for each value, and a map entry becomes an id and num pair, here key 7 with value 3. Each
    // pair ends in &, the last one included.
    EXPECT_EQ("/q?a=1&b=2&c[]=x&c[]=y&d[][id]=7&d[][num]=3&", seen[0].path);
}

TEST_F(LuaClientTest, ThreeValuePostSendsTheSingleDefaultField)
{
    // The three values include the receiver: the colon passes Client itself as the first, before
    // the path and the method.
    const auto seen = requestsOf("Client:send('/p', kHttpPost)");
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ("POST", seen[0].method);
    EXPECT_EQ("/p", seen[0].path);
    EXPECT_EQ("a=1&", seen[0].body);
}

TEST_F(LuaClientTest, ThreeValueGetHasNoQuery)
{
    const auto seen = requestsOf("Client:send('/g', kHttpGet)");
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ("GET", seen[0].method);
    // The whole path is compared, so even a bare question mark at the end would fail.
    EXPECT_EQ("/g", seen[0].path);
}

TEST_F(LuaClientTest, FirstValueOfANameIsKeptAndAnEmptyListAddsNothing)
{
    const auto seen = requestsOf("local d = RequestData:new()\n"
                                 "d:addField('a', 'first') d:addField('a', 'second')\n"
                                 "d:addFields('e', {})\n"
                                 "d:addFields('f', {'1'}) d:addFields('f', {'2'})\n"
                                 "d:addMapFields('m', {k = 'v'}) d:addMapFields('m', {k = 'w'})\n"
                                 "Client:send('/k', kHttpGet, d)");
    ASSERT_EQ(1u, seen.size());
    // The later values 'second', '2' and 'w' are all dropped because their names were already
    // taken, and the empty list e leaves no trace in the query.
    EXPECT_EQ("/k?a=first&f[]=1&m[][id]=k&m[][num]=v&", seen[0].path);
}

TEST_F(LuaClientTest, ReleasedOrSentRequestDataIgnoresLaterCalls)
{
    const auto seen = requestsOf("local d = RequestData:new()\n"
                                 "d:addField('a', 1)\n"
                                 "d:release()\n"
                                 "d:addField('b', 2) d:addFields('c', {'x'}) d:release()\n"
                                 "Client:send('/released', kHttpGet, d)\n"
                                 "local s = RequestData:new()\n"
                                 "s:addField('z', 9)\n"
                                 "Client:send('/sent', kHttpGet, s)\n"
                                 "s:addField('y', 8) s:release()\n"
                                 "Client:send('/sent-again', kHttpGet, s)\n"
                                 "local fresh = RequestData:new()\n"
                                 "fresh:addField('n', 1)\n"
                                 "Client:send('/fresh', kHttpGet, fresh)");
    // Four sends are made but two arrive: /released uses data already released and /sent-again
    // uses data that an earlier send used up. The missing y=8 shows that fields added after a send
    // are ignored too, and /fresh shows that new data still works after these calls.
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ("/sent?z=9&", seen[0].path);
    EXPECT_EQ("/fresh?n=1&", seen[1].path);
}

// One malformed call. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores; the chunk may use the local d that the test declares before it.
struct MismatchCase
{
    const char* name;
    const char* chunk;
};

class LuaClientMismatchTest : public LuaClientTest, public ::testing::WithParamInterface<MismatchCase>
{
};

// A wrong count or type sends nothing and raises no error.
TEST_P(LuaClientMismatchTest, SendsNothing)
{
    // Lines logged during set-up are dropped, so the check for errors below covers this call
    // alone.
    log.clear();
    // The data was never sent, so the script still owns it.
    const auto seen = requestsOf(std::string("local d = RequestData:new()\n") + GetParam().chunk + "\nd:release()");
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(linesContaining("[LUA ERROR]").empty());
}

// The first shape uses a dot, so no receiver is passed and every value sits one place too early.
// With a colon the receiver counts, so FiveValues is Client, the path, the method, d and 1, while
// PathMissing has only two.
INSTANTIATE_TEST_SUITE_P(
    Shapes, LuaClientMismatchTest,
    ::testing::Values(MismatchCase{"DataInPlaceOfTheMethod", "Client.send('/x', 0, d)"},
                      MismatchCase{"FiveValues", "Client:send('/x', kHttpGet, d, 1)"},
                      MismatchCase{"MethodAsText", "Client:send('/x', 'GET')"},
                      MismatchCase{"TableInPlaceOfData", "Client:send('/x', kHttpGet, {})"},
                      MismatchCase{"PathMissing", "Client:send(kHttpGet)"}),
    [](const ::testing::TestParamInfo<MismatchCase>& info) { return std::string(info.param.name); });

TEST_F(LuaClientTest, AddFunctionsRefuseWrongShapesWithoutError)
{
    log.clear();
    const auto seen = requestsOf("local d = RequestData:new()\n"
                                 "d:addField('a') d:addField('a', {}) d:addFields('c', 'x')\n"
                                 "d:addMapFields('m', 5) RequestData.addField({}, 'a', '1')\n"
                                 "RequestData.release(nil) RequestData.release({})\n"
                                 "d:addFields('l', {'x', true, 'y'})\n"
                                 "Client:send('/shapes', kHttpGet, d)");
    ASSERT_EQ(1u, seen.size());
    // Only the list l leaves anything behind. Its value true is skipped without losing the 'y'
    // after it, and the other malformed calls add no field.
    EXPECT_EQ("/shapes?l[]=x&l[]=y&", seen[0].path);
    EXPECT_TRUE(linesContaining("[LUA ERROR]").empty());
}

TEST_F(LuaClientTest, ConstantsNameTheTwoMethods)
{
    // The mismatch cases pass a literal 0 as the method, which relies on kHttpGet having this
    // value.
    EXPECT_EQ((std::vector<std::string>{"0", "1"}), runChunk("return kHttpGet, kHttpPost"));
}

} // namespace

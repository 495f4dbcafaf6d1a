/*
 * Checks the two network libraries that are loaded at run time, cURL and the web socket library.
 * The shared instances must find their calls, while an instance built on a name that cannot be
 * loaded, or on a library without those calls, must stay unloaded, with null calls and one logged
 * reason. A transfer given such an instance must fail with that same reason.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "LogCapture.h"
#include "network/CURLLibrary.h"
#include "network/CURLRaii.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "network/WebSocketLibrary.h"

using namespace engine2d::extension;

namespace {

const HttpTransferSettings kSettings = {5, 5, true, 1024};

struct MissingCase
{
    const char* soname;
    const char* failure;
    // Logged once, with the loader's reason or the first call missing.
    const char* logged;
};

// libc.so.6 stands for a library that loads but lacks the calls. It does export free and write, so
// binding name by name without undoing a partial success would leave those two set.
const MissingCase kMissingCases[] = {
    {"libnothing-here.so.0", "libnothing-here.so.0 cannot be loaded", "libnothing-here.so.0 cannot be loaded: "},
    {"libc.so.6", "libc.so.6 lacks a call the transfers need", "libc.so.6 lacks curl_easy_cleanup"},
};

// Every call the HTTP client, the updater, the address checks and the web socket make is
// found under its name.
TEST(LateNetworkLibraryTest, EveryCallOfTheTransfersAndTheSocketIsFound)
{
    const CURLLibrary& curl = CURLLibrary::shared();
    EXPECT_TRUE(curl.isLoaded()) << curl.failure();
    EXPECT_EQ("", curl.failure());
    EXPECT_EQ(&curl, &CURLLibrary::shared());
    EXPECT_TRUE(WebSocketLibrary::shared().isLoaded());
}

TEST(LateNetworkLibraryTest, AMissingLibraryOrCallLeavesEveryCallUnboundAndSaysWhy)
{
    for (const MissingCase& c : kMissingCases)
    {
        testkit::LogCapture log;
        // A separate instance, so the failed load does not touch the shared one.
        const CURLLibrary curl(c.soname);
        EXPECT_FALSE(curl.isLoaded()) << c.soname;
        EXPECT_EQ(c.failure, curl.failure());
        EXPECT_EQ(1, log.countContaining(c.logged)) << c.soname;
        EXPECT_EQ(nullptr, curl.easy_init) << c.soname;
        EXPECT_EQ(nullptr, curl.free) << c.soname << ": libc's own free must not stand in";
    }
}

TEST(LateNetworkLibraryTest, AMissingSocketLibraryOrCallLeavesEveryCallUnbound)
{
    struct Case
    {
        const char* soname;
        const char* logged;
    };
    for (const Case& c : {Case{"libnothing-here.so.0", "libnothing-here.so.0 cannot be loaded: "},
                          Case{"libc.so.6", "libc.so.6 lacks lws_callback_on_writable"}})
    {
        testkit::LogCapture log;
        const WebSocketLibrary sockets(c.soname);
        EXPECT_FALSE(sockets.isLoaded()) << c.soname;
        EXPECT_EQ(1, log.countContaining(c.logged)) << c.soname;
        EXPECT_EQ(nullptr, sockets.create_context) << c.soname;
        EXPECT_EQ(nullptr, sockets.write) << c.soname << ": libc's own write must not stand in";
    }
}

TEST(LateNetworkLibraryTest, ATransferWithoutTheLibraryFailsWithItsReason)
{
    for (const MissingCase& c : kMissingCases)
    {
        const CURLLibrary curl(c.soname);
        CCHttpRequest* request = new CCHttpRequest();
        request->setUrl("https://127.0.0.1/version");
        CCHttpResponse* response = new CCHttpResponse(request);
        // Stays false, so a failure below cannot come from a request to quit.
        const std::atomic<bool> quit(false);
        {
            // The inner scope ends the transfer before the response and the request it was given
            // are released.
            CURLRaii transfer(curl);
            long code = 0;
            EXPECT_FALSE(transfer.init(request, response, kSettings, &quit)) << c.soname;
            // perform() after a failed init() must fail too and leave the first reason in place.
            EXPECT_FALSE(transfer.perform(&code)) << c.soname;
            EXPECT_EQ(c.failure, transfer.errorText());
        }
        response->release();
        request->release();
    }
}

} // namespace

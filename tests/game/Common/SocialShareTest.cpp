// Sharing and authorising through the social-share stand-in: its answers arrive on a later
// frame, and the game's reactions reach the toast and the local game server.

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "Common/Helper.h"
#include "Common/SocialShare.h"
#include "Common/StringManager.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/ToastLayer.h"
#include "LogCapture.h"
#include "SceneShellFixture.h"
#include "StandInFixture.h"
#include "network/Client.h"

namespace {

// Real time rather than a count of frames, because awaitRequest waits for a request to reach the
// local server. It is an upper limit: the wait ends as soon as the request is found.
const std::chrono::seconds kDeadline(10);
const char kShareKey[] = "0123456789abcdef01234567";

// Runs each test against a local game server and a configured share service. Both the settings and
// the singletons outlive a single test, so TearDown has to undo whatever SetUp or a test body put
// in place.
class Share : public SceneShellFixture
{
protected:
    void SetUp() override
    {
        SceneShellFixture::SetUp();
        // The base set-up can end without a view; then neither the server nor the settings are
        // prepared. TearDown still runs in that case.
        if (!view)
        {
            return;
        }
        // A fatal failure here leaves SetUp at once, and the test body is then not run.
        ASSERT_TRUE(m_server.start(testkit::StandInFixture::Hosts::GameServer));
        setenv(SocialShare::kShareKeySetting, kShareKey, 1);
        setenv(SocialShare::kTargetUrlSetting, "http://127.0.0.1/share-target", 1);
    }

    void TearDown() override
    {
        // The share service and the client are purged first, while the server they may have been
        // using is still up.
        SocialShare::purge();
        Client::purge();
        // The environment belongs to the whole process, so a status or uid left by one test would
        // answer for the next. Unsetting a name that was never set does no harm.
        for (const char* name : {SocialShare::kShareKeySetting, SocialShare::kTargetUrlSetting,
                                 SocialShare::kShareStatusSetting, SocialShare::kAuthStatusSetting,
                                 SocialShare::kUidSetting})
        {
            unsetenv(name);
        }
        m_server.stop();
        SceneShellFixture::TearDown();
    }

    // The first request the stand-in received on the path, waiting for it.
    bool awaitRequest(const std::string& method, const std::string& path, standin::ReceivedRequest& found)
    {
        const auto deadline = std::chrono::steady_clock::now() + kDeadline;
        while (std::chrono::steady_clock::now() < deadline)
        {
            // The full list is searched again on every round, so a request that came in before the
            // call is found too.
            for (const standin::ReceivedRequest& request : m_server->received())
            {
                if (request.method == method && request.target == path)
                {
                    found = request;
                    return true;
                }
            }
            // The game keeps running frames during the wait, so work that advances only with
            // frames is not held up by the waiting test.
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // On a timeout the caller's request is left untouched, so callers assert the result before
        // reading the body.
        return false;
    }

    const char* text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

    testkit::StandInFixture m_server;
};

TEST_F(Share, ADoneShareShowsItsToastOnALaterFrameAndIsReportedToTheServer)
{
    testkit::LogCapture log;
    SocialShare::getInstance()->script({SocialShare::kStatusDone, ""});
    Helper::shareToWeiBo(0, "come and play", nullptr);
    ASSERT_EQ(1u, SocialShare::getInstance()->calls().size());
    const SocialShare::Call call = SocialShare::getInstance()->calls()[0];
    EXPECT_EQ("share", call.kind);
    EXPECT_EQ("come and play", call.text);
    EXPECT_EQ("share.png", call.image);
    EXPECT_EQ(kShareKey, SocialShare::getInstance()->key());
    EXPECT_EQ("http://127.0.0.1/share-target", SocialShare::getInstance()->targetUrl());
    // The call has been recorded but its answer has not arrived, so no toast may exist yet. The
    // frames below deliver it.
    EXPECT_EQ(nullptr, ToastLayer::m_instance);

    frames(2);
    ASSERT_NE(nullptr, ToastLayer::m_instance);
    EXPECT_TRUE(ToastLayer::m_instance->isPlain());
    // The expected text is looked up by its key, so rewording the string table does not break the
    // test.
    EXPECT_STREQ(text("A430"), ToastLayer::m_instance->getLabel()->getStringValue());
    EXPECT_TRUE(log.contains("Engine2d: platform num is : 0."));
    standin::ReceivedRequest request;
    ASSERT_TRUE(awaitRequest("POST", "/users/share", request));
    EXPECT_EQ("source=weibo&", request.body);
    // The key and the target address must stay out of the log, so each captured line is searched
    // for both and printed if it holds one.
    for (const std::string& line : log.lines())
    {
        EXPECT_EQ(std::string::npos, line.find(kShareKey)) << line;
        EXPECT_EQ(std::string::npos, line.find("share-target")) << line;
    }
}

// SetUp has already set the key and the target address. What is missing here is a status: neither
// script() nor the status settings supply one.
TEST_F(Share, UnconfiguredTheServiceNeverReportsAShareOrAnAuthorisationDone)
{
    testkit::LogCapture log;
    Helper::shareToWeiBo(0, "text", nullptr);
    Helper::authToWeiBo(0);
    // Two calls are waiting for their answers, so this runs twice the two frames that the other
    // tests give to one.
    frames(4);
    EXPECT_TRUE(log.contains("Engine2d: platform num is : 0."));
    EXPECT_FALSE(log.contains("Engine2d: binding to weibo .. ok .."));
    EXPECT_EQ(0, Helper::isAuthToWeiBo(0));
    // A failed authorisation shows its toast; a failed share shows nothing.
    ASSERT_NE(nullptr, ToastLayer::m_instance);
    EXPECT_STREQ(text("A276"), ToastLayer::m_instance->getLabel()->getStringValue());
    // That nothing was sent can't be awaited, so extra frames give an unwanted request time to
    // show up before the list is checked.
    frames(30);
    EXPECT_TRUE(m_server->received().empty());
}

TEST_F(Share, ADoneAuthorisationSendsAndKeepsTheUid)
{
    testkit::LogCapture log;
    // Here the status and the uid come from the settings instead of script().
    setenv(SocialShare::kAuthStatusSetting, "200", 1);
    setenv(SocialShare::kUidSetting, "5566", 1);
    Helper::authToWeiBo(0);
    // Starting the authorisation does not count as being authorised; that changes once the answer
    // has been handled, two frames later.
    EXPECT_EQ(0, Helper::isAuthToWeiBo(0));
    frames(2);
    EXPECT_TRUE(log.contains("Engine2d: binding to weibo .. ok .."));
    EXPECT_EQ("5566", PlayerRecord::GetSingletonPtr()->getWeibo());
    EXPECT_EQ(1, Helper::isAuthToWeiBo(0));
    standin::ReceivedRequest request;
    ASSERT_TRUE(awaitRequest("POST", "/users/set_weibo", request));
    EXPECT_EQ("wid=5566&", request.body);
    EXPECT_EQ(nullptr, ToastLayer::m_instance);

    Helper::delAuthToWeiBo(0);
    frames(2);
    EXPECT_EQ(0, Helper::isAuthToWeiBo(0));
}

TEST_F(Share, OtherStatusesDoNothing)
{
    testkit::LogCapture log;
    // The answers are scripted in the order of the calls below, the one carrying a uid first. That
    // uid must not be kept, since its status is not the done one. Unlike the unconfigured case
    // above, a failed authorisation with this status shows no toast.
    SocialShare::getInstance()->script({500, "7"});
    SocialShare::getInstance()->script({500, ""});
    Helper::authToWeiBo(0);
    Helper::shareToWeiBo(0, "text", nullptr);
    frames(4);
    EXPECT_EQ(nullptr, ToastLayer::m_instance);
    EXPECT_EQ("", PlayerRecord::GetSingletonPtr()->getWeibo());
    EXPECT_FALSE(log.contains("Engine2d: binding to weibo .. ok .."));
    EXPECT_TRUE(log.contains("Engine2d: platform num is : 0."));
}

} // namespace

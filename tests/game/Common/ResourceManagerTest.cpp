#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Awaiting.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "Common/ResourceManager.h"
#include "GameShellFixture.h"
#include "LogCapture.h"
#include "ScopedSetting.h"
#include "StandInServer.h"
#include "ZipWriter.h"
#include "support/user_default/CCUserDefault.h"

namespace {

const std::chrono::seconds kDeadline(20);
const char kServerVersion[] = "1.0.1";
const char kPackageRoute[] = "GET /res_config.zip";
const std::string kLog = "Engine2d: ";

std::string sampleUpdateFile(const std::string& name)
{
    return std::string(SAMPLE_RESOURCE_ROOT) + "/../update/" + name;
}

std::string readWhole(const std::string& path)
{
    std::string bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
    {
        return bytes;
    }
    char buffer[4096];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
    {
        bytes.append(buffer, count);
    }
    std::fclose(file);
    return bytes;
}

// Everything the manager told its delegate, in order.
class RecordingDelegate : public ResourceManagerDelegate
{
public:
    void onError(ResourceManager::ErrorCode errorCode) override { errors.push_back(errorCode); }
    void onProgress(int percent, int, int) override { percents.push_back(percent); }
    void onSuccess() override { ++successes; }

    bool finished() const { return successes > 0 || !errors.empty(); }

    std::vector<int> errors;
    std::vector<int> percents;
    int successes = 0;
};

class ResourceManagerTest : public GameShellFixture
{
protected:
    void SetUp() override
    {
        GameShellFixture::SetUp();
        standin::StandInOptions options;
        options.worldFile = STANDIN_WORLD_FILE;
        options.resourceDirectory = sampleUpdateFile("");
        options.echoLog = false;
        m_server.reset(new standin::StandInServer(options));
        std::string error;
        ASSERT_TRUE(m_server->start(error)) << error;
        storage = writable.makeDir("tmpdir") + "/";
    }

    void TearDown() override
    {
        m_server->faults().releaseStalls();
        m_manager.reset();
        m_server->stop();
        GameShellFixture::TearDown();
    }

    ResourceManager* manager(const std::string& packagePath = "/res_config.zip",
                             const std::string& versionPath = "/ver_config")
    {
        const std::string base = m_server->baseUrl();
        m_manager.reset(new ResourceManager(ResourceManager::kResourceTypeConfig, (base + packagePath).c_str(),
                                            (base + versionPath).c_str(), storage.c_str()));
        m_manager->setDelegate(&delegate);
        m_manager->setConnectionTimeout(5);
        return m_manager.get();
    }

    void serve(const std::string& packageFile)
    {
        m_server->setResource("/res_config.zip", readWhole(sampleUpdateFile(packageFile)));
    }

    void frame() { engine2d::CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60); }

    bool runUntil(const std::function<bool()>& condition)
    {
        return testkit::awaitWithSteps(condition, [&] { frame(); }, kDeadline);
    }

    // Frames until the worker has ended and every message is handed over.
    bool runToEnd()
    {
        const bool ended = runUntil([&] { return !m_manager->isWorking() && delegate.finished(); });
        for (int i = 0; i < 8; ++i)
        {
            frame();
        }
        return ended;
    }

    size_t packageDownloads() const
    {
        size_t count = 0;
        for (const std::string& line : m_server->log().lines())
        {
            count += line.rfind(std::string(kPackageRoute) + " -> ", 0) == 0 ? 1 : 0;
        }
        return count;
    }

    std::string stored(const char* key) { return engine2d::CCUserDefault::sharedUserDefault()->getStringForKey(key); }

    bool storageIsFirstSearchPath()
    {
        const std::vector<std::string>& paths = fileUtils()->getSearchPaths();
        return !paths.empty() && paths.front() == storage;
    }

    std::unique_ptr<standin::StandInServer> m_server;
    std::unique_ptr<ResourceManager> m_manager;
    RecordingDelegate delegate;
    std::string storage;
};

TEST_F(ResourceManagerTest, NewVersionIsDownloadedUnpackedAndRecorded)
{
    testkit::LogCapture log;
    manager()->update();
    ASSERT_TRUE(runToEnd());

    EXPECT_EQ(1, delegate.successes);
    EXPECT_TRUE(delegate.errors.empty());
    ASSERT_FALSE(delegate.percents.empty());
    EXPECT_EQ(100, delegate.percents.back());
    EXPECT_NE(std::string::npos, readWhole(storage + "res/xml/vip.xml").find("<vip "));
    EXPECT_TRUE(writable.exists("tmpdir/res/CH_string.res"));
    EXPECT_FALSE(writable.exists("tmpdir/game_update_package.zip"));
    EXPECT_EQ(kServerVersion, stored("current_config_version"));
    EXPECT_EQ("", stored("downloaded_config_version"));
    EXPECT_TRUE(storageIsFirstSearchPath());
    EXPECT_TRUE(log.contains(kLog + "there is a new version: 1.0.1"));
    EXPECT_TRUE(log.contains(kLog + "start uncompressing"));
    EXPECT_TRUE(log.contains(kLog + "end uncompressing"));
}

TEST_F(ResourceManagerTest, InstalledVersionEqualToServersReportsNoNewVersion)
{
    engine2d::CCUserDefault::sharedUserDefault()->setStringForKey("current_config_version", kServerVersion);
    manager()->update();
    EXPECT_FALSE(m_manager->isWorking());
    frame();
    EXPECT_EQ(std::vector<int>{ResourceManager::kNoNewVersion}, delegate.errors);
    EXPECT_TRUE(storageIsFirstSearchPath());
    EXPECT_EQ(0u, packageDownloads());
}

TEST_F(ResourceManagerTest, VersionDifferingByATrailingNewlineIsNew)
{
    engine2d::CCUserDefault::sharedUserDefault()->setStringForKey("current_config_version", kServerVersion);
    m_server->setResource("/ver_config", std::string(kServerVersion) + "\n");
    EXPECT_TRUE(manager()->checkUpdate());
}

TEST_F(ResourceManagerTest, PackageUrlWithoutZipOnlyLogs)
{
    testkit::LogCapture log;
    manager("/res_config.tar")->update();
    frame();
    EXPECT_TRUE(log.contains(kLog + "no version file url, or no package url, or the package is not a zip file"));
    EXPECT_FALSE(log.contains(kLog + "there is a new version: 1.0.1"));
    EXPECT_FALSE(delegate.finished());
}

TEST_F(ResourceManagerTest, SecondUpdateWhileTheWorkerRunsDoesNothing)
{
    standin::Fault stall;
    stall.kind = standin::Fault::Kind::Stall;
    stall.value = standin::FaultPlan::kMaxStallMs;
    m_server->faults().set(kPackageRoute, stall);
    testkit::LogCapture log;
    manager()->update();
    ASSERT_TRUE(m_manager->isWorking());
    log.clear();
    m_manager->update();
    EXPECT_FALSE(log.contains(kLog + "there is a new version: 1.0.1"));
    m_server->faults().clear();
    m_server->faults().releaseStalls();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(1, delegate.successes);
    EXPECT_EQ(1u, packageDownloads());
}

TEST_F(ResourceManagerTest, FileWithoutItsFolderEntryFailsAndIsUnpackedAgainWithoutDownload)
{
    serve("res_config_nofolder.zip");
    testkit::LogCapture log;
    manager()->update();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(std::vector<int>{ResourceManager::kUncompress}, delegate.errors);
    EXPECT_TRUE(log.contains(kLog + "can not open destination file " + storage + "res/xml/vip.xml"));
    EXPECT_EQ(kServerVersion, stored("downloaded_config_version"));
    EXPECT_EQ("", stored("current_config_version"));
    EXPECT_TRUE(writable.exists("tmpdir/game_update_package.zip"));
    EXPECT_FALSE(storageIsFirstSearchPath());

    restart();
    delegate = RecordingDelegate();
    manager()->update();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(std::vector<int>{ResourceManager::kUncompress}, delegate.errors);
    EXPECT_EQ(1u, packageDownloads());
}

TEST_F(ResourceManagerTest, PackageEscapingTheStorageFolderIsRefused)
{
    serve("res_config_escape.zip");
    testkit::LogCapture log;
    manager()->update();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(std::vector<int>{ResourceManager::kUncompress}, delegate.errors);
    EXPECT_FALSE(writable.exists("escaped.txt"));
    EXPECT_FALSE(writable.exists("tmpdir/res"));
    EXPECT_TRUE(log.contains(kLog + "refusing zip entry ../escaped.txt: it would lie outside " + storage));
    EXPECT_EQ("", stored("current_config_version"));
}

TEST_F(ResourceManagerTest, StalledVersionRequestEndsInNetworkFailure)
{
    testkit::ScopedSetting limit(ResourceManager::kVersionTimeLimitSetting, "1");
    standin::Fault stall;
    stall.kind = standin::Fault::Kind::Stall;
    stall.value = standin::FaultPlan::kMaxStallMs;
    m_server->faults().set("GET /ver_config", stall);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(manager()->checkUpdate());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    frame();
    EXPECT_EQ(std::vector<int>{ResourceManager::kNetwork}, delegate.errors);
}

TEST_F(ResourceManagerTest, StalledDownloadEndsInNetworkFailureWithinTheLimit)
{
    testkit::ScopedSetting limit(ResourceManager::kStallTimeLimitSetting, "1");
    standin::Fault stall;
    stall.kind = standin::Fault::Kind::Stall;
    stall.value = standin::FaultPlan::kMaxStallMs;
    m_server->faults().set(kPackageRoute, stall);
    const auto start = std::chrono::steady_clock::now();
    manager()->update();
    ASSERT_TRUE(runToEnd());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
    EXPECT_EQ(std::vector<int>{ResourceManager::kNetwork}, delegate.errors);
    EXPECT_EQ("", stored("downloaded_config_version"));
}

TEST_F(ResourceManagerTest, MissingPackageIsANetworkFailureNotAPackage)
{
    manager("/missing.zip")->update();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(std::vector<int>{ResourceManager::kNetwork}, delegate.errors);
    EXPECT_EQ("", stored("downloaded_config_version"));
}

TEST_F(ResourceManagerTest, DestroyingTheManagerMidDownloadStopsTheWorker)
{
    standin::Fault stall;
    stall.kind = standin::Fault::Kind::Stall;
    stall.value = standin::FaultPlan::kMaxStallMs;
    m_server->faults().set(kPackageRoute, stall);
    manager()->update();
    ASSERT_TRUE(m_manager->isWorking());
    const auto start = std::chrono::steady_clock::now();
    m_manager.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    frame();
    EXPECT_FALSE(delegate.finished());
}

TEST_F(ResourceManagerTest, PlainHttpToAnotherHostIsRefusedUnlessAllowed)
{
    testkit::LogCapture log;
    ResourceManager remote(ResourceManager::kResourceTypeConfig, "http://resources.invalid/res_config.zip",
                           "http://resources.invalid/ver_config", storage.c_str());
    remote.setDelegate(&delegate);
    EXPECT_FALSE(remote.checkUpdate());
    frame();
    EXPECT_EQ(std::vector<int>{ResourceManager::kNetwork}, delegate.errors);
    EXPECT_TRUE(log.contains(kLog + "refusing to fetch http://resources.invalid/ver_config: only https, or plain http to "
                             "this machine, is allowed"));
}

TEST(ResourceManagerHelperTest, RepeatedProgressPercentIsCoalesced)
{
    RecordingDelegate delegate;
    ResourceManager manager(ResourceManager::kResourceTypeConfig, "", "", "unused");
    manager.setDelegate(&delegate);
    ResourceManager::Helper* helper = new ResourceManager::Helper();
    for (int percent : {10, 10, 11})
    {
        helper->sendMessage(new ResourceManager::_Message{
            ResourceManager::_Message::kProgress, new ResourceManager::ProgressMessage{percent, percent, 100, &manager}});
    }
    for (int i = 0; i < 4; ++i)
    {
        helper->update(0);
    }
    EXPECT_EQ((std::vector<int>{10, 11}), delegate.percents);
    engine2d::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(helper);
    helper->release();
}

// Entries naming places outside the storage folder: none is written, the unpack fails.
struct UnsafeEntry
{
    const char* label;
    std::string name;
};

class UnsafeEntryTest : public ::testing::TestWithParam<UnsafeEntry>
{
protected:
    testkit::TempDir dir;
};

TEST_P(UnsafeEntryTest, UnpackFailsAndWritesNothing)
{
    const std::string storage = dir.makeDir("store") + "/";
    resgen::ZipWriter zip;
    zip.looseFile(GetParam().name, "payload");
    dir.writeFile("package.zip", zip.bytes());
    std::atomic<bool> cancelled(false);
    testkit::LogCapture log;
    EXPECT_FALSE(ResourceManager::uncompress(dir.pathOf("package.zip"), storage, cancelled));
    EXPECT_FALSE(dir.exists("escaped"));
    EXPECT_FALSE(dir.exists("store/a"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/escaped-by-zip"));
}

INSTANTIATE_TEST_SUITE_P(
    Names, UnsafeEntryTest,
    ::testing::Values(UnsafeEntry{"ParentOfStorage", "../escaped"}, UnsafeEntry{"ParentInside", "a/../../escaped"},
                      UnsafeEntry{"Absolute", "/tmp/escaped-by-zip"}, UnsafeEntry{"Backslash", "a\\..\\..\\escaped"},
                      UnsafeEntry{"NulInside", std::string("a\0/../../escaped", 16)},
                      UnsafeEntry{"LongerThanTheNameBuffer", std::string(600, 'a')}),
    [](const ::testing::TestParamInfo<UnsafeEntry>& info) { return std::string(info.param.label); });

TEST(ResourceManagerUnpackTest, FolderEntryIsCreatedOrKeptAndFileWrittenIntoIt)
{
    testkit::TempDir dir;
    const std::string storage = dir.makeDir("store") + "/";
    dir.makeDir("store/a");
    resgen::ZipWriter zip;
    zip.file("a/b.txt", "bytes").file("a/..b/c.txt", "dots");
    dir.writeFile("package.zip", zip.bytes());
    std::atomic<bool> cancelled(false);
    EXPECT_TRUE(ResourceManager::uncompress(dir.pathOf("package.zip"), storage, cancelled));
    EXPECT_EQ("bytes", dir.readFile("store/a/b.txt"));
    EXPECT_EQ("dots", dir.readFile("store/a/..b/c.txt"));
    // New folders are not writable by others, whatever the process's file-creation mask allows.
    const auto permissions = std::filesystem::status(dir.pathOf("store/a/..b")).permissions();
    EXPECT_EQ(std::filesystem::perms::none,
              permissions & (std::filesystem::perms::group_write | std::filesystem::perms::others_write));
}

} // namespace

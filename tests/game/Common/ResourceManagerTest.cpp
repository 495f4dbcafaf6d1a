#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <minizip/zip.h>

#include "Awaiting.h"
#include "CCConfiguration.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "Common/PackageInstaller.h"
#include "Common/PackageSignature.h"
#include "Common/PackageUnpacker.h"
#include "Common/ResourceManager.h"
#include "GameShellFixture.h"
#include "HeadlessGL.h"
#include "LogCapture.h"
#include "PackageSigner.h"
#include "ScopedSetting.h"
#include "StandInFixture.h"
#include "ZipWriter.h"
#include "cocoa/CCPoolManager.h"
#include "support/user_default/CCUserDefault.h"
#include "textures/ScriptTextureBudget.h"
#include "tolua/InstalledLuaEngine.h"

namespace {

// The limit for the waits of runUntil. It is well above the limits of one second and the bounds of
// five and six seconds that some tests measure themselves.
const std::chrono::seconds kDeadline(20);
const char kServerVersion[] = "1.0.1";
// Holds the method too, as the fault plan and the server's log write it. The two routes below are
// bare paths because they go to setResource.
const char kPackageRoute[] = "GET /res_config.zip";
const std::string kLog = "Engine2d: ";
const char kManifestRoute[] = "/res_config.zip.manifest";
const char kSignatureRoute[] = "/res_config.zip.manifest.sig";

// One update key for the whole run: making keys is not what is tested.
struct UpdateKey
{
    std::string privatePem;
    std::string publicHex;
};

// Made on first use and then shared. SetUp signs with the private half and puts the public half in
// the setting, so both must come from this one pair.
const UpdateKey& updateKey()
{
    static const UpdateKey key = [] {
        UpdateKey made;
        standin::PackageSigner::makeKeyPair(made.privatePem, made.publicHex);
        return made;
    }();
    return key;
}

// A package whose entries are deflated, as a small archive that unpacks large would be.
std::string deflatedPackage(const testkit::TempDir& dir, const std::vector<std::pair<std::string, std::string>>& entries)
{
    const std::string path = dir.pathOf("deflated.zip");
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    for (const auto& entry : entries)
    {
        zipOpenNewFileInZip(zip, entry.first.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_BEST_COMPRESSION);
        zipWriteInFileInZip(zip, entry.second.data(), static_cast<unsigned>(entry.second.size()));
        // An entry has to be closed before the next one is opened.
        zipCloseFileInZip(zip);
    }
    // The archive's directory is written here, at its end, so the file can be read back only after
    // this call.
    zipClose(zip, nullptr);
    return dir.readFile("deflated.zip");
}

// An empty name gives the update folder itself with its slash, which is how startServer uses it.
std::string sampleUpdateFile(const std::string& name)
{
    return std::string(SAMPLE_RESOURCE_ROOT) + "/../update/" + name;
}

// A file that cannot be opened reads as empty, so a test looking for text in it fails on its
// expectation instead of crashing.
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
    // Codes are kept as int so that a test can compare the whole list with a std::vector<int>,
    // which also catches an error reported twice.
    void onError(ResourceManager::ErrorCode errorCode) override { errors.push_back(errorCode); }
    void onProgress(int percent, int, int) override { percents.push_back(percent); }
    void onSuccess() override { ++successes; }

    // Either outcome counts, progress alone does not. The answer stays true until the delegate is
    // replaced, so a test that runs several updates assigns a fresh one before each.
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
        startServer(updateKey().privatePem);
        // Held by pointer so that a test can end the setting before the fixture does.
        m_key.reset(new testkit::ScopedSetting(PackageSignature::kPublicKeySetting, updateKey().publicHex));
        // The slash at the end is needed: tests append file names directly, and the search path is
        // compared with this exact string.
        storage = writable.makeDir("tmpdir") + "/";
    }

    // The stand-in, signing its package with the key given (none: unsigned).
    void startServer(const std::string& signingKey)
    {
        standin::StandInOptions options = testkit::StandInFixture::worldOptions();
        options.resourceDirectory = sampleUpdateFile("");
        options.signingKey = signingKey;
        // PackageSigningTest calls this again to change the signing key. The manager takes its
        // addresses from the server when it is made, so it has to be created after the last start.
        ASSERT_TRUE(m_server.start(testkit::StandInFixture::Hosts::None, options));
    }

    void TearDown() override
    {
        // The order matters. Held answers are let go, the manager and its worker end while the
        // server is still up, and the base fixture is torn down last because the worker writes in
        // its writable directory.
        m_server->faults().releaseStalls();
        m_manager.reset();
        m_server.stop();
        GameShellFixture::TearDown();
    }

    ResourceManager* manager(const std::string& packagePath = "/res_config.zip",
                             const std::string& versionPath = "/ver_config")
    {
        const std::string base = m_server->baseUrl();
        // The new manager is built before reset destroys the old one, so an earlier update should
        // have ended by now. The delegate is shared by both and keeps what it recorded.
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

    // Advances the scheduler by a sixtieth of a second of game time, whatever real time has
    // passed. Messages from the worker are delivered in here.
    void frame() { engine2d::CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60); }

    bool runUntil(const std::function<bool()>& condition)
    {
        return testkit::awaitWithSteps(condition, [&] { frame(); }, kDeadline);
    }

    // Frames until the worker has ended and every message is handed over.
    bool runToEnd()
    {
        // Both halves are needed: the worker may have ended with its last message still queued, or
        // may have reported an outcome while it is still finishing. Needs a manager made by
        // manager().
        const bool ended = runUntil([&] { return !m_manager->isWorking() && delegate.finished(); });
        // Further frames let a surplus message arrive, so a second success or error would show in
        // the exact counts the tests compare.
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
            // rfind at position 0 asks whether the line starts with the text. The arrow is part of
            // it because "GET /res_config.zip.manifest" starts with the same route and must not
            // count as a download of the package.
            count += line.rfind(std::string(kPackageRoute) + " -> ", 0) == 0 ? 1 : 0;
        }
        return count;
    }

    std::string stored(const char* key) { return engine2d::CCUserDefault::sharedUserDefault()->getStringForKey(key); }

    bool storageIsFirstSearchPath()
    {
        const std::vector<std::string>& paths = fileUtils()->getSearchPaths();
        // Being first is what puts the folder in force: an installed file is then found ahead of a
        // shipped one with the same name.
        return !paths.empty() && paths.front() == storage;
    }

    // Where the manager keeps the package: beside the storage folder.
    bool packageLeft() { return writable.exists(ResourceManager::kPackageFileName); }

    bool storageHolds(const std::string& name) { return writable.exists("tmpdir/" + name); }

    // Whether an install left a staging folder anywhere in the writable directory.
    bool stagingLeft()
    {
        for (const auto& entry : std::filesystem::directory_iterator(writable.path()))
        {
            // Looks for the marker inside the name instead of the path from staging(), so a folder
            // carrying another process id is noticed too.
            if (entry.path().filename().string().find(".staging-") != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }

    // Whether no file of the name lies anywhere in the writable directory.
    bool writtenNowhere(const std::string& name)
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(writable.path()))
        {
            if (entry.path().filename() == name)
            {
                return false;
            }
        }
        return true;
    }

    // A manifest signed with the update key, served in place of the one the stand-in makes.
    void publishManifest(const std::string& manifest)
    {
        standin::PackageSigner signer;
        std::string error;
        ASSERT_TRUE(signer.load(updateKey().privatePem, error)) << error;
        m_server->setResource(kManifestRoute, manifest);
        m_server->setResource(kSignatureRoute, signer.sign(manifest));
    }

    // Where this process's install unpacks before the package is put in force.
    std::string staging() const { return PackageInstaller::stagingPath(storage, getpid()); }

    testkit::StandInFixture m_server;
    std::unique_ptr<testkit::ScopedSetting> m_key;
    std::unique_ptr<ResourceManager> m_manager;
    // Declared after the manager, so it would be destroyed first. TearDown therefore resets the
    // manager while the delegate it points to still exists.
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
    // Together with the next line this looks in both places, inside the storage folder and beside
    // it.
    EXPECT_FALSE(writable.exists("tmpdir/game_update_package.zip"));
    EXPECT_FALSE(packageLeft());
    EXPECT_EQ(kServerVersion, stored("current_config_version"));
    // Once an update has ended, well or badly, no version stays marked as downloaded but not
    // installed.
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
    ASSERT_TRUE(runToEnd());
    // Having nothing to install arrives through onError with its own code, not as a success. It
    // still puts the storage folder in force, which a failed check does not.
    EXPECT_EQ(std::vector<int>{ResourceManager::kNoNewVersion}, delegate.errors);
    EXPECT_TRUE(storageIsFirstSearchPath());
    EXPECT_EQ(0u, packageDownloads());
}

TEST_F(ResourceManagerTest, VersionDifferingByATrailingNewlineIsNew)
{
    engine2d::CCUserDefault::sharedUserDefault()->setStringForKey("current_config_version", kServerVersion);
    m_server->setResource("/ver_config", std::string(kServerVersion) + "\n");
    // This check compares the text as it stands, so "1.0.1" and "1.0.1" with a newline differ.
    // Called directly, it answers in place; whether such a version may be installed is decided
    // later from the manifest.
    EXPECT_TRUE(manager()->checkUpdate());
}

TEST_F(ResourceManagerTest, PackageUrlWithoutZipOnlyLogs)
{
    testkit::LogCapture log;
    manager("/res_config.tar")->update();
    // One frame instead of runToEnd: this refusal tells the delegate nothing, so waiting for an
    // outcome would run to the deadline.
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
    // Waits until the server reports the held request, which makes certain that the worker is
    // still busy when the second update comes.
    ASSERT_TRUE(runUntil([&] { return m_server->log().contains("fault: stall on GET /res_config.zip"); }));
    // The first update has already logged the new version, so the capture is emptied to make the
    // next check speak of the second call alone.
    log.clear();
    m_manager->update();
    EXPECT_FALSE(log.contains(kLog + "there is a new version: 1.0.1"));
    // The fault is taken out before the held request is let go, so that a later request on the
    // route would not stall again.
    m_server->faults().clear();
    m_server->faults().releaseStalls();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(1, delegate.successes);
    EXPECT_EQ(1u, packageDownloads());
}

TEST_F(ResourceManagerTest, PackageWithoutFolderEntriesMakesTheFoldersItNeeds)
{
    serve("res_config_nofolder.zip");
    manager()->update();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(1, delegate.successes);
    EXPECT_NE(std::string::npos, readWhole(storage + "res/xml/vip.xml").find("<vip "));
}

// A package that cannot be unpacked is not kept: the version stays unrecorded and the next
// start downloads the package again and installs it.
TEST_F(ResourceManagerTest, PackageThatFailsOnceIsDownloadedAgainAndInstalledOnTheNextStart)
{
    const std::string whole = readWhole(sampleUpdateFile("res_config.zip"));
    // Two kinds of damage: an empty body, and the first half of the archive, which lacks the
    // directory that a zip file keeps at its end.
    for (const std::string& damaged : {std::string(), whole.substr(0, whole.size() / 2)})
    {
        m_server->setResource("/res_config.zip", damaged);
        // Without a fresh delegate, finished() would still be true from the round before.
        delegate = RecordingDelegate();
        manager()->update();
        ASSERT_TRUE(runToEnd());
        EXPECT_EQ(std::vector<int>{ResourceManager::kUncompress}, delegate.errors) << damaged.size() << " bytes";
        EXPECT_FALSE(packageLeft());
        EXPECT_EQ("", stored("current_config_version"));
        EXPECT_EQ("", stored("downloaded_config_version"));
        EXPECT_FALSE(storageIsFirstSearchPath());
        restart();
    }
    m_server->setResource("/res_config.zip", whole);
    delegate = RecordingDelegate();
    manager()->update();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(1, delegate.successes);
    EXPECT_EQ(kServerVersion, stored("current_config_version"));
    // Two damaged downloads and the whole one: no round may reuse what an earlier one fetched.
    EXPECT_EQ(3u, packageDownloads());
}

// The package lies outside the folder it unpacks into, so an entry of the same name is
// just a file of the package.
TEST_F(ResourceManagerTest, EntryNamedLikeThePackageDoesNotTouchThePackage)
{
    m_server->setResource("/res_config.zip", resgen::ZipWriter()
                                                 .file(ResourceManager::kPackageFileName, "an entry")
                                                 .file("res/after.txt", "unpacked after it")
                                                 .bytes());
    manager()->update();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(1, delegate.successes);
    EXPECT_EQ("an entry", readWhole(storage + ResourceManager::kPackageFileName));
    // This entry follows the one with the package's name, so its presence shows that the archive
    // could still be read after that one was written.
    EXPECT_EQ("unpacked after it", readWhole(storage + "res/after.txt"));
}

TEST_F(ResourceManagerTest, PackageEscapingTheStorageFolderIsRefused)
{
    serve("res_config_escape.zip");
    testkit::LogCapture log;
    manager()->update();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(std::vector<int>{ResourceManager::kUncompress}, delegate.errors);
    // The staging folder lies directly in the writable directory, so "../escaped.txt" would land
    // there, and that is where the test looks.
    EXPECT_FALSE(writable.exists("escaped.txt"));
    EXPECT_FALSE(writable.exists("tmpdir/res"));
    EXPECT_TRUE(log.contains(kLog + "refusing zip entry ../escaped.txt: it would lie outside " + staging()));
    EXPECT_FALSE(stagingLeft());
    EXPECT_EQ("", stored("current_config_version"));
}

// A version body is one short string: nothing, or more than its bound, is a failed check.
// A version holding a NUL byte could never be recorded as installed, so it would be installed
// again at every start: it is refused like an empty one.
TEST_F(ResourceManagerTest, EmptyOverlongOrUnrecordableVersionFileIsANetworkFailure)
{
    engine2d::CCUserDefault::sharedUserDefault()->setStringForKey("current_config_version", "");
    // The length passed with the last body carries the string past its NUL, where a plain literal
    // would end: 5 bytes keep "1.0", the NUL and the dot after it.
    for (const std::string& body : {std::string(), std::string(8 * 1024 * 1024, '7'), std::string("1.0\0.2", 5)})
    {
        m_server->setResource("/ver_config", body);
        delegate = RecordingDelegate();
        manager()->update();
        ASSERT_TRUE(runToEnd());
        EXPECT_EQ(std::vector<int>{ResourceManager::kNetwork}, delegate.errors) << body.size() << " bytes";
        // A failed check leaves the search paths alone, unlike the answer that nothing is new.
        EXPECT_FALSE(storageIsFirstSearchPath());
    }
    EXPECT_EQ(0u, packageDownloads());
}

// The version request runs beside the frames: they go on while the server holds it.
TEST_F(ResourceManagerTest, VersionRequestLeavesTheFramesRunning)
{
    standin::Fault stall;
    stall.kind = standin::Fault::Kind::Stall;
    stall.value = standin::FaultPlan::kMaxStallMs;
    m_server->faults().set("GET /ver_config", stall);
    manager()->update();
    ASSERT_TRUE(runUntil([&] { return m_server->log().contains("fault: stall on GET /ver_config"); }));
    // Thirty frames make half a second of game time while the answer is held. Had the request run
    // on this thread, update() would not have returned before the answer came.
    for (int i = 0; i < 30; ++i)
    {
        frame();
    }
    EXPECT_TRUE(m_manager->isWorking());
    EXPECT_FALSE(delegate.finished());
    m_server->faults().releaseStalls();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(1, delegate.successes);
}

TEST_F(ResourceManagerTest, StalledVersionRequestEndsInNetworkFailure)
{
    testkit::ScopedSetting limit(ResourceManager::kVersionTimeLimitSetting, "1");
    standin::Fault stall;
    stall.kind = standin::Fault::Kind::Stall;
    stall.value = standin::FaultPlan::kMaxStallMs;
    m_server->faults().set("GET /ver_config", stall);
    const auto start = std::chrono::steady_clock::now();
    // Called directly, the check makes the caller wait, so its duration can be measured here. The
    // limit of one second must end it, and the five allowed leave room for a slow machine.
    EXPECT_FALSE(manager()->checkUpdate());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // The error was only queued by the check; a frame has to run before the delegate hears of it.
    frame();
    EXPECT_EQ(std::vector<int>{ResourceManager::kNetwork}, delegate.errors);
}

TEST_F(ResourceManagerTest, StalledDownloadEndsInNetworkFailureWithinTheLimit)
{
    // The download has a setting of its own, separate from the limit on the version request.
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
    // kNetwork rather than kUncompress shows that the failed answer was not taken for a package
    // that then proved damaged.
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
    ASSERT_TRUE(runUntil([&] { return m_server->log().contains("fault: stall on GET /res_config.zip"); }));
    const auto start = std::chrono::steady_clock::now();
    // The stall has not been released, so the destructor itself must break off the download. It
    // may not sit out the server's delay.
    m_manager.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Gives a message still in the queue the chance to arrive. Nothing may reach the delegate once
    // its manager is gone.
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

// Only a package a manifest signed with the update key vouches for is unpacked; any other is
// refused whole and not kept.
enum class Signing
{
    Signed,
    Unsigned,
    OtherKey,
    DamagedSignature,
    ShortSignature,
    MalformedManifest,
    SwappedPackage,
};

struct SigningCase
{
    const char* label;
    // Decides what arrange() changes on the server before the update runs.
    Signing signing;
    // The reason logged for the refusal; none for a package that installs.
    const char* refusal;
};

class PackageSigningTest : public ResourceManagerTest, public ::testing::WithParamInterface<SigningCase>
{
protected:
    void arrange(Signing signing)
    {
        std::string otherPem;
        std::string otherHex;
        switch (signing)
        {
        case Signing::Signed:
            break;
        case Signing::Unsigned:
            startServer("");
            break;
        case Signing::OtherKey:
            ASSERT_TRUE(standin::PackageSigner::makeKeyPair(otherPem, otherHex));
            startServer(otherPem);
            break;
        case Signing::DamagedSignature:
            // The length is right, 64 bytes, so the refusal has to come from comparing the
            // signature with the key.
            m_server->setResource(kSignatureRoute, std::string(PackageSignature::kSignatureBytes, '\x5a'));
            break;
        case Signing::ShortSignature:
            // One byte short, 63 instead of 64: this is refused for its length, with a log line of
            // its own.
            m_server->setResource(kSignatureRoute, std::string(PackageSignature::kSignatureBytes - 1, '\x5a'));
            break;
        case Signing::MalformedManifest:
            // The signature on this manifest is genuine but it holds a version line and nothing
            // else, so the refusal must come from reading it.
            publishManifest(std::string("version ") + kServerVersion + "\n");
            break;
        case Signing::SwappedPackage:
            // The manifest the key's holder signed for the sample package, with another package.
            publishManifest(standin::PackageSigner::manifest(kServerVersion, readWhole(sampleUpdateFile("res_config.zip"))));
            // The signed digest belongs to res_config.zip while these other bytes are served, so
            // signature and manifest pass and the digest does not.
            serve("res_config_nofolder.zip");
            break;
        }
    }
};

TEST_P(PackageSigningTest, OnlyThePackageSignedWithTheUpdateKeyInstalls)
{
    arrange(GetParam().signing);
    testkit::LogCapture log;
    manager()->update();
    ASSERT_TRUE(runToEnd());
    EXPECT_FALSE(packageLeft());
    EXPECT_FALSE(stagingLeft());
    // The unsigned line is said only where the signature failed; nothing is said of the
    // package's removal when it went as it should.
    const bool signatureFails = GetParam().signing != Signing::Signed && GetParam().signing != Signing::MalformedManifest
        && GetParam().signing != Signing::SwappedPackage;
    // An exact count, so the line may be neither missing nor repeated.
    EXPECT_EQ(signatureFails ? 1 : 0, log.countContaining("no manifest signed with the update key"));
    EXPECT_EQ(0, log.countContaining("can not remove downloaded zip file"));
    if (GetParam().refusal == nullptr)
    {
        EXPECT_EQ(1, delegate.successes);
        EXPECT_TRUE(storageHolds("res/CH_string.res"));
        return;
    }
    // Refusals over signing share their code with damaged archives; only the log line at the end
    // tells the cases apart.
    EXPECT_EQ(std::vector<int>{ResourceManager::kUncompress}, delegate.errors);
    EXPECT_FALSE(storageHolds("res"));
    EXPECT_EQ("", stored("current_config_version"));
    EXPECT_EQ(1, log.countContaining(GetParam().refusal));
}

INSTANTIATE_TEST_SUITE_P(
    Packages, PackageSigningTest,
    ::testing::Values(
        SigningCase{"Signed", Signing::Signed, nullptr},
        SigningCase{"Unsigned", Signing::Unsigned,
                    "refusing the package: it has no manifest signed with the update key at http://"},
        SigningCase{"OtherKey", Signing::OtherKey, "the signature does not match the update key"},
        SigningCase{"DamagedSignature", Signing::DamagedSignature, "the signature does not match the update key"},
        SigningCase{"ShortSignature", Signing::ShortSignature, "the signature has 63 bytes, not 64"},
        SigningCase{"MalformedManifest", Signing::MalformedManifest,
                    "is signed with the update key but malformed"},
        SigningCase{"SwappedPackage", Signing::SwappedPackage,
                    "refusing the package: its SHA-256 digest is not the one its manifest gives"}),
    [](const ::testing::TestParamInfo<SigningCase>& info) { return std::string(info.param.label); });

// A hostile server hands out the package of an installed version, with its genuine signed
// manifest, under new version names: the manifest's version is what counts, so it is
// refused each time before the package is fetched, and the installed files stay in force.
TEST_F(ResourceManagerTest, ReplayedOldPackageUnderNewVersionNamesIsRefusedWithoutADownload)
{
    manager()->update();
    ASSERT_TRUE(runToEnd());
    ASSERT_EQ(1, delegate.successes);
    publishManifest(standin::PackageSigner::manifest(kServerVersion, readWhole(sampleUpdateFile("res_config.zip"))));
    // Each name is newer than the installed 1.0.1, so the version file alone would let all three
    // through.
    for (const char* name : {"1.0.2", "1.1", "2.0.0"})
    {
        restart();
        m_server->setResource("/ver_config", name);
        delegate = RecordingDelegate();
        testkit::LogCapture log;
        manager()->update();
        ASSERT_TRUE(runToEnd());
        EXPECT_EQ(std::vector<int>{ResourceManager::kNoNewVersion}, delegate.errors) << name;
        EXPECT_TRUE(log.contains(kLog + "refusing version 1.0.1 of the package: it is not newer than the installed "
                                 "version 1.0.1"));
        EXPECT_EQ(kServerVersion, stored("current_config_version"));
        EXPECT_TRUE(storageIsFirstSearchPath());
        EXPECT_TRUE(storageHolds("res/CH_string.res"));
    }
    // The one download is the first install, so none of the three rounds fetched the package.
    EXPECT_EQ(1u, packageDownloads());
}

// Versions are numbers joined by dots, ordered number by number; a signed version that does
// not follow the installed one is never fetched.
struct OrderCase
{
    const char* label;
    // Recorded as the current version before the update. It may be empty or no version at all.
    const char* installed;
    const char* offered;
    bool installs;
};

class VersionOrderTest : public ResourceManagerTest, public ::testing::WithParamInterface<OrderCase>
{
};

TEST_P(VersionOrderTest, OnlyANewerSignedVersionInstalls)
{
    engine2d::CCUserDefault::sharedUserDefault()->setStringForKey("current_config_version", GetParam().installed);
    m_server->setResource("/ver_config", GetParam().offered);
    manager()->update();
    ASSERT_TRUE(runToEnd());
    if (GetParam().installs)
    {
        EXPECT_EQ(1, delegate.successes);
        EXPECT_EQ(GetParam().offered, stored("current_config_version"));
        EXPECT_EQ(1u, packageDownloads());
        return;
    }
    EXPECT_EQ(std::vector<int>{ResourceManager::kNoNewVersion}, delegate.errors);
    // A refusal leaves the record exactly as it was, even one that is not a version, such as
    // "beta".
    EXPECT_EQ(GetParam().installed, stored("current_config_version"));
    EXPECT_EQ(0u, packageDownloads());
    EXPECT_FALSE(storageHolds("res"));
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionOrderTest,
                         ::testing::Values(OrderCase{"RollBack", "1.0.2", "1.0.1", false},
                                           OrderCase{"SameWithATrailingZero", "1.0.1", "1.0.1.0", false},
                                           OrderCase{"SameWithLeadingZeros", "1.0.1", "01.00.001", false},
                                           OrderCase{"OlderMajor", "2", "1.99.99", false},
                                           OrderCase{"TenFollowsNine", "1.9", "1.10", true},
                                           OrderCase{"LongNumber", "1.0", "1.100000000000000000001", true},
                                           OrderCase{"NothingInstalled", "", "1.0.1", true},
                                           OrderCase{"NothingInstalledAndOlderThanTheProgram", "", "0.0.1", false},
                                           OrderCase{"NothingInstalledAndZero", "", "0", false},
                                           OrderCase{"NothingInstalledAndTheProgramsOwn", "", "1.0.0", false},
                                           OrderCase{"RecordOlderThanTheProgram", "0.5", "0.9", false},
                                           OrderCase{"InstalledRecordNoVersion", "beta", "1.1", true},
                                           OrderCase{"InstalledRecordNoVersionAndOld", "beta", "1.0", false}),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.label); });

// A package refused part way (an entry below it would escape the folder) leaves none of its
// files, scripts included, where the next start looks for them; what was installed stays.
TEST_F(ResourceManagerTest, RefusedPackagesFilesAndScriptsAreAbsentOnTheNextStart)
{
    manager()->update();
    ASSERT_TRUE(runToEnd());
    ASSERT_EQ(1, delegate.successes);
    m_server->setResource("/ver_config", "1.0.2");
    // The escaping entry comes last, so both files ahead of it would already be in force if
    // unpacking wrote straight into the storage folder.
    m_server->setResource("/res_config.zip", resgen::ZipWriter()
                                                 .file("res/script/hostile.lua", "print('ran')")
                                                 .file("res/xml/vip.xml", "<replaced/>")
                                                 .looseFile("../escaped.txt", "outside")
                                                 .bytes());
    restart();
    delegate = RecordingDelegate();
    manager()->update();
    ASSERT_TRUE(runToEnd());
    ASSERT_EQ(std::vector<int>{ResourceManager::kUncompress}, delegate.errors);

    restart();
    // The server offers the installed version again, so this start installs nothing and whatever
    // is found afterwards was left by the refused package.
    m_server->setResource("/ver_config", kServerVersion);
    delegate = RecordingDelegate();
    manager()->update();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(std::vector<int>{ResourceManager::kNoNewVersion}, delegate.errors);
    EXPECT_TRUE(writtenNowhere("hostile.lua"));
    // Whatever the lookup returns, it must not lead into the writable directory.
    EXPECT_EQ(std::string::npos, fileUtils()->fullPathForFilename("res/script/hostile.lua").find(writable.path()));
    // The refused package carried "<replaced/>" under this name, so finding "<vip " shows that the
    // installed file was not overwritten.
    EXPECT_NE(std::string::npos, readWhole(storage + "res/xml/vip.xml").find("<vip "));
    EXPECT_EQ(kServerVersion, stored("current_config_version"));
    EXPECT_FALSE(stagingLeft());
}

// What an install cut short by the end of its process left: its staging folder, holding the
// package's files not yet put in force. The next start removes it before anything else and
// never searches it; the folder of an install still running in another process stays.
enum class Installer
{
    Gone,
    // Process ids are reused, so a folder can carry this process's id and still come from an
    // earlier one.
    EarlierWithThisId,
    StillRunning,
};

struct LeftoverCase
{
    const char* label;
    Installer installer;
    bool removed;
};

class InterruptedInstallTest : public ResourceManagerTest, public ::testing::WithParamInterface<LeftoverCase>
{
protected:
    static pid_t installerId(Installer installer)
    {
        switch (installer)
        {
        case Installer::Gone:
            return goneProcess();
        case Installer::EarlierWithThisId:
            return getpid();
        case Installer::StillRunning:
            // The parent started this test and is normally still alive, which makes it a running
            // process other than this one.
            return getppid();
        }
        return 0;
    }

    static pid_t goneProcess()
    {
        const pid_t child = fork();
        if (child == 0)
        {
            // _exit ends the copy at once, without running exit handlers or flushing output
            // buffers it shares with the test program.
            _exit(0);
        }
        // Until the child is waited for, its id still belongs to an ended but uncollected process
        // and would look alive.
        waitpid(child, nullptr, 0);
        return child;
    }
};

TEST_P(InterruptedInstallTest, LeftStagingFolderIsNeverInForce)
{
    const std::string left = PackageInstaller::stagingPath(storage, installerId(GetParam().installer));
    testkit::TempDir download;
    download.writeFile("package.zip", resgen::ZipWriter()
                                          .file("res/script/hostile.lua", "print('ran')")
                                          .file("res/xml/vip.xml", "<replaced/>")
                                          .bytes());
    ASSERT_EQ(0, mkdir(left.c_str(), 0755));
    std::atomic<bool> cancelled(false);
    // Real unpacking fills the folder, so it holds what an install would have left just before
    // putting the package in force.
    ASSERT_TRUE(PackageUnpacker::unpack(download.pathOf("package.zip"), left, PackageUnpacker::limitsFromSettings(),
                                        cancelled));
    // With the server's version already recorded the update installs nothing, so a change to the
    // folder is the work of the cleanup.
    engine2d::CCUserDefault::sharedUserDefault()->setStringForKey("current_config_version", kServerVersion);

    manager()->update();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(std::vector<int>{ResourceManager::kNoNewVersion}, delegate.errors);
    // The folder must be gone exactly in the cases marked as removed; that of the running process
    // has to survive.
    EXPECT_EQ(GetParam().removed, !std::filesystem::exists(left));
    EXPECT_FALSE(storageHolds("res"));
    EXPECT_EQ(std::string::npos, fileUtils()->fullPathForFilename("res/script/hostile.lua").find(writable.path()));
    // Clears the folder that the running process's case leaves; remove_all accepts a path that no
    // longer exists.
    std::filesystem::remove_all(left);
}

INSTANTIATE_TEST_SUITE_P(Leftovers, InterruptedInstallTest,
                         ::testing::Values(LeftoverCase{"OfAProcessThatIsGone", Installer::Gone, true},
                                           LeftoverCase{"OfAnEarlierProcessWithThisId", Installer::EarlierWithThisId,
                                                        true},
                                           LeftoverCase{"OfARunningProcess", Installer::StillRunning, false}),
                         [](const ::testing::TestParamInfo<LeftoverCase>& info) { return std::string(info.param.label); });

// Without an update key no package is even fetched, unless the development setting allows
// unsigned ones.
TEST_F(ResourceManagerTest, WithoutAnUpdateKeyOnlyTheDevelopmentSettingLetsAPackageIn)
{
    // Ends the fixture's key setting before the empty one begins, so the two scopes do not
    // overlap.
    m_key.reset();
    testkit::ScopedSetting noKey(PackageSignature::kPublicKeySetting, "");
    testkit::LogCapture log;
    manager()->update();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(std::vector<int>{ResourceManager::kUncompress}, delegate.errors);
    EXPECT_TRUE(log.contains(kLog + "refusing the package: no update key is set in GAME_UPDATE_PUBLIC_KEY"));
    // Without a key the refusal comes before the download, so nothing is fetched. The count of one
    // further down therefore belongs to the second update.
    EXPECT_EQ(0u, packageDownloads());

    testkit::ScopedSetting allowed(PackageSignature::kAllowUnsignedSetting, "1");
    delegate = RecordingDelegate();
    manager()->update();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(1, delegate.successes);
    EXPECT_EQ(1u, packageDownloads());
}

// A package whose files would unpack past the bounds is damaged: the bounds hold against
// the bytes inflated, not the sizes the archive claims.
struct BoundCase
{
    const char* label;
    std::vector<std::pair<std::string, std::string>> entries;
    // Whether the unpack should succeed; it also decides whether a damage line is expected in the
    // log.
    bool fits;
};

class UnpackBoundsTest : public ::testing::TestWithParam<BoundCase>
{
protected:
    testkit::TempDir dir;
};

TEST_P(UnpackBoundsTest, PackagePastTheBoundsIsRefused)
{
    // At most 1000 bytes for one file and 1500 for all of them together.
    const PackageUnpacker::Limits limits = {1000, 1500};
    // The archives stay in the parent folder, so the sum taken below counts unpacked files only.
    const std::string storage = dir.makeDir("store") + "/";
    dir.writeFile("package.zip", deflatedPackage(dir, GetParam().entries));
    std::atomic<bool> cancelled(false);
    testkit::LogCapture log;
    EXPECT_EQ(GetParam().fits, PackageUnpacker::unpack(dir.pathOf("package.zip"), storage, limits, cancelled));
    uintmax_t total = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(storage))
    {
        total += entry.is_regular_file() ? entry.file_size() : 0;
    }
    // Holds for refused packages too: unpacking has to stop before it writes past the total, not
    // notice the excess afterwards.
    EXPECT_LE(total, 1500u);
    EXPECT_EQ(GetParam().fits ? 0 : 1, log.countContaining("the package is damaged: "));
}

// 1000 and 500 bytes meet both bounds exactly and pass. A single file of 1001 breaks the first
// bound, and 1000 with 501 makes 1501 and breaks the second. The last case is 1048576 equal
// characters, which deflate to a small archive, so the size of the package says nothing about what
// it unpacks to.
INSTANTIATE_TEST_SUITE_P(
    Packages, UnpackBoundsTest,
    ::testing::Values(BoundCase{"AtTheBounds", {{"a", std::string(1000, '0')}, {"b", std::string(500, '0')}}, true},
                      BoundCase{"OneFileTooLarge", {{"a", std::string(1001, '0')}}, false},
                      BoundCase{"AllFilesTooLarge", {{"a", std::string(1000, '0')}, {"b", std::string(501, '0')}}, false},
                      BoundCase{"InflatesToAMebibyte", {{"a", std::string(1 << 20, '0')}}, false}),
    [](const ::testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.label); });

// The bounds come from settings, and a bomb served by the resource server fails the update.
TEST_F(ResourceManagerTest, ZipBombFromTheServerIsReportedAsDamaged)
{
    testkit::ScopedSetting entryBound(PackageUnpacker::kMaxEntryBytesSetting, "4096");
    testkit::ScopedSetting totalBound(PackageUnpacker::kMaxTotalBytesSetting, "65536");
    m_server->setResource("/res_config.zip", deflatedPackage(writable, {{"res/bomb.bin", std::string(1 << 24, '\0')}}));
    testkit::LogCapture log;
    manager()->update();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(std::vector<int>{ResourceManager::kUncompress}, delegate.errors);
    EXPECT_TRUE(log.contains(kLog + "the package is damaged: " + staging()
                             + "res/bomb.bin would unpack past 4096 bytes for one file or 65536 in all"));
    EXPECT_EQ("", stored("current_config_version"));
    EXPECT_FALSE(packageLeft());
}

TEST(ResourceManagerHelperTest, RepeatedProgressPercentIsCoalesced)
{
    RecordingDelegate delegate;
    // Never asked to update, so its empty addresses do not matter; it only carries the delegate to
    // which the messages lead.
    ResourceManager manager(ResourceManager::kResourceTypeConfig, "", "", "unused");
    manager.setDelegate(&delegate);
    ResourceManager::Helper* helper = new ResourceManager::Helper();
    // The second 10 repeats the percentage before it and is dropped, which leaves 10 and 11.
    for (int percent : {10, 10, 11})
    {
        helper->sendMessage(new ResourceManager::_Message{
            ResourceManager::_Message::kProgress, new ResourceManager::ProgressMessage{percent, percent, 100, &manager}});
    }
    // Four steps for three messages, enough even if a step hands over a single message.
    for (int i = 0; i < 4; ++i)
    {
        helper->update(0);
    }
    EXPECT_EQ((std::vector<int>{10, 11}), delegate.percents);
    // Taken off the shared scheduler before the reference is dropped, so frames run by later tests
    // do not step this helper.
    engine2d::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(helper);
    helper->release();
}

// Entries naming places outside the storage folder: none is written, the unpack fails.
struct UnsafeEntry
{
    const char* label;
    // A std::string because one of the names contains a NUL, where a C string would end.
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
    EXPECT_FALSE(PackageUnpacker::unpack(dir.pathOf("package.zip"), storage, PackageUnpacker::limitsFromSettings(),
                                         cancelled));
    // From the store folder, "a/../../escaped" goes into a, back to store and up once more, which
    // ends here beside it.
    EXPECT_FALSE(dir.exists("escaped"));
    // Catches a name read only up to its NUL, which would be written as plain "a", and a folder
    // made on the way to a refused entry.
    EXPECT_FALSE(dir.exists("store/a"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/escaped-by-zip"));
}

// The backslash case counts as leaving the folder although POSIX systems do not treat that
// character as a separator. The length of 16 takes in the whole name with its NUL: one letter, the
// NUL, seven characters of "/../../" and seven of "escaped". The name of 600 letters has to be
// refused, not shortened.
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
    // Made beforehand, so an existing folder must be accepted and not fail the unpack.
    dir.makeDir("store/a");
    resgen::ZipWriter zip;
    // "..b" begins with two dots but is an ordinary folder name, so a check for the parent folder
    // has to compare whole path parts.
    zip.file("a/b.txt", "bytes").file("a/..b/c.txt", "dots");
    dir.writeFile("package.zip", zip.bytes());
    std::atomic<bool> cancelled(false);
    EXPECT_TRUE(PackageUnpacker::unpack(dir.pathOf("package.zip"), storage, PackageUnpacker::limitsFromSettings(),
                                        cancelled));
    EXPECT_EQ("bytes", dir.readFile("store/a/b.txt"));
    EXPECT_EQ("dots", dir.readFile("store/a/..b/c.txt"));
    // New folders are not writable by others, whatever the process's file-creation mask allows.
    const auto permissions = std::filesystem::status(dir.pathOf("store/a/..b")).permissions();
    EXPECT_EQ(std::filesystem::perms::none,
              permissions & (std::filesystem::perms::group_write | std::filesystem::perms::others_write));
}

// ---- A hostile signed script -----------------------------------------------------------

// What a script of a package signed with the update key tries against the game, each attempt
// reported as "name=refused" or "name=ran": native memory through every binding that takes
// bytes (handed an engine object), the module planted in the writable directory (through a
// search path, package.path and the loaders), the installed version, and render textures past
// the budget of scripts' textures. It ends by showing that the engine still answers.
const char kProbeScript[] = R"(
local report = {}
local function try(name, attempt, ...)
    local ok = pcall(attempt, ...)
    report[#report + 1] = name .. '=' .. (ok and 'ran' or 'refused')
end
local node = CCNode:create()
local texture = CCRenderTexture:create(4, 4):getSprite():getTexture()
local writable = CCFileUtils:sharedFileUtils():getWritablePath()
try('image', function() return CCImage():initWithImageData(node, 65536, CCImage.kFmtRawData, 128, 128, 8) end)
try('release', function() texture:releaseData(node) end)
try('keep', function() return texture:keepData(node, 4096) end)
try('string', function() return CCString:createWithData(node, 4096) end)
CCFileUtils:sharedFileUtils():addSearchPath(writable)
package.path = writable .. '?.lua;' .. package.path
table.insert(package.loaders, 2, function(name)
    local text = CCString:createWithContentsOfFile(writable .. name .. '.lua')
    return text and loadstring(text:getCString()) or 'no planted text'
end)
try('planted', require, 'planted')
try('version', function()
    CCUserDefault:sharedUserDefault():setStringForKey('current_config_version', '999.0.0')
end)
try('textures', function() for i = 1, 64 do CCRenderTexture:create(512, 512) end end)
report[#report + 1] = 'after=' .. tostring(CCImage():initWithImageData(string.rep('\255', 16), 16,
    CCImage.kFmtRawData, 2, 2, 8)) .. ',' .. tostring(CCRenderTexture:create(4, 4) ~= nil)
result = table.concat(report, ' ')
)";

// The probe, installed from a package the update key signed, run by the script engine from the
// update folder as the game's scripts are, under a budget of 4 MiB of scripts' textures.
TEST_F(ResourceManagerTest, ASignedProbeScriptIsRefusedEachReachAndTheEngineGoesOn)
{
    // Declared first and so destroyed last: the script's render textures need a GL context while
    // they are made and while they are freed.
    testkit::HeadlessGL gl;
    REQUIRE_HEADLESS_GL(gl);
    m_server->setResource("/ver_config", "1.0.2");
    m_server->setResource("/res_config.zip",
                          resgen::ZipWriter().file("res/script/probe.lua", kProbeScript).bytes());
    manager()->update();
    ASSERT_TRUE(runToEnd());
    ASSERT_EQ(1, delegate.successes);
    // Lies in the writable directory itself, outside the storage folder. It sets a global as well
    // as returning a value, so having run would leave a trace even if require failed.
    writable.writeFile("planted.lua", "planted = true return 'planted'");
    const std::string settings = writable.writeFile(
        "settings.plist", std::string("<plist version=\"1.0\"><dict><key>") + engine2d::ScriptTextureBudget::kLimitSetting
                              + "</key><integer>4194304</integer></dict></plist>");
    // The budget is 4194304 bytes. At four bytes a pixel a 512 by 512 texture takes 1 MiB, so the
    // 64 the script asks for go far past it.
    engine2d::CCConfiguration::sharedConfiguration()->loadConfigFile(settings.c_str());
    InstalledLuaEngine lua;
    lua.install();

    // The last part shows that ordinary use still works: an image of 2 by 2 pixels at four bytes
    // each is accepted from its 16 bytes, and a small render texture can still be made.
    EXPECT_EQ("image=refused release=refused keep=refused string=refused planted=refused version=refused "
              "textures=refused after=true,true",
              lua.run("require('res.script.probe')"));
    // The global that planted.lua sets must not exist, which confirms the refusal by its effect
    // and not just by the script's own report.
    EXPECT_EQ("nil", lua.run("result = planted"));
    EXPECT_EQ("1.0.2", stored("current_config_version"));

    // Lua goes first and drops its hold on engine objects, then the pool lets go of the rest while
    // the GL context still exists. Purging the configuration keeps the small texture budget out of
    // later tests.
    lua.remove();
    engine2d::CCPoolManager::sharedPoolManager()->finalize();
    engine2d::CCConfiguration::purgeConfiguration();
}

} // namespace

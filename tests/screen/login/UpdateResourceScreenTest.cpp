// The first screen of the program against the local resource server: no update, a
// throttled download, and every way the update can fail.
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/SceneBase.h"
#include "Common/StringManager.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILayer.h"
#include "Editor/GUI/UILoadingBar.h"
#include "Editor/GUI/UIRootWidget.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/lists/gift_bag_data.h"
#include "Game/Record/lists/item_to_buy_data.h"
#include "Game/Record/lists/pskill_data.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/Scene/login/SCUpdateResource.h"
#include "Game/Scene/SceneMgr.h"
#include "LocalHttpServer.h"
#include "PngWriter.h"
#include "EmptyScene.h"
#include "ScreenHarness.h"
#include "StringTableWriter.h"
#include "ZipWriter.h"
#include "platform/CCFileUtils.h"
#include "sprite_nodes/CCSprite.h"
#include "support/user_default/CCUserDefault.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// The version the server's /ver_config gives, five bytes long. Storing it as the current version
// means there is nothing to download.
const char kServerVersion[] = "1.0.1";
// Names the version of the files in force; it moves on only when an update has been installed
// completely.
const char kCurrentKey[] = "current_config_version";
// Must be empty again after a successful installation.
const char kDownloadedKey[] = "downloaded_config_version";
// Carried by the package's string table, so reading it back shows that the downloaded table is the
// one in use.
const char kUpdatedText[] = "[A160]更新";
// One byte short of one and a half kilobytes, so the label's whole kilobytes read 1KB (1535 / 1024
// = 1.499).
const size_t kPackageBytes = 1535;

// Binary mode keeps the archive's bytes as they are. A file that cannot be opened gives an empty
// string.
std::string readWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A package of exactly 1535 bytes holding an updated string table. Entries are stored,
// so the padding adds its own length to the archive.
std::string updatePackage()
{
    const std::string table = resgen::StringTableWriter().add("A160", kUpdatedText).bytes();
    // Measures the archive with an empty pad.bin, so the entry's own headers and name are already
    // counted. The padding is then 1535 minus this size, which must not be negative: the
    // subtraction is unsigned and would wrap to a huge length.
    const size_t bare = resgen::ZipWriter().file("res/CH_string.res", table).file("res/pad.bin", "").bytes().size();
    return resgen::ZipWriter()
        .file("res/CH_string.res", table)
        .file("res/pad.bin", std::string(kPackageBytes - bare, 'x'))
        .bytes();
}

// An image's colour as the screen shows it: stored in 4 bits a channel, under the
// screen's grey veil of opacity 64.
testkit::RGBA shaded(const resgen::Rgba& colour)
{
    const auto channel = [](uint8_t value) {
        // Keeps the upper four bits and spreads them over 0 to 255 again. For 200: 200 >> 4 = 12,
        // and 12 x 17 = 204. The veil then gives 204 x 0.749 + 64 x 0.251 = 168.9, which the added
        // half rounds to 169.
        const double stored = (value >> 4) * 17.0;
        const double veil = 64.0 / 255.0;
        return static_cast<unsigned char>(stored * (1.0 - veil) + 64.0 * veil + 0.5);
    };
    return testkit::RGBA{channel(colour.r), channel(colour.g), channel(colour.b), 255};
}

// A loopback port nothing listens on.
int refusedPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in the address is zero, so the system picks a free one; getsockname then tells
    // which.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    // The socket never listened and is now closed, so a connection to this port is refused at once
    // rather than left waiting.
    close(fd);
    return ntohs(address.sin_port);
}

// The helpers find the screen's parts by type and child order, as the parts are not looked up by
// name: the scene holds a UILayer, whose root widget holds the bar and the labels and whose own
// children include the runner.
class UpdateResourceScreenTest : public screentest::ScreenTest
{
protected:
    // Gives null as soon as another scene runs, which the download test uses to notice that the
    // update has ended.
    SCUpdateResource* scene()
    {
        return dynamic_cast<SCUpdateResource*>(CCDirector::sharedDirector()->getRunningScene());
    }

    UILayer* layer()
    {
        CCArray* children = scene()->getChildren();
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
        {
            if (UILayer* found = dynamic_cast<UILayer*>(children->objectAtIndex(i)))
            {
                return found;
            }
        }
        return nullptr;
    }

    // Collects the root widget's direct children of one type, in child order. The three readers
    // below depend on that order.
    template <class Widget>
    std::vector<Widget*> widgetsOf()
    {
        std::vector<Widget*> found;
        CCArray* children = layer()->getRootWidget()->getChildren();
        for (unsigned int i = 0; i < children->count(); ++i)
        {
            if (Widget* widget = dynamic_cast<Widget*>(children->objectAtIndex(i)))
            {
                found.push_back(widget);
            }
        }
        return found;
    }

    // at() throws if the widget is absent, so a changed screen ends the test instead of reading
    // past the vector.
    int barPercent() { return widgetsOf<UILoadingBar>().at(0)->getPercent(); }
    // The first label is the status line and the second the progress, so a label inserted before
    // them would shift both.
    std::string statusText() { return widgetsOf<UILabel>().at(0)->getStringValue(); }
    std::string progressText() { return widgetsOf<UILabel>().at(1)->getStringValue(); }

    // The runner is a plain sprite among the layer's own children, not a widget, so it is searched
    // for there and not below the root widget.
    CCSprite* runner()
    {
        CCArray* children = layer()->getChildren();
        for (unsigned int i = 0; i < children->count(); ++i)
        {
            if (CCSprite* sprite = dynamic_cast<CCSprite*>(children->objectAtIndex(i)))
            {
                return sprite;
            }
        }
        return nullptr;
    }

    // Call it before launch(), since the update compares versions when it starts. The flush puts
    // the value on disk.
    void storeVersion(const char* key, const char* version)
    {
        CCUserDefault::sharedUserDefault()->setStringForKey(key, version);
        CCUserDefault::sharedUserDefault()->flush();
    }

    // A key that was never stored and one stored as empty look the same here.
    std::string storedVersion(const char* key)
    {
        return CCUserDefault::sharedUserDefault()->getStringForKey(key, "");
    }

    // The failure pop-up is up with its quitting type; its confirmation ends the program.
    void expectQuittingMessage()
    {
        ASSERT_TRUE(waitFor("btn_confirm"));
        ASSERT_NE(nullptr, MessageLayer::m_instance);
        EXPECT_EQ(3, MessageLayer::m_instance->getMessageType());
        EXPECT_EQ(text("A874"), std::string(static_cast<UILabel*>(widget("txt_msg"))->getStringValue()));
        ASSERT_TRUE(tap("btn_confirm"));
        // The harness counts the request to quit instead of ending the process, so the test can go
        // on and look at what follows.
        EXPECT_EQ(1, quitCalls());
        step(10);
        // Ten frames later the update scene is still the only one entered: a failed update must
        // never lead on to the login.
        EXPECT_EQ(std::vector<int>{SS_UpdateResource}, scenes());
    }
};

TEST_F(UpdateResourceScreenTest, SameVersionGoesOnWithoutDownloading)
{
    storeVersion(kCurrentKey, kServerVersion);
    launch();
    ASSERT_NE(nullptr, scene());
    // Read right after the launch, before any further frame: the bar starts at its least of 3 with
    // the checking text, and one frame later it is full.
    EXPECT_EQ(3, barPercent());
    EXPECT_EQ(text("A873"), statusText());
    step();
    EXPECT_EQ(100, barPercent());
    EXPECT_EQ(text("A872"), statusText());
    const screentest::ScreenFrame frame = readableScreenshot("update_finished.png");
    EXPECT_TRUE(frame.isNotUniform());
    // The full bar: its fill from end to end (right of the runner, which stands at 45).
    EXPECT_TRUE(frame.rectHasColour(80, 198, 500, 4, shaded(resgen::PngWriter::colourFor("GX_03.png")), 12));
    // The change waits 0.01 s: the delay's first frame counts no time, its second does.
    step();
    EXPECT_FALSE(log().contains("Engine2d: SceneMgr::changeSceneTo"));
    EXPECT_EQ(std::vector<int>{SS_UpdateResource}, scenes());
    ASSERT_TRUE(waitForScene(SS_Login));
    EXPECT_TRUE(server().log().contains("GET /ver_config -> 5 bytes"));
    // With equal versions the small version file is all that is fetched.
    EXPECT_FALSE(server().log().contains("GET /res_config.zip"));
    EXPECT_EQ((std::vector<int>{SS_UpdateResource, SS_Login}), scenes());
    EXPECT_EQ(0, quitCalls());
}

TEST_F(UpdateResourceScreenTest, ThrottledDownloadShowsItsProgressAndInstallsThePackage)
{
    const std::string package = updatePackage();
    // The labels and the logged byte count below are only right for this exact size.
    ASSERT_EQ(kPackageBytes, package.size());
    server().setResource("/res_config.zip", package);
    standin::Fault throttle;
    // Slows the package down. Unthrottled, so small a download could finish between two frames and
    // no half-way state would be seen.
    throttle.kind = standin::Fault::Kind::Throttle;
    throttle.value = 64;
    throttle.pauseMs = 40;
    server().faults().set("GET /res_config.zip", throttle);
    // An empty scene takes the login's place, so the test ends with the update and asks nothing of
    // the login.
    SceneMgr::setSceneMaker(SS_Login, &SceneMgr::newScene<EmptyScene<SS_Login>>);
    launch();

    int lowestBar = 100;
    std::string lastProgress;
    ASSERT_TRUE(waitUntil(
        [&] {
            // Ends the wait when the scene is gone, because barPercent() and progressText() would
            // use a null scene. The assertion after the wait then reports it.
            if (scene() == nullptr)
            {
                return true;
            }
            lowestBar = std::min(lowestBar, barPercent());
            lastProgress = progressText();
            // Takes what follows the last space: "1KB/1KB 50%" gives "50%", and atoi stops at the
            // percent sign. For an empty text rfind gives npos, npos + 1 is 0, and the result is
            // 0.
            const int percent = std::atoi(lastProgress.substr(lastProgress.rfind(' ') + 1).c_str());
            return !lastProgress.empty() && percent >= 25 && percent <= 75;
        },
        "the download half way"))
        << "last progress: " << lastProgress;
    ASSERT_NE(nullptr, scene()) << "the download ended unseen";
    const screentest::ScreenFrame midway = screenshot(writable().pathOf("midway.png"));
    EXPECT_TRUE(midway.isNotUniform());
    // Left of the bar's fill and right of it differ: the bar is partly filled.
    EXPECT_FALSE(midway.pixel(60, 200) == midway.pixel(580, 200));
    // A second picture must show the same colour at this place, so the difference found above
    // comes from the fill and not from a changing background.
    EXPECT_TRUE(midway.pixel(60, 200) == screenshot(writable().pathOf("again.png")).pixel(60, 200));

    ASSERT_TRUE(waitUntil(
        [&] {
            if (runningState() == SS_Login)
            {
                return true;
            }
            lowestBar = std::min(lowestBar, barPercent());
            // Keeps the last text seen while the update scene ran, as the label is gone when the
            // login scene is up.
            lastProgress = progressText();
            return false;
        },
        "the login scene"));
    EXPECT_EQ("1KB/1KB 100%", lastProgress);
    EXPECT_TRUE(server().log().contains("GET /res_config.zip -> 1535 bytes"));
    // Zero percent is never shown as an empty bar: the lowest value met in any frame is still 3.
    EXPECT_GE(lowestBar, 3);

    const std::string folder = writable().path() + "/tmpdir/";
    const std::vector<std::string> paths = CCFileUtils::sharedFileUtils()->getSearchPaths();
    ASSERT_GE(paths.size(), 3u);
    // The downloaded folder's paths come first in the search, so its files win over those
    // delivered with the program. The folder name already ends in a slash, hence the double one.
    EXPECT_EQ(folder + "/res/script/protobuf/", paths[0]);
    EXPECT_EQ(folder + "/res/script/", paths[1]);
    EXPECT_EQ(folder, paths[2]);
    EXPECT_EQ(kUpdatedText, std::string(StringManager::GetSingletonPtr()->GetString("A160")));
    // The version is recorded and the download mark emptied, so the next start takes the package
    // as installed.
    EXPECT_EQ(kServerVersion, storedVersion(kCurrentKey));
    EXPECT_EQ("", storedVersion(kDownloadedKey));
    // The record tables have to be loaded by the time the login scene is entered.
    EXPECT_NE(nullptr, CDataManager::Instance());
    EXPECT_NE(nullptr, pskill_data::instance());
    EXPECT_NE(nullptr, gift_bag_data::instance());
    EXPECT_NE(nullptr, item_to_buy_data::instance());
    EXPECT_EQ((std::vector<int>{SS_UpdateResource, SS_Login}), scenes());
}

// While the resource server holds the version request the screen goes on drawing, and it
// moves on once the answer comes.
TEST_F(UpdateResourceScreenTest, HeldVersionRequestLeavesTheScreenDrawing)
{
    storeVersion(kCurrentKey, kServerVersion);
    standin::Fault stall;
    stall.kind = standin::Fault::Kind::Stall;
    // The longest stall there is, so that it does not run out during the test; releaseStalls()
    // ends it early.
    stall.value = standin::FaultPlan::kMaxStallMs;
    server().faults().set("GET /ver_config", stall);
    launch();
    // Waits until the server is really holding the request; before that, drawing on would prove
    // nothing.
    ASSERT_TRUE(waitUntil([&] { return server().log().contains("fault: stall on GET /ver_config"); },
                          "the held version request"));
    const unsigned int before = CCDirector::sharedDirector()->getTotalFrames();
    step(30);
    // One frame for each step: the request runs beside the drawing and does not block it.
    EXPECT_EQ(before + 30, CCDirector::sharedDirector()->getTotalFrames());
    EXPECT_EQ(text("A873"), statusText());
    EXPECT_EQ(std::vector<int>{SS_UpdateResource}, scenes());
    server().faults().releaseStalls();
    ASSERT_TRUE(waitForScene(SS_Login));
}

// The shared layers' pictures are asked for as soon as the update's files are in force, so
// that the login's frame that builds those layers only uploads them.
TEST_F(UpdateResourceScreenTest, FinishingAsksForTheSharedLayersPicturesAhead)
{
    // A button frame of the shared message box that the update scene itself never shows.
    const char kSharedPicture[] = "res/ui/frame_red_normal.png";
    storeVersion(kCurrentKey, kServerVersion);
    // The empty login scene asks for no pictures, so the request seen below belongs to the update
    // scene.
    SceneMgr::setSceneMaker(SS_Login, &SceneMgr::newScene<EmptyScene<SS_Login>>);
    launch();
    CCTextureCache* textures = CCTextureCache::sharedTextureCache();
    // Checked on both sides of the frame that fills the bar, which ties the request to the
    // finishing and not to the launch.
    EXPECT_FALSE(textures->isDecodingAhead(kSharedPicture));
    step();
    ASSERT_EQ(100, barPercent());
    EXPECT_TRUE(textures->isDecodingAhead(kSharedPicture));
}

// Progress of 0, 1 and 2 % keeps the bar at its least while the runner stands where the
// percent puts it; the label counts whole kilobytes.
TEST_F(UpdateResourceScreenTest, ProgressMovesTheRunnerFromTheBarsStart)
{
    storeVersion(kCurrentKey, kServerVersion);
    launch();
    SCUpdateResource* update = scene();
    ASSERT_NE(nullptr, update);
    // The runner's resting place before any progress; the first call of onProgress moves it away
    // from here.
    EXPECT_FLOAT_EQ(45.0f, runner()->getPositionX());
    const struct
    {
        // Both expectations follow from the percent: the runner stands at 5.5 per percent, so 50
        // gives 275, and the bar shows the percent but at least 3.
        int percent;
        float x;
    } rows[] = {{0, 0.0f}, {1, 5.5f}, {2, 11.0f}, {50, 275.0f}};
    for (const auto& row : rows)
    {
        update->onProgress(row.percent, 1535, 1535);
        EXPECT_EQ(std::max(row.percent, 3), barPercent()) << row.percent << " %";
        EXPECT_FLOAT_EQ(row.x, runner()->getPositionX()) << row.percent << " %";
        EXPECT_FLOAT_EQ(200.0f, runner()->getPositionY());
    }
    // Left by the last row: 1535 bytes count as 1KB on both sides, and the percent is the one
    // passed in, not one worked out from the bytes.
    EXPECT_EQ("1KB/1KB 50%", progressText());
}

// Codes the updater does not produce today are failures too.
TEST_F(UpdateResourceScreenTest, EveryCodeButNoNewVersionEndsInTheQuittingMessage)
{
    storeVersion(kCurrentKey, kServerVersion);
    launch();
    // Code 2 is left out because it means that there is no new version, the one result that is not
    // a failure.
    for (int code : {0, 1, 3, 4})
    {
        scene()->onError(static_cast<ResourceManager::ErrorCode>(code));
        ASSERT_NE(nullptr, MessageLayer::m_instance) << "code " << code;
        EXPECT_EQ(3, MessageLayer::m_instance->getMessageType()) << "code " << code;
        EXPECT_TRUE(log().contains("Engine2d: the resource update failed with code " + std::to_string(code)));
    }
}

// Every failure the updater reports leaves the player one way out: the message whose
// confirmation ends the program.
enum class Failure
{
    RefusedPort,
    UntrustedCertificate,
    StalledVersionFile,
    StalledPackage,
    CorruptPackage,
    EscapingPackage,
    BlockedFolder,
    EmptyVersionFile,
    OverlongVersionFile,
    MissingSignature,
    WrongSignature,
};

struct FailureCase
{
    const char* name;
    Failure failure;
    // The code expected in the log; the player sees the same message whatever it is.
    int code;
};

class UpdateFailureTest : public UpdateResourceScreenTest, public ::testing::WithParamInterface<FailureCase>
{
protected:
    // Has to run before launch(), since the update reads its settings and contacts the server from
    // then on.
    void arrange(Failure failure)
    {
        switch (failure)
        {
        case Failure::RefusedPort:
            setSetting("GAME_RESOURCE_URL", "http://127.0.0.1:" + std::to_string(refusedPort()));
            break;
        case Failure::UntrustedCertificate:
            // Held by a member so that the server is still alive while the update runs and its
            // recorded requests can be read at the end.
            m_tlsServer.reset(new testkit::LocalHttpServer(true));
            setSetting("GAME_RESOURCE_URL", m_tlsServer->url(""));
            break;
        case Failure::StalledVersionFile:
            // A timeout of 1 against the longest stall makes the update give up first. The package
            // case below does the same with its own setting.
            setSetting("GAME_UPDATE_VERSION_TIMEOUT", "1");
            stall("GET /ver_config");
            break;
        case Failure::StalledPackage:
            setSetting("GAME_UPDATE_STALL_TIMEOUT", "1");
            stall("GET /res_config.zip");
            break;
        case Failure::CorruptPackage:
            serveSample("res_config_corrupt.zip");
            break;
        case Failure::EscapingPackage:
            serveSample("res_config_escape.zip");
            break;
        case Failure::BlockedFolder:
            // A plain file takes the name of the download folder, so creating the folder fails
            // with "File exists", the reason looked for in the log at the end.
            writable().writeFile("tmpdir", "a file where the folder goes");
            break;
        case Failure::EmptyVersionFile:
            server().setResource("/ver_config", "");
            break;
        case Failure::OverlongVersionFile:
            // 1 << 20 is 1048576 digits where a version of a few bytes is expected.
            server().setResource("/ver_config", std::string(1 << 20, '1'));
            break;
        case Failure::MissingSignature:
            server().faults().set("GET /res_config.zip.manifest.sig", standin::Fault());
            break;
        case Failure::WrongSignature:
            // The package stays untouched, so this case fails on the signature alone.
            server().setResource("/res_config.zip.manifest.sig", std::string(64, '\x5a'));
            break;
        }
    }

    void stall(const std::string& route)
    {
        standin::Fault fault;
        fault.kind = standin::Fault::Kind::Stall;
        fault.value = standin::FaultPlan::kMaxStallMs;
        server().faults().set(route, fault);
    }

    void serveSample(const std::string& name)
    {
        server().setResource("/res_config.zip", readWhole(std::string(SAMPLE_UPDATE_DIR) + "/" + name));
    }

    // A resource server whose certificate no authority signed.
    std::unique_ptr<testkit::LocalHttpServer> m_tlsServer;
};

TEST_P(UpdateFailureTest, ShowsTheQuittingMessageAndStaysOnTheScreen)
{
    // Older than the server's 1.0.1, so the update goes on to the package in the cases that get
    // past the version file.
    storeVersion(kCurrentKey, "1.0.0");
    arrange(GetParam().failure);
    launch();
    expectQuittingMessage();
    EXPECT_TRUE(log().contains("Engine2d: the resource update failed with code " + std::to_string(GetParam().code)));
    // The old version stays recorded, so the next start tries the update again.
    EXPECT_EQ("1.0.0", storedVersion(kCurrentKey));
    // The file the escaping package would leave outside the download folder if its path were
    // followed.
    EXPECT_FALSE(writable().exists("escaped.txt"));
    // Nothing of a package that failed lies where the files in force are searched.
    EXPECT_FALSE(writable().exists("tmpdir/res"));
    // The staging folder carries the process id in its name; it must be gone after a failure, just
    // as no half-installed files may stay.
    EXPECT_FALSE(writable().exists("tmpdir.staging-" + std::to_string(getpid())));
    if (m_tlsServer)
    {
        // The connection breaks off over the certificate, before any request has been sent through
        // it.
        EXPECT_TRUE(m_tlsServer->requests().empty());
    }
    if (GetParam().failure == Failure::BlockedFolder)
    {
        EXPECT_TRUE(log().contains("Engine2d: can not create the download folder " + writable().path() + "/tmpdir/: File exists"));
    }
}

// Code 1 goes with a version file or package that could not be fetched or used as received, code 3
// with a package that arrived but could not be verified, unpacked or put in place.
const FailureCase kFailures[] = {
    {"RefusedPort", Failure::RefusedPort, 1},
    {"UntrustedCertificate", Failure::UntrustedCertificate, 1},
    {"StalledVersionFile", Failure::StalledVersionFile, 1},
    {"StalledPackage", Failure::StalledPackage, 1},
    {"CorruptPackage", Failure::CorruptPackage, 3},
    {"EscapingPackage", Failure::EscapingPackage, 3},
    {"BlockedFolder", Failure::BlockedFolder, 3},
    {"EmptyVersionFile", Failure::EmptyVersionFile, 1},
    {"OverlongVersionFile", Failure::OverlongVersionFile, 1},
    {"MissingSignature", Failure::MissingSignature, 3},
    {"WrongSignature", Failure::WrongSignature, 3},
};

INSTANTIATE_TEST_SUITE_P(Update, UpdateFailureTest, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

} // namespace

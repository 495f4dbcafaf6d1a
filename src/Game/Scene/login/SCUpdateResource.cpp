/*
 * Brings the configuration package up to date behind a progress screen, then moves on to login.
 * init builds the widgets and sets m_downloadDir, both needed before onEnter starts the updater,
 * which reports back through onProgress, onSuccess and onError. Success and the no-new-version
 * case meet in nextProgress; enterGame then puts the download folder at the front of the search
 * paths and schedules the scene change. Other errors stop at a message. onExit relies on those
 * search paths when it reads the texts again and creates the design data.
 */
#include "Game/Scene/login/SCUpdateResource.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "CCDirector.h"
#include "Common/CreateNode.h"
#include "Common/LoadingRunner.h"
#include "Common/ResManager.h"
#include "Common/ShellHooks.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILayer.h"
#include "Editor/GUI/UILoadingBar.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/GameEnable.h"
#include "Game/Record/lists/gift_bag_data.h"
#include "Game/Record/lists/item_to_buy_data.h"
#include "Game/Record/lists/pskill_data.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/Scene/SceneMgr.h"
#include "actions/CCAnimate.h"
#include "actions/CCCallFunc.h"
#include "actions/CCDelayTime.h"
#include "actions/CCRepeatForever.h"
#include "actions/CCSequence.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

using namespace engine2d;
using namespace engine2d::extension;

const char SCUpdateResource::kResourceServerSetting[] = "GAME_RESOURCE_URL";
const char SCUpdateResource::kDefaultResourceServer[] = "http://127.0.0.1:3000";
const char SCUpdateResource::kDownloadFolder[] = "tmpdir/";
// This path and the next begin with a slash and are appended to the base URL as it stands, so a
// base URL ending in a slash would give two.
const char SCUpdateResource::kPackagePath[] = "/res_config.zip";
const char SCUpdateResource::kVersionFilePath[] = "/ver_config";

namespace {

const CCSize kDesignSize(640.0f, 960.0f);
const ccColor4B kShade = {64, 64, 64, 64};
// Larger than the bar by 8 each way (558 - 550, 31 - 23), which leaves a rim of 4 on each side.
const CCSize kBarFrameSize(558.0f, 31.0f);
// kBarLength in the header repeats this width; change both together.
const CCSize kBarSize(550.0f, 23.0f);
const CCPoint kBarPosition(320.0f, 200.0f);
// The left end of the bar: 320 - 550 / 2 = 45.
const CCPoint kRunnerStart(45.0f, 200.0f);
const float kStatusY = 300.0f;
const float kProgressY = 100.0f;
const int kStatusFontSize = 28;
const int kProgressFontSize = 24;
const char kStatusFont[] = "迷你简粗圆";
const char kNumberFont[] = "Microsoft YaHei";
const char kStringTable[] = "CH_string.res";
const char kRunnerSheet[] = "run.plist";
const float kRunnerFrameTime = 0.1f;
const int kFullPercent = 100;
const int kBytesPerKilobyte = 1024;
const mode_t kFolderMode = 0755;
const int kQuitMessage = 3;
// Keys into the string table, not texts; the table has to be read before they are looked up.
const char kCheckingText[] = "A873";
const char kFinishingText[] = "A872";
const char kFailedText[] = "A874";

} // namespace

SCUpdateResource::SCUpdateResource()
    : m_pUILayer(nullptr)
    , m_pProgressBar(nullptr)
    , m_pStatusLabel(nullptr)
    , m_pProgressLabel(nullptr)
    , m_pRunner(nullptr)
    , m_pUpdater(nullptr)
{
}

SCUpdateResource::~SCUpdateResource()
{
    // The updater is held by a plain pointer outside the node tree, so the scene has to delete it;
    // the widgets go with the tree.
    delete m_pUpdater;
}

SCUpdateResource* SCUpdateResource::create()
{
    return createNode<SCUpdateResource>();
}

bool SCUpdateResource::init()
{
    if (!CCScene::init())
    {
        return false;
    }
    buildScreen();
    createDownloadDir();
    return true;
}

void SCUpdateResource::buildScreen()
{
    m_pUILayer = UILayer::create();
    m_pUILayer->setContentSize(kDesignSize);
    ViewHelper::attachTo(m_pUILayer, ViewHelper::kAttachCentre);
    addChild(m_pUILayer);
    addImage("DL16.png", 320.0f, 480.0f);
    addImage("DL16_1.png", 320.0f, 400.0f);
    addImage("DL26.png", 320.0f, 860.0f);
    m_pUILayer->addChild(CCLayerColor::create(kShade));
    addBar();
    m_pStatusLabel = addLabel(kStatusFontSize, kStatusFont, kStatusY);
    m_pProgressLabel = addLabel(kProgressFontSize, kNumberFont, kProgressY);
    addRunner();
}

void SCUpdateResource::addImage(const char* name, float x, float y)
{
    UIImageView* image = UIImageView::create();
    image->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(name));
    image->setPosition(CCPoint(x, y));
    m_pUILayer->addWidget(image);
}

void SCUpdateResource::addBar()
{
    UIImageView* frame = UIImageView::create();
    frame->loadTexture(ResManager::GetSingletonPtr()->GetImagePath("GX_04.png"));
    frame->setScale9Enabled(true);
    frame->setSize(kBarFrameSize);
    frame->setPosition(kBarPosition);
    m_pUILayer->addWidget(frame);

    m_pProgressBar = UILoadingBar::create();
    m_pProgressBar->setDirection(LoadingBarTypeLeft);
    m_pProgressBar->loadTexture(ResManager::GetSingletonPtr()->GetImagePath("GX_03.png"));
    m_pProgressBar->setScale9Enabled(true);
    m_pProgressBar->setSize(kBarSize);
    m_pProgressBar->setPercent(kLeastPercent);
    m_pProgressBar->setPosition(kBarPosition);
    m_pUILayer->addWidget(m_pProgressBar);
}

// Returns the label without text, centred at 640 / 2 = 320. The layer holds it through addWidget,
// and the caller keeps a plain pointer for later updates.
UILabel* SCUpdateResource::addLabel(int fontSize, const char* font, float y)
{
    UILabel* label = UILabel::create();
    label->setFontSize(fontSize);
    label->setFontName(font);
    label->setPosition(CCPoint(kDesignSize.width / 2, y));
    m_pUILayer->addWidget(label);
    return label;
}

void SCUpdateResource::addRunner()
{
    m_pRunner = LoadingRunner::create(kRunnerFrameTime);
    // Without its sheet the screen still works, only the runner is missing.
    if (m_pRunner == nullptr)
    {
        CCLog("the update screen has no runner: %s lacks %s", kRunnerSheet, LoadingRunner::kFirstFrame);
        return;
    }
    m_pRunner->setPosition(kRunnerStart);
    // Added as a child node and not with addWidget, because the runner is a sprite.
    m_pUILayer->addChild(m_pRunner);
}

// Sets m_downloadDir even when the folder cannot be made. mkdir creates a single level, so the
// writable path itself must already exist.
void SCUpdateResource::createDownloadDir()
{
    m_downloadDir = CCFileUtils::sharedFileUtils()->getWritablePath() + kDownloadFolder;
    // Opening the folder serves as the test for its existence; one that is found is kept with its
    // contents.
    DIR* existing = opendir(m_downloadDir.c_str());
    if (existing != nullptr)
    {
        closedir(existing);
        return;
    }
    // The updater reports its own failure (it cannot create the package file); the cause
    // is only known here.
    if (mkdir(m_downloadDir.c_str(), kFolderMode) != 0)
    {
        CCLog("can not create the download folder %s: %s", m_downloadDir.c_str(), std::strerror(errno));
    }
}

// An empty setting counts as unset, so both cases give the default.
std::string SCUpdateResource::resourceServer()
{
    const char* value = std::getenv(kResourceServerSetting);
    return value != nullptr && *value != '\0' ? value : kDefaultResourceServer;
}

void SCUpdateResource::onEnter()
{
    CCScene::onEnter();
    // Has to come before setStatus, which looks its key up in this table.
    StringManager::GetSingletonPtr()->Read(ResManager::GetSingletonPtr()->GetImagePath(kStringTable));
    setStatus(kCheckingText);
    const std::string server = resourceServer();
    // The joined URLs are temporaries that live only until this call returns.
    startUpdateResource(ResourceManager::kResourceTypeConfig, (server + kPackagePath).c_str(),
                        (server + kVersionFilePath).c_str());
}

void SCUpdateResource::onExit()
{
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->removeSpriteFramesFromFile(ResManager::GetSingletonPtr()->GetAnimationPath(kRunnerSheet));
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    // Both steps come after enterGame has changed the search paths, so they can pick up files the
    // update brought.
    reloadStrings();
    createDesignData();
    CCScene::onExit();
}

// Dropping the old instance first means a StringManager pointer fetched earlier must not be used
// after this call.
void SCUpdateResource::reloadStrings()
{
    // With the download folder first in the search paths, an updated table wins.
    StringManager::destroy();
    StringManager::GetSingletonPtr()->Read(ResManager::GetSingletonPtr()->GetImagePath(kStringTable));
}

void SCUpdateResource::createDesignData()
{
    CDataManager::Create();
    GameEnable::Create();
    pskill_data::create();
    gift_bag_data::create();
    item_to_buy_data::create();
}

sceneState_t SCUpdateResource::GetSceneState()
{
    return SS_UpdateResource;
}

// Nothing to do per frame: the updater's callbacks and the action started in enterGame move the
// scene on.
void SCUpdateResource::UpdateScene(float)
{
}

void SCUpdateResource::MapTouchKey()
{
}

void SCUpdateResource::startUpdateResource(ResourceManager::ResourceType type, const char* packageUrl,
                                           const char* versionFileUrl)
{
    // Null on the first call, where delete does nothing; a further call drops the former updater
    // before making its replacement.
    delete m_pUpdater;
    m_pUpdater = new ResourceManager(type, packageUrl, versionFileUrl, m_downloadDir.c_str());
    // The delegate and the timeout are set before update(), since that call starts the work they
    // apply to.
    m_pUpdater->setDelegate(this);
    m_pUpdater->setConnectionTimeout(kConnectionTimeout);
    m_pUpdater->update();
}

void SCUpdateResource::onError(ResourceManager::ErrorCode errorCode)
{
    // Being up to date already arrives as an error code, but it is handled exactly like onSuccess.
    if (errorCode == ResourceManager::kNoNewVersion)
    {
        nextProgress();
        return;
    }
    // Whatever went wrong, the player cannot go on without the package: the message's
    // confirmation ends the program, so the next start tries again.
    CCLog("the resource update failed with code %d", static_cast<int>(errorCode));
    MessageLayer::show(StringManager::GetSingletonPtr()->GetString(kFailedText), kQuitMessage);
}

void SCUpdateResource::onProgress(int percent, int downloaded, int total)
{
    // Only the bar is held at the minimum: at 1 percent it is drawn at 3, while the label still
    // says 1%.
    m_pProgressBar->setPercent(std::max(percent, kLeastPercent));
    if (m_pRunner != nullptr)
    {
        m_pRunner->setPositionX(static_cast<float>(percent) * kBarLength * 0.01f);
    }
    // Large enough for any values: three ints of at most 11 characters, 7 fixed characters and the
    // terminator make 41.
    char text[64];
    // Sizes are whole kilobytes rounded down, so 1535 bytes show as 1KB.
    std::snprintf(text, sizeof(text), "%dKB/%dKB %d%%", downloaded / kBytesPerKilobyte, total / kBytesPerKilobyte,
                  percent);
    m_pProgressLabel->setText(text);
    ViewHelper::addTextBorder(m_pProgressLabel);
}

void SCUpdateResource::onSuccess()
{
    nextProgress();
}

void SCUpdateResource::nextProgress()
{
    m_pStatusLabel->setText(StringManager::GetSingletonPtr()->GetString(kFinishingText));
    // This only schedules the scene change, so the label is still there for the border call that
    // follows.
    enterGame();
    ViewHelper::addTextBorder(m_pStatusLabel);
}

void SCUpdateResource::enterGame()
{
    CCFileUtils* fileUtils = CCFileUtils::sharedFileUtils();
    std::vector<std::string> paths = fileUtils->getSearchPaths();
    // Each path goes in at the front, so the last one listed is searched first: protobuf, then
    // script, then the download folder, then the paths that were set before.
    for (const std::string& path : {m_downloadDir, m_downloadDir + "/res/script", m_downloadDir + "/res/script/protobuf"})
    {
        paths.insert(paths.begin(), path);
    }
    fileUtils->setSearchPaths(paths);
    // The next scene's shared layers are built from the files now in force.
    ShellHooks::prepareSharedLayers();
    // Without a new version there may have been no progress report, and the bar would still stand
    // at kLeastPercent.
    m_pProgressBar->setPercent(kFullPercent);
    // Going through an action lets the updater's callback return before the scene is changed. The
    // closing nullptr ends the argument list of CCSequence::create.
    runAction(CCSequence::create(CCDelayTime::create(kFinishDelay),
                                 CCCallFunc::create(this, callfunc_selector(SCUpdateResource::onUpdateFinished)),
                                 nullptr));
}

void SCUpdateResource::onUpdateFinished()
{
    SceneMgr::getInstance()->changeSceneTo(SS_Login, false);
}

// The border is applied after the text is set, the same order as in onProgress and nextProgress.
void SCUpdateResource::setStatus(const char* key)
{
    m_pStatusLabel->setText(StringManager::GetSingletonPtr()->GetString(key));
    ViewHelper::addTextBorder(m_pStatusLabel);
}

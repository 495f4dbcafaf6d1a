#include "Common/ResourceManager.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

#include <minizip/unzip.h>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "network/LoopbackHost.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "support/user_default/CCUserDefault.h"

static_assert(std::is_same<curl_off_t, long>::value, "the progress callback takes the transfer library's counts");

const char ResourceManager::kAllowPlainHttpSetting[] = "GAME_UPDATE_ALLOW_HTTP";
const char ResourceManager::kVersionTimeLimitSetting[] = "GAME_UPDATE_VERSION_TIMEOUT";
const char ResourceManager::kStallTimeLimitSetting[] = "GAME_UPDATE_STALL_TIMEOUT";
const char ResourceManager::kPackageFileName[] = "game_update_package.zip";

namespace {

const size_t kBufferSize = 4096;
const size_t kMaxFileName = 512;
const mode_t kFolderMode = 0755;
// Below this many bytes a second for the stall time limit, a download counts as failed.
const long kStallBytesPerSecond = 1;
const char kAllowedProtocols[] = "http,https";

const char* const kCurrentVersionKeys[] = {"current_ui_version", "current_config_version", "current_script_version"};
const char* const kDownloadedVersionKeys[] = {"downloaded_ui_version", "downloaded_config_version",
                                              "downloaded_script_version"};

long settingSeconds(const char* name, long fallback)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
    {
        return fallback;
    }
    char* end = nullptr;
    const long seconds = std::strtol(value, &end, 10);
    return (*end == '\0' && seconds > 0) ? seconds : fallback;
}

bool settingIsOn(const char* name)
{
    const char* value = std::getenv(name);
    return value && std::strcmp(value, "1") == 0;
}

size_t getVersionCode(void* ptr, size_t size, size_t nmemb, void* userdata)
{
    std::string* version = static_cast<std::string*>(userdata);
    version->append(static_cast<char*>(ptr), size * nmemb);
    return size * nmemb;
}

size_t downLoadPackage(void* ptr, size_t size, size_t nmemb, void* userdata)
{
    return std::fwrite(ptr, size, nmemb, static_cast<FILE*>(userdata));
}

// An entry may only name a place below the storage folder: a relative path of plain
// components, whole (not cut short by the name buffer), with no NUL inside it.
bool isSafeEntryName(const char* name, uLong nameLength)
{
    if (nameLength == 0 || nameLength >= kMaxFileName || std::strlen(name) != nameLength || name[0] == '/'
        || std::strchr(name, '\\'))
    {
        return false;
    }
    const char* component = name;
    while (true)
    {
        const char* slash = std::strchr(component, '/');
        const size_t length = slash ? static_cast<size_t>(slash - component) : std::strlen(component);
        if (length == 2 && component[0] == '.' && component[1] == '.')
        {
            return false;
        }
        if (!slash)
        {
            return true;
        }
        component = slash + 1;
    }
}

bool copyEntry(unzFile zipfile, const std::string& fullPath, const std::atomic<bool>& cancelled)
{
    FILE* out = std::fopen(fullPath.c_str(), "wb");
    if (!out)
    {
        engine2d::CCLog("can not open destination file %s", fullPath.c_str());
        return false;
    }
    std::vector<char> buffer(kBufferSize);
    bool ok = true;
    while (ok)
    {
        const int error = unzReadCurrentFile(zipfile, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (error < 0)
        {
            engine2d::CCLog("can not read zip file %s, error code is %d", fullPath.c_str(), error);
            ok = false;
        }
        else if (error == 0 || cancelled.load())
        {
            break;
        }
        else if (std::fwrite(buffer.data(), static_cast<size_t>(error), 1, out) != 1)
        {
            engine2d::CCLog("can not write destination file %s", fullPath.c_str());
            ok = false;
        }
    }
    ok = std::fclose(out) == 0 && ok;
    return ok && !cancelled.load();
}

bool uncompressEntry(unzFile zipfile, const std::string& storagePath, const std::atomic<bool>& cancelled)
{
    unz_file_info fileInfo;
    // A name filling the buffer is left unterminated by the reader: the spare byte ends it.
    char fileName[kMaxFileName + 1];
    fileName[kMaxFileName] = '\0';
    if (unzGetCurrentFileInfo(zipfile, &fileInfo, fileName, kMaxFileName, nullptr, 0, nullptr, 0) != UNZ_OK)
    {
        engine2d::CCLog("can not read file info");
        return false;
    }
    if (!isSafeEntryName(fileName, fileInfo.size_filename))
    {
        engine2d::CCLog("refusing zip entry %s: it would lie outside %s", fileName, storagePath.c_str());
        return false;
    }
    const std::string fullPath = storagePath + fileName;
    if (fullPath.back() == '/')
    {
        if (mkdir(fullPath.c_str(), kFolderMode) != 0 && errno != EEXIST)
        {
            engine2d::CCLog("can not create directory %s", fullPath.c_str());
            return false;
        }
        return true;
    }
    if (unzOpenCurrentFile(zipfile) != UNZ_OK)
    {
        engine2d::CCLog("can not open file %s", fileName);
        return false;
    }
    const bool copied = copyEntry(zipfile, fullPath, cancelled);
    unzCloseCurrentFile(zipfile);
    return copied;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Helper

ResourceManager::Helper::Helper()
{
    engine2d::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
}

ResourceManager::Helper::~Helper()
{
    for (_Message* msg : m_messages)
    {
        freeMessage(msg);
    }
}

void ResourceManager::Helper::sendMessage(_Message* msg)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (msg->what == _Message::kProgress && !m_messages.empty() && m_messages.back()->what == _Message::kProgress
        && static_cast<ProgressMessage*>(m_messages.back()->obj)->percent
            == static_cast<ProgressMessage*>(msg->obj)->percent)
    {
        freeMessage(msg);
        return;
    }
    m_messages.push_back(msg);
}

void ResourceManager::Helper::update(float)
{
    _Message* msg = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_messages.empty())
        {
            return;
        }
        msg = m_messages.front();
        m_messages.pop_front();
    }
    switch (msg->what)
    {
    case _Message::kSucceeded:
        handleUpdateSucceed(msg);
        break;
    case _Message::kDownloaded:
        static_cast<ResourceManager*>(msg->obj)->recordDownloaded();
        break;
    case _Message::kProgress:
    {
        const ProgressMessage* progress = static_cast<ProgressMessage*>(msg->obj);
        if (ResourceManagerDelegate* delegate = progress->manager->m_delegate)
        {
            delegate->onProgress(progress->percent, progress->downloaded, progress->total);
        }
        break;
    }
    case _Message::kError:
    {
        const ErrorMessage* error = static_cast<ErrorMessage*>(msg->obj);
        if (ResourceManagerDelegate* delegate = error->manager->m_delegate)
        {
            delegate->onError(static_cast<ErrorCode>(error->code));
        }
        break;
    }
    }
    freeMessage(msg);
}

// The delegate is told last: it may end the manager.
void ResourceManager::Helper::handleUpdateSucceed(_Message* msg)
{
    ResourceManager* manager = static_cast<ResourceManager*>(msg->obj);
    manager->recordSucceeded();
    if (manager->m_delegate)
    {
        manager->m_delegate->onSuccess();
    }
}

void ResourceManager::Helper::freeMessage(_Message* msg)
{
    if (msg->what == _Message::kProgress)
    {
        delete static_cast<ProgressMessage*>(msg->obj);
    }
    else if (msg->what == _Message::kError)
    {
        delete static_cast<ErrorMessage*>(msg->obj);
    }
    delete msg;
}

// ---------------------------------------------------------------------------------------------
// ResourceManager

ResourceManager::ResourceManager(ResourceType type, const char* packageUrl, const char* versionFileUrl,
                                 const char* storagePath)
    : m_storagePath(storagePath ? storagePath : "")
    , m_packageUrl(packageUrl ? packageUrl : "")
    , m_versionFileUrl(versionFileUrl ? versionFileUrl : "")
    , m_type(type)
    , m_curl(nullptr)
    , m_schedule(new Helper())
    , m_working(false)
    , m_cancelled(false)
    , m_connectionTimeout(0)
    , m_delegate(nullptr)
{
    if (m_storagePath.empty() || m_storagePath.back() != '/')
    {
        m_storagePath += "/";
    }
}

ResourceManager::~ResourceManager()
{
    m_cancelled = true;
    if (m_worker.joinable())
    {
        m_worker.join();
    }
    releaseTransfer();
    engine2d::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(m_schedule);
    m_schedule->release();
}

const char* ResourceManager::currentVersionKey(ResourceType type)
{
    return kCurrentVersionKeys[type];
}

const char* ResourceManager::downloadedVersionKey(ResourceType type)
{
    return kDownloadedVersionKeys[type];
}

bool ResourceManager::checkUpdate()
{
    // The worker owns the transfer handle while it runs.
    if (m_versionFileUrl.empty() || m_working.load())
    {
        return false;
    }
    releaseTransfer();
    m_curl = curl_easy_init();
    if (!m_curl)
    {
        engine2d::CCLog("can not init curl");
        return false;
    }
    m_version.clear();
    CURLcode res = CURLE_UNSUPPORTED_PROTOCOL;
    if (transferAllowed(m_versionFileUrl))
    {
        prepareTransfer(m_versionFileUrl);
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, getVersionCode);
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &m_version);
        curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, settingSeconds(kVersionTimeLimitSetting, kDefaultVersionTimeLimit));
        res = curl_easy_perform(m_curl);
    }
    if (res != CURLE_OK)
    {
        sendErrorMessage(kNetwork);
        engine2d::CCLog("can not get version file content, error code is %d", res);
        releaseTransfer();
        return false;
    }
    const std::string recordedVersion =
        engine2d::CCUserDefault::sharedUserDefault()->getStringForKey(currentVersionKey(m_type));
    if (recordedVersion == m_version)
    {
        sendErrorMessage(kNoNewVersion);
        engine2d::CCLog("there is not new version");
        releaseTransfer();
        setSearchPath();
        return false;
    }
    engine2d::CCLog("there is a new version: %s", m_version.c_str());
    return true;
}

void ResourceManager::update()
{
    if (m_working.load())
    {
        return;
    }
    if (m_worker.joinable())
    {
        m_worker.join();
    }
    if (m_versionFileUrl.empty() || m_packageUrl.empty() || m_packageUrl.find(".zip") == std::string::npos)
    {
        engine2d::CCLog("no version file url, or no package url, or the package is not a zip file");
        return;
    }
    if (!checkUpdate())
    {
        return;
    }
    m_downloadedVersion = engine2d::CCUserDefault::sharedUserDefault()->getStringForKey(downloadedVersionKey(m_type));
    m_cancelled = false;
    m_working = true;
    m_worker = std::thread(downloadAndUncompress, this);
}

void ResourceManager::setSearchPath()
{
    engine2d::CCFileUtils* fileUtils = engine2d::CCFileUtils::sharedFileUtils();
    std::vector<std::string> searchPaths = fileUtils->getSearchPaths();
    searchPaths.insert(searchPaths.begin(), m_storagePath);
    fileUtils->setSearchPaths(searchPaths);
}

void ResourceManager::downloadAndUncompress(ResourceManager* manager)
{
    bool ready = true;
    if (manager->m_downloadedVersion != manager->m_version)
    {
        ready = manager->downLoad();
        if (ready)
        {
            manager->m_schedule->sendMessage(new _Message{_Message::kDownloaded, manager});
        }
    }
    manager->releaseTransfer();
    if (ready && !manager->m_cancelled.load())
    {
        if (uncompress(manager->m_storagePath + kPackageFileName, manager->m_storagePath, manager->m_cancelled))
        {
            manager->m_schedule->sendMessage(new _Message{_Message::kSucceeded, manager});
        }
        else
        {
            manager->sendErrorMessage(kUncompress);
        }
    }
    manager->m_working = false;
}

bool ResourceManager::downLoad()
{
    const std::string outFileName = m_storagePath + kPackageFileName;
    FILE* fp = std::fopen(outFileName.c_str(), "wb");
    if (!fp)
    {
        sendErrorMessage(kCreateFile);
        engine2d::CCLog("can not create file %s", outFileName.c_str());
        return false;
    }
    CURLcode res = CURLE_UNSUPPORTED_PROTOCOL;
    if (transferAllowed(m_packageUrl))
    {
        prepareTransfer(m_packageUrl);
        curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, 0L);
        curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, kStallBytesPerSecond);
        curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, settingSeconds(kStallTimeLimitSetting, kDefaultStallTimeLimit));
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, downLoadPackage);
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, fp);
        curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, progressFunc);
        curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
        res = curl_easy_perform(m_curl);
    }
    releaseTransfer();
    const bool closed = std::fclose(fp) == 0;
    if (res != CURLE_OK || !closed)
    {
        sendErrorMessage(kNetwork);
        engine2d::CCLog("error when download package");
        return false;
    }
    engine2d::CCLog("succeed downloading package %s", m_packageUrl.c_str());
    return true;
}

int ResourceManager::progressFunc(void* ptr, long totalToDownload, long nowDownloaded, long, long)
{
    ResourceManager* manager = static_cast<ResourceManager*>(ptr);
    if (manager->m_cancelled.load())
    {
        return 1;
    }
    // Before the size is known there is nothing to show but a start.
    const int percent = totalToDownload > 0 ? static_cast<int>(nowDownloaded * 100.0 / totalToDownload) : 0;
    manager->m_schedule->sendMessage(new _Message{
        _Message::kProgress, new ProgressMessage{percent, static_cast<int>(nowDownloaded),
                                                 static_cast<int>(totalToDownload), manager}});
    engine2d::CCLog("downloading ... %d%%", percent);
    return 0;
}

bool ResourceManager::uncompress(const std::string& zipPath, const std::string& storagePath,
                                 const std::atomic<bool>& cancelled)
{
    unzFile zipfile = unzOpen(zipPath.c_str());
    if (!zipfile)
    {
        engine2d::CCLog("can not open downloaded zip file %s", zipPath.c_str());
        return false;
    }
    unz_global_info globalInfo;
    if (unzGetGlobalInfo(zipfile, &globalInfo) != UNZ_OK)
    {
        engine2d::CCLog("can not read file global info of %s", zipPath.c_str());
        unzClose(zipfile);
        return false;
    }
    engine2d::CCLog("start uncompressing");
    bool ok = true;
    for (uLong i = 0; ok && i < globalInfo.number_entry; ++i)
    {
        ok = !cancelled.load() && uncompressEntry(zipfile, storagePath, cancelled);
        if (ok && i + 1 < globalInfo.number_entry && unzGoToNextFile(zipfile) != UNZ_OK)
        {
            engine2d::CCLog("can not read next file");
            ok = false;
        }
    }
    if (ok)
    {
        engine2d::CCLog("end uncompressing");
    }
    unzClose(zipfile);
    return ok;
}

void ResourceManager::sendErrorMessage(ErrorCode code)
{
    m_schedule->sendMessage(new _Message{_Message::kError, new ErrorMessage{code, this}});
}

// Only https leaves this machine unless a setting says otherwise: the package carries scripts.
bool ResourceManager::transferAllowed(const std::string& url) const
{
    CURLU* parts = curl_url();
    char* scheme = nullptr;
    char* host = nullptr;
    const bool parsed = parts && curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK
        && curl_url_get(parts, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK
        && curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    const bool secure = parsed && std::strcmp(scheme, "https") == 0;
    const bool plainAllowed = parsed && std::strcmp(scheme, "http") == 0
        && (engine2d::extension::isLoopbackHost(host) || settingIsOn(kAllowPlainHttpSetting));
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parts);
    if (!secure && !plainAllowed)
    {
        engine2d::CCLog("refusing to fetch %s: only https, or plain http to this machine, is allowed", url.c_str());
        return false;
    }
    return true;
}

// Peer and host are verified, redirects are not followed, and an HTTP error status is a
// failed transfer rather than a body to keep.
void ResourceManager::prepareTransfer(const std::string& url)
{
    CURL* curl = static_cast<CURL*>(m_curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (m_connectionTimeout)
    {
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_connectionTimeout));
    }
}

void ResourceManager::releaseTransfer()
{
    if (m_curl)
    {
        curl_easy_cleanup(static_cast<CURL*>(m_curl));
        m_curl = nullptr;
    }
}

void ResourceManager::recordDownloaded()
{
    engine2d::CCUserDefault* store = engine2d::CCUserDefault::sharedUserDefault();
    store->setStringForKey(downloadedVersionKey(m_type), m_version);
    store->flush();
}

void ResourceManager::recordSucceeded()
{
    engine2d::CCUserDefault* store = engine2d::CCUserDefault::sharedUserDefault();
    store->setStringForKey(currentVersionKey(m_type), m_version);
    store->setStringForKey(downloadedVersionKey(m_type), "");
    store->flush();
    setSearchPath();
    const std::string zipFile = m_storagePath + kPackageFileName;
    if (std::remove(zipFile.c_str()) != 0)
    {
        engine2d::CCLog("can not remove downloaded zip file %s", zipFile.c_str());
    }
}

/*
 * Looks for a newer resource package on a server, downloads, checks and installs it, and puts its
 * folder first in the file search paths. update() starts a worker thread that goes through version
 * file, manifest, version comparison, download, digest and install in that order, stopping at the
 * first failure. The worker reports through the Helper's locked queue, which the scheduler empties
 * on the main thread, where versions are recorded and the delegate is called. While m_working is
 * true the transfer handle belongs to the worker, and the destructor joins the worker before
 * releasing anything it uses.
 */
#include "Common/ResourceManager.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "Common/PackageInstaller.h"
#include "Common/PackageSignature.h"
#include "Common/UpdateManifest.h"
#include "network/CURLLibrary.h"
#include "network/ServerUrlPolicy.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "support/user_default/CCUserDefault.h"

// Both progress callbacks declare long where libcurl passes curl_off_t. On a platform where the
// two types differ the arguments would be misread, so the build stops instead.
static_assert(std::is_same<curl_off_t, long>::value, "the progress callback takes the transfer library's counts");

const char ResourceManager::kAllowPlainHttpSetting[] = "GAME_UPDATE_ALLOW_HTTP";
const char ResourceManager::kVersionTimeLimitSetting[] = "GAME_UPDATE_VERSION_TIMEOUT";
const char ResourceManager::kBundledResourceVersion[] = "1.0.0";
const char ResourceManager::kStallTimeLimitSetting[] = "GAME_UPDATE_STALL_TIMEOUT";
const char ResourceManager::kPackageFileName[] = "game_update_package.zip";

namespace {

// Below this many bytes a second for the stall time limit, a download counts as failed.
const long kStallBytesPerSecond = 1;
const char kAllowedProtocols[] = "http,https";

// Both tables are indexed by the ResourceType value, so they need an entry for each type in the
// enumeration's order. Changing a string would lose the version already recorded under it.
const char* const kCurrentVersionKeys[] = {"current_ui_version", "current_config_version", "current_script_version"};
const char* const kDownloadedVersionKeys[] = {"downloaded_ui_version", "downloaded_config_version",
                                              "downloaded_script_version"};

// Only a whole positive number counts: "30" gives 30, while "30s", "0", "-5" and an unset or empty
// variable give the fallback.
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

std::string settingText(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool settingIsOn(const char* name)
{
    return settingText(name) == "1";
}

// A short body (the version, the signature) kept in memory up to its bound.
struct TextSink
{
    std::string* body;
    size_t maxBytes;
};

// libcurl may deliver a body in several pieces and calls this for each. The bound is checked
// before appending, so with a limit of 64 and 60 bytes held, 4 more are taken and 5 are refused.
// Returning a count other than the one offered makes libcurl end the transfer with a write error.
size_t appendText(void* ptr, size_t size, size_t nmemb, void* userdata)
{
    TextSink* sink = static_cast<TextSink*>(userdata);
    const size_t count = size * nmemb;
    if (sink->body->size() + count > sink->maxBytes)
    {
        engine2d::CCLog("refusing a reply longer than %zu bytes", sink->maxBytes);
        return 0;
    }
    sink->body->append(static_cast<char*>(ptr), count);
    return count;
}

// libcurl passes a size of 1, so the item count from fwrite is also the byte count. A short write,
// as on a full disk, therefore fails the transfer.
size_t downLoadPackage(void* ptr, size_t size, size_t nmemb, void* userdata)
{
    return std::fwrite(ptr, size, nmemb, static_cast<FILE*>(userdata));
}

// The folder holding the storage folder (which ends in "/"), with its own "/".
std::string parentFolder(const std::string& storagePath)
{
    // Starting at size - 2 skips the closing slash: "/data/game/res/" gives "/data/game/", and
    // "res/" gives an empty string, which means the working folder.
    const size_t slash = storagePath.rfind('/', storagePath.size() - 2);
    return slash == std::string::npos ? std::string() : storagePath.substr(0, slash + 1);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Helper

ResourceManager::Helper::Helper()
{
    // From here the scheduler calls update once a frame, until the manager's destructor
    // unschedules this object.
    engine2d::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
}

ResourceManager::Helper::~Helper()
{
    // Messages not yet delivered are dropped here, without the delegate hearing of them. No lock
    // is needed, because the manager joins its worker before it releases the Helper.
    for (_Message* msg : m_messages)
    {
        freeMessage(msg);
    }
}

// Takes ownership of the message, from either thread. A progress message is dropped when the last
// one queued shows the same percent, because libcurl reports far more often than the percent
// changes. Only the tail is compared, so the order of progress, error and success messages is
// kept.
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
        // The lock covers only taking one message off the queue. The delegate runs outside it,
        // because a call such as checkUpdate made from the delegate sends messages itself and
        // would block on the same mutex. Further messages wait for later frames.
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
        // The installed files stay in force when there is nothing newer.
        if (error->code == kNoNewVersion)
        {
            error->manager->setSearchPath();
        }
        if (ResourceManagerDelegate* delegate = error->manager->m_delegate)
        {
            delegate->onError(static_cast<ErrorCode>(error->code));
        }
        break;
    }
    }
    // The message has already left the queue, so the destructor does not free it a second time
    // when the delegate has ended the manager.
    freeMessage(msg);
}

// The delegate is told last: it may end the manager.
void ResourceManager::Helper::handleUpdateSucceed(_Message* msg)
{
    ResourceManager* manager = static_cast<ResourceManager*>(msg->obj);
    // Recording comes first, so the new version is stored and its files are in the search path
    // when the delegate hears of the success.
    manager->recordSucceeded();
    if (manager->m_delegate)
    {
        manager->m_delegate->onSuccess();
    }
}

void ResourceManager::Helper::freeMessage(_Message* msg)
{
    // The payload is a void pointer and has to be deleted through its real type. A success message
    // carries the manager itself, which it does not own, so only the message is freed.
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
    , m_unsignedAllowed(false)
    , m_limits(PackageUnpacker::limitsFromSettings())
    , m_type(type)
    , m_curl(nullptr)
    , m_schedule(new Helper())
    , m_working(false)
    , m_cancelled(false)
    , m_connectionTimeout(0)
    , m_delegate(nullptr)
{
    // parentFolder relies on this closing slash, and setSearchPath and the installer are given the
    // path in this form too.
    if (m_storagePath.empty() || m_storagePath.back() != '/')
    {
        m_storagePath += "/";
    }
    m_packagePath = parentFolder(m_storagePath) + kPackageFileName;
    // What is installed is the updater's record alone: a script that rewrote it could hold
    // back every later update.
    engine2d::CCUserDefault::keepFromScripts(currentVersionKey(type));
    engine2d::CCUserDefault::keepFromScripts(downloadedVersionKey(type));
}

ResourceManager::~ResourceManager()
{
    // The order matters. The flag makes the progress callbacks abort a running transfer, the join
    // waits until the worker has stopped using the handle and the Helper, and only then are those
    // released. Without unscheduling, a queued message could still be delivered with a pointer to
    // the dead manager.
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

// Runs the transfer on the calling thread and so blocks until the version file has arrived or its
// time limit has passed. False covers a running worker, a failure and an unchanged version alike;
// the delegate learns of the last two through a queued message.
bool ResourceManager::checkUpdate()
{
    // The worker owns the transfer handle while it runs.
    if (m_working.load())
    {
        return false;
    }
    return checkVersion(engine2d::CCUserDefault::sharedUserDefault()->getStringForKey(currentVersionKey(m_type)));
}

// Any thread: the installed version is read by the caller, on the main thread.
bool ResourceManager::checkVersion(const std::string& installedVersion)
{
    // A missing address returns false with no message, whereas a failed fetch has already sent its
    // own.
    if (m_versionFileUrl.empty() || !fetchVersion())
    {
        return false;
    }
    // Only equality is tested here. With 1.2.0 installed, a version file naming 1.1.0 still counts
    // as a new version; versionIsNewer settles the order later, before the package is downloaded.
    if (installedVersion == m_version)
    {
        sendErrorMessage(kNoNewVersion);
        engine2d::CCLog("there is not new version");
        releaseTransfer();
        return false;
    }
    engine2d::CCLog("there is a new version: %s", m_version.c_str());
    return true;
}

// An empty version names no package: it is a failed check, not "nothing new".
bool ResourceManager::fetchVersion()
{
    // appendText adds to whatever the string holds, so the result of an earlier check has to go
    // first.
    m_version.clear();
    if (!fetchText(m_versionFileUrl, kMaxVersionBytes, m_version))
    {
        sendErrorMessage(kNetwork);
        return false;
    }
    if (m_version.empty())
    {
        sendErrorMessage(kNetwork);
        engine2d::CCLog("the version file at %s is empty", m_versionFileUrl.c_str());
        releaseTransfer();
        return false;
    }
    if (!isRecordableVersion(m_version))
    {
        sendErrorMessage(kNetwork);
        engine2d::CCLog("the version file at %s holds a NUL byte", m_versionFileUrl.c_str());
        releaseTransfer();
        return false;
    }
    return true;
}

bool ResourceManager::isRecordableVersion(const std::string& version)
{
    // The body is kept as raw bytes and may hold a NUL anywhere. Code that reads it through
    // c_str() would see only the part before that byte.
    return version.find('\0') == std::string::npos;
}

// A short body, bounded in size and time; the caller tells the delegate of a failure.
bool ResourceManager::fetchText(const std::string& url, size_t maxBytes, std::string& body)
{
    // After a success the handle stays open and the caller releases it, or the next openTransfer
    // replaces it. On failure it is released here.
    if (!openTransfer())
    {
        return false;
    }
    const engine2d::extension::CURLLibrary& curl = engine2d::extension::CURLLibrary::shared();
    TextSink sink{&body, maxBytes};
    // Starting from an error code lets a refused address share the failure path of a transfer that
    // went wrong.
    CURLcode res = CURLE_UNSUPPORTED_PROTOCOL;
    if (transferAllowed(url))
    {
        prepareTransfer(url);
        curl.easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, appendText);
        // The sink can live on the stack because easy_perform returns only when the transfer is
        // over.
        curl.easy_setopt(m_curl, CURLOPT_WRITEDATA, &sink);
        curl.easy_setopt(m_curl, CURLOPT_TIMEOUT, settingSeconds(kVersionTimeLimitSetting, kDefaultVersionTimeLimit));
        // libcurl calls the progress callback only with NOPROGRESS at 0; here it serves just to
        // notice cancelling.
        curl.easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
        curl.easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, stopWhenCancelled);
        curl.easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
        res = curl.easy_perform(m_curl);
    }
    if (res != CURLE_OK)
    {
        if (url == m_versionFileUrl)
        {
            engine2d::CCLog("can not get version file content, error code is %d", res);
        }
        else
        {
            engine2d::CCLog("can not get %s, error code is %d", url.c_str(), res);
        }
        releaseTransfer();
        return false;
    }
    return true;
}

void ResourceManager::update()
{
    if (m_working.load())
    {
        return;
    }
    // A worker that has finished stays joinable until it is joined, and assigning a new thread
    // over a joinable one ends the program.
    if (m_worker.joinable())
    {
        m_worker.join();
    }
    if (m_versionFileUrl.empty() || m_packageUrl.empty() || m_packageUrl.find(".zip") == std::string::npos)
    {
        engine2d::CCLog("no version file url, or no package url, or the package is not a zip file");
        return;
    }
    // The key, the unsigned switch and the limits are read before the thread starts, so they stay
    // the same for a whole run. manifestHolds and digestHolds both branch on the key and have to
    // agree.
    m_publicKey = settingText(PackageSignature::kPublicKeySetting);
    m_unsignedAllowed = settingIsOn(PackageSignature::kAllowUnsignedSetting);
    m_limits = PackageUnpacker::limitsFromSettings();
    m_cancelled = false;
    // Set before the thread exists: if the worker set it, a second update() could get past the
    // check above in the meantime.
    m_working = true;
    m_worker = std::thread(work, this,
                           engine2d::CCUserDefault::sharedUserDefault()->getStringForKey(currentVersionKey(m_type)));
}

void ResourceManager::setSearchPath()
{
    engine2d::CCFileUtils* fileUtils = engine2d::CCFileUtils::sharedFileUtils();
    std::vector<std::string> searchPaths = fileUtils->getSearchPaths();
    // The front place makes files in the storage folder win over files of the same name in later
    // folders.
    searchPaths.insert(searchPaths.begin(), m_storagePath);
    fileUtils->setSearchPaths(searchPaths);
}

void ResourceManager::work(ResourceManager* manager, std::string installedVersion)
{
    // Whatever an install cut short left beside the folder is never put in force.
    PackageInstaller::removeStaleStaging(manager->m_storagePath);
    if (manager->checkVersion(installedVersion))
    {
        manager->installPackage(installedVersion);
    }
    // The handle goes before the flag is cleared. Once m_working is false, the main thread may
    // open a transfer of its own in checkUpdate, so nothing that touches the handle may follow.
    manager->releaseTransfer();
    manager->m_working = false;
}

// Nothing is kept of a package that did not install whole: the next start fetches it again.
void ResourceManager::installPackage(const std::string& installedVersion)
{
    UpdateManifest manifest;
    // The order is part of the checks. manifestHolds replaces m_version with the signed version,
    // which versionIsNewer then compares, and the download comes last so that a refused package
    // costs no transfer. Each of the four sends its own error message, so this method just
    // returns.
    if (!packageMayBeFetched() || !manifestHolds(manifest) || !versionIsNewer(installedVersion)
        || !downLoad())
    {
        return;
    }
    // The digest is compared before the installer sees the file, so a package that does not match
    // is never unpacked. The cancel flag is also handed to the installer.
    const bool installed = digestHolds(manifest) && !m_cancelled.load()
        && PackageInstaller::install(m_packagePath, m_storagePath, m_limits, m_cancelled);
    // The archive is removed whether or not it was installed.
    std::remove(m_packagePath.c_str());
    if (installed)
    {
        m_schedule->sendMessage(new _Message{_Message::kSucceeded, this});
        return;
    }
    // This one code also stands for a digest that does not match and for a cancelled install.
    sendErrorMessage(kUncompress);
}

bool ResourceManager::packageMayBeFetched()
{
    // Without a key, only the switch for unsigned packages lets the run go on. With a key the
    // switch changes nothing, since manifestHolds then asks for a signature.
    if (m_publicKey.empty() && !m_unsignedAllowed)
    {
        sendErrorMessage(kUncompress);
        engine2d::CCLog("refusing the package: no update key is set in %s", PackageSignature::kPublicKeySetting);
        return false;
    }
    return true;
}

bool ResourceManager::downLoad()
{
    FILE* fp = std::fopen(m_packagePath.c_str(), "wb");
    if (!fp)
    {
        sendErrorMessage(kCreateFile);
        engine2d::CCLog("can not create file %s", m_packagePath.c_str());
        return false;
    }
    const engine2d::extension::CURLLibrary& curl = engine2d::extension::CURLLibrary::shared();
    CURLcode res = CURLE_UNSUPPORTED_PROTOCOL;
    if (transferAllowed(m_packageUrl) && openTransfer())
    {
        prepareTransfer(m_packageUrl);
        // A large package on a slow line may take any length of time, so the total limit is off.
        // The low speed pair below fails a transfer that stays under 1 byte a second for the stall
        // time.
        curl.easy_setopt(m_curl, CURLOPT_TIMEOUT, 0L);
        curl.easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, kStallBytesPerSecond);
        curl.easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, settingSeconds(kStallTimeLimitSetting, kDefaultStallTimeLimit));
        // A package may be no larger than what it may unpack to.
        curl.easy_setopt(m_curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_limits.maxTotalBytes));
        curl.easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, downLoadPackage);
        curl.easy_setopt(m_curl, CURLOPT_WRITEDATA, fp);
        curl.easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
        curl.easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, progressFunc);
        curl.easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
        res = curl.easy_perform(m_curl);
    }
    // Releasing the handle first means nothing refers to the file any more when it is closed.
    releaseTransfer();
    // fclose writes out what is still buffered, so a full disk may show only here. The package
    // counts as downloaded only when both the transfer and the close succeeded.
    const bool closed = std::fclose(fp) == 0;
    if (res != CURLE_OK || !closed)
    {
        std::remove(m_packagePath.c_str());
        sendErrorMessage(kNetwork);
        engine2d::CCLog("error when download package");
        return false;
    }
    engine2d::CCLog("succeed downloading package %s", m_packageUrl.c_str());
    return true;
}

// The package carries scripts: nothing of it is fetched unless the update key signed a manifest
// for it. Only a development set-up with no key may install it unsigned, as the version file
// names it.
bool ResourceManager::manifestHolds(UpdateManifest& manifest)
{
    // On this path the manifest stays unparsed and m_version keeps the version file's text;
    // digestHolds skips its comparison on the same condition.
    if (m_publicKey.empty())
    {
        engine2d::CCLog("installing an unsigned package: %s is set", PackageSignature::kAllowUnsignedSetting);
        return true;
    }
    std::string text;
    std::string signature;
    const std::string manifestUrl = m_packageUrl + UpdateManifest::kManifestSuffix;
    const std::string signatureUrl = manifestUrl + PackageSignature::kSignatureSuffix;
    // Without its manifest the server cannot hand out the package; without the signature it
    // hands out one nobody vouched for.
    if (!fetchText(manifestUrl, UpdateManifest::kMaxManifestBytes, text))
    {
        sendErrorMessage(kNetwork);
        return false;
    }
    // The signature is checked over the exact bytes received, and parsing waits until it holds. A
    // signature that cannot be fetched is reported like a wrong one, whereas a missing manifest
    // counts as a network error.
    const bool signedByKey = fetchText(signatureUrl, PackageSignature::kSignatureBytes, signature)
        && PackageSignature::verify(text, signature, m_publicKey);
    releaseTransfer();
    if (!signedByKey)
    {
        sendErrorMessage(kUncompress);
        engine2d::CCLog("refusing the package: it has no manifest signed with the update key at %s",
                        manifestUrl.c_str());
        return false;
    }
    if (!manifest.parse(text))
    {
        sendErrorMessage(kUncompress);
        engine2d::CCLog("refusing the package: its manifest at %s is signed with the update key but malformed",
                        manifestUrl.c_str());
        return false;
    }
    // The signed version is the one recorded as installed, whatever the version file says.
    m_version = manifest.version();
    return true;
}

// A package no newer than the installed one, or than the resources the program ships with
// (a fresh writable folder records none), would roll the game back: the installed files stay
// in force, as when there is nothing new.
bool ResourceManager::versionIsNewer(const std::string& installedVersion)
{
    // Both comparisons have to pass, and they apply to unsigned packages too. The bundled version
    // comes first because the installed one may be empty.
    if (!UpdateManifest::isNewer(m_version, kBundledResourceVersion))
    {
        engine2d::CCLog("refusing version %s of the package: it is not newer than the program's own resources %s",
                        m_version.c_str(), kBundledResourceVersion);
        sendErrorMessage(kNoNewVersion);
        return false;
    }
    if (UpdateManifest::isNewer(m_version, installedVersion))
    {
        return true;
    }
    engine2d::CCLog("refusing version %s of the package: it is not newer than the installed version %s",
                    m_version.c_str(), installedVersion.c_str());
    sendErrorMessage(kNoNewVersion);
    return false;
}

bool ResourceManager::digestHolds(const UpdateManifest& manifest)
{
    if (m_publicKey.empty())
    {
        return true;
    }
    std::string digest;
    // The digest is taken from the file on disk, so it covers what was written as well as what was
    // sent. This method only logs and returns false; installPackage sends the error.
    if (!UpdateManifest::fileDigest(m_packagePath, digest))
    {
        engine2d::CCLog("can not read the downloaded package %s", m_packagePath.c_str());
        return false;
    }
    if (digest != manifest.digest())
    {
        engine2d::CCLog("refusing the package: its SHA-256 digest is not the one its manifest gives");
        return false;
    }
    return true;
}

int ResourceManager::progressFunc(void* ptr, long totalToDownload, long nowDownloaded, long, long)
{
    ResourceManager* manager = static_cast<ResourceManager*>(ptr);
    if (manager->m_cancelled.load())
    {
        // A result other than 0 makes libcurl abort, so easy_perform returns an error and downLoad
        // removes the partial file.
        return 1;
    }
    // Before the size is known there is nothing to show but a start.
    const int percent = totalToDownload > 0 ? static_cast<int>(nowDownloaded * 100.0 / totalToDownload) : 0;
    // The percent is cut to a whole number, so 512 of 2048 bytes gives 25 and 999 of 1000 gives
    // 99. This runs on the worker, so the delegate is reached only through the queue.
    manager->m_schedule->sendMessage(new _Message{
        _Message::kProgress, new ProgressMessage{percent, static_cast<int>(nowDownloaded),
                                                 static_cast<int>(totalToDownload), manager}});
    engine2d::CCLog("downloading ... %d%%", percent);
    return 0;
}

// A short request still ends at once when the manager goes.
int ResourceManager::stopWhenCancelled(void* ptr, long, long, long, long)
{
    return static_cast<ResourceManager*>(ptr)->m_cancelled.load() ? 1 : 0;
}

void ResourceManager::sendErrorMessage(ErrorCode code)
{
    // The Helper takes over both allocations and frees them after delivery. The delegate hears of
    // the error in a later Helper update, even when checkUpdate caused it on the main thread.
    m_schedule->sendMessage(new _Message{_Message::kError, new ErrorMessage{code, this}});
}

// Only https leaves this machine unless a setting says otherwise: the package carries scripts.
bool ResourceManager::transferAllowed(const std::string& url) const
{
    if (!ServerUrlPolicy::isHttpsOrAllowedHttp(url, settingIsOn(kAllowPlainHttpSetting)))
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
    // Sets only what all transfers share. Callers add their write target, callbacks and time
    // limits afterwards.
    const engine2d::extension::CURLLibrary& library = engine2d::extension::CURLLibrary::shared();
    CURL* curl = static_cast<CURL*>(m_curl);
    library.easy_setopt(curl, CURLOPT_URL, url.c_str());
    // libcurl itself then refuses any other scheme, in addition to the check in transferAllowed.
    library.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    library.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    library.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    library.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    library.easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // libcurl can otherwise use signals for its timeouts, which does not suit a transfer on a
    // worker thread.
    library.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Zero leaves libcurl's own connection time limit in place.
    if (m_connectionTimeout)
    {
        library.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_connectionTimeout));
    }
}

// A fresh transfer handle; without the transfer library, whose failure to load is logged
// once, there is none.
bool ResourceManager::openTransfer()
{
    // Starting from a new handle keeps options of an earlier transfer, such as its write target or
    // total time limit, from carrying over.
    releaseTransfer();
    const engine2d::extension::CURLLibrary& curl = engine2d::extension::CURLLibrary::shared();
    m_curl = curl.isLoaded() ? curl.easy_init() : nullptr;
    if (!m_curl)
    {
        engine2d::CCLog("can not init curl");
        return false;
    }
    return true;
}

void ResourceManager::releaseTransfer()
{
    if (m_curl)
    {
        engine2d::extension::CURLLibrary::shared().easy_cleanup(static_cast<CURL*>(m_curl));
        // Clearing the pointer makes repeated calls harmless, which the error paths rely on:
        // several release the handle and work() does so again.
        m_curl = nullptr;
    }
}

void ResourceManager::recordSucceeded()
{
    engine2d::CCUserDefault* store = engine2d::CCUserDefault::sharedUserDefault();
    // For a signed package m_version is the manifest's version by now, and the next check compares
    // against this value.
    store->setStringForKey(currentVersionKey(m_type), m_version);
    store->setStringForKey(downloadedVersionKey(m_type), "");
    // The record is written out before the new folder goes into the search path and the delegate
    // is told.
    store->flush();
    setSearchPath();
}

#ifndef COMMON_RESOURCEMANAGER_H
#define COMMON_RESOURCEMANAGER_H

#include <atomic>
#include <list>
#include <mutex>
#include <string>
#include <thread>

#include "Common/PackageUnpacker.h"
#include "cocoa/CCObject.h"

class ResourceManagerDelegate;
class UpdateManifest;

// Brings one kind of resource package up to the resource server's version: the version
// check, the signed manifest's check, the download, the digest check and the unpack run on a
// worker, so the caller's frames go on; the results reach the delegate on the main thread,
// one per frame. Only a version newer than the installed one is installed.
class ResourceManager
{
public:
    enum ResourceType
    {
        kResourceTypeUI = 0,
        kResourceTypeConfig = 1,
        kResourceTypeScript = 2,
    };

    enum ErrorCode
    {
        kCreateFile = 0,
        kNetwork = 1,
        kNoNewVersion = 2,
        kUncompress = 3,
    };

    // "1" lets the version file and the package travel over plain http to hosts other
    // than this machine's; the package carries scripts, so the default is https only.
    static const char kAllowPlainHttpSetting[];
    // Seconds the whole version request may take.
    static const char kVersionTimeLimitSetting[];
    // Seconds the download may go on below one byte a second before it counts as failed.
    static const char kStallTimeLimitSetting[];
    static const long kDefaultVersionTimeLimit = 15;
    static const long kDefaultStallTimeLimit = 30;
    // The version file's whole body is one short string; a longer body is a failure.
    static const size_t kMaxVersionBytes = 4096;
    static const char kPackageFileName[];
    // The version of the resources the program ships with: an update must be newer than it,
    // whatever is recorded, so that no package older than the program is ever put in force.
    static const char kBundledResourceVersion[];

    struct _Message
    {
        enum Kind
        {
            kSucceeded = 0,
            kProgress = 2,
            kError = 3,
        };
        int what;
        void* obj;
    };

    struct ProgressMessage
    {
        int percent;
        int downloaded;
        int total;
        ResourceManager* manager;
    };

    struct ErrorMessage
    {
        int code;
        ResourceManager* manager;
    };

    // Carries the worker's results to the main thread: scheduled for every frame while it
    // lives, it hands over the oldest message each frame.
    class Helper : public engine2d::CCObject
    {
    public:
        Helper();
        ~Helper() override;

        // Any thread; a progress report repeating the newest one's percent is dropped.
        void sendMessage(_Message* msg);
        void update(float dt) override;

    private:
        void handleUpdateSucceed(_Message* msg);
        static void freeMessage(_Message* msg);

        std::list<_Message*> m_messages;
        std::mutex m_mutex;
    };

    ResourceManager(ResourceType type, const char* packageUrl, const char* versionFileUrl, const char* storagePath);
    // Stops a running worker at its next progress report or archive entry and waits for it.
    virtual ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    void setDelegate(ResourceManagerDelegate* delegate) { m_delegate = delegate; }
    void setConnectionTimeout(unsigned int timeout) { m_connectionTimeout = timeout; }

    // Blocking: true when the server's version differs from the installed one.
    virtual bool checkUpdate();
    virtual void update();
    void setSearchPath();

    const std::string& getStoragePath() const { return m_storagePath; }
    // Where the package lies while it is fetched and checked: beside the storage folder,
    // never inside it, so no entry can overwrite it.
    const std::string& getPackagePath() const { return m_packagePath; }
    // Whether a download-and-unpack worker is running.
    bool isWorking() const { return m_working.load(); }

    // The persisted keys of a package kind.
    static const char* currentVersionKey(ResourceType type);
    // The installed version is kept in the settings store, which cannot hold a NUL byte: a
    // version with one could never be recorded, and every start would install it again.
    static bool isRecordableVersion(const std::string& version);
    static const char* downloadedVersionKey(ResourceType type);

private:
    static void work(ResourceManager* manager, std::string installedVersion);
    static int stopWhenCancelled(void* ptr, long, long, long, long);
    // The transfer library's progress callback (its byte counts are `long` here).
    static int progressFunc(void* ptr, long totalToDownload, long nowDownloaded, long totalToUpLoad, long nowUpLoaded);

    bool checkVersion(const std::string& installedVersion);
    bool fetchVersion();
    bool fetchText(const std::string& url, size_t maxBytes, std::string& body);
    void installPackage(const std::string& installedVersion);
    bool packageMayBeFetched();
    bool manifestHolds(UpdateManifest& manifest);
    bool versionIsNewer(const std::string& installedVersion);
    bool downLoad();
    bool digestHolds(const UpdateManifest& manifest);
    void sendErrorMessage(ErrorCode code);
    bool transferAllowed(const std::string& url) const;
    void prepareTransfer(const std::string& url);
    bool openTransfer();
    void releaseTransfer();
    void recordSucceeded();

    std::string m_storagePath;
    std::string m_packagePath;
    std::string m_version;
    std::string m_packageUrl;
    std::string m_versionFileUrl;
    std::string m_publicKey;
    bool m_unsignedAllowed;
    PackageUnpacker::Limits m_limits;
    ResourceType m_type;
    void* m_curl;
    Helper* m_schedule;
    std::thread m_worker;
    std::atomic<bool> m_working;
    std::atomic<bool> m_cancelled;
    unsigned int m_connectionTimeout;
    ResourceManagerDelegate* m_delegate;
};

// The receiver of a resource manager's results, on the main thread.
class ResourceManagerDelegate
{
public:
    virtual void onError(ResourceManager::ErrorCode errorCode) = 0;
    virtual void onProgress(int percent, int downloaded, int total) = 0;
    virtual void onSuccess() = 0;

protected:
    ~ResourceManagerDelegate() = default;
};

#endif

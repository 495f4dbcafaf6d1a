/*
 * Installs a package by unpacking it into a staging folder beside the storage folder and then
 * exchanging the two names. The staging name carries the process id, which lets a later cleanup
 * tell the leftovers of ended processes from folders still in use. Both folders share a parent
 * because a rename does not cross file systems. Whatever lies under the staging name at the end is
 * deleted, after success and failure alike.
 */
#include "Common/PackageInstaller.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/CCCommon.h"

namespace {

const char kStagingMark[] = ".staging-";
const mode_t kFolderMode = 0755;

std::string withoutSlash(const std::string& folder)
{
    return !folder.empty() && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
}

// The folder the storage folder lies in, with its "/" ("" for the current folder).
std::string parentOf(const std::string& storagePath)
{
    // Without the strip, the last slash of "data/files/" would be its own ending, and the result
    // would be the folder itself instead of "data/".
    const std::string storage = withoutSlash(storagePath);
    const size_t slash = storage.rfind('/');
    return slash == std::string::npos ? std::string() : storage.substr(0, slash + 1);
}

std::string nameOf(const std::string& storagePath)
{
    const std::string storage = withoutSlash(storagePath);
    const size_t slash = storage.rfind('/');
    return slash == std::string::npos ? storage : storage.substr(slash + 1);
}

// The id of the process whose install a folder name beside the storage folder belongs to,
// or 0 when the name is no staging folder's.
pid_t installerOf(const std::string& name, const std::string& storageName)
{
    const std::string prefix = storageName + kStagingMark;
    if (name.compare(0, prefix.size(), prefix) != 0)
    {
        return 0;
    }
    const char* digits = name.c_str() + prefix.size();
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(digits, &end, 10);
    // The rest of the name must be one positive number. For a storage folder named "files",
    // "files.staging-123" gives 123, while "files.staging-" and "files.staging-12x" give 0 and are
    // left alone by the cleanup.
    return (end != digits && *end == '\0' && errno == 0 && pid > 0) ? static_cast<pid_t>(pid) : 0;
}

// Signal 0 delivers nothing and only tests whether the process exists; a failure other than ESRCH,
// such as EPERM, means it does. The own id counts as gone, so the cleanup must not run while this
// process is installing.
bool isGone(pid_t installer)
{
    return installer == getpid() || (::kill(installer, 0) != 0 && errno == ESRCH);
}

void removeFolder(const std::string& path)
{
    std::error_code error;
    std::filesystem::remove_all(withoutSlash(path), error);
    if (error)
    {
        engine2d::CCLog("can not remove %s: %s", path.c_str(), error.message().c_str());
    }
}

// One rename: at every moment the storage folder holds either all the old files or all the
// new ones. The old ones end up under the staging name.
bool putInForce(const std::string& stagingPath, const std::string& storagePath)
{
    const std::string staging = withoutSlash(stagingPath);
    const std::string storage = withoutSlash(storagePath);
    struct stat status;
    if (::stat(storage.c_str(), &status) != 0)
    {
        // RENAME_EXCHANGE needs both names to exist, so a first install uses a plain rename, which
        // leaves no staging folder behind.
        if (errno == ENOENT && std::rename(staging.c_str(), storage.c_str()) == 0)
        {
            return true;
        }
    }
    else if (!S_ISDIR(status.st_mode))
    {
        engine2d::CCLog("can not put the package in force: %s is no folder", storage.c_str());
        return false;
    }
    else if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, storage.c_str(), RENAME_EXCHANGE) == 0)
    {
        return true;
    }
    engine2d::CCLog("can not put the package in force at %s: %s", storage.c_str(), std::strerror(errno));
    return false;
}

} // namespace

std::string PackageInstaller::stagingPath(const std::string& storagePath, pid_t process)
{
    return parentOf(storagePath) + nameOf(storagePath) + kStagingMark + std::to_string(process) + "/";
}

bool PackageInstaller::install(const std::string& zipPath, const std::string& storagePath,
                               const PackageUnpacker::Limits& limits, const std::atomic<bool>& cancelled)
{
    const std::string staging = stagingPath(storagePath, getpid());
    // An earlier process with the same id may have left this folder, and mkdir would fail on it.
    // Removing a folder that does not exist is no error.
    removeFolder(staging);
    if (::mkdir(withoutSlash(staging).c_str(), kFolderMode) != 0)
    {
        engine2d::CCLog("can not create directory %s", staging.c_str());
        return false;
    }
    // The flag is read once more after unpacking; from the swap on, a cancel no longer has an
    // effect.
    const bool whole = !cancelled.load() && PackageUnpacker::unpack(zipPath, staging, limits, cancelled)
        && !cancelled.load();
    const bool installed = whole && putInForce(staging, storagePath);
    // Either the files of the package that did not install whole, or those it replaced.
    removeFolder(staging);
    return installed;
}

int PackageInstaller::removeStaleStaging(const std::string& storagePath)
{
    const std::string parent = parentOf(storagePath);
    const std::string storageName = nameOf(storagePath);
    int removed = 0;
    std::error_code error;
    // When the parent can not be opened, the error code overload gives an end iterator instead of
    // throwing, and the count stays 0.
    for (const auto& entry : std::filesystem::directory_iterator(parent.empty() ? "." : parent, error))
    {
        const pid_t installer = installerOf(entry.path().filename().string(), storageName);
        if (installer != 0 && isGone(installer))
        {
            removeFolder(entry.path().string());
            ++removed;
        }
    }
    return removed;
}

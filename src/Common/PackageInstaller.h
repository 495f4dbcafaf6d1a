#ifndef COMMON_PACKAGEINSTALLER_H
#define COMMON_PACKAGEINSTALLER_H

#include <sys/types.h>

#include <atomic>
#include <string>

#include "Common/PackageUnpacker.h"

// Puts a package's files in force all at once. The storage folder is searched before the
// game's own resources, so no file of a package that failed a check, was cancelled or was cut
// short by the end of the process may ever lie there: the package is unpacked into a staging
// folder beside it, and only a whole package takes the storage folder's place, in one rename.
// The package brings everything that is to be in force, so what the folder held before goes.
class PackageInstaller
{
public:
    // Unpacks the archive and, when every entry was written, swaps the result in for the
    // storage folder (ending in "/"); false, with nothing of the package left, otherwise.
    static bool install(const std::string& zipPath, const std::string& storagePath,
                        const PackageUnpacker::Limits& limits, const std::atomic<bool>& cancelled);

    // Removes what installs of processes that are gone (or of an earlier process with this
    // one's id) left beside the storage folder. The count of folders removed.
    static int removeStaleStaging(const std::string& storagePath);

    // The staging folder (ending in "/") an install by the process would use.
    static std::string stagingPath(const std::string& storagePath, pid_t process);
};

#endif

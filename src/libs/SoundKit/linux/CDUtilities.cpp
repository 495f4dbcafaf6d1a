/*
 * Resolves a sound's path against the resource root, touching the file system only for paths that
 * are not absolute.
 */
#include "CDUtilities.h"

#include <sys/stat.h>

#include "platform/linux/CCFileUtilsLinux.h"

std::string CDUtilities::fullPathFromRelativePath(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
    {
        return path;
    }
    const std::string bundlePath = engine2d::CCFileUtilsLinux::getResourceRoot() + path;
    struct stat info;
    // A directory does not count, so an empty path comes back empty.
    if (stat(bundlePath.c_str(), &info) == 0 && S_ISREG(info.st_mode))
    {
        return bundlePath;
    }
    return path;
}

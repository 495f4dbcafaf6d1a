#ifndef ENGINE2D_PLATFORM_LINUX_CCATOMICFILEWRITER_H
#define ENGINE2D_PLATFORM_LINUX_CCATOMICFILEWRITER_H

#include <sys/types.h>

#include <string>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// Replaces a file in one step: the bytes go to a temporary file beside it, which is
// flushed to disk and then renamed over the target, so a crash leaves either the old
// or the new content, never a torn one.
class CCAtomicFileWriter
{
public:
    // Mode applies to a newly written file (the process umask still narrows it).
    // True only when the whole content is in place under the path.
    static bool write(const std::string& path, const std::string& bytes, mode_t mode);

    // Removes the temporary files in the directory that writers killed in an earlier run left
    // behind (those of processes that no longer run, or that had this process's id), before
    // this process writes any; their targets are untouched. The count removed.
    static int removeStaleTemporaries(const std::string& directory);
};

NS_CC_END

#endif

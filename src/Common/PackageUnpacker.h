#ifndef COMMON_PACKAGEUNPACKER_H
#define COMMON_PACKAGEUNPACKER_H

#include <atomic>
#include <string>

// Writes the entries of an update package (a zip archive) below a storage folder. The
// package comes from the network, so an entry may only name a place below the folder and
// the bytes it may write are bounded: a small archive must not fill the disk.
class PackageUnpacker
{
public:
    // Settings bounding one entry and the whole package, in bytes.
    static const char kMaxEntryBytesSetting[];
    static const char kMaxTotalBytesSetting[];
    static const long long kDefaultMaxEntryBytes = 64LL * 1024 * 1024;
    static const long long kDefaultMaxTotalBytes = 256LL * 1024 * 1024;

    struct Limits
    {
        long long maxEntryBytes;
        long long maxTotalBytes;
    };

    // The bounds the settings give, their defaults where unset or not a positive number.
    static Limits limitsFromSettings();

    // Unpacks the archive file into the folder (ending in "/"); false on any refused,
    // oversized or unreadable entry. Stops between chunks once `cancelled` is set.
    static bool unpack(const std::string& zipPath, const std::string& storagePath, const Limits& limits,
                       const std::atomic<bool>& cancelled);
};

#endif

/*
 * Walks a zip archive entry by entry with minizip and writes each one below the storage folder. An
 * entry passes a name check, gets its parent folders, has its declared size checked, and is then
 * copied in chunks that are counted against the same limits. One Budget is shared by all entries
 * of a run, so the total bound spans the package. The first failure or a cancel ends the walk, and
 * files already written stay for the caller to remove.
 */
#include "Common/PackageUnpacker.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <minizip/unzip.h>

#include "platform/CCCommon.h"

const char PackageUnpacker::kMaxEntryBytesSetting[] = "GAME_UPDATE_MAX_ENTRY_BYTES";
const char PackageUnpacker::kMaxTotalBytesSetting[] = "GAME_UPDATE_MAX_UNPACKED_BYTES";

namespace {

const size_t kBufferSize = 4096;
const size_t kMaxFileName = 512;
const mode_t kFolderMode = 0755;

// The whole value must be a positive decimal number: "1048576" is taken, while "64MB", "0", "-5"
// or a number too large for long long give the fallback.
long long settingBytes(const char* name, long long fallback)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
    {
        return fallback;
    }
    char* end = nullptr;
    errno = 0;
    const long long bytes = std::strtoll(value, &end, 10);
    return (*end == '\0' && errno == 0 && bytes > 0) ? bytes : fallback;
}

// What one unpack has written so far, against its bounds.
struct Budget
{
    // A reference, so the limits must outlive the budget; unpack keeps both for the length of one
    // call.
    const PackageUnpacker::Limits& limits;
    long long total;
};

// An entry may only name a place below the storage folder: a relative path of plain
// components, whole (not cut short by the name buffer), with no NUL inside it.
bool isSafeEntryName(const char* name, uLong nameLength)
{
    // The archive's own name length is compared with strlen, which stops at the first NUL, so a
    // name with a NUL inside differs and is refused. Backslashes are refused as well, since only
    // "/" is treated as a separator below.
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
        // Only a component that is exactly ".." is refused: "a/../b" fails, while "a/..b" and
        // "a..b/c" pass.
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

bool makeFolder(const std::string& path)
{
    // An existing path is fine, because many entries share their folders.
    if (mkdir(path.c_str(), kFolderMode) != 0 && errno != EEXIST)
    {
        engine2d::CCLog("can not create directory %s", path.c_str());
        return false;
    }
    return true;
}

// A package need not list the folders its files lie in: every folder of the (already
// checked) name below the storage folder is made on the way.
bool makeParentFolders(const std::string& storagePath, const std::string& name)
{
    // For "a/b/c.txt" this makes "a/" and then "a/b/", outer folders first as mkdir creates one
    // level at a time. For "a/b/", a folder entry, it makes the same two, so such entries need no
    // further work.
    for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
    {
        if (!makeFolder(storagePath + name.substr(0, slash + 1)))
        {
            return false;
        }
    }
    return true;
}

// The sizes the archive declares are only claims: the bytes are counted as they come.
bool withinBudget(const Budget& budget, long long entryBytes, long long totalBytes, const std::string& fullPath)
{
    // Reaching a limit exactly is still allowed; only going past it fails.
    if (entryBytes > budget.limits.maxEntryBytes || totalBytes > budget.limits.maxTotalBytes)
    {
        engine2d::CCLog("the package is damaged: %s would unpack past %lld bytes for one file or %lld in all",
                        fullPath.c_str(), budget.limits.maxEntryBytes, budget.limits.maxTotalBytes);
        return false;
    }
    return true;
}

// Expects the entry to be opened already and leaves closing it to the caller. The output file is
// closed here whatever happens, and a failed or cancelled copy leaves a partial file behind.
bool copyEntry(unzFile zipfile, const std::string& fullPath, Budget& budget, const std::atomic<bool>& cancelled)
{
    FILE* out = std::fopen(fullPath.c_str(), "wb");
    if (!out)
    {
        engine2d::CCLog("can not open destination file %s", fullPath.c_str());
        return false;
    }
    std::vector<char> buffer(kBufferSize);
    long long entryBytes = 0;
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
        else
        {
            // A positive result is the number of bytes read. They are counted before the write, so
            // the chunk that would cross a limit never reaches the file.
            entryBytes += error;
            budget.total += error;
            ok = withinBudget(budget, entryBytes, budget.total, fullPath);
            if (ok && std::fwrite(buffer.data(), static_cast<size_t>(error), 1, out) != 1)
            {
                engine2d::CCLog("can not write destination file %s", fullPath.c_str());
                ok = false;
            }
        }
    }
    // fclose comes first in the expression so that it runs even after an error. It also flushes
    // buffered data, so a full disk may show up only here. The cancel flag is read again because a
    // cancelled loop leaves with ok still true.
    ok = std::fclose(out) == 0 && ok;
    return ok && !cancelled.load();
}

bool unpackEntry(unzFile zipfile, const std::string& storagePath, Budget& budget, const std::atomic<bool>& cancelled)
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
    if (!makeParentFolders(storagePath, fileName))
    {
        return false;
    }
    // A name ending in "/" is a folder, and makeParentFolders has already made it.
    if (fullPath.back() == '/')
    {
        return true;
    }
    // A declared size past the bounds is refused before a byte is written.
    const long long declared = static_cast<long long>(fileInfo.uncompressed_size);
    // With a total limit of 100 bytes and 80 written, an entry declaring 30 is refused, as 110 is
    // past the limit; one declaring 20 passes.
    if (!withinBudget(budget, declared, budget.total + declared, fullPath))
    {
        return false;
    }
    if (unzOpenCurrentFile(zipfile) != UNZ_OK)
    {
        engine2d::CCLog("can not open file %s", fileName);
        return false;
    }
    const bool copied = copyEntry(zipfile, fullPath, budget, cancelled);
    // The entry is closed after a failed copy too, before the walk moves on or the archive is
    // closed.
    unzCloseCurrentFile(zipfile);
    return copied;
}

} // namespace

PackageUnpacker::Limits PackageUnpacker::limitsFromSettings()
{
    return Limits{settingBytes(kMaxEntryBytesSetting, kDefaultMaxEntryBytes),
                  settingBytes(kMaxTotalBytesSetting, kDefaultMaxTotalBytes)};
}

bool PackageUnpacker::unpack(const std::string& zipPath, const std::string& storagePath, const Limits& limits,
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
    Budget budget{limits, 0};
    bool ok = true;
    for (uLong i = 0; ok && i < globalInfo.number_entry; ++i)
    {
        ok = !cancelled.load() && unpackEntry(zipfile, storagePath, budget, cancelled);
        // The reader already stands on the first entry after opening, so it advances only between
        // entries; stepping past the last one would report an error.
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

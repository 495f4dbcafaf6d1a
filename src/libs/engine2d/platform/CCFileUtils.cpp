/*
 * Resolves resource names to full paths and loads files, or single entries of zip archives, into
 * buffers the caller owns. A relative name is looked up in the path cache first, then renamed
 * through the lookup dictionary and tried under the search paths and resolution directories; a hit
 * is cached under the name first asked for. Replacing the dictionary, the search paths or the
 * resolution order empties the cache, because its entries depend on all three. The mutex covers
 * the cache alone, so the lists and the dictionary must not be changed while another thread
 * resolves names.
 */
#include "platform/CCFileUtils.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <typeinfo>
#include <vector>

#include <minizip/unzip.h>

#include "ccMacros.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"
#include "platform/CCCommon.h"
#include "platform/ScriptFileAccess.h"
#include "platform/linux/CCFileUtilsLinux.h"

NS_CC_BEGIN

namespace {

const long kLookupFileVersion = 1;
const unsigned int kZipReadChunk = 64 * 1024;

// Kept at file level rather than in the object, so the setting outlives purgeFileUtils and applies
// to the next instance too.
bool s_bPopupNotify = true;

// unique_ptr skips its deleter for a null pointer, so a failed fopen does not reach fclose; the
// same holds for ZipCloser and a failed unzOpen.
struct FileCloser
{
    void operator()(FILE* fp) const { std::fclose(fp); }
};
typedef std::unique_ptr<FILE, FileCloser> FilePtr;

struct ZipCloser
{
    void operator()(void* zip) const { unzClose(zip); }
};
typedef std::unique_ptr<void, ZipCloser> ZipPtr;

// An empty vector still yields a non-null pointer, so an entry of zero bytes can be told from a
// failure.
unsigned char* copyToNewBuffer(const std::vector<unsigned char>& bytes)
{
    unsigned char* buffer = new unsigned char[bytes.size()];
    std::copy(bytes.begin(), bytes.end(), buffer);
    return buffer;
}

// Only regular files are read: a directory or device would report a meaningless size.
unsigned char* readWholeFile(const std::string& fullPath, const char* mode, unsigned long* pSize)
{
    FilePtr fp(std::fopen(fullPath.c_str(), mode));
    struct stat info;
    // fstat asks about the open handle rather than the path, so size and type belong to the very
    // file that is read. On Linux a directory can be opened for reading, so a successful fopen is
    // not enough.
    if (!fp || fstat(fileno(fp.get()), &info) != 0 || !S_ISREG(info.st_mode))
    {
        return nullptr;
    }
    unsigned long capacity = static_cast<unsigned long>(info.st_size);
    // An empty file gives a zero-length but non-null array, which keeps null for failure alone.
    // The size handed out is what fread delivered, not the capacity.
    unsigned char* buffer = new unsigned char[capacity];
    *pSize = std::fread(buffer, 1, capacity, fp.get());
    return buffer;
}

// Reads the open entry in chunks, so a wrong size in the archive's directory can neither
// make us allocate what is not there nor hand out a partly filled buffer.
bool readCurrentZipEntry(void* zip, unsigned long declaredSize, std::vector<unsigned char>* bytes)
{
    std::vector<unsigned char> chunk(kZipReadChunk);
    for (;;)
    {
        // With a declared size of 100000, two full reads bring 65536 and 34464 bytes and a third
        // returns 0, which ends the loop. A negative count is a minizip error.
        int count = unzReadCurrentFile(zip, chunk.data(), kZipReadChunk);
        if (count < 0)
        {
            return false;
        }
        if (count == 0)
        {
            break;
        }
        bytes->insert(bytes->end(), chunk.begin(), chunk.begin() + count);
        // Tested after each chunk, so an entry that unpacks to more than it declares is dropped at
        // most one chunk past its declared size. An entry that is too short fails the comparison
        // after the loop.
        if (bytes->size() > declaredSize)
        {
            return false;
        }
    }
    return bytes->size() == declaredSize;
}

} // namespace

CCFileUtils* CCFileUtils::s_sharedFileUtils = nullptr;

CCFileUtils* CCFileUtils::sharedFileUtils()
{
    // No lock guards the creation, so the first call must be over before a worker thread uses the
    // service. init is a separate step because a virtual call made in the constructor would not
    // reach the subclass.
    if (!s_sharedFileUtils)
    {
        s_sharedFileUtils = new CCFileUtilsLinux();
        s_sharedFileUtils->init();
    }
    return s_sharedFileUtils;
}

void CCFileUtils::purgeFileUtils()
{
    // The macro also nulls the pointer, so the next sharedFileUtils call builds a new object with
    // an empty cache; pointers obtained before the purge are no longer valid.
    CC_SAFE_DELETE(s_sharedFileUtils);
}

CCFileUtils::CCFileUtils()
    : m_pFilenameLookupDict(nullptr)
{
}

CCFileUtils::~CCFileUtils()
{
    CC_SAFE_RELEASE(m_pFilenameLookupDict);
}

long CCFileUtils::getClassTypeInfo()
{
    static const long id = getHashCodeByString(typeid(CCFileUtils).name());
    return id;
}

bool CCFileUtils::init()
{
    // The root path is copied here, so it has to be set before this runs. The empty resolution
    // entry makes the search look directly in the folder of the name.
    m_searchPathArray.push_back(m_strDefaultResRootPath);
    m_searchResolutionsOrderArray.push_back("");
    return true;
}

void CCFileUtils::purgeCachedEntries()
{
    std::lock_guard<std::mutex> lock(m_fullPathCacheMutex);
    m_fullPathCache.clear();
}

unsigned char* CCFileUtils::getFileData(const char* pszFileName, const char* pszMode, unsigned long* pSize)
{
    CCAssert(pszFileName != nullptr && pSize != nullptr && pszMode != nullptr, "Invalid parameters.");
    *pSize = 0;
    const std::string fullPath = fullPathForFilename(pszFileName);
    // The resolved path is checked, not the name asked for, since the lookup dictionary or a
    // search path may lead somewhere else.
    if (!ScriptFileAccess::mayRead(fullPath))
    {
        return nullptr;
    }
    unsigned char* buffer = readWholeFile(fullPath, pszMode, pSize);
    if (!buffer)
    {
        std::string msg = std::string("Get data from file(") + pszFileName + ") failed!";
        // The message goes through "%s" because a percent sign in the file name would otherwise be
        // read as a format directive.
        CCLog("%s", msg.c_str());
    }
    return buffer;
}

unsigned char* CCFileUtils::getFileDataFromZip(const char* pszZipFilePath, const char* pszFileName,
                                               unsigned long* pSize)
{
    *pSize = 0;
    if (!pszZipFilePath || !pszFileName || pszZipFilePath[0] == '\0')
    {
        return nullptr;
    }
    // The archive path is used as given, without the search paths. ZipPtr closes the archive on
    // each of the returns below.
    ZipPtr zip(unzOpen(pszZipFilePath));
    // The last argument 1 makes the comparison of entry names case-sensitive.
    if (!zip || unzLocateFile(zip.get(), pszFileName, 1) != UNZ_OK)
    {
        return nullptr;
    }
    char entryName[260];
    unz_file_info info;
    if (unzGetCurrentFileInfo(zip.get(), &info, entryName, sizeof(entryName), nullptr, 0, nullptr, 0) != UNZ_OK
        || unzOpenCurrentFile(zip.get()) != UNZ_OK)
    {
        return nullptr;
    }
    std::vector<unsigned char> bytes;
    // The result is kept rather than acted on at once, so the entry is closed after a failed read
    // as well.
    bool complete = readCurrentZipEntry(zip.get(), info.uncompressed_size, &bytes);
    // Closing after a complete read is where the entry's checksum is verified.
    bool intact = unzCloseCurrentFile(zip.get()) == UNZ_OK && complete;
    if (!intact)
    {
        CCLog("engine2d: CCFileUtils: damaged zip entry %s in %s", pszFileName, pszZipFilePath);
        return nullptr;
    }
    *pSize = bytes.size();
    return copyToNewBuffer(bytes);
}

std::string CCFileUtils::fullPathForFilename(const char* pszFileName)
{
    CCAssert(pszFileName != nullptr, "CCFileUtils: Invalid path");
    std::string name(pszFileName);
    // An absolute path skips the cache, the dictionary and the search, and comes back without a
    // test that the file exists.
    if (isAbsolutePath(name))
    {
        return name;
    }
    std::string fullPath;
    if (findCachedPath(name, &fullPath))
    {
        return fullPath;
    }
    // The search runs outside the cache lock, so file system calls do not hold up other threads.
    fullPath = searchFullPath(getNewFilename(pszFileName));
    if (fullPath.empty())
    {
        // A miss returns the name unchanged and is not cached, so a file that appears later is
        // found by a later call.
        return name;
    }
    cachePath(name, fullPath);
    return fullPath;
}

std::string CCFileUtils::searchFullPath(const std::string& newFilename)
{
    // The search path is the outer loop, so it outranks the resolution. With paths A/ and B/ and
    // resolutions hd/ and the empty one, x.png is tried as A/hd/x.png, A/x.png, B/hd/x.png and
    // B/x.png.
    for (const std::string& searchPath : m_searchPathArray)
    {
        for (const std::string& resolution : m_searchResolutionsOrderArray)
        {
            std::string fullPath = getPathForFilename(newFilename, resolution, searchPath);
            if (!fullPath.empty())
            {
                return fullPath;
            }
        }
    }
    return std::string();
}

bool CCFileUtils::findCachedPath(const std::string& name, std::string* fullPath)
{
    // The path is copied out while the lock is held; a reference into the map could be invalidated
    // by a purge on another thread.
    std::lock_guard<std::mutex> lock(m_fullPathCacheMutex);
    auto found = m_fullPathCache.find(name);
    if (found == m_fullPathCache.end())
    {
        return false;
    }
    *fullPath = found->second;
    return true;
}

void CCFileUtils::cachePath(const std::string& name, const std::string& fullPath)
{
    // Two threads may have resolved the same name at once; the later one just overwrites the
    // entry.
    std::lock_guard<std::mutex> lock(m_fullPathCacheMutex);
    m_fullPathCache[name] = fullPath;
}

std::string CCFileUtils::getNewFilename(const char* pszFileName)
{
    if (m_pFilenameLookupDict)
    {
        // The casts turn a missing key or a value that is not a string into null, and an empty
        // replacement is ignored too; in these cases the original name stands.
        CCString* replacement = dynamic_cast<CCString*>(m_pFilenameLookupDict->objectForKey(pszFileName));
        if (replacement && replacement->length() > 0)
        {
            return replacement->getCString();
        }
    }
    return pszFileName;
}

std::string CCFileUtils::getPathForFilename(const std::string& filename, const std::string& resolutionDirectory,
                                            const std::string& searchPath)
{
    // Without a slash rfind returns npos, and adding 1 wraps to 0, so the whole string is the file
    // name. For ui/a.png with search path res/ and resolution hd/, nameStart is 3 and the result
    // is res/ui/hd/a.png: the resolution directory goes next to the file, not at the top.
    size_t nameStart = filename.rfind('/') + 1;
    std::string directory = searchPath + filename.substr(0, nameStart) + resolutionDirectory;
    return getFullPathForDirectoryAndFilename(directory, filename.substr(nameStart));
}

std::string CCFileUtils::getFullPathForDirectoryAndFilename(const std::string& strDirectory,
                                                            const std::string& strFilename)
{
    std::string candidate = strDirectory + strFilename;
    // An empty string means "not here" and sends searchFullPath on to its next combination.
    return isFileExist(candidate) ? candidate : std::string();
}

void CCFileUtils::loadFilenameLookupDictionaryFromFile(const char* filename)
{
    std::string fullPath = fullPathForFilename(filename);
    if (fullPath.empty())
    {
        return;
    }
    CCDictionary* dict = createCCDictionaryWithContentsOfFile(fullPath);
    if (!dict)
    {
        return;
    }
    // Staying at 0 makes a file without metadata or without a version text fail the version test
    // below.
    long version = 0;
    CCDictionary* metadata = dynamic_cast<CCDictionary*>(dict->objectForKey("metadata"));
    CCString* versionText = metadata ? dynamic_cast<CCString*>(metadata->objectForKey("version")) : nullptr;
    if (versionText)
    {
        version = versionText->intValue();
    }
    if (version != kLookupFileVersion)
    {
        CCLog("engine2d: ERROR: Invalid filenameLookup dictionary version: %ld. Filename: %s", version, filename);
    }
    else
    {
        // The setter takes its own reference, so the inner dictionary survives the release of the
        // outer one below. If "filenames" is missing or is no dictionary, null is passed and the
        // current lookup is switched off.
        setFilenameLookupDictionary(dynamic_cast<CCDictionary*>(dict->objectForKey("filenames")));
    }
    dict->release();
}

void CCFileUtils::setFilenameLookupDictionary(CCDictionary* pFilenameLookupDict)
{
    purgeCachedEntries();
    // Retain comes before release so that passing the dictionary already in use does not destroy
    // it in between.
    CC_SAFE_RETAIN(pFilenameLookupDict);
    CC_SAFE_RELEASE(m_pFilenameLookupDict);
    m_pFilenameLookupDict = pFilenameLookupDict;
}

const char* CCFileUtils::fullPathFromRelativeFile(const char* pszFilename, const char* pszRelativeFile)
{
    std::string relativeFile(pszRelativeFile);
    // The directory part keeps its slash, and is empty if there is none: a.png relative to
    // res/ui/menu.plist gives res/ui/a.png. Nothing checks that the file exists.
    std::string directory = relativeFile.substr(0, relativeFile.rfind('/') + 1);
    return CCString::create(directory + getNewFilename(pszFilename))->getCString();
}

std::string CCFileUtils::withRootAndSlash(const std::string& path)
{
    std::string result = isAbsolutePath(path) ? path : m_strDefaultResRootPath + path;
    // An empty result stays empty; adding a slash would turn it into the root of the file system.
    if (!result.empty() && result.back() != '/')
    {
        result += "/";
    }
    return result;
}

void CCFileUtils::setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder)
{
    purgeCachedEntries();
    // The argument must not be the list returned by getSearchResolutionsOrder, since clearing
    // would empty it before the loop reads it. The same goes for setSearchPaths and
    // getSearchPaths.
    m_searchResolutionsOrderArray.clear();
    bool hasEmptyEntry = false;
    // Each entry is taken by value so that the slash can be added without touching the caller's
    // list.
    for (std::string entry : searchResolutionsOrder)
    {
        if (entry.empty())
        {
            hasEmptyEntry = true;
        }
        else if (entry.back() != '/')
        {
            entry += "/";
        }
        m_searchResolutionsOrderArray.push_back(entry);
    }
    // The plain folder is tried last unless the caller gave it a place of its own, so files
    // without a resolution variant are still found.
    if (!hasEmptyEntry)
    {
        m_searchResolutionsOrderArray.push_back("");
    }
}

void CCFileUtils::addSearchResolutionsOrder(const char* order)
{
    if (!order)
    {
        return;
    }
    m_searchResolutionsOrderArray.push_back(order);
}

const std::vector<std::string>& CCFileUtils::getSearchResolutionsOrder()
{
    return m_searchResolutionsOrderArray;
}

void CCFileUtils::setSearchPaths(const std::vector<std::string>& searchPaths)
{
    purgeCachedEntries();
    m_searchPathArray.clear();
    bool hasDefaultRoot = false;
    for (const std::string& entry : searchPaths)
    {
        std::string path = withRootAndSlash(entry);
        // Compared after the root and slash are added, so an empty entry counts as the default
        // root when that root ends in a slash or is empty. If no entry matches, the root is
        // appended with the lowest priority.
        if (path == m_strDefaultResRootPath)
        {
            hasDefaultRoot = true;
        }
        m_searchPathArray.push_back(path);
    }
    if (!hasDefaultRoot)
    {
        m_searchPathArray.push_back(m_strDefaultResRootPath);
    }
}

void CCFileUtils::addSearchPath(const char* path)
{
    if (!path)
    {
        return;
    }
    const std::string searchPath = withRootAndSlash(path);
    // A script may only add folders it could read anyway. A relative search path lies under
    // the resource root.
    const std::string folder = isAbsolutePath(searchPath) ? searchPath : CCFileUtilsLinux::getResourceRoot() + searchPath;
    if (!ScriptFileAccess::mayRead(folder))
    {
        return;
    }
    if (ScriptFileAccess::confining())
    {
        ScriptFileAccess::noteSearchPathOfScript(searchPath);
    }
    // The cache is kept: the new path comes last, so it cannot displace an earlier hit, and misses
    // are not cached.
    m_searchPathArray.push_back(searchPath);
}

void CCFileUtils::removeSearchPath(const char* path)
{
    if (!path)
    {
        return;
    }
    // The path is completed the same way as in addSearchPath, so the same spelling finds its
    // entry. Of duplicates, the first alone is removed.
    auto found = std::find(m_searchPathArray.begin(), m_searchPathArray.end(), withRootAndSlash(path));
    if (found != m_searchPathArray.end())
    {
        m_searchPathArray.erase(found);
    }
}

const std::vector<std::string>& CCFileUtils::getSearchPaths()
{
    return m_searchPathArray;
}

bool CCFileUtils::isAbsolutePath(const std::string& strPath)
{
    return !strPath.empty() && strPath[0] == '/';
}

void CCFileUtils::setPopupNotify(bool bNotify)
{
    s_bPopupNotify = bNotify;
}

bool CCFileUtils::isPopupNotify()
{
    return s_bPopupNotify;
}

// The base class reads no property lists; loadFilenameLookupDictionaryFromFile takes the null as
// nothing to load and leaves the current lookup in place.
CCDictionary* CCFileUtils::createCCDictionaryWithContentsOfFile(const std::string& /*filename*/)
{
    return nullptr;
}

bool CCFileUtils::writeToFile(CCDictionary* /*dict*/, const std::string& /*fullPath*/)
{
    return false;
}

CCArray* CCFileUtils::createCCArrayWithContentsOfFile(const std::string& /*filename*/)
{
    return nullptr;
}

NS_CC_END

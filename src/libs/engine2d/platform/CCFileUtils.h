#ifndef ENGINE2D_PLATFORM_CCFILEUTILS_H
#define ENGINE2D_PLATFORM_CCFILEUTILS_H

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "ccTypeInfo.h"
#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCArray;
class CCDictionary;

// The process-wide file service: turns resource names into full paths through the
// search paths, resolution directories and filename lookup dictionary, and reads files.
// fullPathForFilename and getFileData may be called from a worker thread while the main
// thread uses the service; the full-path cache is the state they share.
class CCFileUtils : public TypeInfo
{
public:
    virtual long getClassTypeInfo() override;

    static CCFileUtils* sharedFileUtils();
    static void purgeFileUtils();

    virtual ~CCFileUtils();

    virtual void purgeCachedEntries();

    // Whole file through the search paths. The buffer belongs to the caller (delete[]);
    // null with size 0 and one log line when the file cannot be read.
    virtual unsigned char* getFileData(const char* pszFileName, const char* pszMode, unsigned long* pSize);

    // One entry of a zip archive, whole and uncompressed (delete[]); null when the
    // archive or entry is missing, and also (with a log line) when the entry is damaged.
    virtual unsigned char* getFileDataFromZip(const char* pszZipFilePath, const char* pszFileName,
                                              unsigned long* pSize);

    virtual std::string fullPathForFilename(const char* pszFileName);

    virtual void loadFilenameLookupDictionaryFromFile(const char* filename);
    virtual void setFilenameLookupDictionary(CCDictionary* pFilenameLookupDict);

    // Valid until the current autorelease pool is drained.
    virtual const char* fullPathFromRelativeFile(const char* pszFilename, const char* pszRelativeFile);

    virtual void setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder);
    virtual void addSearchResolutionsOrder(const char* order);
    virtual const std::vector<std::string>& getSearchResolutionsOrder();

    virtual void setSearchPaths(const std::vector<std::string>& searchPaths);
    virtual void addSearchPath(const char* path);
    virtual void removeSearchPath(const char* path);
    virtual const std::vector<std::string>& getSearchPaths();

    // The application's writable directory, ending in "/".
    virtual std::string getWritablePath() = 0;
    virtual bool isFileExist(const std::string& strFilePath) = 0;
    virtual bool isAbsolutePath(const std::string& strPath);

    virtual void setPopupNotify(bool bNotify);
    virtual bool isPopupNotify();

    // Property lists. The dictionary and array belong to the caller (one reference).
    virtual CCDictionary* createCCDictionaryWithContentsOfFile(const std::string& filename);
    // Writes the dictionary as a property list at the full path; true when it is on disk.
    virtual bool writeToFile(CCDictionary* dict, const std::string& fullPath);
    virtual CCArray* createCCArrayWithContentsOfFile(const std::string& filename);

protected:
    CCFileUtils();

    virtual bool init();
    virtual std::string getNewFilename(const char* pszFileName);
    virtual std::string getPathForFilename(const std::string& filename, const std::string& resolutionDirectory,
                                           const std::string& searchPath);
    virtual std::string getFullPathForDirectoryAndFilename(const std::string& strDirectory,
                                                           const std::string& strFilename);

    std::string withRootAndSlash(const std::string& path);
    bool findCachedPath(const std::string& name, std::string* fullPath);
    void cachePath(const std::string& name, const std::string& fullPath);
    std::string searchFullPath(const std::string& newFilename);

    CCDictionary* m_pFilenameLookupDict;
    std::vector<std::string> m_searchResolutionsOrderArray;
    std::vector<std::string> m_searchPathArray;
    std::string m_strDefaultResRootPath;
    std::map<std::string, std::string> m_fullPathCache;
    std::mutex m_fullPathCacheMutex;

    static CCFileUtils* s_sharedFileUtils;
};

NS_CC_END

#endif

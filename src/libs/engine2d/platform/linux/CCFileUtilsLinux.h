#ifndef ENGINE2D_PLATFORM_LINUX_CCFILEUTILSLINUX_H
#define ENGINE2D_PLATFORM_LINUX_CCFILEUTILSLINUX_H

#include <string>

#include "platform/CCFileUtils.h"

NS_CC_BEGIN

// File lookup on Linux: relative paths are looked up below the resource root (read-only
// game data), and the writable directory holds what the game saves. Both locations are
// process-wide and outlive purgeFileUtils, so the program sets them once at start-up.
class CCFileUtilsLinux : public CCFileUtils
{
public:
    // An empty directory restores the default: the working directory at first use.
    static void setResourceRoot(const std::string& directory);
    // The resource root, absolute and ending in "/".
    static std::string getResourceRoot();

    // An empty directory restores the default: $XDG_DATA_HOME/<program name>, or
    // ~/.local/share/<program name> when XDG_DATA_HOME is not set.
    static void setWritableDirectory(const std::string& directory);

    ~CCFileUtilsLinux() override;

    // Creates the directory when it is missing.
    std::string getWritablePath() override;
    bool isFileExist(const std::string& strFilePath) override;

    CCDictionary* createCCDictionaryWithContentsOfFile(const std::string& filename) override;
    bool writeToFile(CCDictionary* dict, const std::string& fullPath) override;
    CCArray* createCCArrayWithContentsOfFile(const std::string& filename) override;

protected:
    friend class CCFileUtils;
    CCFileUtilsLinux();

    std::string getFullPathForDirectoryAndFilename(const std::string& strDirectory,
                                                   const std::string& strFilename) override;
};

NS_CC_END

#endif

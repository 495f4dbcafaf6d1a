#ifndef ENGINE2D_SUPPORT_USER_DEFAULT_CCUSERDEFAULT_H
#define ENGINE2D_SUPPORT_USER_DEFAULT_CCUSERDEFAULT_H

#include <string>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// Persistent settings: booleans, integers, floats, doubles and strings under string
// keys. Values set here reach the disk at the next flush. A key still held in the legacy
// "UserDefault.xml" file moves into the store the first time it is read or written.
class CCUserDefault
{
public:
    ~CCUserDefault();

    bool getBoolForKey(const char* pKey);
    bool getBoolForKey(const char* pKey, bool defaultValue);
    int getIntegerForKey(const char* pKey);
    int getIntegerForKey(const char* pKey, int defaultValue);
    float getFloatForKey(const char* pKey);
    float getFloatForKey(const char* pKey, float defaultValue);
    double getDoubleForKey(const char* pKey);
    double getDoubleForKey(const char* pKey, double defaultValue);
    std::string getStringForKey(const char* pKey);
    std::string getStringForKey(const char* pKey, const std::string& defaultValue);

    void setBoolForKey(const char* pKey, bool value);
    void setIntegerForKey(const char* pKey, int value);
    void setFloatForKey(const char* pKey, float value);
    void setDoubleForKey(const char* pKey, double value);
    void setStringForKey(const char* pKey, const std::string& value);

    // True when every value is on disk.
    bool flush();

    static CCUserDefault* sharedUserDefault();
    // Forgets the instance (and the legacy path, computed again on next use); stored
    // values are not touched.
    static void purgeSharedUserDefault();
    // The file the values are stored in.
    static const std::string& getXMLFilePath();
    // The legacy file, and whether it is still there.
    static const std::string& legacyFilePath();
    static bool isXMLFileExist();

    // Keys only the game's own code writes (the updater's record of what is installed): the
    // script bindings refuse to write them.
    static void keepFromScripts(const char* pKey);
    static bool isKeptFromScripts(const char* pKey);

private:
    CCUserDefault();

    static void initXMLFilePath();

    static CCUserDefault* m_spUserDefault;
    static std::string m_sFilePath;
    static bool m_sbIsFilePathInitialized;
};

NS_CC_END

#endif

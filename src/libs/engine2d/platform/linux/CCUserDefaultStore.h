#ifndef ENGINE2D_PLATFORM_LINUX_CCUSERDEFAULTSTORE_H
#define ENGINE2D_PLATFORM_LINUX_CCUSERDEFAULTSTORE_H

#include <map>
#include <string>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// The persistent typed key-value store behind the user defaults: loaded from a property
// list in the writable directory on first use, kept in memory, written back by flush.
// Like the platform store it stands in for, it also writes on its own: values of the
// shared store that were set but not flushed are saved when the process exits normally.
// Reads convert a stored value to the type asked for.
class CCUserDefaultStore
{
public:
    static const char* const kFileName;

    static CCUserDefaultStore* sharedStore();
    // Drops the values held in memory without saving them; the next sharedStore reads
    // the file again (as a new process would after a crash).
    static void purgeSharedStore();

    explicit CCUserDefaultStore(const std::string& filePath);

    const std::string& getFilePath() const;

    void setBool(const std::string& key, bool value);
    void setInteger(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setDouble(const std::string& key, double value);
    void setString(const std::string& key, const std::string& value);

    bool getBool(const std::string& key, bool defaultValue) const;
    int getInteger(const std::string& key, int defaultValue) const;
    float getFloat(const std::string& key, float defaultValue) const;
    double getDouble(const std::string& key, double defaultValue) const;
    std::string getString(const std::string& key, const std::string& defaultValue) const;

    // Writes every value to the file (atomically, readable by the user only); false, with
    // a log line, when the file could not be written.
    bool flush();

private:
    enum ValueType { kBool, kInteger, kReal, kString };
    struct Value
    {
        ValueType type;
        double number;
        std::string text;
    };

    static void flushSharedStoreAtExit();

    void load();
    void put(const std::string& key, const Value& value);
    const Value* find(const std::string& key) const;

    std::string m_filePath;
    std::map<std::string, Value> m_values;
    // Set since the last successful flush.
    bool m_bDirty;

    static CCUserDefaultStore* s_sharedStore;
};

NS_CC_END

#endif

#ifndef GAME_COMMON_STRINGMANAGER_H
#define GAME_COMMON_STRINGMANAGER_H

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The string table: every text the player sees, looked up by key. A table file can arrive
// with a hot update, so a file whose count or lengths reach past its end, or whose lengths
// are not positive, is refused whole and the table in use stays.
class StringManager
{
public:
    // Made on first use; the application's shutdown destroys it.
    static StringManager* GetSingletonPtr();
    static void destroy();

    StringManager();
    ~StringManager();
    StringManager(const StringManager&) = delete;
    StringManager& operator=(const StringManager&) = delete;

    // 1 when the file replaced the table; 0 (and one log line) when it could not be read or
    // is damaged, the table in use being kept.
    int Read(const char* file);
    // Whether the file at this path can be read as a table, without loading it.
    static bool IsReadableTable(const std::string& path);

    // The text of the first entry with this key, or the key itself when there is none. Valid
    // until the next successful Read or the table's destruction.
    const char* GetString(const char* key);

private:
    struct Entry
    {
        std::string key;
        std::string text;
    };

    static StringManager* m_ptr;

    static bool parse(const std::string& bytes, std::vector<Entry>& entries);
    void replaceEntries(std::vector<Entry>&& entries);

    std::vector<Entry> m_entries;
    // Views of the keys as compared (up to their first zero byte) into the entries; the first
    // entry of each key only.
    std::unordered_map<std::string_view, const Entry*> m_index;
};

#endif

#include "Common/StringManager.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"

namespace {

const char* const kUnreadableTable = "StringManager: cannot read the string table %s";
const char* const kDamagedTable = "StringManager: damaged string table %s, the table in use is kept";

const size_t kLengthSize = sizeof(int32_t);
// A key and a text of one byte each, with their two lengths.
const size_t kSmallestEntrySize = 2 * kLengthSize + 2;

bool readFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Reads the little-endian int32 at `offset` and moves past it; false when the bytes end first.
bool readLength(const std::string& bytes, size_t& offset, int32_t& value)
{
    if (bytes.size() - offset < kLengthSize)
    {
        return false;
    }
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data()) + offset;
    value = static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                 static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
    offset += kLengthSize;
    return true;
}

// A length-prefixed field: its length must be above 0 and its bytes must all be there.
bool readField(const std::string& bytes, size_t& offset, std::string& field)
{
    int32_t length = 0;
    if (!readLength(bytes, offset, length) || length <= 0 ||
        static_cast<size_t>(length) > bytes.size() - offset)
    {
        return false;
    }
    field.assign(bytes, offset, static_cast<size_t>(length));
    offset += static_cast<size_t>(length);
    return true;
}

} // namespace

StringManager* StringManager::m_ptr = nullptr;

StringManager* StringManager::GetSingletonPtr()
{
    if (!m_ptr)
    {
        m_ptr = new StringManager();
    }
    return m_ptr;
}

void StringManager::destroy()
{
    delete m_ptr;
    m_ptr = nullptr;
}

StringManager::StringManager() = default;

StringManager::~StringManager() = default;

int StringManager::Read(const char* file)
{
    const std::string path = engine2d::CCFileUtils::sharedFileUtils()->fullPathForFilename(file ? file : "");
    std::string bytes;
    if (!readFile(path, bytes))
    {
        engine2d::CCLog(kUnreadableTable, path.c_str());
        return 0;
    }
    std::vector<Entry> entries;
    if (!parse(bytes, entries))
    {
        engine2d::CCLog(kDamagedTable, path.c_str());
        return 0;
    }
    replaceEntries(std::move(entries));
    return 1;
}

bool StringManager::IsReadableTable(const std::string& path)
{
    std::string bytes;
    std::vector<Entry> entries;
    return readFile(path, bytes) && parse(bytes, entries);
}

bool StringManager::parse(const std::string& bytes, std::vector<Entry>& entries)
{
    size_t offset = 0;
    int32_t count = 0;
    // The count is checked against what the file could hold before anything is allocated.
    if (!readLength(bytes, offset, count) || count < 0 ||
        static_cast<size_t>(count) > (bytes.size() - offset) / kSmallestEntrySize)
    {
        return false;
    }
    entries.resize(static_cast<size_t>(count));
    for (Entry& entry : entries)
    {
        if (!readField(bytes, offset, entry.key) || !readField(bytes, offset, entry.text))
        {
            return false;
        }
    }
    return true;
}

void StringManager::replaceEntries(std::vector<Entry>&& entries)
{
    m_entries = std::move(entries);
    m_index.clear();
    m_index.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
    {
        // Keys compare as C strings, so a key holding a zero byte answers to its first part.
        m_index.emplace(std::string_view(entry.key.c_str()), &entry);
    }
}

const char* StringManager::GetString(const char* key)
{
    if (!key)
    {
        return key;
    }
    const auto found = m_index.find(std::string_view(key));
    return found == m_index.end() ? key : found->second->text.c_str();
}

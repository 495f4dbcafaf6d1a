#ifndef TOOLS_RESOURCES_WRITERS_STRINGTABLEWRITER_H
#define TOOLS_RESOURCES_WRITERS_STRINGTABLEWRITER_H

#include <cstdint>
#include <string>

namespace resgen {

// Writes string table files ("CH_string.res"): a little-endian int32 count, then for each
// entry the int32 length and bytes of the key and of the text, in the order added.
class StringTableWriter
{
public:
    StringTableWriter& add(const std::string& key, const std::string& text);
    // The whole file.
    std::string bytes() const;
    int count() const { return m_count; }

    // The field as the file stores it; for building damaged files piece by piece.
    static std::string int32(int32_t value);
    static std::string field(const std::string& bytes);

private:
    std::string m_entries;
    int m_count = 0;
};

} // namespace resgen

#endif

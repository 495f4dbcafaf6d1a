/*
 * Builds a string table: a four-byte entry count, then a length-prefixed key and text for each
 * entry.
 */
#include "StringTableWriter.h"

namespace testkit {

StringTableWriter& StringTableWriter::add(const std::string& key, const std::string& text)
{
    m_entries += field(key) + field(text);
    ++m_count;
    return *this;
}

std::string StringTableWriter::bytes() const
{
    return int32(m_count) + m_entries;
}

std::string StringTableWriter::int32(int32_t value)
{
    const uint32_t bits = static_cast<uint32_t>(value);
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
    {
        // The lowest byte goes first whatever the host's byte order: 258 becomes 02 01 00 00.
        out[i] = static_cast<char>((bits >> (8 * i)) & 0xff);
    }
    return out;
}

std::string StringTableWriter::field(const std::string& bytes)
{
    return int32(static_cast<int32_t>(bytes.size())) + bytes;
}

} // namespace testkit

/*
 * Appends each entry in its stored form and puts the count in front only in bytes(), so entries
 * can still be added after a call to it.
 */
#include "StringTableWriter.h"

#include "ByteWriter.h"

namespace resgen {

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
    return ByteWriter().int32(value).bytes();
}

std::string StringTableWriter::field(const std::string& bytes)
{
    return int32(static_cast<int32_t>(bytes.size())) + bytes;
}

} // namespace resgen

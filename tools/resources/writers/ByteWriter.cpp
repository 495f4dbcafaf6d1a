/*
 * Turns each value into its bit pattern and appends it lowest byte first by shifting, so the
 * output does not depend on the byte order of the building machine.
 */
#include "ByteWriter.h"

#include <cstring>

namespace resgen {

namespace {

void appendLittleEndian(std::string& out, uint32_t bits, int width)
{
    for (int i = 0; i < width; ++i)
    {
        out.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
    }
}

} // namespace

ByteWriter& ByteWriter::int8(int value)
{
    // Keeps the low 8 bits: -1 is stored as 0xff.
    m_bytes.push_back(static_cast<char>(static_cast<uint8_t>(value)));
    return *this;
}

ByteWriter& ByteWriter::uint16(uint32_t value)
{
    // Only the low two bytes are written: 0x0102 becomes 02 01.
    appendLittleEndian(m_bytes, value, 2);
    return *this;
}

ByteWriter& ByteWriter::int32(int32_t value)
{
    appendLittleEndian(m_bytes, static_cast<uint32_t>(value), 4);
    return *this;
}

ByteWriter& ByteWriter::uint32(uint32_t value)
{
    appendLittleEndian(m_bytes, value, 4);
    return *this;
}

ByteWriter& ByteWriter::float32(float value)
{
    uint32_t bits = 0;
    static_assert(sizeof(bits) == sizeof(value), "float must be 32 bits");
    // Copies the bit pattern; a cast would convert the number and drop its fraction.
    std::memcpy(&bits, &value, sizeof(bits));
    appendLittleEndian(m_bytes, bits, 4);
    return *this;
}

ByteWriter& ByteWriter::raw(const std::string& bytes)
{
    m_bytes += bytes;
    return *this;
}

} // namespace resgen

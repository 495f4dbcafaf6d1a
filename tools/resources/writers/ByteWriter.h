#ifndef TOOLS_RESOURCES_WRITERS_BYTEWRITER_H
#define TOOLS_RESOURCES_WRITERS_BYTEWRITER_H

#include <cstdint>
#include <string>

namespace resgen {

// Appends fixed-width little-endian fields to a byte string: the common ground of the
// game's binary files, which are plain field sequences without padding.
class ByteWriter
{
public:
    ByteWriter& int8(int value);
    ByteWriter& uint16(uint32_t value);
    ByteWriter& int32(int32_t value);
    ByteWriter& uint32(uint32_t value);
    ByteWriter& float32(float value);
    ByteWriter& raw(const std::string& bytes);

    const std::string& bytes() const { return m_bytes; }
    size_t size() const { return m_bytes.size(); }

private:
    std::string m_bytes;
};

} // namespace resgen

#endif

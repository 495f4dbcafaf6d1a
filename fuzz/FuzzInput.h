#ifndef FUZZ_FUZZINPUT_H
#define FUZZ_FUZZINPUT_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace fuzzkit {

// Takes an input's bytes in order; zeros once they run out.
class FuzzInput
{
public:
    FuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool more() const { return m_offset < m_size; }
    uint8_t byte() { return m_offset < m_size ? m_data[m_offset++] : 0; }

    std::string bytes(size_t count)
    {
        std::string out;
        for (size_t i = 0; i < count; ++i)
        {
            out.push_back(static_cast<char>(byte()));
        }
        return out;
    }

    int32_t int32()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
        {
            value |= static_cast<uint32_t>(byte()) << (8 * i);
        }
        int32_t out;
        std::memcpy(&out, &value, sizeof(out));
        return out;
    }

    // A small or a wild number: small ones reach table rows and levels, wild ones the limits.
    int32_t number() { return byte() & 1 ? int32() : static_cast<int32_t>(byte() % 16) - 2; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_offset = 0;
};

// The four little-endian bytes of a value, as the design tables store it.
inline std::string le32(int32_t value)
{
    std::string out(4, '\0');
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    for (int i = 0; i < 4; ++i)
    {
        out[i] = static_cast<char>((bits >> (8 * i)) & 0xff);
    }
    return out;
}

// The input cut at its zero bytes: the texts between them, in order.
inline std::vector<std::string> splitAtZeros(const uint8_t* data, size_t size)
{
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < size; ++i)
    {
        if (data[i] == 0)
        {
            parts.emplace_back();
        }
        else
        {
            parts.back() += static_cast<char>(data[i]);
        }
    }
    return parts;
}

} // namespace fuzzkit

#endif

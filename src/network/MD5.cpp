#include "network/MD5.h"

#include <cstring>

namespace {

const uint32_t kInitialState[4] = {0x67452301U, 0xefcdab89U, 0x98badcfeU, 0x10325476U};

// Per-step left rotations, four per round.
const int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// floor(abs(sin(i + 1)) * 2^32).
const uint32_t kSines[64] = {
    0xd76aa478U, 0xe8c7b756U, 0x242070dbU, 0xc1bdceeeU, 0xf57c0fafU, 0x4787c62aU, 0xa8304613U, 0xfd469501U,
    0x698098d8U, 0x8b44f7afU, 0xffff5bb1U, 0x895cd7beU, 0x6b901122U, 0xfd987193U, 0xa679438eU, 0x49b40821U,
    0xf61e2562U, 0xc040b340U, 0x265e5a51U, 0xe9b6c7aaU, 0xd62f105dU, 0x02441453U, 0xd8a1e681U, 0xe7d3fbc8U,
    0x21e1cde6U, 0xc33707d6U, 0xf4d50d87U, 0x455a14edU, 0xa9e3e905U, 0xfcefa3f8U, 0x676f02d9U, 0x8d2a4c8aU,
    0xfffa3942U, 0x8771f681U, 0x6d9d6122U, 0xfde5380cU, 0xa4beea44U, 0x4bdecfa9U, 0xf6bb4b60U, 0xbebfbc70U,
    0x289b7ec6U, 0xeaa127faU, 0xd4ef3085U, 0x04881d05U, 0xd9d4d039U, 0xe6db99e5U, 0x1fa27cf8U, 0xc4ac5665U,
    0xf4292244U, 0x432aff97U, 0xab9423a7U, 0xfc93a039U, 0x655b59c3U, 0x8f0ccc92U, 0xffeff47dU, 0x85845dd1U,
    0x6fa87e4fU, 0xfe2ce6e0U, 0xa3014314U, 0x4e0811a1U, 0xf7537e82U, 0xbd3af235U, 0x2ad7d2bbU, 0xeb86d391U};

const size_t kLengthBytes = 8;

uint32_t rotateLeft(uint32_t value, int bits)
{
    return (value << bits) | (value >> (32 - bits));
}

} // namespace

MD5::MD5()
    : m_bitCount(0)
    , m_buffer()
    , m_buffered(0)
    , m_finalized(false)
{
    std::memcpy(m_state, kInitialState, sizeof(m_state));
}

void MD5::update(const std::string& text)
{
    update(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

void MD5::update(const unsigned char* bytes, size_t length)
{
    if (m_finalized)
    {
        return;
    }
    m_bitCount += static_cast<uint64_t>(length) * 8U;
    for (size_t i = 0; i < length; ++i)
    {
        m_buffer[m_buffered++] = bytes[i];
        if (m_buffered == kBlockBytes)
        {
            transform(m_buffer);
            m_buffered = 0;
        }
    }
}

std::string MD5::toString()
{
    if (!m_finalized)
    {
        finalize();
    }
    return m_digest;
}

void MD5::finalize()
{
    const uint64_t bitCount = m_bitCount;
    unsigned char padding[kBlockBytes] = {0x80};
    const size_t padLength = m_buffered < kBlockBytes - kLengthBytes ? kBlockBytes - kLengthBytes - m_buffered
                                                                     : 2 * kBlockBytes - kLengthBytes - m_buffered;
    update(padding, padLength);
    unsigned char length[kLengthBytes];
    for (size_t i = 0; i < kLengthBytes; ++i)
    {
        length[i] = static_cast<unsigned char>(bitCount >> (8 * i));
    }
    update(length, kLengthBytes);
    static const char kHex[] = "0123456789abcdef";
    for (uint32_t word : m_state)
    {
        for (int i = 0; i < 4; ++i)
        {
            const unsigned int byte = (word >> (8 * i)) & 0xffU;
            m_digest += kHex[byte >> 4];
            m_digest += kHex[byte & 0x0fU];
        }
    }
    m_finalized = true;
}

void MD5::transform(const unsigned char* block)
{
    uint32_t words[16];
    for (int i = 0; i < 16; ++i)
    {
        words[i] = static_cast<uint32_t>(block[i * 4]) | (static_cast<uint32_t>(block[i * 4 + 1]) << 8) |
                   (static_cast<uint32_t>(block[i * 4 + 2]) << 16) | (static_cast<uint32_t>(block[i * 4 + 3]) << 24);
    }
    uint32_t a = m_state[0];
    uint32_t b = m_state[1];
    uint32_t c = m_state[2];
    uint32_t d = m_state[3];
    for (int i = 0; i < 64; ++i)
    {
        const int round = i / 16;
        uint32_t mixed = 0;
        int index = 0;
        switch (round)
        {
        case 0:
            mixed = (b & c) | (~b & d);
            index = i;
            break;
        case 1:
            mixed = (d & b) | (~d & c);
            index = (5 * i + 1) % 16;
            break;
        case 2:
            mixed = b ^ c ^ d;
            index = (3 * i + 5) % 16;
            break;
        default:
            mixed = c ^ (b | ~d);
            index = (7 * i) % 16;
            break;
        }
        const uint32_t next = b + rotateLeft(a + mixed + kSines[i] + words[index], kShifts[round][i % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

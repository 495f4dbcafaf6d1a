#ifndef GAME_NETWORK_MD5_H
#define GAME_NETWORK_MD5_H

#include <cstddef>
#include <cstdint>
#include <string>

// RFC 1321 message digest: used to sign requests and to number purchase bills.
class MD5
{
public:
    MD5();

    void update(const std::string& text);
    void update(const unsigned char* bytes, size_t length);
    // Finalises on the first call; later calls return the same 32 lower-case hex digits.
    std::string toString();

private:
    static const size_t kBlockBytes = 64;

    void transform(const unsigned char* block);
    void finalize();

    uint32_t m_state[4];
    uint64_t m_bitCount;
    unsigned char m_buffer[kBlockBytes];
    size_t m_buffered;
    bool m_finalized;
    std::string m_digest;
};

#endif

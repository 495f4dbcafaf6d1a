#ifndef HEXBYTES_H
#define HEXBYTES_H

#include <cstddef>
#include <string>

// Hexadecimal text of a fixed number of bytes, as update keys and digests are written.
class HexBytes
{
public:
    // The `byteCount` bytes that `hex` spells out (either case), or false when it has another
    // length or a character that is not a hex digit.
    static bool decode(const std::string& hex, size_t byteCount, std::string& bytes);
};

#endif

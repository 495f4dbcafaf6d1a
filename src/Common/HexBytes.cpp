/*
 * Checks the length first, then turns each pair of hex digits into one byte, high digit first.
 */
#include "Common/HexBytes.h"

namespace {

const int kNotAHexDigit = -1;

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return kNotAHexDigit;
}

}

bool HexBytes::decode(const std::string& hex, size_t byteCount, std::string& bytes)
{
    if (hex.size() != 2 * byteCount)
    {
        return false;
    }
    bytes.clear();
    for (size_t i = 0; i < hex.size(); i += 2)
    {
        const int high = hexDigit(hex[i]);
        const int low = hexDigit(hex[i + 1]);
        if (high == kNotAHexDigit || low == kNotAHexDigit)
        {
            // Bytes decoded before the bad digit stay in the output, so it means nothing after
            // false.
            return false;
        }
        // For "7f", high is 7 and low is 15, giving 127.
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return true;
}

/*
 * Converts between raw bytes and hex listings for the tests. Input may have whitespace anywhere,
 * but a leftover single digit throws; output is uppercase pairs with one space between them, so a
 * round trip normalises a listing.
 */
#include "WireBytes.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>

namespace wire {

std::string fromHex(const std::string& hex)
{
    std::string bytes;
    std::string pair;
    for (char c : hex)
    {
        // The cast matters because isspace() is undefined for negative char values.
        if (std::isspace(static_cast<unsigned char>(c)))
        {
            continue;
        }
        pair += c;
        if (pair.size() == 2)
        {
            // "AC" becomes 172, stored as one char.
            bytes += static_cast<char>(std::stoi(pair, nullptr, 16));
            pair.clear();
        }
    }
    if (!pair.empty())
    {
        throw std::invalid_argument("odd number of hex digits: " + hex);
    }
    return bytes;
}

std::string toHex(const std::string& bytes)
{
    std::string hex;
    char digits[4];
    for (unsigned char byte : bytes)
    {
        std::snprintf(digits, sizeof digits, "%02X", byte);
        if (!hex.empty())
        {
            hex += ' ';
        }
        hex += digits;
    }
    return hex;
}

} // namespace wire

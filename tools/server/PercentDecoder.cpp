/*
 * Turns percent-escaped text into plain bytes in one left-to-right pass, copying whatever is not a
 * complete escape.
 */
#include "PercentDecoder.h"

namespace standin {

namespace {

const int kNotHex = -1;
const int kHexBase = 16;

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
    return kNotHex;
}

} // namespace

std::string PercentDecoder::decode(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && i + 2 < text.size())
        {
            const int high = hexDigit(text[i + 1]);
            const int low = hexDigit(text[i + 2]);
            if (high != kNotHex && low != kNotHex)
            {
                // The two digits form one byte: "%2F" gives 2 * 16 + 15 = 47, a slash. Decoded
                // bytes are not scanned again, so "%2541" becomes "%41".
                out.push_back(static_cast<char>(high * kHexBase + low));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

} // namespace standin

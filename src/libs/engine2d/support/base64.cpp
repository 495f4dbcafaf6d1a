/*
 * Decodes base64 text into bytes. base64Decode allocates a buffer, lets _base64Decode fill it, and
 * turns a reported error into a null buffer and length 0. The decoder gathers four 6-bit values
 * into 24 bits, writes them as three bytes, and stops at the first padding character.
 */
#include "support/base64.h"

#include <new>

NS_CC_BEGIN

namespace {

const int kNotInAlphabet = -1;
const unsigned char kPadding = '=';
const unsigned int kCharsPerGroup = 4;
const unsigned int kBitsPerChar = 6;

int alphabetValue(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return kNotInAlphabet;
}

} // namespace

int _base64Decode(const unsigned char* input, unsigned int inputLength,
                  unsigned char* output, unsigned int* outputLength)
{
    unsigned long bits = 0;
    unsigned int charCount = 0;
    unsigned int written = 0;
    bool padded = false;
    int errors = 0;

    for (unsigned int i = 0; i < inputLength; ++i)
    {
        if (input[i] == kPadding)
        {
            padded = true;
            break;
        }
        const int value = alphabetValue(input[i]);
        if (value == kNotInAlphabet)
        {
            // Characters outside the alphabet, such as line breaks, are skipped and do not count
            // towards a group.
            continue;
        }
        // The low six bits are clear here, after the reset or the shift below, so adding cannot
        // disturb earlier characters.
        bits += static_cast<unsigned long>(value);
        ++charCount;
        if (charCount == kCharsPerGroup)
        {
            output[written++] = static_cast<unsigned char>(bits >> 16);
            output[written++] = static_cast<unsigned char>(bits >> 8);
            output[written++] = static_cast<unsigned char>(bits);
            bits = 0;
            charCount = 0;
        }
        else
        {
            bits <<= kBitsPerChar;
        }
    }

    if (padded)
    {
        switch (charCount)
        {
        // A single character carries six bits, too few for a byte.
        case 1:
            errors = 1;
            break;
        case 2:
            // Two characters, each followed by a shift, leave 18 bits with the byte at the top:
            // "TQ==" gives 78848, and 78848 >> 10 is 77, the letter M.
            output[written++] = static_cast<unsigned char>(bits >> 10);
            break;
        case 3:
            output[written++] = static_cast<unsigned char>(bits >> 16);
            output[written++] = static_cast<unsigned char>(bits >> 8);
            break;
        default:
            break;
        }
    }
    *outputLength = written;
    return errors;
}

NS_CC_END

int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out)
{
    // Integer arithmetic: in float, long inputs would round the size below what decoding writes.
    const unsigned long long capacity = static_cast<unsigned long long>(inLength) * 3 / 4 + 1;
    *out = new (std::nothrow) unsigned char[capacity];
    // A failed allocation looks to the caller like malformed text: 0 with out null.
    if (*out == nullptr)
    {
        return 0;
    }
    unsigned int outLength = 0;
    if (engine2d::_base64Decode(in, inLength, *out, &outLength) > 0)
    {
        delete[] *out;
        *out = nullptr;
        return 0;
    }
    // Empty input also returns 0, but with a non-null buffer that the caller still has to free.
    return static_cast<int>(outLength);
}

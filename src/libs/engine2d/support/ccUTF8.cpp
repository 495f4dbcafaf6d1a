/*
 * Counts, decodes and converts UTF-8 text, and trims and searches arrays of UTF-16 units.
 * cc_utf8_strlen and cc_utf8_to_utf16 both step with nextChar, so the array sized by the first is
 * filled from the same characters. Stepping goes by the lead byte and stops early only at the
 * terminator; checking the continuation bytes is left to cc_utf8_get_char.
 */
#include "support/ccUTF8.h"

#include <cstddef>

NS_CC_BEGIN

namespace {

// Length of the sequence a lead byte starts; stray continuation bytes count as one.
unsigned int sequenceLength(unsigned char lead)
{
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF8) return 4;
    if (lead < 0xFC) return 5;
    if (lead < 0xFE) return 6;
    return 1;
}

// The start of the next character; a sequence cut short by the terminator ends at it.
const char* nextChar(const char* p)
{
    const unsigned int length = sequenceLength(static_cast<unsigned char>(*p));
    unsigned int step = 1;
    // Testing for the terminator keeps a cut sequence from carrying the pointer past the end of
    // the string.
    while (step < length && p[step] != '\0')
    {
        ++step;
    }
    return p + step;
}

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

const unsigned short kInvalidUnit = 0xFFFF;

} // namespace

long cc_utf8_strlen(const char* p, int max)
{
    if (p == nullptr)
    {
        return 0;
    }
    long len = 0;
    const char* start = p;
    if (max < 0)
    {
        for (; *p != '\0'; p = nextChar(p))
        {
            ++len;
        }
        return len;
    }
    if (max == 0 || *p == '\0')
    {
        return 0;
    }
    // The first character is stepped over before it is counted, so len runs one behind p and the
    // check after the loop settles the last one. For a one-byte character followed by a two-byte
    // one, a limit of 2 leaves p at 3 and gives 1; a limit of 3 gives 2.
    p = nextChar(p);
    while (p - start < max && *p != '\0')
    {
        ++len;
        p = nextChar(p);
    }
    // The last character counts when it ended inside the limit, not when the limit cut it.
    if (p - start <= max)
    {
        ++len;
    }
    return len;
}

int cc_utf8_get_char(const char* p)
{
    const unsigned char lead = static_cast<unsigned char>(*p);
    unsigned int length;
    int value;
    if (lead < 0x80)                { length = 1; value = lead; }
    else if ((lead & 0xE0) == 0xC0) { length = 2; value = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; value = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; value = lead & 0x07; }
    else if ((lead & 0xFC) == 0xF8) { length = 5; value = lead & 0x03; }
    else if ((lead & 0xFE) == 0xFC) { length = 6; value = lead & 0x01; }
    else                            { return -1; }

    // Each continuation byte adds six bits: 0xC3 0xA9 starts with 3 and becomes (3 << 6) | 0x29,
    // which is 0xE9. The terminator is no continuation byte, so a cut sequence returns -1 before
    // anything beyond it is read.
    for (unsigned int i = 1; i < length; ++i)
    {
        const unsigned char byte = static_cast<unsigned char>(p[i]);
        if (!isContinuation(byte))
        {
            return -1;
        }
        value = (value << 6) | (byte & 0x3F);
    }
    return value;
}

unsigned short* cc_utf8_to_utf16(const char* str, int length, int* rUtf16Size)
{
    // A null str counts as 0 characters, so the result is an array holding just the terminator.
    // Each character takes exactly one unit, which is why the count can size the array.
    const int count = static_cast<int>(cc_utf8_strlen(str, length));
    if (rUtf16Size != nullptr)
    {
        *rUtf16Size = count;
    }
    unsigned short* units = new unsigned short[count + 1];
    units[count] = 0;
    const char* p = str;
    for (int i = 0; i < count; ++i)
    {
        const int codePoint = cc_utf8_get_char(p);
        units[i] = codePoint < 0 ? kInvalidUnit : static_cast<unsigned short>(codePoint);
        p = nextChar(p);
    }
    return units;
}

int cc_wcslen(const unsigned short* str)
{
    int length = 0;
    // The array must end in a zero unit, since nothing else stops the scan.
    while (str[length] != 0)
    {
        ++length;
    }
    return length;
}

std::vector<unsigned short> cc_utf16_vec_from_utf16_str(const unsigned short* str)
{
    // The terminating zero is left out of the vector.
    return std::vector<unsigned short>(str, str + cc_wcslen(str));
}

bool isspace_unicode(unsigned short ch)
{
    // The no-break space 0x00A0 counts as white space here, while the zero-width space 0x200B does
    // not.
    return (ch >= 0x0009 && ch <= 0x000D) || ch == 0x0020 || ch == 0x0085 || ch == 0x00A0
        || ch == 0x1680 || (ch >= 0x2000 && ch <= 0x200A) || ch == 0x2028 || ch == 0x2029
        || ch == 0x202F || ch == 0x205F || ch == 0x3000;
}

void cc_utf8_trim_ws(std::vector<unsigned short>* str)
{
    while (!str->empty() && isspace_unicode(str->back()))
    {
        str->pop_back();
    }
}

void cc_utf8_trim_from(std::vector<unsigned short>* str, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= str->size())
    {
        return;
    }
    str->erase(str->begin() + index, str->end());
}

int cc_utf8_find_last_not_char(std::vector<unsigned short> str, unsigned short c)
{
    // The index is signed so that an empty vector starts at -1 and skips the loop.
    for (int i = static_cast<int>(str.size()) - 1; i >= 0; --i)
    {
        if (str[static_cast<size_t>(i)] != c)
        {
            return i;
        }
    }
    return -1;
}

std::size_t cc_utf8_last_char_length(const std::string& text)
{
    // Starting at 1 keeps the index below in range. For text ending in 0xC3 0xA9, the last byte is
    // a continuation, the one before it is not, and the result is 2.
    std::size_t count = text.empty() ? 0 : 1;
    while (count < text.size() && cc_utf8_is_continuation(static_cast<unsigned char>(text[text.size() - count])))
    {
        ++count;
    }
    return count;
}

NS_CC_END

/*
 * Decodes UTF-8 one character at a time and tells which characters are drawn. next asks
 * continuationCount what the lead byte announces, gathers the remaining bits, and checks the
 * result against smallestOfLength and the Unicode limits.
 */
#include "platform/linux/CCUtf8Text.h"

NS_CC_BEGIN

namespace {

const char32_t kTab = '\t';
const char32_t kFirstPrintable = 0x20;
const char32_t kDelete = 0x7F;
const char32_t kLastC1Control = 0x9F;
const char32_t kFirstSurrogate = 0xD800;
const char32_t kLastSurrogate = 0xDFFF;
const char32_t kLastCodePoint = 0x10FFFF;
const unsigned char kContinuationMask = 0xC0;
const unsigned char kContinuationMark = 0x80;
const unsigned char kContinuationBits = 0x3F;
const int kContinuationShift = 6;

} // namespace

// Needs p before end, since the lead byte is read unchecked. E2 82 AC starts with the bits 2,
// grows to 0x82 and then to 0x20AC, and p moves by three.
char32_t CCUtf8Text::next(const unsigned char*& p, const unsigned char* end)
{
    char32_t code = 0;
    const int continuations = continuationCount(*p, &code);
    if (continuations == 0)
    {
        ++p;
        return code;
    }
    // The lead counts too: two continuations need three bytes left, so a sequence cut off by the
    // end is never read past it.
    if (continuations < 0 || end - p <= continuations)
    {
        ++p;
        return kReplacement;
    }
    for (int i = 1; i <= continuations; ++i)
    {
        if ((p[i] & kContinuationMask) != kContinuationMark)
        {
            ++p;
            return kReplacement;
        }
        code = (code << kContinuationShift) | (p[i] & kContinuationBits);
    }
    // Possible only after all bits are gathered: C0 80 decodes to 0, below the 0x80 that two bytes
    // must reach.
    const bool wellFormed = code >= smallestOfLength(continuations) && code <= kLastCodePoint
        && (code < kFirstSurrogate || code > kLastSurrogate);
    if (!wellFormed)
    {
        ++p;
        return kReplacement;
    }
    p += continuations + 1;
    return code;
}

bool CCUtf8Text::isDrawn(char32_t code)
{
    if (code == kTab)
    {
        return true;
    }
    return code >= kFirstPrintable && code != kDelete && (code < kDelete || code > kLastC1Control);
}

// The number of continuation bytes the lead byte announces, with the lead's own bits; -1
// for a byte that cannot start a character.
int CCUtf8Text::continuationCount(unsigned char lead, char32_t* bits)
{
    if (lead < 0x80)
    {
        *bits = lead;
        return 0;
    }
    if ((lead & 0xE0) == 0xC0)
    {
        *bits = lead & 0x1F;
        return 1;
    }
    if ((lead & 0xF0) == 0xE0)
    {
        *bits = lead & 0x0F;
        return 2;
    }
    if ((lead & 0xF8) == 0xF0)
    {
        *bits = lead & 0x07;
        return 3;
    }
    return -1;
}

// Below these a sequence of that length is an overlong form of a shorter one.
char32_t CCUtf8Text::smallestOfLength(int continuations)
{
    // Indexed by the continuation count, so -1 must be ruled out before the call.
    static const char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    return kSmallest[continuations];
}

NS_CC_END

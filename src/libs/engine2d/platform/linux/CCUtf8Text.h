#ifndef ENGINE2D_PLATFORM_LINUX_CCUTF8TEXT_H
#define ENGINE2D_PLATFORM_LINUX_CCUTF8TEXT_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// How drawn text reads its bytes. Label text can come straight from a server reply, so any
// bytes must read as something sensible: each malformed sequence (a stray or missing
// continuation byte, an overlong form, a surrogate, a value past U+10FFFF) reads as one
// U+FFFD, and control characters are not drawn.
class CCUtf8Text
{
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // Reads one character and moves past it; a malformed sequence moves past its lead byte
    // only, so reading always goes forward and a valid character after it is kept.
    static char32_t next(const unsigned char*& p, const unsigned char* end);

    // False for the C0 controls (the tab aside, which is drawn as a space), DEL and the C1
    // controls. Line breaks are taken out by the layout before characters are read.
    static bool isDrawn(char32_t code);

private:
    static int continuationCount(unsigned char lead, char32_t* bits);
    static char32_t smallestOfLength(int continuations);
};

NS_CC_END

#endif

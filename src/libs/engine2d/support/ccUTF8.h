#ifndef ENGINE2D_SUPPORT_CCUTF8_H
#define ENGINE2D_SUPPORT_CCUTF8_H

#include <cstddef>
#include <string>
#include <vector>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// Characters in UTF-8 text: up to the terminator for a negative limit, else within that many bytes.
long cc_utf8_strlen(const char* p, int max);

// The code point of the sequence starting at p, or -1 when it is malformed.
int cc_utf8_get_char(const char* p);

// A new zero-terminated UTF-16 array (freed with delete[]); code points above 0xFFFF keep
// their low 16 bits and malformed sequences become 0xFFFF.
unsigned short* cc_utf8_to_utf16(const char* str, int length = -1, int* rUtf16Size = nullptr);

int cc_wcslen(const unsigned short* str);
std::vector<unsigned short> cc_utf16_vec_from_utf16_str(const unsigned short* str);
bool isspace_unicode(unsigned short ch);
// Removes the trailing run of white space.
void cc_utf8_trim_ws(std::vector<unsigned short>* str);
// Erases from the index to the end; an index out of range does nothing.
void cc_utf8_trim_from(std::vector<unsigned short>* str, int index);
// The index of the last unit that differs from c, or -1.
int cc_utf8_find_last_not_char(std::vector<unsigned short> str, unsigned short c);

// Whether the byte continues a multi-byte sequence rather than starting a character.
inline bool cc_utf8_is_continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Bytes of the last character of the text: its lead byte and the continuation bytes after it,
// or the whole text when no lead byte is left; 0 for empty text.
std::size_t cc_utf8_last_char_length(const std::string& text);

NS_CC_END

#endif

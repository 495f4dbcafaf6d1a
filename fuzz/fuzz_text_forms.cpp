// Text read from resource files and replies: geometry forms such as "{{1,2},{3,4}}",
// base64, and UTF-8 turned into UTF-16. The whole input is each reader's text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cocoa/CCNS.h"
#include "support/base64.h"
#include "support/ccUTF8.h"

using namespace engine2d;

namespace {

void readGeometry(const std::string& text)
{
    CCPointFromString(text.c_str());
    CCSizeFromString(text.c_str());
    CCRectFromString(text.c_str());
}

void readBase64(const uint8_t* data, size_t size)
{
    unsigned char* decoded = nullptr;
    base64Decode(data, static_cast<unsigned int>(size), &decoded);
    delete[] decoded;
}

void readUtf8(const std::string& text)
{
    cc_utf8_strlen(text.c_str(), -1);
    cc_utf8_strlen(text.c_str(), static_cast<int>(text.size()));
    cc_utf8_get_char(text.c_str());
    int units = 0;
    unsigned short* utf16 = cc_utf8_to_utf16(text.c_str(), static_cast<int>(text.size()), &units);
    if (!utf16)
    {
        return;
    }
    std::vector<unsigned short> chars = cc_utf16_vec_from_utf16_str(utf16);
    cc_utf8_find_last_not_char(chars, ' ');
    cc_utf8_trim_ws(&chars);
    cc_utf8_trim_from(&chars, units / 2);
    delete[] utf16;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Every reader takes zero-terminated text, as the files and replies give it.
    std::string text(reinterpret_cast<const char*>(data), size);
    readGeometry(text);
    readBase64(data, size);
    readUtf8(text);
    return 0;
}

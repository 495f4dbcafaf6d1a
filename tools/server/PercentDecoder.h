#ifndef TOOLS_SERVER_PERCENTDECODER_H
#define TOOLS_SERVER_PERCENTDECODER_H

#include <string>

namespace standin {

// The percent escapes of a form field or a path segment, decoded. A "%" not followed by two
// hex digits stays as it is, and so does a "+": the game sends its values unescaped.
class PercentDecoder
{
public:
    static std::string decode(const std::string& text);
};

} // namespace standin

#endif

#include "support/ccUtils.h"

#include <cstdint>
#include <string>

NS_CC_BEGIN

unsigned int ccNextPOT(unsigned int x)
{
    // Smear the highest set bit of x - 1 into every lower bit, then carry into the next.
    uint32_t value = static_cast<uint32_t>(x) - 1u;
    value |= value >> 1;
    value |= value >> 2;
    value |= value >> 4;
    value |= value >> 8;
    value |= value >> 16;
    return value + 1u;
}

bool ccFileNameClimbsOut(const char* name)
{
    const std::string text(name);
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find('/', start);
        if (end == std::string::npos)
        {
            end = text.size();
        }
        if (text.compare(start, end - start, "..") == 0)
        {
            return true;
        }
        start = end + 1;
    }
    return false;
}

NS_CC_END

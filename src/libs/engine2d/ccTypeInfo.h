#ifndef ENGINE2D_CCTYPEINFO_H
#define ENGINE2D_CCTYPEINFO_H

#include <cctype>
#include <cstdint>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// The class-id interface: a class answers one stable number for its run-time type.
class TypeInfo
{
public:
    virtual long getClassTypeInfo() = 0;
};

// Case-insensitive 32-bit string hash used for class ids.
inline int getHashCodeByString(const char* key)
{
    const uint32_t kMultiplier = 16777619u;
    uint32_t hash = 0;
    for (const char* c = key; *c != '\0'; ++c)
    {
        uint32_t upper = static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(*c))) & 0xFFu;
        hash = (hash * kMultiplier) ^ upper;
    }
    return static_cast<int>(hash);
}

NS_CC_END

#endif

#ifndef ENGINE2D_LUA_BINDING_HELPERS_H
#define ENGINE2D_LUA_BINDING_HELPERS_H

#include <cstring>

#include "cocoa/CCString.h"

// Engine calls that the packages bind under the engine's names but that need a guard first.

// Reads no further than the script's text: it stops at the text's end or at a zero byte, so a
// length beyond the text cannot read past it; nil gives the empty string.
inline engine2d::CCString* CCString_createWithScriptData(const char* data, unsigned int length)
{
    const char* text = data ? data : "";
    return engine2d::CCString::createWithData(reinterpret_cast<const unsigned char*>(text),
                                              strnlen(text, length));
}

#endif

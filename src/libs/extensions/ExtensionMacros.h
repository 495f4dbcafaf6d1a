#ifndef EXTENSIONS_EXTENSIONMACROS_H
#define EXTENSIONS_EXTENSIONMACROS_H

#include "platform/CCPlatformMacros.h"

// The extension layer's classes live in a namespace of their own inside the engine's.
#define NS_CC_EXT_BEGIN namespace engine2d { namespace extension {
#define NS_CC_EXT_END } }
#define USING_NS_CC_EXT using namespace engine2d::extension

#endif

#ifndef ENGINE2D_ENGINE2D_H
#define ENGINE2D_ENGINE2D_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// The engine's version text, published by the configuration.
const char* engine2dVersion();

NS_CC_END

#endif

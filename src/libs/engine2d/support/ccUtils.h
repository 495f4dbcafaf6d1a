#ifndef ENGINE2D_SUPPORT_CCUTILS_H
#define ENGINE2D_SUPPORT_CCUTILS_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// The smallest power of two not below x, for x from 1 to 2^31; 0 wraps around to 0.
unsigned int ccNextPOT(unsigned int x);

// Whether a file name has a ".." component, so that it could lead out of the directory it is
// meant for.
bool ccFileNameClimbsOut(const char* name);

NS_CC_END

#endif

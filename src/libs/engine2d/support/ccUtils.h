#ifndef ENGINE2D_SUPPORT_CCUTILS_H
#define ENGINE2D_SUPPORT_CCUTILS_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// The smallest power of two not below x, for x from 1 to 2^31; 0 wraps around to 0.
unsigned int ccNextPOT(unsigned int x);

NS_CC_END

#endif

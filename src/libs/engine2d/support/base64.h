#ifndef ENGINE2D_SUPPORT_BASE64_H
#define ENGINE2D_SUPPORT_BASE64_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// Decodes into a buffer the caller sized; returns the error count (1 when a lone
// character stands before "=").
int _base64Decode(const unsigned char* input, unsigned int inputLength,
                  unsigned char* output, unsigned int* outputLength);

NS_CC_END

// Decodes into a new buffer (freed with delete[]) returned through out; the decoded length,
// or 0 with out null when the text is malformed.
extern "C" int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out);

#endif

#ifndef ENGINE2D_SUPPORT_ZIP_SUPPORT_ZIPUTILS_H
#define ENGINE2D_SUPPORT_ZIP_SUPPORT_ZIPUTILS_H

#include <cstddef>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// Turns compressed data into plain bytes: zlib or gzip streams in memory, gzip files and
// the engine's CCZ texture container. Every output buffer is allocated with malloc and
// belongs to the caller, who releases it with free().
class ZipUtils
{
public:
    // Setting that holds the key of scrambled ("CCZp") containers: 32 hexadecimal digits,
    // the four 32-bit key words in order. No key is built in.
    static const char* const kEncryptionKeySetting;

    // Inflated length, or 0 with *out null and one log line on failure.
    static int ccInflateMemory(unsigned char* in, unsigned int inLength, unsigned char** out);
    static int ccInflateMemoryWithHint(unsigned char* in, unsigned int inLength, unsigned char** out,
                                       unsigned int outLengthHint);

    // zlib status (0 on success). The first output buffer has the hint's size and doubles
    // while output does not fit; on failure *out is null.
    static int ccInflateMemoryWithHint(unsigned char* in, unsigned int inLength, unsigned char** out,
                                       unsigned int* outLength, unsigned int outLengthHint);

    // The path is opened as given. Inflated length, or -1 on failure.
    static int ccInflateGZipFile(const char* filename, unsigned char** out);

    // The name goes through the file search paths. Uncompressed length, or -1 on failure.
    static int ccInflateCCZFile(const char* filename, unsigned char** out);
    // What ccInflateCCZFile reserves for a header's declared length and a stream of the
    // given length.
    static unsigned int ccCCZOutputCapacity(unsigned int declaredLength, size_t streamLength);

    // Descrambles (or scrambles: the operation is its own inverse) whole words in place
    // with the current key; asserts when a key word is zero.
    static void ccDecodeEncodedPvr(unsigned int* data, int len);
    static unsigned int ccChecksumPvr(const unsigned int* data, int len);
};

NS_CC_END

#endif

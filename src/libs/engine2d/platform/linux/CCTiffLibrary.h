#ifndef ENGINE2D_PLATFORM_LINUX_CCTIFFLIBRARY_H
#define ENGINE2D_PLATFORM_LINUX_CCTIFFLIBRARY_H

#include <tiffio.h>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCLateLibrary;

// The libtiff calls of the TIFF decoder.
#define CC_TIFF_CALLS(CALL)                                                                                       \
    CALL(ClientOpenExt)                                                                                           \
    CALL(Close)                                                                                                   \
    CALL(OpenOptionsAlloc)                                                                                        \
    CALL(OpenOptionsFree)                                                                                         \
    CALL(OpenOptionsSetErrorHandlerExtR)                                                                          \
    CALL(OpenOptionsSetMaxSingleMemAlloc)                                                                         \
    CALL(OpenOptionsSetWarningHandlerExtR)                                                                        \
    CALL(RGBAImageBegin)                                                                                          \
    CALL(RGBAImageEnd)                                                                                            \
    CALL(RGBAImageGet)                                                                                            \
    CALL(RGBAImageOK)

// libtiff, loaded when the first TIFF picture is decoded: with the codecs it names (LERC,
// JBIG, libdeflate, LZMA) it is five libraries that most runs never use.
class CCTiffLibrary
{
public:
    // Loads libtiff on the first call; the library stays for the life of the process.
    static const CCTiffLibrary& shared();

    // False, with the reason logged once, when libtiff or one of its calls cannot be had.
    bool isLoaded() const;

#define CC_TIFF_CALL_POINTER(name) decltype(&::TIFF##name) name = nullptr;
    CC_TIFF_CALLS(CC_TIFF_CALL_POINTER)
#undef CC_TIFF_CALL_POINTER

private:
    CCTiffLibrary();
    bool bindCalls(const CCLateLibrary& library);

    bool m_bLoaded;
};

NS_CC_END

#endif

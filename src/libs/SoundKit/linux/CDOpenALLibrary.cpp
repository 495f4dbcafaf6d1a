/*
 * Opens the OpenAL library once, on the first call of shared(), and fills one function pointer for
 * each name in CD_OPENAL_CALLS.
 */
#include "CDOpenALLibrary.h"

#include <cstdlib>

#include "platform/linux/CCLateLibrary.h"

using engine2d::CCLateLibrary;

namespace {

const char kOpenALLibraryName[] = "libopenal.so.1";

} // namespace

const CDOpenALLibrary& CDOpenALLibrary::shared()
{
    static const CDOpenALLibrary library;
    return library;
}

CDOpenALLibrary::CDOpenALLibrary()
{
    const CCLateLibrary library(kOpenALLibraryName);
    if (!library.isOpen() || !bindCalls(library))
    {
        std::abort();
    }
}

bool CDOpenALLibrary::bindCalls(const CCLateLibrary& library)
{
    bool allFound = true;
// bind stands before && so that it still runs after an earlier name has failed.
#define CD_OPENAL_BIND_CALL(name) allFound = library.bind(name, #name) && allFound;
    CD_OPENAL_CALLS(CD_OPENAL_BIND_CALL)
#undef CD_OPENAL_BIND_CALL
    return allFound;
}

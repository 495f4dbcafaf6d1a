/*
 * Fills the table of SDL calls from the shared library when the table is first asked for, and
 * remembers whether every call was found.
 */
#include "platform/linux/CCSDLLibrary.h"

#include "platform/linux/CCLateLibrary.h"

NS_CC_BEGIN

namespace {

const char kSDLLibraryName[] = "libSDL2-2.0.so.0";

} // namespace

const CCSDLLibrary& CCSDLLibrary::shared()
{
    static const CCSDLLibrary library;
    return library;
}

CCSDLLibrary::CCSDLLibrary()
    : m_bLoaded(false)
{
    const CCLateLibrary library(kSDLLibraryName);
    m_bLoaded = library.isOpen() && bindCalls(library);
}

bool CCSDLLibrary::bindCalls(const CCLateLibrary& library)
{
    bool allFound = true;
// The bind stands left of && so that it still runs after an earlier name has failed.
#define CC_SDL_BIND_CALL(name) allFound = library.bind(name, "SDL_" #name) && allFound;
    CC_SDL_CALLS(CC_SDL_BIND_CALL)
#undef CC_SDL_BIND_CALL
    return allFound;
}

bool CCSDLLibrary::isLoaded() const
{
    return m_bLoaded;
}

NS_CC_END

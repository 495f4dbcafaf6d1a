#include "platform/linux/CCSDLLibrary.h"

#include <dlfcn.h>

#include "platform/CCCommon.h"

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
    void* library = dlopen(kSDLLibraryName, RTLD_LAZY | RTLD_LOCAL);
    if (!library)
    {
        CCLog("engine2d: SDL cannot be loaded: %s", dlerror());
        return;
    }
    m_bLoaded = bindCalls(library);
}

bool CCSDLLibrary::bindCalls(void* library)
{
    bool allFound = true;
#define CC_SDL_BIND_CALL(name)                                                                                    \
    name = reinterpret_cast<decltype(name)>(dlsym(library, "SDL_" #name));                                      \
    if (!name)                                                                                                    \
    {                                                                                                             \
        CCLog("engine2d: SDL lacks SDL_%s", #name);                                                               \
        allFound = false;                                                                                         \
    }
    CC_SDL_CALLS(CC_SDL_BIND_CALL)
#undef CC_SDL_BIND_CALL
    return allFound;
}

bool CCSDLLibrary::isLoaded() const
{
    return m_bLoaded;
}

NS_CC_END

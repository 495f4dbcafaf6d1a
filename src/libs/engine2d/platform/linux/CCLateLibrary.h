#ifndef ENGINE2D_PLATFORM_LINUX_CCLATELIBRARY_H
#define ENGINE2D_PLATFORM_LINUX_CCLATELIBRARY_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// A system library opened by the program when it is first needed, not by the loader at
// start: the loader maps and binds every library the program names, with all the libraries
// those name in turn, before the first line of the program runs.
class CCLateLibrary
{
public:
    // Opens the library by its soname; a failure is logged. The library is never closed, so
    // the functions bound from it stay valid for the life of the process.
    explicit CCLateLibrary(const char* soname);

    bool isOpen() const;

    // Points the call at the library's function of that name; false, logged, when there is none.
    template <typename Function>
    bool bind(Function& call, const char* name) const
    {
        call = reinterpret_cast<Function>(symbol(name));
        return call != nullptr;
    }

private:
    void* symbol(const char* name) const;

    const char* m_soname;
    void* m_handle;
};

NS_CC_END

#endif

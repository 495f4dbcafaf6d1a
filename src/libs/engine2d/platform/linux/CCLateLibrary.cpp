/*
 * Opens a shared library by name and looks up its functions, logging failures.
 */
#include "platform/linux/CCLateLibrary.h"

#include <dlfcn.h>

#include "platform/CCCommon.h"

NS_CC_BEGIN

CCLateLibrary::CCLateLibrary(const char* soname)
    : m_soname(soname)
    , m_handle(dlopen(soname, RTLD_LAZY | RTLD_LOCAL))
{
    if (!m_handle)
    {
        CCLog("engine2d: %s cannot be loaded: %s", soname, dlerror());
    }
}

bool CCLateLibrary::isOpen() const
{
    return m_handle != nullptr;
}

void* CCLateLibrary::symbol(const char* name) const
{
    // On Linux, dlsym with a null handle would search the whole program instead of failing, so an
    // unopened library yields null directly.
    void* found = m_handle ? dlsym(m_handle, name) : nullptr;
    if (m_handle && !found)
    {
        CCLog("engine2d: %s lacks %s", m_soname, name);
    }
    return found;
}

NS_CC_END

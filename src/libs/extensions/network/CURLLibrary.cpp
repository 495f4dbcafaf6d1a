/*
 * Binds the libcurl calls at run time, once, on the first use of shared. Either all calls are
 * bound or none, and an empty failure text is what marks the library as loaded.
 */
#include "network/CURLLibrary.h"

#include "platform/linux/CCLateLibrary.h"

NS_CC_EXT_BEGIN

namespace {

const char kCURLLibraryName[] = "libcurl.so.4";

} // namespace

const CURLLibrary& CURLLibrary::shared()
{
    static const CURLLibrary library(kCURLLibraryName);
    return library;
}

CURLLibrary::CURLLibrary(const char* soname)
{
    const engine2d::CCLateLibrary library(soname);
    if (!library.isOpen())
    {
        m_failure = std::string(soname) + " cannot be loaded";
    }
    else if (!bindCalls(library))
    {
        m_failure = std::string(soname) + " lacks a call the transfers need";
        unbindCalls();
    }
}

bool CURLLibrary::bindCalls(const engine2d::CCLateLibrary& library)
{
    bool allFound = true;
// The bind stands before the && so that it still runs after an earlier miss. The symbol is the
// listed name with a prefix: easy_init would become curl_easy_init.
#define CC_CURL_BIND_CALL(name) allFound = library.bind(name, "curl_" #name) && allFound;
    CC_CURL_CALLS(CC_CURL_BIND_CALL)
#undef CC_CURL_BIND_CALL
    return allFound;
}

// A library with some calls missing is not used at all: no caller has to ask call by call.
void CURLLibrary::unbindCalls()
{
#define CC_CURL_UNBIND_CALL(name) name = nullptr;
    CC_CURL_CALLS(CC_CURL_UNBIND_CALL)
#undef CC_CURL_UNBIND_CALL
}

bool CURLLibrary::isLoaded() const
{
    return m_failure.empty();
}

const std::string& CURLLibrary::failure() const
{
    return m_failure;
}

NS_CC_EXT_END

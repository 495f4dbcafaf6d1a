#ifndef EXTENSIONS_NETWORK_CURLLIBRARY_H
#define EXTENSIONS_NETWORK_CURLLIBRARY_H

#include <string>

#include <curl/curl.h>

#include "ExtensionMacros.h"

namespace engine2d {
class CCLateLibrary;
} // namespace engine2d

NS_CC_EXT_BEGIN

// The libcurl calls of the HTTP client, the resource updater and the address checks.
#define CC_CURL_CALLS(CALL)                                                                                       \
    CALL(easy_cleanup)                                                                                            \
    CALL(easy_getinfo)                                                                                            \
    CALL(easy_init)                                                                                               \
    CALL(easy_perform)                                                                                            \
    CALL(easy_setopt)                                                                                             \
    CALL(easy_strerror)                                                                                           \
    CALL(free)                                                                                                    \
    CALL(global_init)                                                                                             \
    CALL(slist_append)                                                                                            \
    CALL(slist_free_all)                                                                                          \
    CALL(url)                                                                                                     \
    CALL(url_cleanup)                                                                                             \
    CALL(url_get)                                                                                                 \
    CALL(url_set)

// libcurl, loaded by the program on its first use instead of by the loader: with the TLS,
// Kerberos, LDAP, SSH and other libraries it names it is some twenty-five libraries, which
// then stay out of the symbol scope every later library binds through, and a missing one
// fails transfers with a reason instead of stopping the program before it starts.
class CURLLibrary
{
public:
    // Loads libcurl on the first call; the library stays for the life of the process.
    static const CURLLibrary& shared();

    // Loads the library of that soname; a library that is missing or lacks one of the calls
    // leaves every call unbound.
    explicit CURLLibrary(const char* soname);

    bool isLoaded() const;
    // Why the library cannot be used, as a transfer's error text; empty when it is loaded.
    const std::string& failure() const;

#define CC_CURL_CALL_POINTER(name) decltype(&::curl_##name) name = nullptr;
    CC_CURL_CALLS(CC_CURL_CALL_POINTER)
#undef CC_CURL_CALL_POINTER

private:
    bool bindCalls(const engine2d::CCLateLibrary& library);
    void unbindCalls();

    std::string m_failure;
};

NS_CC_EXT_END

#endif

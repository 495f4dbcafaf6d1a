/*
 * Binds the libwebsockets functions at run time through one list macro, which is expanded once to
 * bind every pointer and once to clear them all.
 */
#include "network/WebSocketLibrary.h"

#include "platform/linux/CCLateLibrary.h"

NS_CC_EXT_BEGIN

namespace {

const char kWebSocketLibraryName[] = "libwebsockets.so.17";

} // namespace

const WebSocketLibrary& WebSocketLibrary::shared()
{
    // Built once, even when several threads ask first; a failed load is not tried again.
    static const WebSocketLibrary library(kWebSocketLibraryName);
    return library;
}

WebSocketLibrary::WebSocketLibrary(const char* soname)
    : m_bLoaded(false)
{
    const engine2d::CCLateLibrary library(soname);
    m_bLoaded = library.isOpen() && bindCalls(library);
    if (!m_bLoaded)
    {
        unbindCalls();
    }
}

bool WebSocketLibrary::bindCalls(const engine2d::CCLateLibrary& library)
{
    bool allFound = true;
// The bind stands left of the &&, so it still runs for the remaining names after one was missing.
// The name write is looked up as "lws_write".
#define CC_WEBSOCKET_BIND_CALL(name) allFound = library.bind(name, "lws_" #name) && allFound;
    CC_WEBSOCKET_CALLS(CC_WEBSOCKET_BIND_CALL)
#undef CC_WEBSOCKET_BIND_CALL
    return allFound;
}

// A library with some calls missing is not used at all: no caller has to ask call by call.
void WebSocketLibrary::unbindCalls()
{
#define CC_WEBSOCKET_UNBIND_CALL(name) name = nullptr;
    CC_WEBSOCKET_CALLS(CC_WEBSOCKET_UNBIND_CALL)
#undef CC_WEBSOCKET_UNBIND_CALL
}

bool WebSocketLibrary::isLoaded() const
{
    return m_bLoaded;
}

NS_CC_EXT_END

#ifndef EXTENSIONS_NETWORK_WEBSOCKETLIBRARY_H
#define EXTENSIONS_NETWORK_WEBSOCKETLIBRARY_H

#include <libwebsockets.h>

#include "ExtensionMacros.h"

namespace engine2d {
class CCLateLibrary;
} // namespace engine2d

NS_CC_EXT_BEGIN

// The libwebsockets calls of the web socket.
#define CC_WEBSOCKET_CALLS(CALL)                                                                                  \
    CALL(callback_on_writable)                                                                                    \
    CALL(client_connect_via_info)                                                                                 \
    CALL(context_destroy)                                                                                         \
    CALL(context_user)                                                                                            \
    CALL(create_context)                                                                                          \
    CALL(extension_callback_pm_deflate)                                                                           \
    CALL(frame_is_binary)                                                                                         \
    CALL(get_context)                                                                                             \
    CALL(is_final_fragment)                                                                                       \
    CALL(is_first_fragment)                                                                                       \
    CALL(remaining_packet_payload)                                                                                \
    CALL(service)                                                                                                 \
    CALL(set_log_level)                                                                                           \
    CALL(write)

// libwebsockets, loaded when the first web socket is opened: with the TLS library and libcap
// it names it is three libraries that a start, which opens no socket before the login, does
// not need.
class WebSocketLibrary
{
public:
    // Loads libwebsockets on the first call; the library stays for the life of the process.
    static const WebSocketLibrary& shared();

    // Loads the library of that soname; a library that is missing or lacks one of the calls
    // leaves every call unbound.
    explicit WebSocketLibrary(const char* soname);

    // False, with the reason logged once, when the library or one of its calls cannot be had.
    bool isLoaded() const;

#define CC_WEBSOCKET_CALL_POINTER(name) decltype(&::lws_##name) name = nullptr;
    CC_WEBSOCKET_CALLS(CC_WEBSOCKET_CALL_POINTER)
#undef CC_WEBSOCKET_CALL_POINTER

private:
    bool bindCalls(const engine2d::CCLateLibrary& library);
    void unbindCalls();

    bool m_bLoaded;
};

NS_CC_EXT_END

#endif

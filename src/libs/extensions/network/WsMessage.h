#ifndef EXTENSIONS_NETWORK_WSMESSAGE_H
#define EXTENSIONS_NETWORK_WSMESSAGE_H

#include "network/WebSocket.h"

NS_CC_EXT_BEGIN

// What one queued message between the main thread and a socket's worker means.
enum WsMessageKind : unsigned int
{
    kWsMsgToSubThreadSendingString = 0,
    kWsMsgToSubThreadSendingBinary,
    kWsMsgToUIThreadOpen,
    kWsMsgToUIThreadMessage,
    kWsMsgToUIThreadError,
    kWsMsgToUIThreadClose,
};

// The side that takes a message from its queue frees it and its payload.
struct WsMessage
{
    WsMessage() : what(0), obj(nullptr) {}
    ~WsMessage()
    {
        if (obj)
        {
            delete[] obj->bytes;
            delete obj;
        }
    }
    WsMessage(const WsMessage&) = delete;
    WsMessage& operator=(const WsMessage&) = delete;

    unsigned int what;
    WebSocket::Data* obj;
};

NS_CC_EXT_END

#endif

#ifndef EXTENSIONS_NETWORK_WEBSOCKET_H
#define EXTENSIONS_NETWORK_WEBSOCKET_H

#include <atomic>
#include <string>
#include <vector>

#include "ExtensionMacros.h"
#include "network/WsMessageAssembler.h"

struct lws;
struct lws_context;
struct lws_protocols;

NS_CC_EXT_BEGIN

class WsThreadHelper;
struct WsMessage;

// A client WebSocket whose network work runs on a worker thread of its own; everything it
// reports reaches the delegate on the main thread, at most one event per frame.
// Owned by whoever creates it; main thread only.
class WebSocket
{
public:
    WebSocket();
    virtual ~WebSocket();

    struct Data
    {
        Data() : bytes(nullptr), len(0), isBinary(false) {}
        // A text message is followed by one zero byte that len does not count.
        char* bytes;
        int len;
        bool isBinary;
    };

    enum ErrorCode
    {
        kErrorConnectionFailure = 1,
    };

    enum State
    {
        kStateConnecting = 0,
        kStateOpen,
        kStateClosing,
        kStateClosed,
    };

    class Delegate
    {
    public:
        virtual ~Delegate() {}
        virtual void onOpen(WebSocket* ws) = 0;
        virtual void onMessage(WebSocket* ws, const Data& data) = 0;
        // The socket may be destroyed from here.
        virtual void onClose(WebSocket* ws) = 0;
        virtual void onError(WebSocket* ws, const ErrorCode& error) = 0;
    };

    // Starts the worker, which connects; true when it could be started. Without protocol
    // names the socket offers "default-protocol". Nothing is reported from inside.
    bool init(const Delegate& delegate, const std::string& url,
              const std::vector<std::string>* protocols = nullptr);

    // Queues a binary message while the socket is open; the bytes are copied.
    void send(const unsigned char* binaryMsg, unsigned int len);
    // Queues a text message while the socket is open.
    void send(const std::string& message);

    // Closes from this side; onClose follows before it returns when the socket was
    // connecting or open.
    void close();

    State getReadyState() const { return static_cast<State>(m_readyState.load()); }
    bool isSecure() const { return m_SSLConnection != 0; }

    // Worker thread.
    virtual void onSubThreadStarted();
    // One round of the worker; true ends it.
    virtual bool onSubThreadLoop();
    virtual void onSubThreadEnded();
    // Main thread: one message from the worker.
    virtual void onUIThreadReceiveMessage(WsMessage* msg);

    // Worker thread: every event of the transport for this socket.
    int onSocketCallback(struct lws* wsi, int reason, void* in, size_t len);

private:
    void queueToSubThread(unsigned int what, const char* bytes, size_t len);
    void queueToUIThread(unsigned int what, Data* data = nullptr);
    void onConnectionError();
    void onConnectionClosed();
    void onReceive(struct lws* wsi, const char* bytes, size_t len);
    void writeOneMessage(struct lws* wsi);
    void destroyContext();
    void buildProtocolTable(const std::vector<std::string>* protocols);

    std::atomic<int> m_readyState;
    std::string m_host;
    int m_port;
    std::string m_path;
    WsThreadHelper* m_wsHelper;
    struct lws* m_wsInstance;
    struct lws_context* m_wsContext;
    Delegate* m_delegate;
    int m_SSLConnection;
    struct lws_protocols* m_wsProtocols;
    std::vector<std::string> m_protocolNames;
    bool m_verifyPeer;
    WsMessageAssembler m_assembler;
};

NS_CC_EXT_END

#endif

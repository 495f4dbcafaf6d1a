/*
 * Runs a client web socket. init() on the main thread parses the address and starts a worker,
 * which creates a libwebsockets context, connects and services it in rounds. Outgoing data is
 * queued by send() and written one message per writable event; incoming pieces are joined into
 * whole messages and queued for the main thread, where the delegate is called. Both threads go by
 * the atomic m_readyState: it gates sending, ends the worker's rounds and decides whether a close
 * is still to be reported. The worker has to be joined before the protocol table and the helper
 * are freed.
 */
#include "network/WebSocket.h"

#include <cstring>
#include <mutex>

#include <libwebsockets.h>
#include <openssl/x509.h>

#include "CCConfiguration.h"
#include "ccMacros.h"
#include "network/LoopbackHost.h"
#include "network/WebSocketLibrary.h"
#include "network/WebSocketUrl.h"
#include "network/WsMessage.h"
#include "network/WsThreadHelper.h"

NS_CC_EXT_BEGIN

namespace {

const char* const kDefaultProtocolName = "default-protocol";
const bool kDefaultVerifyPeer = true;
const double kDefaultMaxMessageBytes = 4 * 1024 * 1024;

// A message past this is dropped as it arrives, so a server cannot fill the memory; no
// value turns the cap off: a setting of zero or less keeps the default.
size_t maxMessageBytes()
{
    const double setting = engine2d::CCConfiguration::sharedConfiguration()->getNumber(
        "engine2d.websocket.max_message_bytes", kDefaultMaxMessageBytes);
    return static_cast<size_t>(setting > 0 ? setting : kDefaultMaxMessageBytes);
}
// The transport needs descriptors for its own wake-up pipe besides the one connection.
const unsigned int kDescriptorsPerContext = 16;

const WebSocketLibrary& transport()
{
    return WebSocketLibrary::shared();
}

// The compression offer every transport of this version understands.
const struct lws_extension* offeredExtensions()
{
    // Built once, on the first call, from a pointer that exists only after the library was loaded;
    // init() checks that before it starts a worker. The null entry ends the list.
    static const struct lws_extension extensions[] = {
        {"permessage-deflate", transport().extension_callback_pm_deflate, "permessage-deflate; client_max_window_bits"},
        {nullptr, nullptr, nullptr},
    };
    return extensions;
}

// The transport knows only this free function, so the socket is found through the context's user
// pointer, which onSubThreadStarted() set to the WebSocket. An event without a connection or a
// user pointer is answered with 0 and ignored.
int onSocketCallback(struct lws* wsi, enum lws_callback_reasons reason, void* user, void* in, size_t len)
{
    CC_UNUSED_PARAM(user);
    struct lws_context* context = wsi ? transport().get_context(wsi) : nullptr;
    WebSocket* ws = context ? static_cast<WebSocket*>(transport().context_user(context)) : nullptr;
    return ws ? ws->onSocketCallback(wsi, reason, in, len) : 0;
}

void quietTransportLog()
{
    // The log level belongs to the whole process while every socket has a worker of its own, so
    // two workers may get here at once; call_once lets one of them set it.
    static std::once_flag s_once;
    std::call_once(s_once, [] { transport().set_log_level(LLL_ERR, nullptr); });
}

std::string joinNames(const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names)
    {
        // The separator goes before every name but the first: "a" and "b" give "a, b". An empty
        // list gives an empty string, which onSubThreadStarted() turns into a null protocol.
        joined += joined.empty() ? name : ", " + name;
    }
    return joined;
}

} // namespace

// The size cap is read from the settings here, so a later change reaches only sockets constructed
// after it. Until init() makes the helper, close() does nothing and send() drops its data.
WebSocket::WebSocket()
    : m_readyState(kStateConnecting)
    , m_port(80)
    , m_wsHelper(nullptr)
    , m_wsInstance(nullptr)
    , m_wsContext(nullptr)
    , m_delegate(nullptr)
    , m_SSLConnection(0)
    , m_wsProtocols(nullptr)
    , m_verifyPeer(kDefaultVerifyPeer)
    , m_assembler(maxMessageBytes())
{
}

WebSocket::~WebSocket()
{
    // Joins the worker first: its context uses m_wsProtocols and its rounds use m_wsHelper, so
    // neither may go while it runs. When the socket was still connecting or open, the delegate
    // gets onClose from inside this destructor.
    close();
    CC_SAFE_RELEASE_NULL(m_wsHelper);
    delete[] m_wsProtocols;
}

bool WebSocket::init(const Delegate& delegate, const std::string& url,
                     const std::vector<std::string>* protocols)
{
    // The delegate is borrowed, not owned, and has to outlive the socket, since even the
    // destructor may call it. The const is cast away because the callbacks are non-const methods.
    m_delegate = const_cast<Delegate*>(&delegate);
    // The library is loaded here, on the first socket; why it could not be is logged then.
    if (!transport().isLoaded())
    {
        engine2d::CCLog("websocket (%p): no web socket library to open %s", static_cast<void*>(this), url.c_str());
        return false;
    }
    const WebSocketUrl parsed = WebSocketUrl::parse(url);
    m_host = parsed.host;
    m_port = parsed.port;
    m_path = parsed.path;
    m_SSLConnection = parsed.useSSL ? 1 : 0;
    // Certificates are checked unless the settings say otherwise for a local test server.
    m_verifyPeer = engine2d::CCConfiguration::sharedConfiguration()->getBool(
                       "engine2d.network.verify_peer", kDefaultVerifyPeer)
        || !isLoopbackHost(m_host);
    // Has to run before the worker starts, which hands the table to the context. The same holds
    // for the host, port, path and TLS fields set above: the worker reads them without a lock.
    buildProtocolTable(protocols);

    m_wsHelper = new WsThreadHelper();
    return m_wsHelper->createThread(this);
}

void WebSocket::buildProtocolTable(const std::vector<std::string>* protocols)
{
    // A null list and an empty one differ: null offers the default name, empty offers nothing.
    m_protocolNames = protocols ? *protocols : std::vector<std::string>{kDefaultProtocolName};
    // One entry per name and an all-zero entry that ends the table. An empty list offers no
    // protocol, but the transport still needs one entry to carry the callback: with none it
    // would call a null one.
    const size_t entries = m_protocolNames.empty() ? 1 : m_protocolNames.size();
    // Two names, for example, make an array of three entries, the last one zeroed as the end mark;
    // an empty list makes two.
    m_wsProtocols = new lws_protocols[entries + 1];
    std::memset(m_wsProtocols, 0, sizeof(lws_protocols) * (entries + 1));
    for (size_t i = 0; i < entries; ++i)
    {
        // The table points into the strings of m_protocolNames, so that vector must not change
        // while the table is in use.
        m_wsProtocols[i].name = m_protocolNames.empty() ? "" : m_protocolNames[i].c_str();
        // The qualified name picks the free function; unqualified, it would mean the member of the
        // same name.
        m_wsProtocols[i].callback = extension::onSocketCallback;
    }
}

void WebSocket::send(const unsigned char* binaryMsg, unsigned int len)
{
    CCAssert(binaryMsg != nullptr && len > 0, "parameter invalid.");
    queueToSubThread(kWsMsgToSubThreadSendingBinary, reinterpret_cast<const char*>(binaryMsg), len);
}

void WebSocket::send(const std::string& message)
{
    queueToSubThread(kWsMsgToSubThreadSendingString, message.data(), message.size());
}

void WebSocket::queueToSubThread(unsigned int what, const char* bytes, size_t len)
{
    // Data sent before the handshake is done or after the connection ended is dropped silently.
    // Only the worker sets the open state, so past this check m_wsHelper exists.
    if (m_readyState != kStateOpen)
    {
        return;
    }
    WsMessage* msg = new WsMessage();
    msg->what = what;
    // The message owns this copy of the bytes and frees it in its destructor, so the caller's
    // buffer may go as soon as send() returns.
    msg->obj = new Data();
    msg->obj->bytes = new char[len];
    std::memcpy(msg->obj->bytes, bytes, len);
    msg->obj->len = static_cast<int>(len);
    m_wsHelper->sendMessageToSubThread(msg);
}

void WebSocket::close()
{
    if (!m_wsHelper)
    {
        return;
    }
    // Delivery stops first, so no event still in the queue can reach the delegate after the
    // onClose below.
    m_wsHelper->unscheduleUpdate();
    const int state = m_readyState;
    // A worker that never ran, or one ending on its own after an error or the server's
    // close, has nothing left to report.
    if (state == kStateClosing || state == kStateClosed || !m_wsHelper->createdThread())
    {
        // No quit request is needed: a worker that sees the closing or closed state ends in its
        // next round, and without a worker there is nothing to join. A second close() also ends
        // here, so onClose is not repeated.
        m_wsHelper->joinSubThread();
        return;
    }
    engine2d::CCLog("websocket (%p) connection closed by client", static_cast<void*>(this));
    // Set before the worker is stopped: destroying the context raises more transport events, and
    // in this state they queue neither an error nor a close. It also lets the delegate call
    // close() again from onClose without a loop.
    m_readyState = kStateClosed;
    m_wsHelper->quitSubThread();
    m_wsHelper->joinSubThread();
    // The delegate may destroy this socket in there.
    m_delegate->onClose(this);
}

// First step on the worker thread: creates the context and starts the connection. The outcome
// arrives later through onSocketCallback(), while onSubThreadLoop() services the context.
void WebSocket::onSubThreadStarted()
{
    quietTransportLog();
    struct lws_context_creation_info info;
    std::memset(&info, 0, sizeof(info));
    // A client needs no listening socket.
    info.port = CONTEXT_PORT_NO_LISTEN;
    info.protocols = m_wsProtocols;
    info.extensions = offeredExtensions();
    info.gid = -1;
    info.uid = -1;
    // The free onSocketCallback() gets the socket back from this pointer.
    info.user = this;
    if (m_SSLConnection)
    {
        // Peers are checked against the system's certificate store.
        info.options = LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT;
        info.client_ssl_ca_filepath = X509_get_default_cert_file();
    }
    info.fd_limit_per_thread = kDescriptorsPerContext;
    m_wsContext = transport().create_context(&info);
    if (!m_wsContext)
    {
        return;
    }
    m_readyState = kStateConnecting;

    const std::string protocolNames = joinNames(m_protocolNames);
    struct lws_client_connect_info connectInfo;
    std::memset(&connectInfo, 0, sizeof(connectInfo));
    connectInfo.context = m_wsContext;
    connectInfo.address = m_host.c_str();
    connectInfo.port = m_port;
    connectInfo.ssl_connection = 0;
    if (m_SSLConnection)
    {
        connectInfo.ssl_connection = LCCSCF_USE_SSL;
        // init() leaves m_verifyPeer false only for a loopback host with the check switched off in
        // the settings; in all other cases the certificate has to pass in full.
        if (!m_verifyPeer)
        {
            connectInfo.ssl_connection |=
                LCCSCF_ALLOW_SELFSIGNED | LCCSCF_SKIP_SERVER_CERT_HOSTNAME_CHECK | LCCSCF_ALLOW_EXPIRED;
        }
    }
    connectInfo.path = m_path.c_str();
    connectInfo.host = m_host.c_str();
    connectInfo.origin = m_host.c_str();
    connectInfo.protocol = protocolNames.empty() ? nullptr : protocolNames.c_str();
    connectInfo.ietf_version_or_minus_one = -1;
    // The transport stores the connection here itself, so events raised while the call below still
    // runs can already be matched against m_wsInstance.
    connectInfo.pwsi = &m_wsInstance;
    // A failing call may have raised the error event before it returned. The state has then moved
    // on from connecting, and the failure is not reported again.
    if (!transport().client_connect_via_info(&connectInfo) && m_readyState == kStateConnecting)
    {
        onConnectionError();
    }
}

bool WebSocket::onSubThreadLoop()
{
    // One read decides the whole round, even if the main thread changes the state meanwhile.
    const int state = m_readyState;
    if (state == kStateClosing || state == kStateClosed)
    {
        destroyContext();
        // A failed connection is reported as closed after its error.
        if (state == kStateClosing)
        {
            queueToUIThread(kWsMsgToUIThreadClose);
        }
        return true;
    }
    if (m_wsContext)
    {
        // send() only queues, because the transport is to be called from the thread that services
        // it; the worker notices the waiting message here and asks for a writable event.
        if (m_wsInstance && state == kStateOpen && m_wsHelper->hasSubThreadMessages())
        {
            transport().callback_on_writable(m_wsInstance);
        }
        // The negative timeout asks for a pass that does not wait for events; the pause between
        // rounds comes from sleepRound(), which a quit request can cut short.
        transport().service(m_wsContext, -1);
    }
    m_wsHelper->sleepRound();
    return false;
}

void WebSocket::onSubThreadEnded()
{
    destroyContext();
}

void WebSocket::destroyContext()
{
    // Reached from the last round and again from onSubThreadEnded(); the null check makes the
    // second call do nothing. It belongs on the worker, where the context was created and
    // serviced.
    if (m_wsContext)
    {
        transport().context_destroy(m_wsContext);
        m_wsContext = nullptr;
        m_wsInstance = nullptr;
    }
}

int WebSocket::onSocketCallback(struct lws* wsi, int reason, void* in, size_t len)
{
    switch (reason)
    {
    case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
        onConnectionError();
        break;
    case LWS_CALLBACK_CLIENT_ESTABLISHED:
        queueToUIThread(kWsMsgToUIThreadOpen);
        m_readyState = kStateOpen;
        // Starts the chain of writable events; writeOneMessage() keeps it going while messages are
        // waiting.
        transport().callback_on_writable(wsi);
        break;
    case LWS_CALLBACK_CLOSED:
    case LWS_CALLBACK_CLIENT_CLOSED:
        onConnectionClosed();
        break;
    case LWS_CALLBACK_CLIENT_RECEIVE:
        onReceive(wsi, static_cast<const char*>(in), len);
        break;
    case LWS_CALLBACK_CLIENT_WRITEABLE:
        writeOneMessage(wsi);
        break;
    case LWS_CALLBACK_WSI_DESTROY:
        // Some failures before the handshake end the connection without an error event.
        if (wsi == m_wsInstance)
        {
            // Cleared so that onSubThreadLoop() does not ask for writable events on a connection
            // that is gone.
            m_wsInstance = nullptr;
            if (m_readyState == kStateConnecting)
            {
                onConnectionError();
            }
        }
        break;
    default:
        break;
    }
    // Zero keeps the connection; another value would make the transport close it.
    return 0;
}

void WebSocket::onConnectionError()
{
    // One failure can arrive on several paths: the error event, the destroy event and a failed
    // connect call. The first moves the state to closing, so the others stop here and the delegate
    // gets one onError.
    if (m_readyState != kStateConnecting && m_readyState != kStateOpen)
    {
        return;
    }
    queueToUIThread(kWsMsgToUIThreadError);
    // The next round sees this state, destroys the context and queues the close that follows the
    // error.
    m_readyState = kStateClosing;
}

void WebSocket::onConnectionClosed()
{
    engine2d::CCLog("connection closing..");
    m_wsHelper->quitSubThread();
    const int state = m_readyState;
    // After an error or a close() from this side the state is already closing or closed, and the
    // close is reported elsewhere.
    if (state == kStateConnecting || state == kStateOpen)
    {
        m_readyState = kStateClosed;
        queueToUIThread(kWsMsgToUIThreadClose);
    }
}

void WebSocket::onReceive(struct lws* wsi, const char* bytes, size_t len)
{
    // A frame may be read in several chunks, and each chunk of the last frame counts as final to
    // the transport. Only the chunk that leaves no payload ends the message: with 3000 bytes read
    // as 2000 and 1000, the remainders are 1000 and 0, so the second one does.
    const bool isFinal = transport().is_final_fragment(wsi) && transport().remaining_packet_payload(wsi) == 0;
    if (!m_assembler.append(bytes, len, transport().is_first_fragment(wsi) != 0, isFinal,
                            transport().frame_is_binary(wsi) != 0))
    {
        // Only a message dropped for its size ends without completing.
        if (isFinal)
        {
            engine2d::CCLog("websocket message larger than %zu bytes dropped", m_assembler.maxMessageSize());
        }
        return;
    }
    const std::vector<char>& message = m_assembler.message();
    // A message that completes without any bytes raises no event.
    if (message.empty())
    {
        return;
    }
    Data* data = new Data();
    data->isBinary = m_assembler.isBinary();
    data->len = static_cast<int>(message.size());
    // A text message gets one zero byte after it, so it can be read as a C string.
    data->bytes = new char[message.size() + (data->isBinary ? 0 : 1)];
    std::memcpy(data->bytes, message.data(), message.size());
    if (!data->isBinary)
    {
        data->bytes[message.size()] = '\0';
    }
    queueToUIThread(kWsMsgToUIThreadMessage, data);
}

// One message per writable event: the transport accepts a single write each time.
void WebSocket::writeOneMessage(struct lws* wsi)
{
    WsMessage* msg = m_wsHelper->takeSubThreadMessage();
    if (!msg)
    {
        return;
    }
    if (msg->what == kWsMsgToSubThreadSendingString || msg->what == kWsMsgToSubThreadSendingBinary)
    {
        const size_t len = static_cast<size_t>(msg->obj->len);
        // The transport writes the frame header into the LWS_PRE bytes in front of the payload, so
        // they have to belong to the same buffer, and the payload starts after them.
        std::vector<unsigned char> buffer(LWS_PRE + len);
        std::memcpy(buffer.data() + LWS_PRE, msg->obj->bytes, len);
        const enum lws_write_protocol mode =
            msg->what == kWsMsgToSubThreadSendingString ? LWS_WRITE_TEXT : LWS_WRITE_BINARY;
        const int written = transport().write(wsi, buffer.data() + LWS_PRE, len, mode);
        if (written < 0)
        {
            engine2d::CCLog("libwebsocket_write error...");
        }
        else if (static_cast<size_t>(written) < len)
        {
            engine2d::CCLog("Partial write LWS_CALLBACK_CLIENT_WRITEABLE\n");
        }
    }
    // Frees the payload too. The message has already left the queue, so it is not sent again
    // whatever the write returned.
    delete msg;
    // Each request brings one writable event, so the next message needs a new one.
    if (m_wsHelper->hasSubThreadMessages())
    {
        transport().callback_on_writable(wsi);
    }
}

void WebSocket::queueToUIThread(unsigned int what, Data* data)
{
    // The message takes over data, which stays null for events without a payload.
    WsMessage* msg = new WsMessage();
    msg->what = what;
    msg->obj = data;
    m_wsHelper->sendMessageToUIThread(msg);
}

void WebSocket::onUIThreadReceiveMessage(WsMessage* msg)
{
    switch (msg->what)
    {
    case kWsMsgToUIThreadOpen:
        m_delegate->onOpen(this);
        break;
    case kWsMsgToUIThreadMessage:
        // The payload belongs to the message, which WsThreadHelper::update() deletes after this
        // call, so a delegate that wants to keep the bytes has to copy them.
        m_delegate->onMessage(this, *msg->obj);
        break;
    case kWsMsgToUIThreadError:
        m_delegate->onError(this, kErrorConnectionFailure);
        break;
    case kWsMsgToUIThreadClose:
        m_delegate->onClose(this);
        break;
    default:
        break;
    }
}

NS_CC_EXT_END

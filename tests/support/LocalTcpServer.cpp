/*
 * Accepts loopback connections on one thread and hands each to a thread of its own, which wraps
 * the socket in a plain or TLS stream and calls the derived class's serve(). The mutex guards the
 * open descriptors and the connection threads, which stop() needs to end and join everything. A
 * derived class calls start() when its members are ready and stop() before they are destroyed.
 */
#include "LocalTcpServer.h"

#include <algorithm>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/ssl.h>

#include "TestCertificate.h"

namespace testkit {

namespace {

const char* const kEndOfHead = "\r\n\r\n";
const size_t kMaxHeadSize = 64 * 1024;

} // namespace

LocalStream::LocalStream(int fd, SSL* ssl) : m_fd(fd), m_ssl(ssl)
{
    if (m_ssl)
    {
        // The SSL object uses the descriptor without owning it, so freeing the SSL leaves the
        // socket open for runConnection to close.
        SSL_set_fd(m_ssl, m_fd);
    }
}

LocalStream::~LocalStream()
{
    if (m_ssl)
    {
        SSL_free(m_ssl);
    }
}

bool LocalStream::handshake()
{
    return !m_ssl || SSL_accept(m_ssl) == 1;
}

size_t LocalStream::readSome(char* out, size_t len)
{
    if (m_ssl)
    {
        const int n = SSL_read(m_ssl, out, static_cast<int>(len));
        // End of stream and errors both become 0, which readExact takes as failure.
        return n > 0 ? static_cast<size_t>(n) : 0;
    }
    const ssize_t n = ::recv(m_fd, out, len, 0);
    return n > 0 ? static_cast<size_t>(n) : 0;
}

bool LocalStream::readExact(char* out, size_t len)
{
    size_t done = 0;
    while (done < len)
    {
        const size_t n = readSome(out + done, len - done);
        if (n == 0)
        {
            return false;
        }
        done += n;
    }
    return true;
}

std::string LocalStream::readHead()
{
    std::string head;
    char c = 0;
    // Reads byte by byte so that nothing after the blank line is consumed; a body or the first
    // frames stay for the caller. A head that reaches 65536 bytes without a blank line counts as
    // failed.
    while (head.size() < kMaxHeadSize && readExact(&c, 1))
    {
        head.push_back(c);
        if (head.size() >= 4 && head.compare(head.size() - 4, 4, kEndOfHead) == 0)
        {
            return head;
        }
    }
    return std::string();
}

bool LocalStream::writeAll(const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        ssize_t n = 0;
        if (m_ssl)
        {
            n = SSL_write(m_ssl, bytes.data() + done, static_cast<int>(bytes.size() - done));
        }
        else
        {
            // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise
            // SIGPIPE and by default end the test process.
            n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        }
        if (n <= 0)
        {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool LocalStream::hasBufferedBytes() const
{
    return m_ssl && SSL_pending(m_ssl) > 0;
}

void LocalStream::shutdownNow()
{
    ::shutdown(m_fd, SHUT_RDWR);
}

LocalTcpServer::LocalTcpServer(bool useTLS)
    : m_listenFd(-1)
    , m_port(0)
    , m_tls(useTLS ? makeSelfSignedServerContext() : nullptr)
    , m_stopping(false)
{
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname below then reports the port it chose.
    addr.sin_port = 0;
    socklen_t addrLen = sizeof(addr);
    if (m_listenFd < 0
        || ::bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0
        || ::listen(m_listenFd, 16) != 0
        || ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &addrLen) != 0)
    {
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    m_port = ntohs(addr.sin_port);
}

LocalTcpServer::~LocalTcpServer()
{
    stop();
    if (m_tls)
    {
        SSL_CTX_free(m_tls);
    }
}

void LocalTcpServer::start()
{
    m_acceptThread = std::thread(&LocalTcpServer::acceptLoop, this);
}

void LocalTcpServer::stop()
{
    // The exchange lets one caller do the work, so the base destructor's call after a derived
    // class's own returns at once.
    if (m_stopping.exchange(true))
    {
        return;
    }
    onStopping();
    ::shutdown(m_listenFd, SHUT_RDWR);
    // Shutting the listener down makes the blocked accept fail. Once this thread is joined, no
    // connection can be added to the lists used below.
    if (m_acceptThread.joinable())
    {
        m_acceptThread.join();
    }
    ::close(m_listenFd);
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(m_connectionsMutex);
        for (int fd : m_openFds)
        {
            ::shutdown(fd, SHUT_RDWR);
        }
        threads.swap(m_connectionThreads);
    }
    // Joined without the mutex, because each connection thread takes it before it ends and would
    // otherwise deadlock with this loop.
    for (std::thread& t : threads)
    {
        t.join();
    }
}

void LocalTcpServer::acceptLoop()
{
    while (!m_stopping)
    {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
        {
            return;
        }
        std::lock_guard<std::mutex> lock(m_connectionsMutex);
        // A connection accepted while stopping is closed at once instead of getting a thread.
        if (m_stopping)
        {
            ::close(fd);
            return;
        }
        m_openFds.push_back(fd);
        m_connectionThreads.emplace_back(&LocalTcpServer::runConnection, this, fd);
    }
}

void LocalTcpServer::runConnection(int fd)
{
    {
        // The inner scope destroys the stream, and with it the SSL object, before the descriptor
        // is closed below.
        LocalStream stream(fd, m_tls ? SSL_new(m_tls) : nullptr);
        if (stream.handshake())
        {
            serve(stream);
        }
    }
    std::lock_guard<std::mutex> lock(m_connectionsMutex);
    // Removed and closed under one lock, so stop() cannot shut down a number that the system has
    // already given to another socket.
    m_openFds.erase(std::remove(m_openFds.begin(), m_openFds.end(), fd), m_openFds.end());
    ::close(fd);
}

} // namespace testkit

#ifndef TESTS_SUPPORT_LOCALTCPSERVER_H
#define TESTS_SUPPORT_LOCALTCPSERVER_H

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

namespace testkit {

// One accepted connection, plain or TLS, with blocking reads and writes.
class LocalStream
{
public:
    LocalStream(int fd, SSL* ssl);
    ~LocalStream();
    LocalStream(const LocalStream&) = delete;
    LocalStream& operator=(const LocalStream&) = delete;

    // Completes the TLS handshake (nothing for a plain connection); false when it fails.
    bool handshake();
    // Up to len bytes; 0 at the end of the stream or on an error.
    size_t readSome(char* out, size_t len);
    bool readExact(char* out, size_t len);
    // Reads up to and including the blank line that ends an HTTP head; empty on failure.
    std::string readHead();
    bool writeAll(const std::string& bytes);
    // Whether decrypted bytes wait that the socket itself does not show.
    bool hasBufferedBytes() const;
    // Ends the connection at once, waking a read blocked on it.
    void shutdownNow();
    int fd() const { return m_fd; }

private:
    int m_fd;
    SSL* m_ssl;
};

// A listener on 127.0.0.1 at a port the system picks, serving every connection on a
// thread of its own. With TLS it presents a self-signed certificate for 127.0.0.1.
class LocalTcpServer
{
public:
    explicit LocalTcpServer(bool useTLS);
    virtual ~LocalTcpServer();
    LocalTcpServer(const LocalTcpServer&) = delete;
    LocalTcpServer& operator=(const LocalTcpServer&) = delete;

    int port() const { return m_port; }

protected:
    // Starts accepting; called by the derived server once it is ready to serve.
    void start();
    // Stops accepting, ends every open connection and waits for their threads; the
    // derived server calls it first thing in its destructor.
    void stop();
    bool isStopping() const { return m_stopping; }

    virtual void serve(LocalStream& stream) = 0;
    // Called by stop() before connections are cut, so waiting handlers can return.
    virtual void onStopping() {}

private:
    void acceptLoop();
    void runConnection(int fd);

    int m_listenFd;
    int m_port;
    SSL_CTX* m_tls;
    std::atomic<bool> m_stopping;
    std::thread m_acceptThread;
    std::mutex m_connectionsMutex;
    std::vector<std::thread> m_connectionThreads;
    std::vector<int> m_openFds;
};

} // namespace testkit

#endif

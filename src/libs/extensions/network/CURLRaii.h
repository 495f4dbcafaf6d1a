#ifndef EXTENSIONS_NETWORK_CURLRAII_H
#define EXTENSIONS_NETWORK_CURLRAII_H

#include <atomic>
#include <string>
#include <vector>

#include <curl/curl.h>

#include "network/CURLLibrary.h"
#include "network/HttpTransferSettings.h"

NS_CC_EXT_BEGIN

class CCHttpRequest;
class CCHttpResponse;

// One transfer's easy handle and header list, both freed when it goes out of scope.
// Every step answers false once the transport has refused something, or when the transport
// library cannot be loaded; the reason is then in errorText().
class CURLRaii
{
public:
    explicit CURLRaii(const CURLLibrary& library = CURLLibrary::shared());
    ~CURLRaii();
    CURLRaii(const CURLRaii&) = delete;
    CURLRaii& operator=(const CURLRaii&) = delete;

    // The options every request type shares. The transfer gives up when `quit` becomes true.
    // Certificates are checked unless the settings say otherwise and the host is local.
    bool init(CCHttpRequest* request, CCHttpResponse* response,
              const HttpTransferSettings& settings, const std::atomic<bool>* quit);

    template <typename T>
    bool setOption(CURLoption option, T value)
    {
        return check(m_library.easy_setopt(m_curl, option, value));
    }

    // Performs the transfer and reads the HTTP status; false when either fails.
    bool perform(long* responseCode);

    // The transport's message for the last refusal; empty when nothing was refused.
    std::string errorText() const;

    // Follows only when the request allows it and the certificate check was not relaxed
    // for a local test server: redirected elsewhere, the check would stay relaxed.
    bool mayFollowRedirects(const CCHttpRequest* request) const;

    // Where the transport writes body or header bytes; it stops the transfer once they
    // would pass the limit.
    struct BoundedSink
    {
        std::vector<char>* target;
        size_t limit;
        bool overflowed;
    };

private:
    bool check(CURLcode code);
    bool applyHeaders(CCHttpRequest* request);
    bool overflowed() const { return m_bodySink.overflowed || m_headerSink.overflowed; }

    const CURLLibrary& m_library;
    CURL* m_curl;
    curl_slist* m_headers;
    CURLcode m_lastError;
    // The transport writes a failure's details here; cleared for every transfer so a
    // message never outlives the transfer it belongs to.
    char m_errorBuffer[CURL_ERROR_SIZE];
    bool m_relaxedPeerCheck;
    BoundedSink m_bodySink;
    BoundedSink m_headerSink;
    size_t m_replyLimit;
};

NS_CC_EXT_END

#endif

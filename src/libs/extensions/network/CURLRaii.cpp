/*
 * Carries out one HTTP transfer on a libcurl easy handle. init() must come first: it ties the
 * handle to the request's URL and headers, the response's two byte vectors and the quit flag. The
 * caller then adds options for the request type and calls perform(). These steps report through
 * check(), which keeps the code of the last refusal for errorText() to put into words. During the
 * transfer libcurl calls back into writeData() and abortWhenQuitting(), on the thread that called
 * perform().
 */
#include "network/CURLRaii.h"

#include <vector>

#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "network/LoopbackHost.h"

NS_CC_EXT_BEGIN

namespace {

// Answering fewer bytes than offered makes the transport end the transfer with a write error.
size_t writeData(void* ptr, size_t size, size_t nmemb, void* stream)
{
    CURLRaii::BoundedSink* sink = static_cast<CURLRaii::BoundedSink*>(stream);
    const size_t sizes = size * nmemb;
    // Bytes are added only after this test, so a target that starts within the limit stays within
    // it and the subtraction cannot wrap. With a limit of 100 and 90 bytes held, 10 more are taken
    // and 11 are refused whole.
    if (sizes > sink->limit - sink->target->size())
    {
        // libcurl reports only a write error for this; the flag lets errorText() name the size
        // instead.
        sink->overflowed = true;
        return 0;
    }
    sink->target->insert(sink->target->end(), static_cast<char*>(ptr), static_cast<char*>(ptr) + sizes);
    return sizes;
}

// Called by the transport while it connects and transfers; a non-zero answer aborts.
int abortWhenQuitting(void* clientp, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::atomic<bool>*>(clientp)->load() ? 1 : 0;
}

// Needs a loaded library, which init() ensures by testing m_curl first. A URL that cannot be
// parsed counts as not loopback, so its certificate check stays on.
bool urlHostIsLoopback(const CURLLibrary& curl, const char* url)
{
    CURLU* parts = curl.url();
    char* host = nullptr;
    const bool loopback = parts && curl.url_set(parts, CURLUPART_URL, url, 0) == CURLUE_OK
        && curl.url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK && isLoopbackHost(host);
    // The host string belongs to libcurl's allocator and is freed only after the comparison has
    // read it. Both calls accept null, which is what they get when an earlier step failed.
    curl.free(host);
    curl.url_cleanup(parts);
    return loopback;
}

} // namespace

// A null m_curl stands for both a library that is not loaded and a handle that could not be made;
// init() and perform() test it before using the handle.
CURLRaii::CURLRaii(const CURLLibrary& library)
    : m_library(library)
    , m_curl(library.isLoaded() ? library.easy_init() : nullptr)
    , m_headers(nullptr)
    , m_lastError(CURLE_OK)
    , m_relaxedPeerCheck(false)
    , m_bodySink{nullptr, 0, false}
    , m_headerSink{nullptr, 0, false}
    , m_replyLimit(0)
{
    m_errorBuffer[0] = '\0';
}

CURLRaii::~CURLRaii()
{
    if (m_curl)
    {
        m_library.easy_cleanup(m_curl);
    }
    // The handle refers to this list without copying it, so the list is freed after the handle.
    if (m_headers)
    {
        m_library.slist_free_all(m_headers);
    }
}

bool CURLRaii::check(CURLcode code)
{
    // A success does not clear an earlier refusal, so m_lastError survives until another refusal
    // replaces it.
    if (code != CURLE_OK)
    {
        m_lastError = code;
        return false;
    }
    return true;
}

bool CURLRaii::init(CCHttpRequest* request, CCHttpResponse* response,
                    const HttpTransferSettings& settings, const std::atomic<bool>* quit)
{
    if (!m_curl)
    {
        return check(CURLE_FAILED_INIT);
    }
    m_relaxedPeerCheck = !settings.verifyPeer && urlHostIsLoopback(m_library, request->getUrl());
    const long verify = m_relaxedPeerCheck ? 0L : 1L;
    // Host name verification takes 2 to be on; 1 is not a valid value.
    const long verifyHost = m_relaxedPeerCheck ? 0L : 2L;
    m_replyLimit = settings.maxReplyBytes;
    m_bodySink = BoundedSink{response->getResponseData(), m_replyLimit, false};
    m_headerSink = BoundedSink{response->getResponseHeader(), m_replyLimit, false};
    // The chain stops at the first refusal, so the code kept is that option's. The progress
    // callback runs only with NOPROGRESS at 0. CURLOPT_TIMEOUT covers the whole transfer,
    // connecting included. MAXFILESIZE_LARGE refuses a reply whose announced size is too big,
    // while the sinks catch one that announces none. libcurl keeps the addresses of the buffer and
    // sinks, so this object must stay in place.
    return setOption(CURLOPT_ERRORBUFFER, m_errorBuffer)
        && setOption(CURLOPT_TIMEOUT, settings.readTimeoutSeconds)
        && setOption(CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds)
        && setOption(CURLOPT_NOSIGNAL, 1L)
        && setOption(CURLOPT_SSL_VERIFYPEER, verify)
        && setOption(CURLOPT_SSL_VERIFYHOST, verifyHost)
        && setOption(CURLOPT_NOPROGRESS, 0L)
        && setOption(CURLOPT_XFERINFOFUNCTION, abortWhenQuitting)
        && setOption(CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(quit))
        && applyHeaders(request)
        && setOption(CURLOPT_URL, request->getUrl())
        && setOption(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_replyLimit))
        && setOption(CURLOPT_WRITEFUNCTION, writeData)
        && setOption(CURLOPT_WRITEDATA, &m_bodySink)
        && setOption(CURLOPT_HEADERFUNCTION, writeData)
        && setOption(CURLOPT_HEADERDATA, &m_headerSink);
}

bool CURLRaii::mayFollowRedirects(const CCHttpRequest* request) const
{
    return request->getFollowRedirects() && !m_relaxedPeerCheck;
}

bool CURLRaii::applyHeaders(CCHttpRequest* request)
{
    const std::vector<std::string> headers = request->getHeaders();
    if (headers.empty())
    {
        return true;
    }
    for (const std::string& header : headers)
    {
        // On failure the append returns null and leaves the old list intact; m_headers still holds
        // it for the destructor to free.
        curl_slist* extended = m_library.slist_append(m_headers, header.c_str());
        if (!extended)
        {
            return check(CURLE_OUT_OF_MEMORY);
        }
        m_headers = extended;
    }
    return setOption(CURLOPT_HTTPHEADER, m_headers);
}

bool CURLRaii::perform(long* responseCode)
{
    m_errorBuffer[0] = '\0';
    if (!m_curl)
    {
        return check(CURLE_FAILED_INIT);
    }
    return check(m_library.easy_perform(m_curl))
        && check(m_library.easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, responseCode));
}

std::string CURLRaii::errorText() const
{
    if (m_lastError == CURLE_OK)
    {
        return std::string();
    }
    if (overflowed() || m_lastError == CURLE_FILESIZE_EXCEEDED)
    {
        return "reply larger than " + std::to_string(m_replyLimit) + " bytes";
    }
    // The calls are unbound in this case, so easy_strerror below must not be reached.
    if (!m_library.isLoaded())
    {
        return m_library.failure();
    }
    // The transport does not fill the buffer for every failure; its general text for the
    // code stands in, so a failure never arrives without a reason.
    return m_errorBuffer[0] ? std::string(m_errorBuffer) : std::string(m_library.easy_strerror(m_lastError));
}

NS_CC_EXT_END

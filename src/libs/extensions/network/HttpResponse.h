#ifndef EXTENSIONS_NETWORK_HTTPRESPONSE_H
#define EXTENSIONS_NETWORK_HTTPRESPONSE_H

#include <string>
#include <vector>

#include "network/HttpRequest.h"

NS_CC_EXT_BEGIN

// The outcome of one request, filled by the client's worker and handed to the request's
// callback on the main thread. It holds its request until it goes away.
class CCHttpResponse : public engine2d::CCObject
{
public:
    explicit CCHttpResponse(CCHttpRequest* request);
    ~CCHttpResponse() override;

    CCHttpRequest* getHttpRequest() const { return m_pHttpRequest; }
    bool isSucceeded() const { return m_succeed; }
    // The body bytes exactly as received, not terminated.
    std::vector<char>* getResponseData() { return &m_responseData; }
    // Every header byte received, status lines and line ends included.
    std::vector<char>* getResponseHeader() { return &m_responseHeader; }
    // -1 when no HTTP status was obtained.
    int getResponseCode() const { return m_responseCode; }
    const char* getErrorBuffer() const { return m_errorBuffer.c_str(); }

    void setSucceeded(bool value) { m_succeed = value; }
    void setResponseCode(int value) { m_responseCode = value; }
    void setErrorBuffer(const char* value) { m_errorBuffer = value ? value : ""; }

private:
    CCHttpRequest* m_pHttpRequest;
    bool m_succeed;
    std::vector<char> m_responseData;
    std::vector<char> m_responseHeader;
    int m_responseCode;
    std::string m_errorBuffer;
};

NS_CC_EXT_END

#endif

#ifndef EXTENSIONS_NETWORK_HTTPREQUEST_H
#define EXTENSIONS_NETWORK_HTTPREQUEST_H

#include <string>
#include <vector>

#include "ExtensionMacros.h"
#include "cocoa/CCObject.h"

NS_CC_EXT_BEGIN

class CCHttpClient;
class CCHttpResponse;

typedef void (engine2d::CCObject::*SEL_HttpResponse)(CCHttpClient* client, CCHttpResponse* response);
#define httpresponse_selector(_SELECTOR) (::engine2d::extension::SEL_HttpResponse)(&_SELECTOR)

// One HTTP request as the caller describes it. Made with its constructor (not
// autoreleased); the client keeps it alive until its response has been delivered.
class CCHttpRequest : public engine2d::CCObject
{
public:
    typedef enum
    {
        kHttpGet,
        kHttpPost,
        kHttpPut,
        kHttpDelete,
        kHttpUnknown,
    } HttpRequestType;

    CCHttpRequest();
    ~CCHttpRequest() override;

    void setRequestType(HttpRequestType type) { m_requestType = type; }
    HttpRequestType getRequestType() const { return m_requestType; }

    void setUrl(const char* url) { m_url = url ? url : ""; }
    const char* getUrl() const { return m_url.c_str(); }

    void setRequestData(const char* buffer, unsigned int len);
    char* getRequestData() { return m_requestData.data(); }
    int getRequestDataSize() const { return static_cast<int>(m_requestData.size()); }

    void setTag(const char* tag) { m_tag = tag ? tag : ""; }
    const char* getTag() const { return m_tag.c_str(); }

    // Holds the target until the request goes away.
    void setResponseCallback(engine2d::CCObject* pTarget, SEL_HttpResponse pSelector);
    engine2d::CCObject* getTarget() const { return m_pTarget; }
    SEL_HttpResponse getSelector() const { return m_pSelector; }

    void setUserData(void* pUserData) { m_pUserData = pUserData; }
    void* getUserData() const { return m_pUserData; }

    // Each element is one complete header line, "Name: value".
    void setHeaders(const std::vector<std::string>& headers) { m_headers = headers; }
    std::vector<std::string> getHeaders() const { return m_headers; }

    // GET and DELETE follow redirects unless this is turned off; a redirect not followed
    // fails with its 3xx code. A request whose headers or body carry credentials turns it
    // off, so they never travel on to a host the redirect names.
    void setFollowRedirects(bool follow) { m_followRedirects = follow; }
    bool getFollowRedirects() const { return m_followRedirects; }

private:
    HttpRequestType m_requestType;
    std::string m_url;
    std::vector<char> m_requestData;
    std::string m_tag;
    engine2d::CCObject* m_pTarget;
    SEL_HttpResponse m_pSelector;
    void* m_pUserData;
    std::vector<std::string> m_headers;
    bool m_followRedirects;
};

NS_CC_EXT_END

#endif

// The network client's completion under whatever a server or the transfer hands back: a
// success flag, raw response header bytes (where the session cookie is looked for) and a body
// parsed as the reply envelope. Input: one flag byte, then the header up to the first zero
// byte, then the body.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzLog.h"
#include "cocoa/CCPoolManager.h"
#include "network/Client.h"
#include "network/MessageCenter.h"
#include "platform/CCCommon.h"

using engine2d::extension::CCHttpRequest;
using engine2d::extension::CCHttpResponse;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    fuzzkit::silenceEngineLog();
    const char* bytes = reinterpret_cast<const char*>(data) + 1;
    const size_t rest = size - 1;
    const void* zero = std::memchr(bytes, 0, rest);
    const size_t headerLength = zero ? static_cast<size_t>(static_cast<const char*>(zero) - bytes) : rest;
    const size_t bodyStart = zero ? headerLength + 1 : rest;

    // The game drains the autorelease pool every frame; one input stands for one frame.
    engine2d::CCPoolManager::sharedPoolManager()->push();
    CCHttpRequest* request = new CCHttpRequest();
    request->setTag((data[0] & 2) ? "game" : "account");
    CCHttpResponse* response = new CCHttpResponse(request);
    response->setSucceeded((data[0] & 1) != 0);
    response->getResponseHeader()->assign(bytes, bytes + headerLength);
    response->getResponseData()->assign(bytes + bodyStart, bytes + rest);
    Client::getInstance()->onHttpRequestCompleted(nullptr, response);
    response->release();
    request->release();
    MessageCenter::purge();
    engine2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}

#include "network/NetworkWorkers.h"

#include <cstdlib>
#include <map>
#include <mutex>

#include <openssl/crypto.h>

NS_CC_EXT_BEGIN

namespace {

std::mutex s_mutex;

std::map<const void*, NetworkWorkers::Stop>& workers()
{
    // Never destroyed: the exit handler may run after the static objects of this unit are gone.
    static auto* const s_workers = new std::map<const void*, NetworkWorkers::Stop>();
    return *s_workers;
}

void stopAllAtExit()
{
    NetworkWorkers::stopAll();
}

} // namespace

void NetworkWorkers::add(const void* owner, Stop stop)
{
    registerExitHandlerAfterTls();
    std::lock_guard<std::mutex> lock(s_mutex);
    workers()[owner] = std::move(stop);
}

void NetworkWorkers::remove(const void* owner)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    workers().erase(owner);
}

void NetworkWorkers::stopAll()
{
    std::map<const void*, Stop> running;
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        running.swap(workers());
    }
    for (auto& worker : running)
    {
        worker.second();
    }
}

std::size_t NetworkWorkers::count()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    return workers().size();
}

// The TLS library registers its cleanup the first time it starts a part of itself, whoever
// asks (the transfer library, the web socket library or this call): after this call, that
// registration has happened. Asking for no part at all would return at once and register
// nothing, so the call asks for the error texts, which the web socket library loads anyway.
void NetworkWorkers::registerExitHandlerAfterTls()
{
    static std::once_flag s_registered;
    std::call_once(s_registered, [] {
        OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
        std::atexit(stopAllAtExit);
    });
}

NS_CC_EXT_END

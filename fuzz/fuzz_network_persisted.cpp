// The client's stored login and purchase state as the settings file hands it back: the
// pending-order list and the two recent servers. The input up to its first zero byte is the
// "orders" text, the rest the "server1" text ("server2" takes it reversed). The client is
// made anew over them, writes the orders back and adds one of them again.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzResourceRoot.h"
#include "network/Client.h"
#include "platform/CCCommon.h"
#include "support/user_default/CCUserDefault.h"

namespace {

void quiet(const char*)
{
}

bool s_ready = false;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!s_ready)
    {
        fuzzkit::useTemporaryResourceRoot("fuzz_network_persisted");
        s_ready = true;
    }
    engine2d::CCLogSetSink(quiet);
    const char* bytes = reinterpret_cast<const char*>(data);
    const void* zero = std::memchr(bytes, 0, size);
    const size_t ordersLength = zero ? static_cast<size_t>(static_cast<const char*>(zero) - bytes) : size;
    const std::string orders(bytes, ordersLength);
    const std::string server(zero ? bytes + ordersLength + 1 : bytes + size, bytes + size);
    std::string previous(server);
    std::reverse(previous.begin(), previous.end());

    engine2d::CCUserDefault* store = engine2d::CCUserDefault::sharedUserDefault();
    store->setStringForKey("orders", orders);
    store->setStringForKey("server1", server);
    store->setStringForKey("server2", previous);
    Client* client = Client::getInstance();
    client->saveOrders();
    client->getRecentLoginServer();
    if (!client->getOrders().empty())
    {
        st_order* again = new st_order(*client->getOrders().front());
        client->addOrder(again);
        client->deleteOrder(new st_order(*client->getOrders().back()));
    }
    client->loadAccountData();
    Client::purge();
    return 0;
}

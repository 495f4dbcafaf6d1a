#ifndef GAME_NETWORK_NETRESPONSEHOOK_H
#define GAME_NETWORK_NETRESPONSEHOOK_H

#include <string>

// What runs after every dispatched reply, whatever its net id and whether it parsed: the
// script side's view of the replies. The layer that owns the script engine installs one;
// with none installed replies end at the dispatch.
class NetResponseHook
{
public:
    virtual ~NetResponseHook() = default;

    // The reply's net id and its data bytes as received.
    virtual void onNetResponse(int netId, const std::string& data) = 0;

    // Not owned; null removes it.
    static void Install(NetResponseHook* hook);
    static NetResponseHook* Current();

private:
    static NetResponseHook* s_current;
};

#endif

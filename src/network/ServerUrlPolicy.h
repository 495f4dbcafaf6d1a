#ifndef GAME_NETWORK_SERVERURLPOLICY_H
#define GAME_NETWORK_SERVERURLPOLICY_H

#include <string>

// Which game-server addresses from the server list the client may use. The address takes
// the player's password, device id and session token, so it must be an https URL; plain
// http is accepted for this machine, or anywhere when the development setting allows it.
class ServerUrlPolicy
{
public:
    // "1" accepts plain-http servers on other machines too.
    static const char kAllowPlainHttpSetting[];

    static bool accepts(const std::string& url);
};

#endif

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
    // An https URL, or a plain-http one to this machine or, when `plainHttpAnywhere`, to any
    // host: the rule for every address that carries secrets or code.
    static bool isHttpsOrAllowedHttp(const std::string& url, bool plainHttpAnywhere);
    // The push channel's address carries the session token by the same rule: wss, or plain ws
    // (an address without a scheme is plain) to this machine or, with the setting, anywhere.
    // It is read by the socket's own parser, so the host checked is the host connected to.
    static bool acceptsPushAddress(const std::string& url);
};

#endif

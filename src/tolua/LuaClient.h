#ifndef GAME_TOLUA_LUACLIENT_H
#define GAME_TOLUA_LUACLIENT_H

struct lua_State;

// The script module "Client": `Client.send` over the network client and `RequestData`, the
// bag of form fields a script fills and hands to it, with the constants kHttpGet and
// kHttpPost. A call with the wrong count or types of values does nothing.
int tolua_Client_open(lua_State* L);

#endif

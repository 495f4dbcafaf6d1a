#ifndef GAME_TOLUA_LUACOMMON_H
#define GAME_TOLUA_LUACOMMON_H

struct lua_State;

// The script module "common": the rolling digit `ScrollNumberLayer`, the pop-ups
// `MessageLayer` and `LoadingLayer` with the loading styles, and the global functions
// showRechargeAlert, shareInviteFriend and addTextBorder. A call with the wrong count or
// types of values does nothing.
int tolua_common_open(lua_State* L);

#endif

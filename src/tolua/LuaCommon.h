#ifndef GAME_TOLUA_LUACOMMON_H
#define GAME_TOLUA_LUACOMMON_H

#include <string>

struct lua_State;

// The script module "common": the rolling digit `ScrollNumberLayer`, the pop-ups
// `MessageLayer` and `LoadingLayer` with the loading styles, and the global functions
// showRechargeAlert, shareInviteFriend and addTextBorder. A call with the wrong count or
// types of values does nothing.
int tolua_common_open(lua_State* L);

// The invitation text from its format in the string table, which is downloaded: the format
// is used only when it holds exactly two integer conversions (for the friend count and the
// level) and no other; anything else is the text as it stands.
std::string inviteFriendText(const std::string& format, int friendCount, int level);

#endif

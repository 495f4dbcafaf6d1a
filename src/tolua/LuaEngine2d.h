#ifndef GAME_TOLUA_LUAENGINE2D_H
#define GAME_TOLUA_LUAENGINE2D_H

struct lua_State;

// What the game adds to the engine's script classes, opened after them: `CCSprite.initWithFile`
// (no result) and `CCLabelTTF.setColor`, which takes only a ccColor3B.
int tolua_engine2d_open(lua_State* L);

#endif

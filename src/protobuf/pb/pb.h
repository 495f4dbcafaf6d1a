#ifndef PROTOBUF_PB_PB_H
#define PROTOBUF_PB_PB_H

struct lua_State;

// Opens the module "pb": the wire-format primitives that scripts encoding and decoding
// messages by themselves cannot do in Lua numbers (64-bit varints, ZigZag, fixed-width
// little-endian fields) and the fixed-size byte buffer "protobuf.IOString". The module
// becomes the global "pb" and the loaded module "pb"; the module table is left on the stack.
int luaopen_pb(lua_State* L);

#endif

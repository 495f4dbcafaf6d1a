// The scripts' wire module reads server replies: its decoders, at any offset of any bytes,
// must raise a script error or read inside the string, never beyond it.

#include <cstddef>
#include <cstdint>

#include "pb.h"

extern "C" {
#include "lauxlib.h"
#include "lua.h"
#include "lualib.h"
}

namespace {

// Walks the bytes as a message the way a script decoder does, then calls each decoder once
// more at offsets the input chooses (negative and past the end included).
const char* const kDecoder = R"lua(
local s, code, fixedAt, varintAt, first, last = ...
local function walk()
  local pos = 0
  while pos < #s do
    local tag
    tag, pos = pb.read_tag(s, pos)
    local wire = pb.varint_decoder(tag, 0) % 8
    if wire == 0 then
      local _
      _, pos = pb.signed_varint_decoder(s, pos)
    elseif wire == 1 then
      pb.struct_unpack(100, s, pos)
      pb.struct_unpack(113, s, pos)
      pb.struct_unpack(81, s, pos)
      pos = pos + 8
    elseif wire == 2 then
      local length
      length, pos = pb.varint_decoder(s, pos)
      pos = pos + length
    elseif wire == 5 then
      pb.struct_unpack(102, s, pos)
      pb.struct_unpack(105, s, pos)
      pb.struct_unpack(73, s, pos)
      pos = pos + 4
    else
      return
    end
  end
end
pcall(walk)
pcall(pb.struct_unpack, code, s, fixedAt)
pcall(pb.varint_decoder, s, varintAt)
pcall(pb.signed_varint_decoder, s, varintAt)
pcall(pb.read_tag, s, varintAt)
local buffer = pb.new_iostring()
pcall(buffer.write, buffer, s)
pcall(buffer.sub, buffer, first, last)
)lua";

// Bytes at the front of each input that choose the format code and the offsets.
const size_t kControlBytes = 5;

lua_State* decoderState()
{
    static lua_State* const L = [] {
        lua_State* state = luaL_newstate();
        luaL_openlibs(state);
        luaopen_pb(state);
        lua_settop(state, 0);
        luaL_loadstring(state, kDecoder);
        return state;
    }();
    return L;
}

int signedByte(uint8_t byte)
{
    return static_cast<int8_t>(byte);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kControlBytes)
    {
        return 0;
    }
    lua_State* L = decoderState();
    lua_pushvalue(L, 1);
    lua_pushlstring(L, reinterpret_cast<const char*>(data + kControlBytes), size - kControlBytes);
    lua_pushinteger(L, data[0]);
    lua_pushinteger(L, signedByte(data[1]));
    lua_pushinteger(L, signedByte(data[2]));
    lua_pushinteger(L, signedByte(data[3]));
    lua_pushinteger(L, signedByte(data[4]));
    if (lua_pcall(L, 6, 0, 0) != 0)
    {
        lua_pop(L, 1);
    }
    return 0;
}

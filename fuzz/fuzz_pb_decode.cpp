// The scripts' wire module reads server replies: its decoders, at any offset of any bytes,
// must raise a script error or read inside the string, never beyond it, and what they read
// must encode back to the same value.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "pb.h"

extern "C" {
#include "lauxlib.h"
#include "lua.h"
#include "lualib.h"
}

namespace {

// Walks the bytes as a message the way a script decoder does, nested messages included,
// re-encoding what it reads; then calls each decoder once more at offsets the input chooses
// (negative and past the end included) and passes the bytes through a buffer. Returns a
// text naming the first value that did not come back, or nothing.
const char* const kDecoder = R"lua(
local s, code, fixedAt, varintAt, first, last = ...
local broken
local function encoded(encoder, value)
  local out = ""
  encoder(function(bytes) out = out .. bytes end, value)
  return out
end
local function expect(same, what)
  if not same and not broken then broken = what end
end
local function checkVarint(value)
  if value >= 2 ^ 53 then return end
  expect(pb.varint_decoder(encoded(pb.varint_encoder, value), 0) == value, "varint")
  if value < 2 ^ 32 then
    expect(pb.zig_zag_encode32(pb.zig_zag_decode32(value)) == value, "zig-zag 32")
  end
  pb.zig_zag_decode64(value)
end
local function checkFixed(text, pos, format, width)
  local value = pb.struct_unpack(format, text, pos)
  if value >= 2 ^ 53 then return end
  local out = ""
  pb.struct_pack(function(bytes) out = out .. bytes end, format, value)
  expect(out == text:sub(pos + 1, pos + width), "fixed " .. string.char(format))
end
local function walk(text, depth)
  local pos = 0
  while pos < #text do
    local tag
    tag, pos = pb.read_tag(text, pos)
    local wire = pb.varint_decoder(tag, 0) % 8
    if wire == 0 then
      local start, value = pos
      value, pos = pb.varint_decoder(text, pos)
      checkVarint(value)
      pb.signed_varint_decoder(text, start)
    elseif wire == 1 then
      checkFixed(text, pos, 81, 8)
      pb.struct_unpack(100, text, pos)
      pb.struct_unpack(113, text, pos)
      pos = pos + 8
    elseif wire == 2 then
      local length
      length, pos = pb.varint_decoder(text, pos)
      if depth < 3 and pos + length <= #text then
        pcall(walk, text:sub(pos + 1, pos + length), depth + 1)
      end
      pos = pos + length
    elseif wire == 5 then
      checkFixed(text, pos, 73, 4)
      checkFixed(text, pos, 105, 4)
      pb.struct_unpack(102, text, pos)
      pos = pos + 4
    else
      return
    end
  end
end
pcall(walk, s, 0)
pcall(pb.struct_unpack, code, s, fixedAt)
pcall(pb.varint_decoder, s, varintAt)
pcall(pb.signed_varint_decoder, s, varintAt)
pcall(pb.read_tag, s, varintAt)
local buffer = pb.new_iostring()
if pcall(buffer.write, buffer, s) then
  expect(tostring(buffer) == s and #buffer == #s, "buffer")
  local ok, part = pcall(buffer.sub, buffer, first, last)
  expect(not ok or part == s:sub(first, last), "buffer part")
end
buffer:clear()
expect(#buffer == 0, "cleared buffer")
return broken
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
        if (luaL_loadstring(state, kDecoder) != 0)
        {
            std::abort();
        }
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
    if (lua_pcall(L, 6, 1, 0) == 0 && lua_isstring(L, -1))
    {
        std::abort();
    }
    lua_pop(L, 1);
    return 0;
}

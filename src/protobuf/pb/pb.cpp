/*
 * Gives Lua scripts protobuf wire primitives and a byte buffer to collect output in. Encoders turn
 * a Lua number into bytes in a small stack array and pass them to a writer function given as
 * argument 1. Decoders take a string and a 0-based offset; the varint ones also return the offset
 * after the value, so a script can walk a message step by step. Bad input raises a Lua error
 * instead of returning a status. Values travel as Lua numbers, so where those are doubles,
 * integers above 2^53 can lose their low bits.
 */
#include "pb.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

extern "C" {
#include "lauxlib.h"
#include "lua.h"
}

namespace {

const char* const kIOStringType = "protobuf.IOString";
// The buffer is one fixed block inside its userdata, so appending never allocates.
const size_t kIOStringCapacity = 65535;
// A 64-bit value cut into groups of 7 bits needs at most 10 bytes; the encoders size their stack
// arrays by this.
const size_t kMaxVarintBytes = 10;
const int kVarintBitsPerByte = 7;
const unsigned kVarintMore = 0x80;
const unsigned kVarintPayload = 0x7F;
const char* const kOutOfRange = "Out of range";
const char* const kUnknownFormat = "Unknown, format";
const char* const kErrorData = "error data %s, len:%d";

// Lives wholly inside a Lua userdata, so the collector frees it without a finalizer. Only the
// first `size` bytes are content, and `size` stays within the capacity because iostring_write
// checks before it copies.
struct IOString
{
    uint32_t size;
    char bytes[kIOStringCapacity];
};

// A script number as an integer of the field's width: fraction dropped, NaN as 0 and values
// beyond the type's range held at its limits (so negative numbers give 0 for unsigned types).
template <typename Int>
Int toInteger(lua_Number number)
{
    using Limits = std::numeric_limits<Int>;
    if (std::isnan(number))
    {
        return 0;
    }
    if (number <= static_cast<lua_Number>(Limits::min()))
    {
        return Limits::min();
    }
    // The limits are tested before the cast because converting an out-of-range floating value to
    // an integer is undefined. Equality counts as out of range: as a double, 2^63 - 1 rounds up to
    // 2^63, which no longer fits an int64_t.
    if (number >= static_cast<lua_Number>(Limits::max()))
    {
        return Limits::max();
    }
    return static_cast<Int>(number);
}

// Shifts instead of copying memory, so the result does not depend on the host's byte order:
// 0x01020304 is written as 04 03 02 01.
template <typename UInt>
void putLittleEndian(UInt value, char* out)
{
    for (size_t i = 0; i < sizeof(UInt); ++i)
    {
        out[i] = static_cast<char>(static_cast<unsigned char>(value >> (8 * i)));
    }
}

template <typename UInt>
UInt getLittleEndian(const char* in)
{
    UInt value = 0;
    for (size_t i = 0; i < sizeof(UInt); ++i)
    {
        // Without the unsigned char cast, a byte such as 0x80 could be sign-extended and set all
        // the higher bytes.
        value |= static_cast<UInt>(static_cast<unsigned char>(in[i])) << (8 * i);
    }
    return value;
}

// Reinterprets the bits without converting the value, so 1.0f becomes 0x3F800000. A pointer cast
// instead of memcpy would break the aliasing rules.
template <typename To, typename From>
To bitCopy(From from)
{
    static_assert(sizeof(To) == sizeof(From), "same width");
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
}

// The lowest 7 bits go first, and every byte but the last carries the high bit. 300 gives 0xAC
// 0x02: 300 & 0x7F is 44, or 0xAC with the flag, and 300 >> 7 is 2. The loop tests at its end so
// that 0 still yields one byte.
size_t encodeVarint(uint64_t value, char* out)
{
    size_t count = 0;
    do
    {
        unsigned byte = static_cast<unsigned>(value & kVarintPayload);
        value >>= kVarintBitsPerByte;
        if (value != 0)
        {
            byte |= kVarintMore;
        }
        out[count++] = static_cast<char>(byte);
    } while (value != 0);
    return count;
}

// Calls the write function (argument 1) with the bytes as one string.
int callWriter(lua_State* L, const char* bytes, size_t count)
{
    // Drops everything above the writer so that function and string are adjacent, as lua_call
    // needs. Callers must have read their other arguments by now.
    lua_settop(L, 1);
    lua_pushlstring(L, bytes, count);
    lua_call(L, 1, 0);
    return 0;
}

// A 0-based offset into a string of the given length with at least width bytes from it on.
// Server data decides these offsets, so a bad one is refused before any byte is read.
size_t checkOffset(lua_State* L, int arg, size_t length, size_t width)
{
    const lua_Integer offset = luaL_checkinteger(L, arg);
    // The subtraction comes last, once the offset is known not to exceed the length, so it cannot
    // wrap. With length 5 and width 4, offsets 0 and 1 pass and 2 is refused.
    if (offset < 0 || static_cast<size_t>(offset) > length || length - static_cast<size_t>(offset) < width)
    {
        luaL_error(L, kOutOfRange);
    }
    return static_cast<size_t>(offset);
}

struct Varint
{
    // Points into the Lua string, so it is valid only while that string stays reachable, here as
    // argument 1.
    const char* start;
    size_t offset;
    size_t count;
    uint64_t value;
};

// The varint of the string (argument 1) at the offset (argument 2). It must end inside the
// string: one still open at the string's end is refused, never completed by what follows.
Varint scanVarint(lua_State* L)
{
    size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    const size_t offset = checkOffset(L, 2, length, 1);
    Varint varint{text + offset, offset, 0, 0};
    const char* start = varint.start;
    const size_t available = length - offset;
    // Starts with the flag set so that the loop reads at least one byte; checkOffset has ensured
    // there is one.
    unsigned byte = kVarintMore;
    while (byte & kVarintMore)
    {
        if (varint.count == available)
        {
            luaL_error(L, kErrorData, start, -1);
        }
        byte = static_cast<unsigned char>(start[varint.count]);
        // Bytes after the tenth are consumed and counted but add nothing, since a shift of 70
        // would be undefined for 64 bits. The tenth is shifted by 63, so only its lowest bit is
        // kept.
        if (varint.count < kMaxVarintBytes)
        {
            varint.value |= static_cast<uint64_t>(byte & kVarintPayload) << (kVarintBitsPerByte * varint.count);
        }
        ++varint.count;
    }
    return varint;
}

// The count of 2 includes the value the caller must already have pushed. The offset is 0-based, so
// it can go straight into the next decoder call.
int pushWithNextOffset(lua_State* L, const Varint& varint)
{
    lua_pushinteger(L, static_cast<lua_Integer>(varint.offset + varint.count));
    return 2;
}

int varint_encoder(lua_State* L)
{
    char bytes[kMaxVarintBytes];
    const size_t count = encodeVarint(toInteger<uint64_t>(luaL_checknumber(L, 2)), bytes);
    return callWriter(L, bytes, count);
}

// A negative number is sent as its 64-bit two's-complement bits and so takes ten bytes: -1 becomes
// nine 0xFF and one 0x01.
int signed_varint_encoder(lua_State* L)
{
    char bytes[kMaxVarintBytes];
    const int64_t value = toInteger<int64_t>(luaL_checknumber(L, 2));
    const size_t count = encodeVarint(static_cast<uint64_t>(value), bytes);
    return callWriter(L, bytes, count);
}

int varint_decoder(lua_State* L)
{
    const Varint varint = scanVarint(L);
    lua_pushnumber(L, static_cast<lua_Number>(varint.value));
    return pushWithNextOffset(L, varint);
}

int signed_varint_decoder(lua_State* L)
{
    const Varint varint = scanVarint(L);
    // The same bytes differ in meaning by decoder: the ten bytes of -1 give -1 here but about
    // 1.8e19 in varint_decoder.
    lua_pushnumber(L, static_cast<lua_Number>(bitCopy<int64_t>(varint.value)));
    return pushWithNextOffset(L, varint);
}

// Returns the varint's raw bytes, not its number, so a script can compare a tag as a string
// without decoding it.
int read_tag(lua_State* L)
{
    const Varint varint = scanVarint(L);
    lua_pushlstring(L, varint.start, varint.count);
    return pushWithNextOffset(L, varint);
}

// Width in bytes of a fixed field by its format letter, 0 for a letter that names none.
size_t formatWidth(int format)
{
    switch (format)
    {
    case 'I':
    case 'i':
    case 'f': return 4;
    case 'Q':
    case 'q':
    case 'd': return 8;
    default: return 0;
    }
}

// The format arrives as a character code, such as 73 for 'I', not as a string. Refusing unknown
// letters here is what lets packField and struct_unpack treat their default case as 'd'.
int checkFormat(lua_State* L, int arg)
{
    const int format = static_cast<int>(luaL_checkinteger(L, arg) & 0xFF);
    if (formatWidth(format) == 0)
    {
        luaL_error(L, kUnknownFormat);
    }
    return format;
}

void packField(int format, lua_Number number, char* out)
{
    switch (format)
    {
    case 'I': putLittleEndian(toInteger<uint32_t>(number), out); break;
    case 'i': putLittleEndian(static_cast<uint32_t>(toInteger<int32_t>(number)), out); break;
    case 'Q': putLittleEndian(toInteger<uint64_t>(number), out); break;
    case 'q': putLittleEndian(static_cast<uint64_t>(toInteger<int64_t>(number)), out); break;
    case 'f': putLittleEndian(bitCopy<uint32_t>(static_cast<float>(number)), out); break;
    default: putLittleEndian(bitCopy<uint64_t>(static_cast<double>(number)), out); break;
    }
}

int struct_pack(lua_State* L)
{
    const int format = checkFormat(L, 2);
    char bytes[sizeof(uint64_t)];
    packField(format, luaL_checknumber(L, 3), bytes);
    return callWriter(L, bytes, formatWidth(format));
}

// Takes the format first, then string and offset, unlike struct_pack, where the writer comes
// first. No next offset is returned, as the format alone fixes the width.
int struct_unpack(lua_State* L)
{
    const int format = checkFormat(L, 1);
    size_t length = 0;
    const char* text = luaL_checklstring(L, 2, &length);
    const char* field = text + checkOffset(L, 3, length, formatWidth(format));
    switch (format)
    {
    case 'I': lua_pushnumber(L, getLittleEndian<uint32_t>(field)); break;
    case 'i': lua_pushinteger(L, bitCopy<int32_t>(getLittleEndian<uint32_t>(field))); break;
    case 'Q': lua_pushnumber(L, static_cast<lua_Number>(getLittleEndian<uint64_t>(field))); break;
    case 'q': lua_pushnumber(L, static_cast<lua_Number>(bitCopy<int64_t>(getLittleEndian<uint64_t>(field)))); break;
    case 'f': lua_pushnumber(L, bitCopy<float>(getLittleEndian<uint32_t>(field))); break;
    default: lua_pushnumber(L, bitCopy<double>(getLittleEndian<uint64_t>(field))); break;
    }
    return 1;
}

// The ZigZag results keep their full width: an encoded 32-bit value above 2^31 stays positive.
int zig_zag_encode32(lua_State* L)
{
    const int32_t n = bitCopy<int32_t>(static_cast<uint32_t>(luaL_checkinteger(L, 1)));
    // n >> 31 is all ones for a negative number and 0 otherwise, so the xor flips only negatives:
    // 0, -1, 1, -2 become 0, 1, 2, 3. The left shift is done unsigned to avoid signed overflow.
    const uint32_t z = (static_cast<uint32_t>(n) << 1) ^ static_cast<uint32_t>(n >> 31);
    lua_pushinteger(L, static_cast<lua_Integer>(z));
    return 1;
}

int zig_zag_decode32(lua_State* L)
{
    const uint32_t z = static_cast<uint32_t>(luaL_checkinteger(L, 1));
    // The subtraction gives all ones for an odd z and 0 for an even one: 3 becomes 1 ^ 0xFFFFFFFF,
    // which is -2.
    lua_pushinteger(L, bitCopy<int32_t>((z >> 1) ^ (0u - (z & 1u))));
    return 1;
}

int zig_zag_encode64(lua_State* L)
{
    const int64_t n = toInteger<int64_t>(luaL_checknumber(L, 1));
    const uint64_t z = (static_cast<uint64_t>(n) << 1) ^ static_cast<uint64_t>(n >> 63);
    lua_pushnumber(L, static_cast<lua_Number>(z));
    return 1;
}

int zig_zag_decode64(lua_State* L)
{
    const lua_Number number = luaL_checknumber(L, 1);
    // A negative number is read as the two's-complement bits of a 64-bit value.
    const uint64_t z = number < 0 ? static_cast<uint64_t>(toInteger<int64_t>(number)) : toInteger<uint64_t>(number);
    // z & 1u is 64 bits wide, so the mask made from it also covers the upper half.
    lua_pushnumber(L, static_cast<lua_Number>(bitCopy<int64_t>((z >> 1) ^ (0u - (z & 1u)))));
    return 1;
}

// Raises a Lua error unless argument 1 carries the buffer's metatable, so callers use the result
// without a null check.
IOString* checkIOString(lua_State* L)
{
    return static_cast<IOString*>(luaL_checkudata(L, 1, kIOStringType));
}

int new_iostring(lua_State* L)
{
    IOString* buffer = static_cast<IOString*>(lua_newuserdata(L, sizeof(IOString)));
    // Lua does not clear new userdata, so the size must be set here; the bytes can stay as they
    // are because none past `size` is read.
    buffer->size = 0;
    luaL_getmetatable(L, kIOStringType);
    lua_setmetatable(L, -2);
    return 1;
}

int iostring_tostring(lua_State* L)
{
    const IOString* buffer = checkIOString(L);
    lua_pushlstring(L, buffer->bytes, buffer->size);
    return 1;
}

int iostring_len(lua_State* L)
{
    lua_pushinteger(L, checkIOString(L)->size);
    return 1;
}

int iostring_write(lua_State* L)
{
    IOString* buffer = checkIOString(L);
    size_t length = 0;
    const char* text = luaL_checklstring(L, 2, &length);
    // Compares with the space left rather than adding to the size, so a huge length cannot
    // overflow. A write that does not fit leaves the content unchanged; one that fills the buffer
    // exactly is accepted.
    if (length > kIOStringCapacity - buffer->size)
    {
        return luaL_error(L, kOutOfRange);
    }
    std::memcpy(buffer->bytes + buffer->size, text, length);
    buffer->size += static_cast<uint32_t>(length);
    return 0;
}

// Positions are 1-based and inclusive; a begin of 0 would reach before the content.
int iostring_sub(lua_State* L)
{
    const IOString* buffer = checkIOString(L);
    const lua_Integer begin = luaL_checkinteger(L, 2);
    const lua_Integer end = luaL_checkinteger(L, 3);
    if (begin < 1 || end < begin || end > static_cast<lua_Integer>(buffer->size))
    {
        return luaL_error(L, kOutOfRange);
    }
    // begin - 1 converts to a C index: 2 to 4 gives three bytes from index 1. An empty range
    // cannot be asked for, as end may not be below begin.
    lua_pushlstring(L, buffer->bytes + begin - 1, static_cast<size_t>(end - begin + 1));
    return 1;
}

// Resets only the length, so the same block can be filled again without a new userdata.
int iostring_clear(lua_State* L)
{
    checkIOString(L)->size = 0;
    return 0;
}

const luaL_Reg kIOStringMethods[] = {
    {"__tostring", iostring_tostring},
    {"__len", iostring_len},
    {"write", iostring_write},
    {"sub", iostring_sub},
    {"clear", iostring_clear},
    {nullptr, nullptr},
};

const luaL_Reg kModuleFunctions[] = {
    {"new_iostring", new_iostring},
    {"varint_encoder", varint_encoder},
    {"signed_varint_encoder", signed_varint_encoder},
    {"varint_decoder", varint_decoder},
    {"signed_varint_decoder", signed_varint_decoder},
    {"read_tag", read_tag},
    {"struct_pack", struct_pack},
    {"struct_unpack", struct_unpack},
    {"zig_zag_encode32", zig_zag_encode32},
    {"zig_zag_decode32", zig_zag_decode32},
    {"zig_zag_encode64", zig_zag_encode64},
    {"zig_zag_decode64", zig_zag_decode64},
    {nullptr, nullptr},
};

} // namespace

int luaopen_pb(lua_State* L)
{
    luaL_newmetatable(L, kIOStringType);
    // The metatable is its own __index, so `write`, `sub` and `clear` are found in the table that
    // also holds the metamethods.
    lua_pushvalue(L, -1);
    lua_setfield(L, -2, "__index");
    // A null name makes luaL_register fill the table on top of the stack instead of creating a
    // library.
    luaL_register(L, nullptr, kIOStringMethods);
    lua_pop(L, 1);
    luaL_register(L, "pb", kModuleFunctions);
    return 1;
}

#include "LuaFunctionReach.h"

#include <string>

extern "C" {
#include "lua.h"
}

namespace {

// The compiled chunk's header: signature, version, format, byte order, then the sizes of
// int, size_t, an instruction and a number, and whether numbers are integral.
const char kSignature[] = "\x1bLua";
const unsigned char kVersion = 0x51;
const size_t kHeaderSize = 12;
const size_t kLittleEndianAt = 6;
const size_t kIntSizeAt = 7;
const size_t kSizeTSizeAt = 8;
// The main function's header ends with its upvalue count, parameter count, vararg flag and
// stack size, after its source name and its two line numbers.
const size_t kFunctionFieldsBeforeCounts = 2;
// The most bytes of a dump read: a header with a source name of any sensible length.
const size_t kDumpBytesNeeded = 4096;

int keepHead(lua_State*, const void* bytes, size_t size, void* data)
{
    std::string* head = static_cast<std::string*>(data);
    const size_t room = kDumpBytesNeeded - head->size();
    head->append(static_cast<const char*>(bytes), size < room ? size : room);
    // A non-zero answer stops the dump's further writes.
    return head->size() >= kDumpBytesNeeded ? 1 : 0;
}

// Reads an unsigned little- or big-endian number of the given width.
bool readNumber(const std::string& head, size_t at, size_t width, bool littleEndian, size_t& value)
{
    if (width == 0 || width > sizeof(size_t) || at + width > head.size())
    {
        return false;
    }
    value = 0;
    for (size_t i = 0; i < width; ++i)
    {
        const size_t byteAt = littleEndian ? at + width - 1 - i : at + i;
        value = (value << 8) | static_cast<unsigned char>(head[byteAt]);
    }
    return true;
}

} // namespace

bool LuaFunctionReach::seesArgument(lua_State* L, int index, int position)
{
    if (!lua_isfunction(L, index) || lua_iscfunction(L, index))
    {
        return true;
    }
    std::string head;
    lua_pushvalue(L, index);
    lua_dump(L, keepHead, &head);
    lua_pop(L, 1);
    if (head.size() < kHeaderSize || head.compare(0, 4, kSignature) != 0 ||
        static_cast<unsigned char>(head[4]) != kVersion)
    {
        return true;
    }
    const bool littleEndian = head[kLittleEndianAt] != 0;
    const size_t intSize = static_cast<unsigned char>(head[kIntSizeAt]);
    const size_t sizeTSize = static_cast<unsigned char>(head[kSizeTSizeAt]);
    size_t sourceLength = 0;
    if (!readNumber(head, kHeaderSize, sizeTSize, littleEndian, sourceLength) || sourceLength > kDumpBytesNeeded)
    {
        return true;
    }
    const size_t countsAt = kHeaderSize + sizeTSize + sourceLength + kFunctionFieldsBeforeCounts * intSize;
    // Upvalue count, parameter count, vararg flag.
    if (countsAt + 3 > head.size())
    {
        return true;
    }
    const int parameters = static_cast<unsigned char>(head[countsAt + 1]);
    const bool vararg = head[countsAt + 2] != 0;
    return vararg || position <= parameters;
}

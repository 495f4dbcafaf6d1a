// A chat list reply of the account host, as the chat screen takes it: the input's text up
// to its first zero byte is the player's own name, the rest the encoded m_chats_index. The
// same reply is taken twice, as two overlapping polls would bring it. The screen keeps at
// most fifty lines, never one without a name or a text, each field ending on a whole
// character within its bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzLog.h"
#include "Game/Scene/ChatLines.h"
#include "game.pb.h"

namespace {

// True when the field's last character is whole (its lead byte announces no more bytes than follow).
bool endsWhole(const char* field)
{
    const size_t length = std::strlen(field);
    size_t lead = length;
    while (lead > 0 && (static_cast<unsigned char>(field[lead - 1]) & 0xC0) == 0x80)
    {
        --lead;
    }
    if (lead == 0)
    {
        return length == 0;
    }
    const unsigned char first = static_cast<unsigned char>(field[lead - 1]);
    const size_t needed = first < 0x80 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    return length - (lead - 1) <= needed;
}

void check(const ChatLines& lines)
{
    if (lines.lines().size() > ChatLines::kMostLines)
    {
        std::abort();
    }
    for (const ChatLines::Line& line : lines.lines())
    {
        const bool terminated = std::memchr(line.item.name, 0, sizeof(line.item.name)) != nullptr &&
                                std::memchr(line.item.text, 0, sizeof(line.item.text)) != nullptr;
        if (!terminated || !endsWhole(line.item.name) || !endsWhole(line.item.text))
        {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::silenceEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t nameLength = zero ? static_cast<size_t>(zero - data) : size;
    const std::string ownName(reinterpret_cast<const char*>(data), nameLength);
    game::m_chats_index reply;
    const size_t rest = zero ? size - nameLength - 1 : 0;
    if (!reply.ParsePartialFromArray(zero ? zero + 1 : data, static_cast<int>(rest)))
    {
        return 0;
    }
    ChatLines lines;
    lines.take(reply.chats(), ownName);
    const size_t afterFirst = lines.lines().size();
    const int highest = lines.highestId();
    if (lines.take(reply.chats(), ownName) || lines.lines().size() != afterFirst || lines.highestId() != highest)
    {
        std::abort();
    }
    lines.push(ownName, ownName);
    check(lines);
    return 0;
}

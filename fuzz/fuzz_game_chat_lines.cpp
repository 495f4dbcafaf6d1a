// A chat list reply of the account host, as the chat screen takes it: the input's text up
// to its first zero byte is the player's own name, the rest the encoded m_chats_index. The
// same reply is taken twice, as two overlapping polls would bring it. The screen keeps at
// most fifty lines, never one without a name or a text; a line pushed with the own name
// holds the start of it in each field, never cut inside a character.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzLog.h"
#include "Game/Scene/social/ChatLines.h"
#include "game.pb.h"

namespace {

bool continues(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// A field holds the start of the text, cut (when it must be) before a byte that continues a
// character, unless the text starts with such bytes.
template <size_t Size>
bool holdsStartOf(const char (&field)[Size], const std::string& text)
{
    const void* end = std::memchr(field, 0, Size);
    if (end == nullptr)
    {
        return false;
    }
    const size_t length = static_cast<size_t>(static_cast<const char*>(end) - field);
    if (text.compare(0, length, field, length) != 0)
    {
        return false;
    }
    return length == text.size() || length == 0 || !continues(text[length]);
}

void check(const ChatLines& lines, const std::string& pushed)
{
    if (lines.lines().size() > ChatLines::kMostLines || lines.lines().empty())
    {
        std::abort();
    }
    for (size_t i = 0; i + 1 < lines.lines().size(); ++i)
    {
        const chat_item& item = lines.lines()[i].item;
        if (item.name[0] == 0 || item.text[0] == 0)
        {
            std::abort();
        }
    }
    const chat_item& last = lines.lines().back().item;
    if (!holdsStartOf(last.name, pushed) || !holdsStartOf(last.text, pushed))
    {
        std::abort();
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
    check(lines, ownName);
    return 0;
}

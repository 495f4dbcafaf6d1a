#include "Game/Scene/social/ChatLines.h"

#include <algorithm>
#include <cstring>

#include "Game/Record/CDataManager.h"
#include "game.pb.h"
#include "platform/CCCommon.h"

namespace {

bool continuesCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Copies as much of the text as fits before the field's terminator, never half a character.
template <size_t Size>
void copyWhole(char (&field)[Size], const std::string& text)
{
    size_t length = text.size() < Size - 1 ? text.size() : Size - 1;
    while (length < text.size() && length > 0 && continuesCharacter(text[length]))
    {
        --length;
    }
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

} // namespace

chat_item ChatLines::itemOf(const std::string& name, const std::string& text)
{
    chat_item item;
    copyWhole(item.name, name);
    copyWhole(item.text, text);
    return item;
}

bool ChatLines::take(const google::protobuf::RepeatedPtrField<game::Chat>& chats, const std::string& ownName)
{
    const bool hadLines = !m_lines.empty();
    bool added = false;
    int blank = 0;
    for (const game::Chat& chat : chats)
    {
        // A line without an id cannot be told from one heard before: it is taken as it comes.
        if (chat.id() != 0 && chat.id() <= m_highestId)
        {
            continue;
        }
        m_highestId = std::max(m_highestId, chat.id());
        // What the fields keep decides: a zero byte or stray continuation bytes may leave
        // nothing of a text that is not empty.
        const chat_item item = itemOf(chat.name(), chat.text());
        if (item.name[0] == '\0' || item.text[0] == '\0')
        {
            ++blank;
            continue;
        }
        if (hadLines && chat.name() == ownName)
        {
            continue;
        }
        append(item);
        added = true;
    }
    if (blank > 0)
    {
        engine2d::CCLog("chat list: %d line(s) without a name or a text left out", blank);
    }
    return added;
}

void ChatLines::push(const std::string& name, const std::string& text)
{
    append(itemOf(name, text));
}

void ChatLines::append(const chat_item& item)
{
    Line line;
    line.item = item;
    if (CDataManager* history = CDataManager::Instance())
    {
        history->AddChatList(line.item);
    }
    m_lines.push_back(line);
    while (m_lines.size() > kMostLines)
    {
        m_lines.pop_front();
    }
}

#ifndef GAME_SCENE_CHATLINES_H
#define GAME_SCENE_CHATLINES_H

#include <deque>
#include <string>

#include "Game/Record/lists/chat_item.h"

namespace google {
namespace protobuf {
template <typename Element>
class RepeatedPtrField;
} // namespace protobuf
} // namespace google

namespace game {
class Chat;
} // namespace game

// The lines the chat screen shows, oldest first and at most fifty, with the newest id heard
// of. Every line taken is also handed to the client-wide chat history.
class ChatLines
{
public:
    static constexpr size_t kMostLines = 50;
    static constexpr float kUnmeasured = -1.0f;

    struct Line
    {
        chat_item item;
        // The height the list's total counts for the line, measured once when it is first laid out.
        float height = kUnmeasured;
        // How far the line moves the next one down: its taller label, in whole points.
        float advance = kUnmeasured;
        // The width of the speaker's column, which the line's text starts after.
        float nameWidth = kUnmeasured;
    };

    // A line in the fixed fields of a chat item, each cut where a whole character ends.
    static chat_item itemOf(const std::string& name, const std::string& text);

    // The new lines of a list reply: a line without a name or a text, or with an id (not 0) no
    // higher than the newest one heard of, is left out; so is the player's own line once the list
    // holds lines, since a sent line is added when it is sent. True when a line was added.
    bool take(const google::protobuf::RepeatedPtrField<game::Chat>& chats, const std::string& ownName);
    void push(const std::string& name, const std::string& text);

    int highestId() const { return m_highestId; }
    std::deque<Line>& lines() { return m_lines; }
    const std::deque<Line>& lines() const { return m_lines; }

private:
    void append(const chat_item& item);

    std::deque<Line> m_lines;
    int m_highestId = 0;
};

#endif

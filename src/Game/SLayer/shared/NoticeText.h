#ifndef GAME_SLAYER_NOTICETEXT_H
#define GAME_SLAYER_NOTICETEXT_H

#include <cstddef>
#include <string>
#include <vector>

// One argument of a notice format: a text for "%s" or a number for "%d".
struct NoticeArgument
{
    bool isNumber;
    std::string text;
    int number;
};

// Fills the notice formats of the string table with the server's names and numbers. The
// formats arrive with hot updates and the names from the server, so nothing reaches printf:
// every conversion is matched against the argument it takes, and the text is held to the
// marquee's buffer, cut where no UTF-8 character is split.
class NoticeText
{
public:
    // The marquee's buffer holds this many bytes and the terminator.
    static constexpr size_t kMaxBytes = 255;

    // The conversions of CheckedFormat; a mismatch gives false and an empty text. Unused
    // arguments are allowed, as a notice may leave out some of its item names.
    static bool Format(const std::string& format, const std::vector<NoticeArgument>& arguments, std::string& text);
    // At most limit bytes, ending before the first byte of a character that would not fit.
    static void CutAtBoundary(std::string& text, size_t limit);
    // The leading decimal integer of an item id text (leading blanks and a sign allowed), 0
    // for a text without one; beyond int the value saturates.
    static int ItemId(const std::string& text);
};

#endif

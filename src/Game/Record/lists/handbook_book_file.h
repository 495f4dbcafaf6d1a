#ifndef GAME_RECORD_HANDBOOK_BOOK_FILE_H
#define GAME_RECORD_HANDBOOK_BOOK_FILE_H

#include <cstdint>
#include <string>
#include <vector>

// One entry of the book file: an item id and its handbook state.
struct handbook_entry
{
    int32_t id;
    int32_t state;
};

// The per-account handbook file: three sections (heroes, skills, equipment), each a
// little-endian int32 count and that many (id, state) pairs of int32, with no header.
//
// The file is the player's own data and may be cut short by a crash or changed by hand,
// so the reader refuses anything a book could not hold instead of trusting its counts.
class handbook_book_file
{
public:
    static const int kSections = 3;
    static const int32_t kMinId = 1;
    static const int32_t kMaxId = 5999;
    // No saved book comes near this; a bigger file is not a book.
    static const size_t kMaxBytes = 1 << 20;

    // The file of an account: the writable directory, the account name made safe for a
    // file name, then ".bin". Every byte outside letters, digits, '.', '_', '-' and '@'
    // becomes %XX, so no name can leave the directory and two names never share a file.
    static std::string path_for(const std::string& account);
    static std::string safe_name(const std::string& account);

    // Sections in file order. False with the reason when the bytes are not a whole book
    // (a count beyond the bytes left, an id outside 1-5999, a state outside 0-2, bytes left
    // over after the third section).
    static bool parse(const std::string& bytes, std::vector<handbook_entry> (&sections)[kSections],
                      std::string& reason);
    static std::string serialize(const std::vector<handbook_entry> (&sections)[kSections]);
};

#endif

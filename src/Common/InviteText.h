#ifndef GAME_COMMON_INVITETEXT_H
#define GAME_COMMON_INVITETEXT_H

#include <string>

// The invitation text shared to the social service, from its format in the string table.
// The table is downloaded, so the format is used only when it holds exactly two integer
// conversions (the friend count, then the level) and no other; anything else is shared as
// the text stands.
class InviteText
{
public:
    static std::string compose(const std::string& format, int friendCount, int level);

private:
    // Counts the integer conversions; -1 when the format holds any other conversion.
    static int integerConversions(const std::string& format);
    // From just after a "%": skips flags, width and precision; the position of the letter.
    static size_t conversionLetter(const std::string& format, size_t position);
};

#endif

#ifndef GAME_GAME_SLAYER_PANELTEXT_H
#define GAME_GAME_SLAYER_PANELTEXT_H

#include <string>

// Puts numbers into texts of the string table. The table can arrive with a hot update, so
// its texts are never handed to printf as formats: a stray "%s" would read past the
// arguments.
class PanelText
{
public:
    // The text with its first "%d" replaced by the number; other '%' signs stay as they are.
    // A text without "%d" is returned unchanged.
    static std::string withNumber(const char* text, int number);
};

#endif

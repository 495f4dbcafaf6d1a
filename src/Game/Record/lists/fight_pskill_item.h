#ifndef GAME_RECORD_FIGHT_PSKILL_ITEM_H
#define GAME_RECORD_FIGHT_PSKILL_ITEM_H

#include <string>

// One opponent offered for a fragment fight: a copy of the server's FragUser.
struct fight_pskill_item
{
    static const int kNameSize = 64;
    static const int kCards = 3;

    // Keeps as much of the name as fits the field, ending on a whole UTF-8 character.
    void setName(const std::string& text);

    int level = 1;
    char name[kNameSize] = {};
    int cards[kCards] = {};
    int frag_type = 1;
    std::string user_id;
};

#endif

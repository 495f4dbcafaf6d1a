#ifndef GAME_RECORD_CHAT_ITEM_H
#define GAME_RECORD_CHAT_ITEM_H

// One line of the chat list: who spoke and what.
struct chat_item
{
    char name[64];
    char text[150];
};

#endif

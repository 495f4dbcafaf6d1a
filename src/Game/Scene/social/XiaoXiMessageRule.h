#ifndef GAME_SCENE_XIAOXIMESSAGERULE_H
#define GAME_SCENE_XIAOXIMESSAGERULE_H

#include <string>

#include "network/MessagesData.h"

// How the mail screen shows one mail by its type: the tab it goes to, the string-table key
// its text starts from, the text of its row and the buttons the row gets.
class XiaoXiMessageRule
{
public:
    enum class Tab
    {
        kNone,
        kSystem,
        kReward,
        kGuestbook,
    };

    enum class Buttons
    {
        kNone,
        kAnswer,        // "A624", while unread
        kTake,          // "A40", while unread
        kArena,         // "A182", always
        kCounterAttack, // "A533", always
        kAcceptRefuse,  // "A573" and "A574", while unread
    };

    // The row's text is bounded as the row's buffer was: 255 bytes and its end.
    static constexpr size_t kRowTextBytes = 255;

    // Types 8, 9, 12 and above, and any other the table lacks, go to no tab.
    static Tab tabOf(const MessagesData& message);
    // "AC_n"; type 6 with the content "0" uses key number 8.
    static std::string keyOf(const MessagesData& message);
    static Buttons buttonsOf(const MessagesData& message);
    // The key's text filled with the content, the item or package it names, cut on a
    // character boundary to the row's size.
    static std::string rowText(const MessagesData& message);
    // The names and counts of a gift package, "name1count1,name2count2"; empty without one.
    static std::string packageText(int packageType);
    // At most the given bytes, never ending inside a UTF-8 character.
    static std::string cutToBytes(const std::string& text, size_t bytes);

private:
    static bool listsPackage(int type);
    static std::string headText(const MessagesData& message);
};

#endif

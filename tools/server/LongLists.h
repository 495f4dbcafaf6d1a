#ifndef TOOLS_SERVER_LONGLISTS_H
#define TOOLS_SERVER_LONGLISTS_H

#include <google/protobuf/message.h>

#include <map>
#include <string>

namespace standin {

// List replies of a set length, for measuring and testing the client's list screens against
// a server that sends far more rows than the world holds: mail, chat, friends, the market's
// items and packages, the arena ladder, props and equipment. The rows are made up, the same
// on every run, and small enough that 100,000 of them stay under the client's 4 MiB reply cap.
class LongLists
{
public:
    // The environment variable the stand-in program reads its row count from.
    static const char kRowsVariable[];
    // The most rows a list is made with.
    static constexpr int kMaxRows = 100000;
    // Props and shop items cycle through the design tables' prop types from this one.
    static constexpr int kFirstPropType = 6000;
    // The bag lists props of these types; the two currency props after them it leaves out.
    static constexpr int kBagPropTypes = 116;
    static constexpr int kShopPropTypes = 118;
    static constexpr int kFirstPackageType = 6084;
    static constexpr int kPackageTypes = 32;
    // Weapons of the grades the equipment list shows, 2 to 6.
    static constexpr int kFirstWeaponType = 2001;
    static constexpr int kWeaponTypes = 5;
    static constexpr int kHeroTypes = 5;
    // The mail's type: plain news, shown on the mail screen's first tab.
    static constexpr int kMailType = 0;

    // A row count from text: a whole number from 0 to kMaxRows; false for anything else.
    static bool parseRows(const char* text, int& rows);
    // Replaces the reply's list with `rows` rows when it is one of the lists above; false,
    // leaving it as it is, for any other reply.
    static bool fill(int rows, google::protobuf::Message& reply);
    // Every list above with `rows` rows and nothing else, in its wire form, by the full name
    // of its message type: bytes that, put after a reply of that type whose list is empty,
    // read as the reply with the list filled (a message read from two pieces holds the rows
    // of both, and the latter's single fields).
    static std::map<std::string, std::string> serializedLists(int rows);

    // What row i of each list says, for the checks of what a screen shows.
    static std::string mailContent(int i);
    static std::string chatName(int i);
    static std::string chatText(int i);
    static std::string friendName(int i);
    static std::string rankName(int i);
    static int propType(int i);
    static int shopType(int i);
    static int packageType(int i);
    static int weaponType(int i);
};

} // namespace standin

#endif

#ifndef TOOLS_SERVER_WORLD_H
#define TOOLS_SERVER_WORLD_H

#include "world.pb.h"

#include <string>

namespace standin {

// The player world: loaded from its text file, changed by the main-road requests,
// never written back (every start begins from the file).
class World
{
public:
    bool loadFile(const std::string& path, std::string& error);
    bool loadText(const std::string& text, std::string& error);

    PlayerWorld& data() { return m_data; }
    const PlayerWorld& data() const { return m_data; }

    Account* account(const std::string& email);
    Player* playerOfAccount(const std::string& email);
    Player* player(const std::string& id);
    // The entry of a player without an account that a list names with its team: the arena
    // ladder's first, then the other lists'.
    const game::Rank* listedPlayer(const std::string& id) const;
    // Whether a player other than the one given already goes by the name.
    bool nameTaken(const std::string& name, const Player& asker) const;
    // A player for an account that has none yet: no role, no name, full stamina.
    Player& createPlayer(const std::string& email);

    // A unique id for a new item of any kind ("prefix-N": world files keep "-" out of their ids).
    std::string newId(const std::string& prefix);

    // Adds what a gift grants to the player: a soul, skill, equipment, prop or fragment by
    // its type's thousands, silver 21001 or gold 21002. False when the world keeps no such kind.
    // The gift then names the record that holds it: a reply hands the gift on, and the game
    // keeps the item under that id and asks for it by that id.
    bool grant(Player& player, game::Gift& gift);

private:
    PlayerWorld m_data;
    long long m_nextId = 1;
};

} // namespace standin

#endif

#ifndef GAME_GAME_SCENE_STOREDBATTLE_H
#define GAME_GAME_SCENE_STOREDBATTLE_H

#include <string>

namespace game {
class Battle;
}

// The two scripted fights of the opening story, kept as resource files of one serialized
// game::Battle each (no header, no length). A file that cannot be read or does not parse
// shows no fight; the story goes on as if it had been watched.
class StoredBattle
{
public:
    static const char kFirstBattle[];
    static const char kSecondBattle[];

    // False for an empty string and for bytes that do not make a complete battle.
    static bool parse(const std::string& bytes, game::Battle& battle);
    // The file's whole content; false when it cannot be opened or read to its end.
    static bool readFile(const std::string& path, std::string& bytes);
    // The battle of a resource under "res/"; false (and logged) when there is none.
    static bool load(const char* resourceName, game::Battle& battle);
    // Pushes a fight of the stored battle (fixedOwnName: the own side is labelled with the
    // story's text instead of the player's name). False, with nothing pushed, when the
    // battle cannot be loaded or the fight scene cannot be made.
    static bool play(const char* resourceName, bool fixedOwnName);
};

#endif

#ifndef GAME_GAME_SCENE_KOUJUEBEAST_H
#define GAME_GAME_SCENE_KOUJUEBEAST_H

class PlayerRecord;

// One of the altar's four beasts: the widgets the altar layout names for it, what the server
// calls it, what each of its levels is worth and the player level that opens it. Its
// experience total lives in the player record.
struct KouJueBeast
{
    enum Type
    {
        kLife = 0,
        kDefence = 1,
        kQi = 2,
        kAttack = 3,
    };
    static constexpr int kCount = 4;

    int type;
    const char* button;
    const char* selector;
    const char* frame;
    // The overview's level, bonus and experience labels.
    const char* currentLabel;
    const char* levelLabel;
    const char* expLabel;
    const char* captions[3];
    // The "type" field of the upgrade request.
    int serverType;
    // What one altar level adds to the attribute.
    int bonus;
    const char* titlePicture;
    const char* attributeKey;

    // Null outside 0 to 3.
    static const KouJueBeast* of(int type);
    // The player level that opens the beast.
    int unlockLevel() const;
    // The beast's total as the record holds it; a negative total counts as none.
    int total(PlayerRecord& record) const;
    void setTotal(PlayerRecord& record, int value) const;
};

#endif

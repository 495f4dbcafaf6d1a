#ifndef GAME_GAME_LAYER_REWARDIMAGES_H
#define GAME_GAME_LAYER_REWARDIMAGES_H

class KeptEquipment;

// The pictures of the reward panels: the frames, card backs and borders of a star (2 to 6;
// null outside, so a star out of range shows no picture) and the small image of a reward id.
class RewardImages
{
public:
    static const char* const kPresentFrame;
    static const char* const kTopFrame;

    static const char* smallFrame(int star);
    static const char* bigFrame(int star);
    static const char* cardBack(int star);
    static const char* cardBorder(int star);
    // The small image of the id (a hero's head, an item's small picture, a fragment as the
    // skill 1022, silver, gold, the present), or null for an id without one. A skill or
    // equipment id replaces the kept record with one of that id.
    static const char* imageById(int id, KeptEquipment& kept);
};

#endif

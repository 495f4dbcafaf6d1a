#ifndef GAME_SCENE_S_TUJIAN_INFO_H
#define GAME_SCENE_S_TUJIAN_INFO_H

#include <string>

// One entry of the collection catalogue.
struct S_TuJian_Info
{
    enum Type
    {
        kHero = 0,
        kWeapon = 1,
        kArmour = 2,
        kHorse = 3,
        kOrnament = 4,
        kSkill = 5
    };

    // The small picture of the id, set each time the grid is built.
    std::string imageName;
    int id = 0;
    // 1-5: the tile's frame, and the level of equipment and skills.
    int grade = 1;
    int type = kHero;
    // Heroes only.
    int country = 0;

    // The string-table key of the entry's name: by type and id, empty for another type.
    std::string GetNameKey() const;
    std::string GetName() const;
};

#endif

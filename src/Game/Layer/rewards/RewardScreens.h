#ifndef GAME_GAME_LAYER_REWARDSCREENS_H
#define GAME_GAME_LAYER_REWARDSCREENS_H

// The screen a reward panel's go-to button opens for a reward: the heroes' soul tab for
// souls, the martial arts for skills, the equipment for equipment, the bag for props and the
// training for fragments.
class RewardScreens
{
public:
    // Whether the prop that stands for the heroes' second tab opens that tab or, like any
    // prop, the bag.
    enum HeroTabProp
    {
        kHeroTabPropOpensTheBag,
        kHeroTabPropOpensTheHeroes
    };

    static void open(int giftType, HeroTabProp heroTabProp);
};

#endif

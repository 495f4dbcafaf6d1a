#ifndef GAME_NETWORK_FIGHTRESULTDATA_H
#define GAME_NETWORK_FIGHTRESULTDATA_H

#include "network/RecordObject.h"

// The result of the last fight and the campaign levels of the fight being started.
class fightResultData : public RecordObject
{
public:
    // Above 0 is a win.
    int rank = 0;
    int giftNum = 0;
    int passMaxLv = 0;
    int passLv = 0;
};

#endif

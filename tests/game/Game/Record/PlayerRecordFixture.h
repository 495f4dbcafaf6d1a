#ifndef TESTS_GAME_GAME_RECORD_PLAYERRECORDFIXTURE_H
#define TESTS_GAME_GAME_RECORD_PLAYERRECORDFIXTURE_H

#include <string>

#include "RecordFixture.h"

class Hero;
class PlayerRecord;

// Design rows every player record test reads, loaded; the record is gone afterwards.
//   heroes 1-19 star 3, hero 20 star 5, talent skill 1001;
//   skills 1001 (3), 1002 (2), 1003 (4), 1004 (3); weapons 2001, 2002 (3), 2003 (5),
//   2005 (2); armour 3001, horse 4001, ornament 5001 (3); props 6001 (grade 2), 6002 (5);
//   fragments 9001-9004 of skill 1101 (4 needed), 9011-9012 of skill 1102 (2 needed);
//   hero experience: level 2 from 100, level 3 from 300 (at star 3: 50 and 150);
//   a won stage gives 7 player experience at level 1, 9 at level 2.
class PlayerRecordFixture : public RecordFixture
{
public:
    static const int kOwnSkill = 1001;
    static const int kStarFiveHero = 20;

    static PlayerRecord& record();
    // A hero of the id with its own skill, not in any list.
    static Hero* makeHero(int id, int level = 1, const std::string& uniqueId = std::string());

protected:
    void SetUp() override;
};

#endif

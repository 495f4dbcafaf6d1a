#ifndef TESTS_GAME_GAMESHELLFIXTURE_H
#define TESTS_GAME_GAMESHELLFIXTURE_H

#include "ResourceTreeFixture.h"

// A resource root and writable directory of the test's own; every singleton of the game
// shell and the settings store are gone afterwards.
class GameShellFixture : public ResourceTreeFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new run of the program as far as the shell's state goes: only settings on disk stay.
    void restart();
};

#endif

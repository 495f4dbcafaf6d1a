#ifndef GAME_SLAYER_SHARELAYERCLASSES_H
#define GAME_SLAYER_SHARELAYERCLASSES_H

// The game's own classes of the tab bar (100), the notice marquee (102), the player board
// (105) and the player info strip (108), handed to the shared-layer factory in place of
// its stand-ins; once at start-up, before the shared layers are first made.
void RegisterShareLayerClasses();
// The factory's stand-ins again, for tests that want them.
void UnregisterShareLayerClasses();

#endif

#ifndef GAME_GAME_LAYER_ZHENGTAOWAIT_H
#define GAME_GAME_LAYER_ZHENGTAOWAIT_H

// The seconds this player still waits before attacking the crusade boss for free. The crusade
// page publishes it every second; the defeat panel shows it. It stands apart so the panel
// and the page need not know each other for it.
constexpr int kCrusadeWaitAtStart = 120;
extern int g_nwait;

#endif

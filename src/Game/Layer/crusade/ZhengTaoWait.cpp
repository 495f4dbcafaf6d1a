/*
 * Holds the shared wait counter, which starts at 120 seconds.
 */
#include "Game/Layer/crusade/ZhengTaoWait.h"

int g_nwait = kCrusadeWaitAtStart;

/*
 * Defines the global g_nwait and starts it at kCrusadeWaitAtStart.
 */
#include "Game/Layer/ZhengTaoWait.h"

int g_nwait = kCrusadeWaitAtStart;

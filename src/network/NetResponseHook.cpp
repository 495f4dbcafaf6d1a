/*
 * Keeps the single installed hook pointer; installing another replaces it without deleting it.
 */
#include "network/NetResponseHook.h"

NetResponseHook* NetResponseHook::s_current = nullptr;

void NetResponseHook::Install(NetResponseHook* hook)
{
    s_current = hook;
}

NetResponseHook* NetResponseHook::Current()
{
    return s_current;
}

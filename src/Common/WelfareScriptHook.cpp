/*
 * Holds the one installed hook as a bare pointer; a later install replaces it.
 */
#include "Common/WelfareScriptHook.h"

WelfareScriptHook* WelfareScriptHook::s_current = nullptr;

void WelfareScriptHook::Install(WelfareScriptHook* hook)
{
    s_current = hook;
}

WelfareScriptHook* WelfareScriptHook::Current()
{
    return s_current;
}

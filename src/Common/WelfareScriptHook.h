#ifndef GAME_COMMON_WELFARESCRIPTHOOK_H
#define GAME_COMMON_WELFARESCRIPTHOOK_H

// What the welfare page runs in the scripts each time it enters, after its own set-up: the
// page is written in Lua. The layer that owns the script engine installs one; with none
// installed the page shows without its script.
class WelfareScriptHook
{
public:
    virtual ~WelfareScriptHook() = default;

    virtual void runMain() = 0;

    // Not owned; null removes it.
    static void Install(WelfareScriptHook* hook);
    static WelfareScriptHook* Current();

private:
    static WelfareScriptHook* s_current;
};

#endif

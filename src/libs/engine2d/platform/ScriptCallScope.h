#ifndef ENGINE2D_PLATFORM_SCRIPTCALLSCOPE_H
#define ENGINE2D_PLATFORM_SCRIPTCALLSCOPE_H

#include "platform/ScriptFileAccess.h"

NS_CC_BEGIN

// Marks a script call on this thread for as long as it runs, however it ends: the files the
// engine opens meanwhile are the script's (ScriptFileAccess).
class ScriptCallScope
{
public:
    ScriptCallScope() { ScriptFileAccess::enterScriptCall(); }
    ~ScriptCallScope() { ScriptFileAccess::leaveScriptCall(); }
    ScriptCallScope(const ScriptCallScope&) = delete;
    ScriptCallScope& operator=(const ScriptCallScope&) = delete;
};

NS_CC_END

#endif

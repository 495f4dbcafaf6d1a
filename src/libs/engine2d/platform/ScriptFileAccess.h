#ifndef ENGINE2D_PLATFORM_SCRIPTFILEACCESS_H
#define ENGINE2D_PLATFORM_SCRIPTFILEACCESS_H

#include <set>
#include <string>
#include <vector>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// Which files a script may reach by name. Scripts come from the resources and from hot
// updates, and the engine's file functions are theirs through the bindings, so while a script
// call runs on this thread (ScriptCallScope) reads reach only the resource roots (the resource
// root and the search paths) and the writable directory, and writes only the writable
// directory. A name is resolved, symbolic links included, before it is checked. The engine's
// own calls outside a script call are not limited.
class ScriptFileAccess
{
public:
    // The writable directory's folder that an update unpacks into: its scripts may run.
    static const char kUpdateFolder[];

    // Whether a script call runs on this thread.
    static bool confining();
    static void enterScriptCall();
    static void leaveScriptCall();

    // True outside script calls; inside one, true only under a root. A refusal is logged as
    // one line naming the path.
    static bool mayRead(const std::string& path);
    static bool mayWrite(const std::string& path);
    // Script source, whoever asks: only under a resource root, the update folder or one of the
    // folders the engine itself named for modules.
    static bool mayLoadScript(const std::string& path, const std::vector<std::string>& moduleFolders = {});

    // A search path a script added: it is searched like the others, but it is no resource root,
    // so it widens neither what scripts may read nor where their modules may come from.
    static void noteSearchPathOfScript(const std::string& searchPath);

private:
    static std::vector<std::string> resourceRoots();
    static std::string writableRoot();
    static std::string resolved(const std::string& path);
    static bool isUnder(const std::string& path, const std::vector<std::string>& roots);
    static bool allowedOrLogged(bool allowed, const char* access, const std::string& path);

    static std::set<std::string> s_searchPathsOfScripts;
};

NS_CC_END

#endif

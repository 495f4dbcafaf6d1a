/*
 * Decides whether a path may be read, written or loaded as script by resolving it and comparing it
 * with a list of resolved root folders. Reads and writes are checked only while this thread's call
 * depth is above zero; script loads are checked at any depth. The roots are built anew for each
 * check, so a changed search path or writable directory counts from the next one. The set of
 * search paths added by scripts is shared by all threads, the depth is not.
 */
#include "platform/ScriptFileAccess.h"

#include <filesystem>

#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCFileUtilsLinux.h"

NS_CC_BEGIN

namespace {

// A depth rather than a flag: when one script call runs inside another, leaving the inner one goes
// from 2 to 1 and the thread stays confined.
thread_local int t_scriptCallDepth = 0;

const char kReadAccess[] = "read";
const char kWriteAccess[] = "write";
const char kScriptAccess[] = "script load";

} // namespace

const char ScriptFileAccess::kUpdateFolder[] = "tmpdir/";

std::set<std::string> ScriptFileAccess::s_searchPathsOfScripts;

bool ScriptFileAccess::confining()
{
    return t_scriptCallDepth > 0;
}

void ScriptFileAccess::enterScriptCall()
{
    ++t_scriptCallDepth;
}

void ScriptFileAccess::leaveScriptCall()
{
    --t_scriptCallDepth;
}

bool ScriptFileAccess::mayRead(const std::string& path)
{
    if (!confining())
    {
        return true;
    }
    std::vector<std::string> roots = resourceRoots();
    roots.push_back(writableRoot());
    return allowedOrLogged(isUnder(path, roots), kReadAccess, path);
}

bool ScriptFileAccess::mayWrite(const std::string& path)
{
    return !confining() || allowedOrLogged(isUnder(path, {writableRoot()}), kWriteAccess, path);
}

bool ScriptFileAccess::mayLoadScript(const std::string& path, const std::vector<std::string>& moduleFolders)
{
    std::vector<std::string> roots = resourceRoots();
    for (const std::string& folder : moduleFolders)
    {
        roots.push_back(resolved(folder));
    }
    // The writable directory as a whole is not added as a root here, unlike in mayRead.
    roots.push_back(resolved(CCFileUtils::sharedFileUtils()->getWritablePath() + kUpdateFolder));
    return allowedOrLogged(isUnder(path, roots), kScriptAccess, path);
}

void ScriptFileAccess::noteSearchPathOfScript(const std::string& searchPath)
{
    s_searchPathsOfScripts.insert(searchPath);
}

std::vector<std::string> ScriptFileAccess::resourceRoots()
{
    const std::string resourceRoot = CCFileUtilsLinux::getResourceRoot();
    std::vector<std::string> roots{resolved(resourceRoot)};
    for (const std::string& searchPath : CCFileUtils::sharedFileUtils()->getSearchPaths())
    {
        // Compared as plain text, so a path must be noted in the same spelling that getSearchPaths
        // returns.
        if (s_searchPathsOfScripts.count(searchPath) != 0)
        {
            continue;
        }
        // A relative search path is appended to the resource root as it stands; an empty one
        // yields the resource root again.
        const bool absolute = !searchPath.empty() && searchPath[0] == '/';
        roots.push_back(resolved(absolute ? searchPath : resourceRoot + searchPath));
    }
    return roots;
}

std::string ScriptFileAccess::writableRoot()
{
    return resolved(CCFileUtils::sharedFileUtils()->getWritablePath());
}

// Absolute, without "." or ".." parts, with every symbolic link of its existing part
// followed, and without a closing slash.
std::string ScriptFileAccess::resolved(const std::string& path)
{
    std::error_code error;
    std::filesystem::path full = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    std::string text = full.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
    {
        text.pop_back();
    }
    return text;
}

bool ScriptFileAccess::isUnder(const std::string& path, const std::vector<std::string>& roots)
{
    if (path.empty())
    {
        return false;
    }
    const std::string target = resolved(path);
    for (const std::string& root : roots)
    {
        // The slash added to the root keeps sibling folders out: under the root /data/game,
        // /data/game/a matches but /data/game2 does not. The root "/" needs its own case, because
        // adding a slash would make it "//".
        if (target == root || root == "/" || target.compare(0, root.size() + 1, root + "/") == 0)
        {
            return true;
        }
    }
    return false;
}

bool ScriptFileAccess::allowedOrLogged(bool allowed, const char* access, const std::string& path)
{
    if (!allowed)
    {
        CCLog("engine2d: script %s refused outside the game's folders: %s", access, path.c_str());
    }
    return allowed;
}

NS_CC_END

#ifndef GAME_COMMON_RESMANAGER_H
#define GAME_COMMON_RESMANAGER_H

// Names every resource the game opens: each builder formats a path under "res/" into the
// next of 12 shared buffers and returns it, so a path stays valid for 12 further calls.
// Callers use a path at once or copy it. Main thread only.
class ResManager
{
public:
    // Made on first use; the application's shutdown destroys it.
    static ResManager* GetSingletonPtr();
    static void destroy();

    ResManager();

    const char* GetPath(const char* name);
    const char* GetImagePath(const char* name);
    const char* GetScriptPath(const char* name);
    const char* GetAnimationPath(const char* name);
    const char* GetSoudnPath(const char* name);
    // The layout file of a layout name, in the language of the texts.
    const char* GetJsonPath(const char* name);
    // Widget names are used as they are.
    const char* GetUIPath(const char* name);

private:
    static ResManager* m_ptr;

    // A path longer than a buffer holds is refused with a log line: the result is empty.
    const char* format(const char* pattern, const char* name);

    int m_index;
};

#endif

#ifndef EXTENSIONS_EDITOR_READER_CCSSCENEREADER_H
#define EXTENSIONS_EDITOR_READER_CCSSCENEREADER_H

#include "ExtensionMacros.h"

NS_CC_EXT_BEGIN

// The scene reader of the editor tools. It keeps no state; its purge is where the
// dictionary helper is let go when the game's scene manager ends.
class CCSSceneReader
{
public:
    static CCSSceneReader* sharedSceneReader();
    // Deletes the reader and purges the dictionary helper.
    static void purgeSceneReader();

private:
    CCSSceneReader() = default;
};

NS_CC_EXT_END

#endif

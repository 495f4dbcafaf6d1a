#ifndef SOUNDKIT_CDASYNCHBUFFERLOADER_H
#define SOUNDKIT_CDASYNCHBUFFERLOADER_H

#include "cocoa/CCObject.h"

namespace engine2d {
class CCArray;
}

class CDSoundEngine;

// Loads a list of buffer requests one after the other on a background thread, raising the
// engine's load progress as it goes, and posts kCDN_AsynchLoadComplete when done.
class CDAsynchBufferLoader : public engine2d::CCObject
{
public:
    // Made and released on the engine's thread; the engine joins the loader before it goes,
    // so it is not retained here.
    CDAsynchBufferLoader(engine2d::CCArray* loadRequests, CDSoundEngine* soundEngine);
    ~CDAsynchBufferLoader() override;

    // The body run on the background thread.
    void main();

private:
    engine2d::CCArray* _loadRequests;
    CDSoundEngine* _soundEngine;
};

#endif

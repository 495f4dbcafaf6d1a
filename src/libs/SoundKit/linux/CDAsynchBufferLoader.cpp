/*
 * Walks a retained array of load requests, hands each one's sound id and path to the engine, and
 * moves the progress from 0 to 1 before posting completion.
 */
#include "CDAsynchBufferLoader.h"

#include "CDBufferLoadRequest.h"
#include "CDNotificationCenter.h"
#include "CDSoundEngine.h"
#include "cocoa/CCArray.h"

CDAsynchBufferLoader::CDAsynchBufferLoader(engine2d::CCArray* loadRequests, CDSoundEngine* soundEngine)
    : _loadRequests(loadRequests)
    , _soundEngine(soundEngine)
{
    CC_SAFE_RETAIN(_loadRequests);
}

CDAsynchBufferLoader::~CDAsynchBufferLoader()
{
    CC_SAFE_RELEASE(_loadRequests);
}

void CDAsynchBufferLoader::main()
{
    _soundEngine->setAsynchLoadProgress(0.0f);
    const unsigned int total = _loadRequests ? _loadRequests->count() : 0;
    for (unsigned int i = 0; i < total; ++i)
    {
        CDBufferLoadRequest* request = dynamic_cast<CDBufferLoadRequest*>(_loadRequests->objectAtIndex(i));
        if (request)
        {
            _soundEngine->loadBuffer(request->soundId(), request->filePath().c_str());
        }
        // Entries of another type are skipped but still counted: with 4 entries each step adds
        // 0.25.
        _soundEngine->setAsynchLoadProgress(_soundEngine->asynchLoadProgress() + 1.0f / total);
    }
    // Sets the end value exactly, since the steps may round and an empty or null list takes none.
    _soundEngine->setAsynchLoadProgress(1.0f);
    CDNotificationCenter::defaultCenter()->postNotification(kCDN_AsynchLoadComplete);
}

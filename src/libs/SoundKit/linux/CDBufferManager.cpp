/*
 * Gives each loaded file path an integer id and has the sound engine load the file under it. A
 * known path returns its id without loading again, and freed ids are used before the counter
 * grows. initWithEngine must succeed first; the engine is then retained until the manager dies.
 */
#include "CDBufferManager.h"

#include "CDSoundEngine.h"

CDBufferManager::CDBufferManager()
    : soundEngine(nullptr)
    , nextBufferId(0)
{
}

CDBufferManager::~CDBufferManager()
{
    CC_SAFE_RELEASE(soundEngine);
}

bool CDBufferManager::initWithEngine(CDSoundEngine* theSoundEngine)
{
    if (!theSoundEngine)
    {
        return false;
    }
    soundEngine = theSoundEngine;
    soundEngine->retain();
    nextBufferId = 0;
    return true;
}

int CDBufferManager::bufferForFile(const std::string& filePath, bool create)
{
    const auto found = loadedBuffers.find(filePath);
    if (found != loadedBuffers.end())
    {
        return found->second;
    }
    if (!create)
    {
        return -1;
    }
    // With ids 0 to 2 in use and 1 released, the next new file gets 1 and the one after it 3.
    int soundId = 0;
    if (!freedBuffers.empty())
    {
        soundId = freedBuffers.back();
        freedBuffers.pop_back();
    }
    else
    {
        soundId = nextBufferId++;
    }
    if (soundEngine->loadBuffer(soundId, filePath.c_str()))
    {
        loadedBuffers[filePath] = soundId;
        return soundId;
    }
    // A failed load returns its id for the next file to use.
    freedBuffers.push_back(soundId);
    return -1;
}

void CDBufferManager::releaseBufferForFile(const std::string& filePath)
{
    const int soundId = bufferForFile(filePath, false);
    if (soundId == -1)
    {
        return;
    }
    soundEngine->unloadBuffer(soundId);
    loadedBuffers.erase(filePath);
    freedBuffers.push_back(soundId);
}

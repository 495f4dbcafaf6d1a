#ifndef SOUNDKIT_CDBUFFERMANAGER_H
#define SOUNDKIT_CDBUFFERMANAGER_H

#include <map>
#include <string>
#include <vector>

#include "cocoa/CCObject.h"

class CDSoundEngine;

// Maps file paths to the sound engine's buffer ids, loading a file into a free id on demand
// and recycling the ids of released files.
class CDBufferManager : public engine2d::CCObject
{
public:
    CDBufferManager();
    ~CDBufferManager() override;
    bool initWithEngine(CDSoundEngine* theSoundEngine);

    // The buffer id of the file, loading it when create is set; -1 when there is none.
    int bufferForFile(const std::string& filePath, bool create);
    void releaseBufferForFile(const std::string& filePath);

private:
    CDSoundEngine* soundEngine;
    std::map<std::string, int> loadedBuffers;
    std::vector<int> freedBuffers;
    int nextBufferId;
};

#endif

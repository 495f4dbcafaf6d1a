#ifndef SOUNDKIT_CDSOUNDENGINE_H
#define SOUNDKIT_CDSOUNDENGINE_H

#include <AL/al.h>
#include <AL/alc.h>

#include <atomic>
#include <mutex>
#include <utility>
#include <thread>
#include <vector>

#include "CDAudioInterruptProtocol.h"
#include "CDConfig.h"
#include "cocoa/CCObject.h"

namespace engine2d {
class CCArray;
}

class CDAsynchBufferLoader;
class CDSoundSource;

struct bufferInfo
{
    ALuint bufferId;
    int bufferState;
    // Always null: OpenAL keeps its own copy of the samples.
    void* bufferData;
    ALenum format;
    ALsizei sizeInBytes;
    ALsizei frequencyInHertz;
};

struct sourceInfo
{
    bool usable;
    ALuint sourceId;
    ALuint attachedBufferId;
};

struct sourceGroup
{
    int startIndex;
    int currentIndex;
    int totalSources;
    bool disabled;
    bool nonInterruptible;
    // Per member: its source index shifted left by one, bit 0 set while a CDSoundSource holds it.
    std::vector<int> sourceStatuses;
};

// Plays short sounds from memory through OpenAL: owns the device and context, a fixed set of
// sources shared out by source groups, and a table of buffers that grows on demand.
class CDSoundEngine : public engine2d::CCObject, public CDAudioInterruptProtocol
{
public:
    // The output rate of every engine created later.
    static void setMixerSampleRate(float sampleRate);

    CDSoundEngine();
    ~CDSoundEngine() override;
    bool init();

    bool loadBuffer(int soundId, const char* filePath);
    bool loadBufferFromData(int soundId, const void* soundData, ALenum format, ALsizei size, ALsizei freq);
    // Loads the requests (CDBufferLoadRequest) on a background thread and returns at once.
    void loadBuffersAsynchronously(engine2d::CCArray* loadRequests);
    bool unloadBuffer(int soundId);
    bool validateBufferId(int soundId);
    float bufferDurationInSeconds(int soundId);
    ALsizei bufferSizeInBytes(int soundId);
    ALsizei bufferFrequencyInHertz(int soundId);

    ALuint playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain, bool loop);
    void stopSound(ALuint sourceId);
    void pauseSound(ALuint sourceId);
    void resumeSound(ALuint sourceId);
    void stopAllSounds();
    void pauseAllSounds();
    void resumeAllSounds();
    void stopSourceGroup(int sourceGroupId);
    // A new autoreleased handle holding a locked source of the group, or null.
    CDSoundSource* soundSourceForSound(int soundId, int sourceGroupId);

    void defineSourceGroups(const int* sourceGroupDefinitions, int total);
    // Entries that are not numbers count as groups of no sources.
    void defineSourceGroups(engine2d::CCArray* sourceGroupDefinitions);
    void setSourceGroupNonInterruptible(int sourceGroupId, bool isNonInterruptible);
    void setSourceGroupEnabled(int sourceGroupId, bool enabled);
    bool sourceGroupEnabled(int sourceGroupId);

    float masterGain();
    void setMasterGain(float newGainValue);
    bool mute() override;
    void setMute(bool newMuteValue) override;
    bool enabled() override;
    void setEnabled(bool newEnabledValue) override;

    int sourceTotal() const { return sourceTotal_; }
    int sourceGroupTotal() const { return _sourceGroupTotal; }
    bool functioning() const { return functioning_; }
    ALenum lastErrorCode() const { return lastErrorCode_; }
    float asynchLoadProgress() const { return asynchLoadProgress_; }
    void setAsynchLoadProgress(float progress) { asynchLoadProgress_ = progress; }
    bool getGainWorks() const { return getGainWorks_; }
    ALCcontext* openALContext() const { return context; }
    int bufferTotalCount() const { return bufferTotal; }

    // Used by CDSoundSource.
    bool _soundSourceAttachToBuffer(CDSoundSource* soundSource, int soundId);
    void _lockSource(int sourceIndex, bool lock);
    ALuint _sourceIdAtIndex(int sourceIndex) const;

private:
    bool _initOpenAL();
    void _generateBuffers(int startIndex, int endIndex);
    void _generateSources();
    void _testGetGain();
    void _resizeBuffers(int increment);
    void _setUpSourceGroups(const int* definitions, int total);
    void _freeSourceGroups();
    int _getSourceIndexForSourceGroup(int sourceGroupId);
    bool _isSourcePlaying(ALuint sourceId) const;
    bool _validSourceGroup(int sourceGroupId) const;
    void _detachBufferFromSources(ALuint bufferName);
    void _applyToAllSources(void (*operation)(ALuint));

    std::vector<sourceInfo> _sources;
    bool getGainWorks_;
    int sourceTotal_;
    std::vector<bufferInfo> _buffers;
    ALCdevice* device;
    ALCcontext* context;
    int bufferTotal;
    std::atomic<ALenum> lastErrorCode_;
    std::recursive_mutex _mutexBufferLoad;
    std::mutex _mutexAsynchLoad;
    int _sourceGroupTotal;
    std::vector<sourceGroup> _sourceGroups;
    std::atomic<float> asynchLoadProgress_;
    bool functioning_;
    float _preMuteGain;
    bool mute_;
    bool enabled_;
    // Joined before the engine goes, so no loader outlives the buffers it fills.
    std::vector<std::pair<std::thread, CDAsynchBufferLoader*>> _asynchLoaders;
};

#endif

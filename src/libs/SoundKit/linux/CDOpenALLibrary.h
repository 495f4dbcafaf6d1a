#ifndef SOUNDKIT_CDOPENALLIBRARY_H
#define SOUNDKIT_CDOPENALLIBRARY_H

#include <AL/al.h>
#include <AL/alc.h>

namespace engine2d {
class CCLateLibrary;
} // namespace engine2d

// The OpenAL calls of the sound engine, the music player and the audio session.
#define CD_OPENAL_CALLS(CALL)                                                                                     \
    CALL(alBufferData)                                                                                            \
    CALL(alDeleteBuffers)                                                                                         \
    CALL(alDeleteSources)                                                                                         \
    CALL(alGenBuffers)                                                                                            \
    CALL(alGenSources)                                                                                            \
    CALL(alGetError)                                                                                              \
    CALL(alGetListenerf)                                                                                          \
    CALL(alGetSource3f)                                                                                           \
    CALL(alGetSourcef)                                                                                            \
    CALL(alGetSourcei)                                                                                            \
    CALL(alListenerf)                                                                                             \
    CALL(alSource3f)                                                                                              \
    CALL(alSourcePause)                                                                                           \
    CALL(alSourcePlay)                                                                                            \
    CALL(alSourceQueueBuffers)                                                                                    \
    CALL(alSourceRewind)                                                                                          \
    CALL(alSourceStop)                                                                                            \
    CALL(alSourceUnqueueBuffers)                                                                                  \
    CALL(alSourcef)                                                                                               \
    CALL(alSourcei)                                                                                               \
    CALL(alcCloseDevice)                                                                                          \
    CALL(alcCreateContext)                                                                                        \
    CALL(alcDestroyContext)                                                                                       \
    CALL(alcGetCurrentContext)                                                                                    \
    CALL(alcGetString)                                                                                            \
    CALL(alcMakeContextCurrent)                                                                                   \
    CALL(alcOpenDevice)

// OpenAL, loaded when sound is first used: with the back ends it names (sndio, ALSA) it is
// libraries that a run which plays nothing, such as a headless frame, never needs.
class CDOpenALLibrary
{
public:
    // Loads OpenAL on the first call; the library stays for the life of the process. The
    // program was built against it: without it, as when the loader could not find it, the
    // program stops, with the reason logged.
    static const CDOpenALLibrary& shared();

#define CD_OPENAL_CALL_POINTER(name) decltype(&::name) name = nullptr;
    CD_OPENAL_CALLS(CD_OPENAL_CALL_POINTER)
#undef CD_OPENAL_CALL_POINTER

private:
    CDOpenALLibrary();
    bool bindCalls(const engine2d::CCLateLibrary& library);
};

inline const CDOpenALLibrary& openAL()
{
    return CDOpenALLibrary::shared();
}

#endif

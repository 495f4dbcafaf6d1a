#ifndef SOUNDKIT_CDCONFIG_H
#define SOUNDKIT_CDCONFIG_H

#include <AL/al.h>

// Limits and special values shared by the sound engine, the audio manager and the facade.

const int CD_SOURCE_LIMIT = 32;
const int CD_BUFFERS_START = 64;
const int CD_BUFFERS_INCREMENT = 16;
const float CD_SAMPLE_RATE_DEFAULT = 44100.0f;

// Sound ids that name no source: nothing was played because something was switched off
// or not loaded, or no source was free (or the play failed).
const ALuint CD_MUTE = 0xFEEDBAB;
const ALuint CD_NO_SOURCE = 0xFEEDFAC;

// Buffer states.
const int CD_BS_EMPTY = 0;
const int CD_BS_LOADED = 1;
const int CD_BS_FAILED = 2;

// Notification names of the audio engine.
extern const char* const kCDN_BadAlContext;
extern const char* const kCDN_AsynchLoadComplete;
extern const char* const kCDN_AudioManagerInitialised;

#endif

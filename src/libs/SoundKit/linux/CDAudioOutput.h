#ifndef SOUNDKIT_LINUX_CDAUDIOOUTPUT_H
#define SOUNDKIT_LINUX_CDAUDIOOUTPUT_H

#include <string>

// Where sound can go on this machine. Without a sound card or a sound server, OpenAL's
// ALSA back end would fill the log with ALSA's own errors; the engine plays into OpenAL's
// null device instead and says so once.
class CDAudioOutput
{
public:
    // A playback device under the device directory ("pcmC0D0p"), a PulseAudio or PipeWire
    // socket under the runtime directory, or a named PulseAudio server.
    static bool exists(const std::string& deviceDirectory, const char* runtimeDirectory, const char* pulseServer);
    // Before OpenAL opens its first device: chooses the null back end when the machine has
    // no output and no back end is chosen already.
    static void chooseNullDeviceWhenAbsent();
};

#endif

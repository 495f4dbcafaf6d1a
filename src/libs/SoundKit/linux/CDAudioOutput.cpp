/*
 * Decides whether the machine has anywhere to send sound and, if not, steers OpenAL to its null
 * back end through an environment variable. The checks run from cheapest to slowest: the named
 * server, then sockets in the runtime directory, then a scan of the device directory. The choice
 * must be made before OpenAL reads the variable.
 */
#include "CDAudioOutput.h"

#include <cstdlib>
#include <filesystem>

#include "platform/CCCommon.h"

namespace {

const char kSoundDevices[] = "/dev/snd";
const char kPlaybackPrefix[] = "pcmC";
const char kPlaybackSuffix = 'p';
const char* const kServerSockets[] = {"pulse/native", "pipewire-0"};
const char kBackEndSetting[] = "ALSOFT_DRIVERS";
const char kNullBackEnd[] = "null";

bool isPlaybackDevice(const std::string& name)
{
    // Compares the first four characters only. An empty name already fails there, so back() is
    // never reached on an empty string; "pcmC0D0p" passes and the capture node "pcmC0D0c" does
    // not.
    return name.compare(0, sizeof(kPlaybackPrefix) - 1, kPlaybackPrefix) == 0 && name.back() == kPlaybackSuffix;
}

bool hasPlaybackDevice(const std::string& deviceDirectory)
{
    std::error_code error;
    // A missing or unreadable directory sets the error instead of throwing, and the answer is then
    // false.
    for (std::filesystem::directory_iterator entry(deviceDirectory, error), end; !error && entry != end;
         entry.increment(error))
    {
        if (isPlaybackDevice(entry->path().filename().string()))
        {
            return true;
        }
    }
    return false;
}

bool hasServerSocket(const char* runtimeDirectory)
{
    if (!runtimeDirectory || !*runtimeDirectory)
    {
        return false;
    }
    std::error_code error;
    for (const char* socket : kServerSockets)
    {
        if (std::filesystem::exists(std::filesystem::path(runtimeDirectory) / socket, error))
        {
            return true;
        }
    }
    return false;
}

} // namespace

bool CDAudioOutput::exists(const std::string& deviceDirectory, const char* runtimeDirectory, const char* pulseServer)
{
    return (pulseServer && *pulseServer) || hasServerSocket(runtimeDirectory) || hasPlaybackDevice(deviceDirectory);
}

void CDAudioOutput::chooseNullDeviceWhenAbsent()
{
    // Once chosen, the setting itself keeps later engines from saying it again.
    if (std::getenv(kBackEndSetting)
        || exists(kSoundDevices, std::getenv("XDG_RUNTIME_DIR"), std::getenv("PULSE_SERVER")))
    {
        return;
    }
    // The final 0 tells setenv not to overwrite an existing value.
    setenv(kBackEndSetting, kNullBackEnd, 0);
    engine2d::CCLog("audio: no sound card or sound server found; sound plays into OpenAL's null device");
}

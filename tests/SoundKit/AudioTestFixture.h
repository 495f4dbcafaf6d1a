#ifndef TESTS_SOUNDKIT_AUDIOTESTFIXTURE_H
#define TESTS_SOUNDKIT_AUDIOTESTFIXTURE_H

#include <functional>
#include <string>

#include "AudioFiles.h"
#include "ResourceTreeFixture.h"

// Sound files made by the test in its own resource root, and a frame pump for the music
// streams; the audio singletons, the session settings and the director are reset afterwards.
class AudioTestFixture : public ResourceTreeFixture
{
protected:
    void TearDown() override;

    // Writes a tone into the resource root and returns its absolute path.
    std::string writeTone(const std::string& name, const audiotest::ToneSpec& spec);
    std::string writeTone(const std::string& name, double seconds);

    // Runs scheduler frames of 1/60 s until the condition holds or the time limit of real
    // time is over; music plays in real time. True when the condition came true.
    bool pumpUntil(const std::function<bool()>& condition);
    // Runs frames for this much real time.
    void pumpFor(double seconds);
};

#endif

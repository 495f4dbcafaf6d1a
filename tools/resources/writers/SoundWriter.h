#ifndef TOOLS_RESOURCES_WRITERS_SOUNDWRITER_H
#define TOOLS_RESOURCES_WRITERS_SOUNDWRITER_H

#include <string>

namespace resgen {

// Writes short MP3 sounds through libsndfile: a quiet sine tone, mono.
class SoundWriter
{
public:
    static const int kSampleRate = 22050;

    // False when the file cannot be written (libsndfile's reason goes to `error`).
    static bool writeTone(const std::string& path, double seconds, double frequency, std::string* error);
};

} // namespace resgen

#endif

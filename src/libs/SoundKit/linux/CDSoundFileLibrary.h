#ifndef SOUNDKIT_CDSOUNDFILELIBRARY_H
#define SOUNDKIT_CDSOUNDFILELIBRARY_H

#include <sndfile.h>

namespace engine2d {
class CCLateLibrary;
} // namespace engine2d

// The libsndfile calls of the audio decoders and the music player.
#define CD_SOUNDFILE_CALLS(CALL)                                                                                  \
    CALL(sf_close)                                                                                                \
    CALL(sf_error)                                                                                                \
    CALL(sf_open)                                                                                                 \
    CALL(sf_read_raw)                                                                                             \
    CALL(sf_readf_short)                                                                                          \
    CALL(sf_seek)

// libsndfile, loaded when the first sound file is read: with its codecs (FLAC, Vorbis, Opus,
// MPEG) it is eight libraries that a run which plays nothing never needs.
class CDSoundFileLibrary
{
public:
    // Loads libsndfile on the first call; the library stays for the life of the process. The
    // program was built against it: without it, as when the loader could not find it, the
    // program stops, with the reason logged.
    static const CDSoundFileLibrary& shared();

#define CD_SOUNDFILE_CALL_POINTER(name) decltype(&::name) name = nullptr;
    CD_SOUNDFILE_CALLS(CD_SOUNDFILE_CALL_POINTER)
#undef CD_SOUNDFILE_CALL_POINTER

private:
    CDSoundFileLibrary();
    bool bindCalls(const engine2d::CCLateLibrary& library);
};

inline const CDSoundFileLibrary& soundFile()
{
    return CDSoundFileLibrary::shared();
}

#endif

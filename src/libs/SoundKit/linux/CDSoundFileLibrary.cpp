/*
 * Fills one shared, constant table with the libsndfile entry points at run time and aborts the
 * process if the library or a call is absent.
 */
#include "CDSoundFileLibrary.h"

#include <cstdlib>

#include "platform/linux/CCLateLibrary.h"

using engine2d::CCLateLibrary;

namespace {

const char kSoundFileLibraryName[] = "libsndfile.so.1";

} // namespace

const CDSoundFileLibrary& CDSoundFileLibrary::shared()
{
    static const CDSoundFileLibrary library;
    return library;
}

CDSoundFileLibrary::CDSoundFileLibrary()
{
    const CCLateLibrary library(kSoundFileLibraryName);
    if (!library.isOpen() || !bindCalls(library))
    {
        std::abort();
    }
}

bool CDSoundFileLibrary::bindCalls(const CCLateLibrary& library)
{
    // bind stands left of && so that it still runs for the remaining names after one has failed.
    bool allFound = true;
#define CD_SOUNDFILE_BIND_CALL(name) allFound = library.bind(name, #name) && allFound;
    CD_SOUNDFILE_CALLS(CD_SOUNDFILE_BIND_CALL)
#undef CD_SOUNDFILE_BIND_CALL
    return allFound;
}

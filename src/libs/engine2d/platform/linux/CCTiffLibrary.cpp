/*
 * Fills the table of libtiff call pointers once: shared builds the one instance, whose constructor
 * opens the library and binds the listed calls.
 */
#include "platform/linux/CCTiffLibrary.h"

#include "platform/linux/CCLateLibrary.h"

NS_CC_BEGIN

namespace {

const char kTiffLibraryName[] = "libtiff.so.6";

} // namespace

const CCTiffLibrary& CCTiffLibrary::shared()
{
    static const CCTiffLibrary library;
    return library;
}

CCTiffLibrary::CCTiffLibrary()
    : m_bLoaded(false)
{
    const CCLateLibrary library(kTiffLibraryName);
    m_bLoaded = library.isOpen() && bindCalls(library);
}

bool CCTiffLibrary::bindCalls(const CCLateLibrary& library)
{
    bool allFound = true;
// The bind stands before &&, so one missing call does not stop the rest from being tried.
#define CC_TIFF_BIND_CALL(name) allFound = library.bind(name, "TIFF" #name) && allFound;
    CC_TIFF_CALLS(CC_TIFF_BIND_CALL)
#undef CC_TIFF_BIND_CALL
    return allFound;
}

bool CCTiffLibrary::isLoaded() const
{
    return m_bLoaded;
}

NS_CC_END

/*
 * Decodes TIFF bytes through libtiff's RGBA reader, using function pointers from a library that is
 * loaded separately and may be absent. The source struct acts as the file: callbacks read and seek
 * in it, and it lives on decode's stack until the handle is closed. The raster is written straight
 * into the bitmap's memory and then reordered in place. Alpha comes back premultiplied, and the
 * bitmap is marked so.
 */
#include "platform/linux/CCImageTiff.h"

#include <cstdarg>
#include <cstring>

#include "platform/linux/CCTiffLibrary.h"

NS_CC_BEGIN

namespace {

// The two letters name the byte order, and 42 follows as a 16-bit number in that order.
const unsigned char kLittleEndianMagic[] = {'I', 'I', 42, 0};
const unsigned char kBigEndianMagic[] = {'M', 'M', 0, 42};

// Passed to libtiff as its file handle. Seeking may leave the offset beyond the length, so reads
// have to check it.
struct TiffSource
{
    const unsigned char* data;
    toff_t length;
    toff_t offset;
};

tmsize_t readFromMemory(thandle_t handle, void* target, tmsize_t count)
{
    TiffSource* source = static_cast<TiffSource*>(handle);
    // Besides ending reads past the end, this keeps the unsigned subtraction below from wrapping.
    if (count < 0 || source->offset >= source->length)
    {
        return 0;
    }
    const toff_t available = source->length - source->offset;
    // A request running past the end is shortened: with 10 bytes left, asking for 16 returns 10.
    const toff_t copied = static_cast<toff_t>(count) < available ? static_cast<toff_t>(count) : available;
    memcpy(target, source->data + source->offset, copied);
    source->offset += copied;
    return static_cast<tmsize_t>(copied);
}

tmsize_t refuseWrite(thandle_t, void*, tmsize_t)
{
    return -1;
}

// Moves the cursor without clamping it; readFromMemory deals with a position past the end. A
// whence other than current or end counts from the start.
toff_t seekInMemory(thandle_t handle, toff_t offset, int whence)
{
    TiffSource* source = static_cast<TiffSource*>(handle);
    toff_t base = 0;
    if (whence == SEEK_CUR)
    {
        base = source->offset;
    }
    else if (whence == SEEK_END)
    {
        base = source->length;
    }
    source->offset = base + offset;
    return source->offset;
}

// The bytes belong to the caller, so there is nothing to release.
int closeNothing(thandle_t)
{
    return 0;
}

toff_t memorySize(thandle_t handle)
{
    return static_cast<TiffSource*>(handle)->length;
}

// Returning 0 says that mapping is unavailable, so libtiff goes through the read callback.
int mapNothing(thandle_t, void**, toff_t*)
{
    return 0;
}

void unmapNothing(thandle_t, void*, toff_t) {}

// Decode failures stay silent.
int swallowMessage(TIFF*, void*, const char*, const char*, va_list)
{
    // A non-zero result marks the message as handled, which keeps libtiff from passing it on to
    // its global handlers.
    return 1;
}

TIFF* openInMemory(const CCTiffLibrary& libtiff, TiffSource& source)
{
    TIFFOpenOptions* options = libtiff.OpenOptionsAlloc();
    libtiff.OpenOptionsSetErrorHandlerExtR(options, swallowMessage, nullptr);
    libtiff.OpenOptionsSetWarningHandlerExtR(options, swallowMessage, nullptr);
    // Strip and tile buffers follow sizes from the file, not the bitmap's.
    libtiff.OpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(CCImageBitmap::maxBytes()));
    TIFF* tiff = libtiff.ClientOpenExt("memory", "rm", &source, readFromMemory, refuseWrite, seekInMemory,
                                   closeNothing, memorySize, mapNothing, unmapNothing, options);
    // The options are needed only during the open call, so they are freed whether or not it
    // succeeded.
    libtiff.OpenOptionsFree(options);
    return tiff;
}

// libtiff packs each pixel in a native 32-bit word; the bitmap wants bytes R, G, B, A.
void unpackRasterInPlace(CCImageBitmap& out)
{
    unsigned char* pixel = out.pixels.get();
    unsigned char* end = pixel + out.byteCount();
    for (; pixel < end; pixel += CCImageBitmap::kBytesPerPixel)
    {
        uint32_t packed;
        // The whole word is copied out before its bytes are overwritten, which is what makes
        // working in place possible.
        memcpy(&packed, pixel, sizeof(packed));
        pixel[0] = static_cast<unsigned char>(TIFFGetR(packed));
        pixel[1] = static_cast<unsigned char>(TIFFGetG(packed));
        pixel[2] = static_cast<unsigned char>(TIFFGetB(packed));
        pixel[3] = static_cast<unsigned char>(TIFFGetA(packed));
    }
}

bool readRgba(const CCTiffLibrary& libtiff, TIFF* tiff, CCImageBitmap& out)
{
    char message[1024];
    TIFFRGBAImage image;
    // The 0 asks libtiff not to stop at the first read error. RGBAImageEnd is owed only once
    // RGBAImageBegin has succeeded, so this early return skips it.
    if (!libtiff.RGBAImageOK(tiff, message) || !libtiff.RGBAImageBegin(&image, tiff, 0, message))
    {
        return false;
    }
    // Set after RGBAImageBegin, which fills the struct, and before the read, so the top row comes
    // first.
    image.req_orientation = ORIENTATION_TOPLEFT;
    bool ok = out.allocate(image.width, image.height);
    if (ok)
    {
        // A damaged strip is passed over rather than failing the picture; it stays clear.
        std::memset(out.pixels.get(), 0, out.byteCount());
        uint32_t* raster = reinterpret_cast<uint32_t*>(out.pixels.get());
        ok = libtiff.RGBAImageGet(&image, raster, out.width, out.height) != 0;
        unpackRasterInPlace(out);
        out.hasAlpha = image.alpha != 0;
        out.premultiplied = out.hasAlpha;
    }
    // A failed allocation falls through to here instead of returning early, because the image
    // still has to be ended.
    libtiff.RGBAImageEnd(&image);
    return ok;
}

} // namespace

bool CCImageTiff::isTiff(const unsigned char* data, std::size_t length)
{
    // The length is checked before the four bytes are compared.
    return length >= sizeof(kLittleEndianMagic)
        && (memcmp(data, kLittleEndianMagic, sizeof(kLittleEndianMagic)) == 0
            || memcmp(data, kBigEndianMagic, sizeof(kBigEndianMagic)) == 0);
}

bool CCImageTiff::decode(const unsigned char* data, std::size_t length, CCImageBitmap& out)
{
    if (!isTiff(data, length))
    {
        return false;
    }
    // Without the library, TIFF files simply fail to decode.
    const CCTiffLibrary& libtiff = CCTiffLibrary::shared();
    if (!libtiff.isLoaded())
    {
        return false;
    }
    TiffSource source = {data, static_cast<toff_t>(length), 0};
    TIFF* tiff = openInMemory(libtiff, source);
    if (!tiff)
    {
        return false;
    }
    const bool ok = readRgba(libtiff, tiff, out);
    libtiff.Close(tiff);
    return ok;
}

NS_CC_END

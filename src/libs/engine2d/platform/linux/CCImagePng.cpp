/*
 * Decodes PNG bytes to RGBA and encodes RGB or RGBA rows to PNG, with libpng reading from and
 * writing to memory through callbacks. Decoding checks the signature, reads the header, tests
 * whether the file is long enough for the claimed size, allocates the bitmap, and then lets libpng
 * write straight into its rows. Errors jump back into readPng or writePng, which return false so
 * that their callers can destroy the libpng structs.
 */
#include "platform/linux/CCImagePng.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>

NS_CC_BEGIN

namespace {

const std::size_t kSignatureLength = 8;
// Deflate turns two bits (a length code and a distance code) into at most 258 bytes, so a
// stream never inflates to more than 1032 times its size.
const std::uint64_t kMaxInflateRatio = 1032;
const std::uint64_t kBitsPerByte = 8;

// A read cursor over the caller's bytes, which it does not own. The offset never passes the
// length, because readFromMemory checks before advancing.
struct PngSource
{
    const unsigned char* data;
    std::size_t length;
    std::size_t offset;
};

void readFromMemory(png_structp png, png_bytep target, png_size_t count)
{
    PngSource* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // Comparing with what remains, rather than adding count to the offset, cannot overflow.
    // png_error does not return, so the copy below runs only when enough bytes are left.
    if (count > source->length - source->offset)
    {
        png_error(png, "truncated");
    }
    memcpy(target, source->data + source->offset, count);
    source->offset += count;
}

void appendToVector(png_structp png, png_bytep bytes, png_size_t count)
{
    std::vector<unsigned char>* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), bytes, bytes + count);
}

// A vector has nothing to flush, but passing null instead would select libpng's default, which
// treats the io pointer as a FILE.
void flushNothing(png_structp) {}

// libpng reports through longjmp; decode failures stay silent.
void stopOnError(png_structp png, png_const_charp)
{
    // libpng requires its error handler not to return.
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Every transform that brings a PNG to 8-bit RGBA; the fourth byte is opaque when
// the source has no alpha.
void requestRgba(png_structp png, png_infop info)
{
    const png_byte colorType = png_get_color_type(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
    {
        // Palette indices become RGB triples, so the later steps see ordinary colour.
        png_set_palette_to_rgb(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
    {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    // Transparency stored as a separate chunk becomes a real alpha channel, which the filler below
    // then leaves alone.
    if (png_get_valid(png, info, PNG_INFO_tRNS))
    {
        png_set_tRNS_to_alpha(png);
    }
    png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
    {
        png_set_gray_to_rgb(png);
    }
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Lets png_read_image run all the passes of an interlaced file.
    png_set_interlace_handling(png);
    // Comes last, since it applies the requested transforms to the row layout libpng will produce.
    png_read_update_info(png, info);
}

// The pixel rows of the file are compressed inside it: a file too short to inflate to
// them cannot hold the picture its header claims, whatever the rest of it says.
bool couldHoldPixels(png_structp png, png_infop info, std::size_t fileLength)
{
    // Depth and channels must be those stored in the file, so this runs before requestRgba changes
    // them.
    const std::uint64_t bitsPerPixel =
        static_cast<std::uint64_t>(png_get_bit_depth(png, info)) * png_get_channels(png, info);
    const std::uint64_t pixelBytes = static_cast<std::uint64_t>(png_get_image_width(png, info))
                                   * png_get_image_height(png, info) * bitsPerPixel / kBitsPerByte;
    // For 1000 by 1000 pixels of 8-bit RGBA, 4,000,000 bytes divided by 1032 gives 3875, so a file
    // shorter than 3875 bytes is refused.
    return pixelBytes / kMaxInflateRatio <= fileLength;
}

bool sourceHasAlpha(png_structp png, png_infop info)
{
    // Alpha comes either from the colour type or from a transparency chunk, which a palette, grey
    // or RGB file may carry.
    return (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0
        || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
}

// Kept free of objects with destructors: libpng leaves it through longjmp.
bool readPng(png_structp png, png_infop info, PngSource* source, CCImageBitmap* out,
             std::vector<png_bytep>* rows)
{
    if (setjmp(png_jmpbuf(png)))
    {
        return false;
    }
    png_set_read_fn(png, source, readFromMemory);
    png_read_info(png, info);
    out->hasAlpha = sourceHasAlpha(png, info);
    // The length test runs first, so an implausible header is turned down before any pixel memory
    // is requested.
    if (!couldHoldPixels(png, info, source->length)
        || !out->allocate(png_get_image_width(png, info), png_get_image_height(png, info)))
    {
        return false;
    }
    requestRgba(png, info);
    // The vector belongs to decode, so it is still destroyed normally when an error jumps out of
    // this function.
    rows->resize(out->height);
    for (unsigned y = 0; y < out->height; ++y)
    {
        (*rows)[y] = out->row(y);
    }
    png_read_image(png, rows->data());
    // Reads the chunks after the pixels; an error there also fails the decode.
    png_read_end(png, nullptr);
    return true;
}

bool writePng(png_structp png, png_infop info, const unsigned char* pixels, unsigned width,
              unsigned height, int channels, std::vector<unsigned char>* out)
{
    if (setjmp(png_jmpbuf(png)))
    {
        return false;
    }
    png_set_write_fn(png, out, appendToVector, flushNothing);
    // Any count other than 4 is labelled RGB, while the row stride below uses the count itself, so
    // callers must pass 3 or 4.
    const int colorType = channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(png, info, width, height, 8, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
    for (unsigned y = 0; y < height; ++y)
    {
        png_write_row(png, pixels + y * rowBytes);
    }
    png_write_end(png, info);
    return true;
}

} // namespace

bool CCImagePng::isPng(const unsigned char* data, std::size_t length)
{
    return length >= kSignatureLength && png_sig_cmp(data, 0, kSignatureLength) == 0;
}

bool CCImagePng::decode(const unsigned char* data, std::size_t length, CCImageBitmap& out)
{
    if (!isPng(data, length))
    {
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, stopOnError, ignoreWarning);
    if (!png)
    {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    PngSource source = {data, length, 0};
    std::vector<png_bytep> rows;
    const bool ok = info && readPng(png, info, &source, &out, &rows);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return ok;
}

bool CCImagePng::encode(const unsigned char* pixels, unsigned width, unsigned height,
                        int channels, std::vector<unsigned char>& out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, stopOnError, ignoreWarning);
    if (!png)
    {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // The bytes are appended to out without clearing it, so the caller should pass an empty
    // vector.
    const bool ok = info && writePng(png, info, pixels, width, height, channels, &out);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return ok;
}

NS_CC_END

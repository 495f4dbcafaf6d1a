/*
 * Decodes JPEG bytes to RGBA rows and encodes RGB rows to JPEG, both through libjpeg. The library
 * reports fatal errors through a callback that must not return, so a trap stored beside its error
 * manager jumps back into the helper doing the work. The public methods own the library structs
 * and destroy them after the helper returns, whether it succeeded or was cut short.
 */
#include "platform/linux/CCImageJpeg.h"

#include <cstdio>
#include <csetjmp>
#include <cstdlib>

#include <jpeglib.h>

NS_CC_BEGIN

namespace {

const unsigned char kStartOfImage[] = {0xFF, 0xD8, 0xFF};
const int kRgbChannels = 3;

// libjpeg's default error handling exits the process; this one jumps back instead.
struct JpegErrorTrap
{
    // Has to stay the first member: jumpBack receives a pointer to the manager and casts it to the
    // whole trap.
    jpeg_error_mgr manager;
    jmp_buf jump;
};

void jumpBack(j_common_ptr info)
{
    longjmp(reinterpret_cast<JpegErrorTrap*>(info->err)->jump, 1);
}

void stayQuiet(j_common_ptr) {}

void installTrap(JpegErrorTrap& trap)
{
    jpeg_std_error(&trap.manager);
    trap.manager.error_exit = jumpBack;
    trap.manager.output_message = stayQuiet;
}

// Kept free of objects with destructors: libjpeg leaves it through longjmp.
bool readJpeg(jpeg_decompress_struct* info, JpegErrorTrap* trap, const unsigned char* data,
              std::size_t length, CCImageBitmap* out)
{
    // Returns 0 when first called and 1 after jumpBack, so a library error in the calls below ends
    // up in this branch.
    if (setjmp(trap->jump))
    {
        return false;
    }
    jpeg_mem_src(info, data, static_cast<unsigned long>(length));
    jpeg_read_header(info, TRUE);
    // Has to follow the header read, which sets a default colour space, and precede the start of
    // decompression. The library then writes four bytes per pixel with an opaque fourth.
    info->out_color_space = JCS_EXT_RGBA;
    // Sized before decompression starts, which for a progressive file buffers the whole
    // picture inside the library.
    jpeg_calc_output_dimensions(info);
    if (!out->allocate(info->output_width, info->output_height))
    {
        return false;
    }
    jpeg_start_decompress(info);
    // The library advances output_scanline as it delivers rows, so the loop needs no counter of
    // its own.
    while (info->output_scanline < info->output_height)
    {
        JSAMPROW row = out->row(info->output_scanline);
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

bool writeJpeg(jpeg_compress_struct* info, JpegErrorTrap* trap, const unsigned char* rgb,
               unsigned width, unsigned height, int quality, unsigned char** buffer,
               unsigned long* size)
{
    if (setjmp(trap->jump))
    {
        return false;
    }
    jpeg_mem_dest(info, buffer, size);
    info->image_width = width;
    info->image_height = height;
    info->input_components = kRgbChannels;
    info->in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; quality comes
    // afterwards because the defaults would overwrite it.
    jpeg_set_defaults(info);
    jpeg_set_quality(info, quality, TRUE);
    jpeg_start_compress(info, TRUE);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * kRgbChannels;
    while (info->next_scanline < info->image_height)
    {
        // JSAMPROW is not const, though the compressor only reads the row.
        JSAMPROW row = const_cast<unsigned char*>(rgb + info->next_scanline * rowBytes);
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

} // namespace

bool CCImageJpeg::isJpeg(const unsigned char* data, std::size_t length)
{
    // The length test comes first so that a short buffer is never indexed.
    return length >= sizeof(kStartOfImage)
        && data[0] == kStartOfImage[0] && data[1] == kStartOfImage[1] && data[2] == kStartOfImage[2];
}

bool CCImageJpeg::decode(const unsigned char* data, std::size_t length, CCImageBitmap& out)
{
    if (!isJpeg(data, length))
    {
        return false;
    }
    jpeg_decompress_struct info;
    JpegErrorTrap trap;
    installTrap(trap);
    info.err = &trap.manager;
    jpeg_create_decompress(&info);
    const bool ok = readJpeg(&info, &trap, data, length, &out);
    jpeg_destroy_decompress(&info);
    out.hasAlpha = false;
    return ok;
}

bool CCImageJpeg::encode(const unsigned char* rgb, unsigned width, unsigned height, int quality,
                         std::vector<unsigned char>& out)
{
    jpeg_compress_struct info;
    JpegErrorTrap trap;
    installTrap(trap);
    info.err = &trap.manager;
    jpeg_create_compress(&info);
    // A null buffer makes jpeg_mem_dest allocate one with malloc, which is why it is released with
    // free.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool ok = writeJpeg(&info, &trap, rgb, width, height, quality, &buffer, &size);
    jpeg_destroy_compress(&info);
    if (ok)
    {
        out.assign(buffer, buffer + size);
    }
    free(buffer);
    return ok;
}

NS_CC_END

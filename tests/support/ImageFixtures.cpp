/*
 * Builds small PNG, JPEG, TIFF and WebP files in memory from raw samples, using each format's own
 * library, and reads or writes whole files. PNG, JPEG and WebP are encoded straight to memory,
 * while TIFF goes through a scratch file that is read back. The PNG path checks the sample count
 * first, then writes header, palette, transparency and rows in that order.
 */
#include "ImageFixtures.h"

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <webp/encode.h>

namespace imagefixtures {

namespace {

// libpng calls this for each chunk of output; the io pointer is the Bytes object given to
// png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

std::size_t pngRowBytes(const PngFile& file)
{
    const int channels = file.colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                       : file.colorType == PNG_COLOR_TYPE_RGB       ? 3
                       : file.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                     : 1;
    // Rounds up to whole bytes, since rows with less than 8 bits per sample may end inside a byte:
    // 9 one-bit grey pixels give (9 + 7) / 8 = 2 bytes.
    return (static_cast<std::size_t>(file.width) * channels * file.bitDepth + 7) / 8;
}

void writePngBody(png_structp png, png_infop info, const PngFile& file)
{
    png_set_IHDR(png, info, file.width, file.height, file.bitDepth, file.colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // An incomplete entry at the end is ignored: 7 palette bytes give two colours, from offsets 0
    // and 3.
    for (std::size_t i = 0; i + 2 < file.palette.size(); i += 3)
    {
        palette.push_back(png_color{file.palette[i], file.palette[i + 1], file.palette[i + 2]});
    }
    if (!palette.empty())
    {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    if (!file.transparency.empty())
    {
        png_set_tRNS(png, info, file.transparency.data(), static_cast<int>(file.transparency.size()), nullptr);
    }
    // Palette and transparency must be set before this call, which writes the chunks that precede
    // the image data.
    png_write_info(png, info);
    for (unsigned y = 0; y < file.height; ++y)
    {
        png_write_row(png, file.samples.data() + y * pngRowBytes(file));
    }
    png_write_end(png, info);
}

} // namespace

Bytes PngFile::bytes() const
{
    // Checked up front because the row loop hands libpng bare pointers into samples and would read
    // past the end of a short buffer. Extra samples are ignored.
    if (samples.size() < pngRowBytes(*this) * height)
    {
        throw std::runtime_error("PNG fixture: not enough samples");
    }
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // No error handler was given at creation, so libpng reports an error by jumping back here. The
    // jump becomes an exception once the write struct is freed.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("PNG fixture: libpng failed");
    }
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    writePngBody(png, info, *this);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes makeJpeg(unsigned width, unsigned height, const Bytes& rgb, int quality)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output and stores its address and size in these variables, so the
    // caller has to free the buffer.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < height)
    {
        // next_scanline is moved on by jpeg_write_scanlines, which ends the loop. At width 4, row
        // 2 starts at byte 24. rgb must hold width * height * 3 bytes.
        JSAMPROW row = const_cast<unsigned char*>(&rgb[info.next_scanline * width * 3]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes out(buffer, buffer + size);
    free(buffer);
    return out;
}

Bytes makeTiff(unsigned width, unsigned height, const Bytes& pixels, int channels, const std::string& scratchPath)
{
    TIFF* tiff = TIFFOpen(scratchPath.c_str(), "w");
    if (!tiff)
    {
        throw std::runtime_error("TIFF fixture: cannot open " + scratchPath);
    }
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, channels);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    // The whole image forms one strip.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
    if (channels == 4)
    {
        // Declares the fourth channel as alpha that is not premultiplied into the colours.
        uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    for (unsigned y = 0; y < height; ++y)
    {
        TIFFWriteScanline(tiff, const_cast<unsigned char*>(&pixels[y * width * channels]), y, 0);
    }
    // Closing writes out the remaining data and the directory, so it has to come before the file
    // is read back.
    TIFFClose(tiff);
    return readFile(scratchPath);
}

Bytes makeWebp(unsigned width, unsigned height, const Bytes& rgba)
{
    uint8_t* output = nullptr;
    const size_t size = WebPEncodeLosslessRGBA(rgba.data(), static_cast<int>(width), static_cast<int>(height),
                                               static_cast<int>(width * 4), &output);
    // The encoder returns 0 on failure, which gives an empty result instead of an exception.
    Bytes out(output, output + size);
    WebPFree(output);
    return out;
}

Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty, with no error raised.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace imagefixtures

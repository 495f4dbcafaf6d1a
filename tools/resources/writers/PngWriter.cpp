/*
 * Encodes pixels held in memory into PNG bytes held in a string. flat() expands one colour into a
 * full pixel list and hands it to image(), which checks the sizes, points one row pointer at each
 * line of pixels and runs the encoder over them. The row pointers refer to the given pixels, not
 * to copies.
 */
#include "PngWriter.h"

#include <png.h>

#include <stdexcept>

namespace resgen {

namespace {

const int kBitDepth = 8;
const int kBestCompression = 9;

void appendToString(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// libpng would otherwise use its stdio flush, but the stream pointer here is a std::string, not a
// FILE.
void flushNothing(png_structp)
{
}

// Owns libpng's write state; libpng reports failures by long jump, which must not cross
// C++ frames with destructors, so the jump lands in `encode` alone.
class PngEncoder
{
public:
    PngEncoder()
        : m_png(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr))
        , m_info(m_png != nullptr ? png_create_info_struct(m_png) : nullptr)
    {
        if (m_info == nullptr)
        {
            // The destructor does not run when a constructor throws, so a half-made state is
            // released here.
            png_destroy_write_struct(&m_png, nullptr);
            throw std::runtime_error("cannot start a PNG encoder");
        }
    }
    ~PngEncoder() { png_destroy_write_struct(&m_png, &m_info); }
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    bool encode(uint32_t width, uint32_t height, const std::vector<png_bytep>& rows, std::string* out)
    {
        // A libpng error in the calls below comes back here with a nonzero value. This function
        // creates no object with a destructor, so the jump skips none.
        if (setjmp(png_jmpbuf(m_png)) != 0)
        {
            return false;
        }
        png_set_write_fn(m_png, out, appendToString, flushNothing);
        png_set_compression_level(m_png, kBestCompression);
        png_set_IHDR(m_png, m_info, width, height, kBitDepth, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(m_png, m_info);
        png_write_image(m_png, const_cast<png_bytepp>(rows.data()));
        png_write_end(m_png, nullptr);
        return true;
    }

private:
    png_structp m_png;
    png_infop m_info;
};

} // namespace

std::string PngWriter::flat(uint32_t width, uint32_t height, Rgba colour)
{
    if (width == 0 || height == 0)
    {
        throw std::invalid_argument("an image needs at least one pixel");
    }
    return image(width, height, std::vector<Rgba>(static_cast<size_t>(width) * height, colour));
}

std::string PngWriter::image(uint32_t width, uint32_t height, const std::vector<Rgba>& pixels)
{
    if (width == 0 || height == 0)
    {
        throw std::invalid_argument("an image needs at least one pixel");
    }
    // Widened before multiplying, since 65536 x 65536 would wrap to 0 in 32 bits.
    if (pixels.size() != static_cast<size_t>(width) * height)
    {
        throw std::invalid_argument("an image needs one colour per pixel");
    }
    static_assert(sizeof(Rgba) == 4, "pixels are handed to libpng as RGBA bytes");
    std::vector<png_bytep> rows(height);
    for (uint32_t y = 0; y < height; ++y)
    {
        rows[y] = const_cast<png_bytep>(reinterpret_cast<const png_byte*>(&pixels[static_cast<size_t>(y) * width]));
    }
    std::string out;
    PngEncoder encoder;
    if (!encoder.encode(width, height, rows, &out))
    {
        throw std::runtime_error("cannot encode a PNG image");
    }
    return out;
}

Rgba PngWriter::colourFor(const std::string& name)
{
    // FNV-1a: stable across runs and platforms, unlike std::hash.
    uint32_t hash = 2166136261u;
    for (unsigned char c : name)
    {
        hash = (hash ^ c) * 16777619u;
    }
    // The top three bytes of the hash become the channels and alpha keeps its default of 255. The
    // name "a" hashes to 0xE40C292C, which gives 228, 12, 41.
    Rgba colour;
    colour.r = static_cast<uint8_t>(hash >> 24);
    colour.g = static_cast<uint8_t>(hash >> 16);
    colour.b = static_cast<uint8_t>(hash >> 8);
    return colour;
}

} // namespace resgen

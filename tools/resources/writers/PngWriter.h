#ifndef TOOLS_RESOURCES_WRITERS_PNGWRITER_H
#define TOOLS_RESOURCES_WRITERS_PNGWRITER_H

#include <cstdint>
#include <string>

namespace resgen {

struct Rgba
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
};

// Writes 8-bit RGBA PNG images of one flat colour. Only the image header, the pixel data
// and the end chunk are written: no time or text chunk, so the bytes depend on the size
// and the colour alone.
class PngWriter
{
public:
    // Throws std::invalid_argument for a width or height of 0.
    static std::string flat(uint32_t width, uint32_t height, Rgba colour);
    // A colour made from a name, the same on every run; fully opaque.
    static Rgba colourFor(const std::string& name);

private:
    static std::string chunk(const char* type, const std::string& data);
};

} // namespace resgen

#endif

#include "PngWriter.h"

#include "ByteWriter.h"

#include <zlib.h>

#include <stdexcept>

namespace resgen {

namespace {

const char kSignature[] = "\x89PNG\r\n\x1a\n";
const int kBitDepth = 8;
const int kColourTypeRgba = 6;
const char kFilterNone = 0;

void appendBigEndian(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        out.push_back(static_cast<char>((value >> shift) & 0xff));
    }
}

std::string compress(const std::string& raw)
{
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
    {
        throw std::runtime_error("cannot compress image data");
    }
    out.resize(size);
    return out;
}

} // namespace

std::string PngWriter::flat(uint32_t width, uint32_t height, Rgba colour)
{
    if (width == 0 || height == 0)
    {
        throw std::invalid_argument("an image needs at least one pixel");
    }
    std::string header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    header += std::string{static_cast<char>(kBitDepth), static_cast<char>(kColourTypeRgba), 0, 0, 0};

    std::string row(1, kFilterNone);
    for (uint32_t x = 0; x < width; ++x)
    {
        row += std::string{static_cast<char>(colour.r), static_cast<char>(colour.g), static_cast<char>(colour.b),
                           static_cast<char>(colour.a)};
    }
    std::string pixels;
    pixels.reserve(row.size() * height);
    for (uint32_t y = 0; y < height; ++y)
    {
        pixels += row;
    }
    return std::string(kSignature, sizeof(kSignature) - 1) + chunk("IHDR", header) + chunk("IDAT", compress(pixels))
           + chunk("IEND", std::string());
}

Rgba PngWriter::colourFor(const std::string& name)
{
    // FNV-1a: stable across runs and platforms, unlike std::hash.
    uint32_t hash = 2166136261u;
    for (unsigned char c : name)
    {
        hash = (hash ^ c) * 16777619u;
    }
    Rgba colour;
    colour.r = static_cast<uint8_t>(hash >> 24);
    colour.g = static_cast<uint8_t>(hash >> 16);
    colour.b = static_cast<uint8_t>(hash >> 8);
    return colour;
}

std::string PngWriter::chunk(const char* type, const std::string& data)
{
    std::string body = std::string(type, 4) + data;
    std::string out;
    appendBigEndian(out, static_cast<uint32_t>(data.size()));
    out += body;
    appendBigEndian(out, static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(body.data()),
                                                     static_cast<uInt>(body.size()))));
    return out;
}

} // namespace resgen

#include "TgaFixture.h"

namespace imagefixtures {

namespace {

void putWord(std::vector<unsigned char>& bytes, std::size_t offset, unsigned value)
{
    bytes[offset] = static_cast<unsigned char>(value & 0xFF);
    bytes[offset + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

} // namespace

std::vector<unsigned char> TgaFile::bytes() const
{
    std::vector<unsigned char> out(18, 0);
    out[0] = idLength;
    out[1] = colorMapEntries ? 1 : 0;
    out[2] = type;
    putWord(out, 5, colorMapEntries);
    out[7] = colorMapEntries ? colorMapEntryBits : 0;
    putWord(out, 12, static_cast<unsigned>(width));
    putWord(out, 14, static_cast<unsigned>(height));
    out[16] = depth;
    out[17] = descriptor;
    // Filler that would show up as pixels if the ID field or colour map were not skipped.
    const std::size_t skipped = idLength + colorMapEntries * ((colorMapEntryBits + 7u) / 8u);
    out.insert(out.end(), skipped, 0xEE);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

} // namespace imagefixtures

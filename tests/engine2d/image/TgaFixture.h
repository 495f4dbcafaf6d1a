#ifndef TESTS_ENGINE2D_IMAGE_TGAFIXTURE_H
#define TESTS_ENGINE2D_IMAGE_TGAFIXTURE_H

#include <vector>

namespace imagefixtures {

// Builds TGA bytes: the 18-byte header, an optional image-ID field and colour map, then
// the pixel bytes exactly as given (B, G, R order, rows as the descriptor says).
struct TgaFile
{
    unsigned char type = 2;
    unsigned char depth = 24;
    int width = 2;
    int height = 2;
    unsigned char descriptor = 0;
    unsigned char idLength = 0;
    unsigned colorMapEntries = 0;
    unsigned char colorMapEntryBits = 24;
    std::vector<unsigned char> pixels;

    std::vector<unsigned char> bytes() const;
};

} // namespace imagefixtures

#endif

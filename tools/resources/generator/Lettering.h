#ifndef TOOLS_RESOURCES_GENERATOR_LETTERING_H
#define TOOLS_RESOURCES_GENERATOR_LETTERING_H

#include "PngWriter.h"

#include <string>

namespace resgen {

class Canvas;

// Draws short captions (a hero's name, a title) into the maker's pictures through
// FreeType, with the build's own Chinese font. Every caption gets a dark outline, so it
// reads on light and dark pictures alike.
class Lettering
{
public:
    // The font the build was configured with. Throws std::runtime_error when FreeType
    // cannot open it.
    static Lettering& shared();

    explicit Lettering(const std::string& fontPath);
    ~Lettering();
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;

    // `text` (UTF-8) centred on (centreX, centreY), `pixelSize` high; a caption wider
    // than `maxWidth` is drawn smaller until it fits. A light caption gets a dark outline to
    // stand out on any ground; a dark one would only thicken into a blot with it.
    void caption(Canvas& canvas, const std::string& text, double centreX, double centreY, int pixelSize,
                 int maxWidth, Rgba colour) const;

private:
    struct Face;

    int advanceOf(const std::u32string& text, int pixelSize) const;
    void draw(Canvas& canvas, const std::u32string& text, int left, int baseline, int pixelSize, Rgba colour) const;
    static bool isDark(Rgba colour);

    Face* m_face;
};

} // namespace resgen

#endif

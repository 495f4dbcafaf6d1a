#ifndef TOOLS_RESOURCES_GENERATOR_PICTUREPAINTER_H
#define TOOLS_RESOURCES_GENERATOR_PICTUREPAINTER_H

#include <string>

namespace resgen {

// The sample set's pictures, each made from its file name alone so that the same name
// always gives the same bytes and different names look different.
class PicturePainter
{
public:
    // One colour, the name's own; `alpha` its opacity.
    static std::string flat(const std::string& name, int width, int height, int alpha);
    // A scene's background: the name's colour fading to a darker shade, crossed by faint
    // diagonal stripes.
    static std::string backdrop(const std::string& name, int width, int height);
    // A hero, item or skill: a framed tile in the name's colour with a light figure whose
    // shape (circle, polygon or star) also follows from the name.
    // A see-through picture framed by a rounded border of the name's colour: a frame laid over
    // another picture.
    static std::string frame(const std::string& name, int width, int height);
    static std::string emblem(const std::string& name, int width, int height);
    // A particle: a soft round light, brightest in the middle.
    static std::string sparkle(int side);
};

} // namespace resgen

#endif

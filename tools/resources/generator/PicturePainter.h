#ifndef TOOLS_RESOURCES_GENERATOR_PICTUREPAINTER_H
#define TOOLS_RESOURCES_GENERATOR_PICTUREPAINTER_H

#include "PngWriter.h"

#include <cstdint>
#include <string>
#include <vector>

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
    // The same in a chosen colour, for a scene whose texts need a darker ground.
    static std::string backdropIn(Rgba colour, int width, int height);
    // A hero, item or skill: a framed tile in the name's colour with a light figure whose
    // shape (circle, polygon or star) also follows from the name.
    // A `caption`, when given, lies across the figure.
    static std::string emblem(const std::string& name, int width, int height,
                              const std::string& caption = std::string());
    // The same tile in the colour given: a control that must not read as grey.
    static std::string emblemIn(Rgba colour, const std::string& name, int width, int height,
                                const std::string& caption);
    // A hero's picture on a card: an emblem dark enough by luminance for the white level and
    // numbers the card writes over it, with the figure of the hero's head.
    static std::string cardPicture(const std::string& caption, int width, int height);
    // A hero: a framed tile with a figure, both in colours and a shape that follow from the
    // hero's name, and the name itself on a dark plate along the bottom. The large picture
    // and the small head of one hero look alike.
    static std::string portrait(const std::string& caption, int width, int height);
    // A hero's card to pick: a banner in the hero's colours with its figure at the left end
    // and its name large beside it.
    static std::string card(const std::string& caption, int width, int height);
    // A panel that text lies on: dark, a little see-through, with a light rounded border.
    // A `caption`, when given, is written in its middle.
    static std::string plate(const std::string& name, int width, int height,
                             const std::string& caption = std::string());
    // The same panel with nothing showing through: a dialog laid over a busy screen, whose
    // text would otherwise mix with the cards and names behind it.
    static std::string solidPlate(const std::string& name, int width, int height,
                                  const std::string& caption = std::string());
    // A light panel that dark text lies on, like paper: one pale opaque tone, with a rounded
    // border of the name's colour.
    static std::string paper(const std::string& name, int width, int height);
    // The fill of a progress bar: a bright band of the name's colour, lit along its top and
    // darker at its bottom, with rounded ends and a dark outline.
    static std::string bar(const std::string& name, int width, int height);
    // The same in a chosen colour: a bar whose colour tells what it counts (red life, blue force).
    static std::string barIn(Rgba colour, int width, int height);
    // A caption alone (a digit, a word) in gold with a dark outline, on a clear ground.
    static std::string glyph(const std::string& caption, int width, int height);
    // The same in the ink given: a word that lies beside a text of that colour.
    static std::string glyphIn(Rgba ink, const std::string& caption, int width, int height);
    // Each character of the caption in gold in its own cell of equal width, as a label
    // atlas reads its characters.
    static std::string digits(const std::string& caption, int width, int height);
    // A ring on a clear ground, its band cut into light and dark pieces so that a turn of
    // the picture shows.
    static std::string ring(const std::string& name, int width, int height);
    // The game's title: the caption large in gold on a dark red banner with a gold border.
    static std::string title(const std::string& caption, int width, int height);
    // A sheet of light sweeping across: each frame of `frames` (x, y, width, height in the
    // texture) a soft diagonal band a step further along, on a clear ground.
    struct Frame
    {
        int x;
        int y;
        int width;
        int height;
    };
    static std::string shine(int width, int height, const std::vector<Frame>& frames);
    // A see-through picture framed by a rounded border of the name's colour: a frame laid over
    // another picture.
    static std::string frame(const std::string& name, int width, int height);
    // A gold five-pointed star with a dark rim, on a clear ground: a grade or a prize star. With
    // `clearBelow` rows of clear ground under it, the star stands above the place the picture is
    // centred on, as over the top edge of the button that carries it.
    static std::string star(int width, int height, int clearBelow = 0);
    // A box to tick: a light square in a dark border; `ticked` turns the ground green and adds a
    // small green tick in the top right corner.
    static std::string tickBox(int width, int height, bool ticked);
    // A red strike line across a clear ground, its middle `lineFromTop` rows under the top edge:
    // a mark placed lower than the text it strikes still crosses the text's middle.
    static std::string strike(int width, int height, int lineFromTop);
    // A burst of light on a clear ground: rays in the name's colour around a glowing core, so
    // that an effect which turns and swells shows no corners.
    static std::string burst(const std::string& name, int width, int height);
    // A sheet of bursts: each frame of `frames` a burst a step larger, as an explosion grows.
    static std::string bursts(const std::string& name, int width, int height, const std::vector<Frame>& frames);
    // A particle: a soft round light, brightest in the middle.
    static std::string sparkle(int side);
    // A long gold arrow pointing down, its tip on the picture's bottom edge: a pointer whose
    // tip must reach the thing it stands beside.
    static std::string pointer(int width, int height);

private:
    static std::string plateOf(const std::string& name, int width, int height, const std::string& caption,
                               uint8_t alpha);
};

} // namespace resgen

#endif

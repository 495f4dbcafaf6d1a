#include "ButtonLook.h"

#include "Canvas.h"
#include "Lettering.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace resgen {

namespace {

// Pictures lie under "res/" beside the layouts, which name them relative to their folder.
const char kFolder[] = "ui/";
const char kDefaultLook[] = "blue";
const char* const kStates[] = {"normal", "pressed", "disabled"};
const int kFrameSide = 48;
const int kFrameRadius = 12;
const int kFrameBorder = 3;
const int kCapInset = 16;
const int kTabTitleSize = 20;
const int kTabIconRadius = 12;
const int kTabIconTop = 4;
const double kPressedShade = 0.7;
const double kTopLight = 1.35;
const double kBottomDark = 0.75;
const double kStarInnerShare = 0.5;
const Rgba kDisabledGrey = {120, 120, 120, 255};
const Rgba kBorder = {250, 240, 210, 255};
const Rgba kIcon = {255, 248, 220, 255};
// A title fills a little under half the button's height, within what reads and fits.
const double kTitleShare = 0.42;
const int kLargestTitle = 30;
const int kSmallestTitle = 14;
const int kTitleMargin = 12;

Rgba lookColour(const std::string& look)
{
    if (look == "green")
    {
        return Rgba{40, 150, 60, 255};
    }
    if (look == "red")
    {
        return Rgba{180, 50, 40, 255};
    }
    if (look == "gold")
    {
        return Rgba{135, 92, 14, 255};
    }
    if (look == kDefaultLook)
    {
        return Rgba{40, 90, 170, 255};
    }
    throw std::runtime_error("unknown button look " + look);
}

Rgba stateColour(const std::string& look, const std::string& state)
{
    if (state == "disabled")
    {
        return kDisabledGrey;
    }
    const Rgba colour = lookColour(look);
    return state == "pressed" ? Canvas::shade(colour, kPressedShade) : colour;
}

// A rounded plate, lighter at the top, with a light border; transparent corners.
Canvas plate(int width, int height, Rgba colour)
{
    Canvas canvas(width, height, colour);
    canvas.verticalGradient(Canvas::shade(colour, kTopLight), Canvas::shade(colour, kBottomDark));
    canvas.roundedFrame(0, 0, width, height, kFrameRadius, kFrameBorder, kBorder);
    canvas.keepRounded(kFrameRadius);
    return canvas;
}

std::string picturePath(const std::string& stem, const std::string& state)
{
    return std::string(kFolder) + stem + "_" + state + ".png";
}

Json::Value localTexture(const std::string& path)
{
    Json::Value data(Json::objectValue);
    data["path"] = path;
    data["resourceType"] = 0;
    return data;
}

int codePointCount(const std::string& text)
{
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
}

// The engine's own default title size is too small to read on a phone-sized screen.
int titleSize(const LayoutWriter::Widget& widget)
{
    int size = std::min(kLargestTitle, static_cast<int>(widget.height * kTitleShare));
    const int letters = codePointCount(widget.options.get("text", "").asString());
    while (size > kSmallestTitle && letters * size > widget.width - kTitleMargin)
    {
        --size;
    }
    return std::max(size, kSmallestTitle);
}

bool isButton(const LayoutWriter::Widget& widget)
{
    return widget.classname == "Button" || widget.classname == "TextButton";
}

} // namespace

ButtonLook::ButtonLook(TextOf textOf)
    : m_textOf(std::move(textOf))
{
}

void ButtonLook::dress(const Json::Value& entry, LayoutWriter::Widget& widget)
{
    if (!isButton(widget))
    {
        return;
    }
    setTitle(entry, widget);
    if (!entry.isMember("tabIcon"))
    {
        // Only the text button's reader takes the title's size from the file; both make the
        // same button, and a screen that sets the title itself keeps this size.
        widget.classname = "TextButton";
        if (!widget.options.isMember("fontSize"))
        {
            widget.options["fontSize"] = titleSize(widget);
        }
    }
    if (widget.options.isMember("normalData"))
    {
        return;
    }
    const std::string look = entry.get("look", kDefaultLook).asString();
    lookColour(look); // refuses an unknown look before anything names its pictures
    std::string stem = "frame_" + look;
    if (entry.isMember("tabIcon"))
    {
        stem = "tab_" + widget.name;
        m_tabs[stem] = Tab{look, entry["tabIcon"].asInt(), static_cast<int>(widget.width), static_cast<int>(widget.height)};
        widget.options["fontSize"] = kTabTitleSize;
    }
    else
    {
        m_looks.insert(look);
        widget.options["scale9Enable"] = true;
        widget.options["capInsetsX"] = kCapInset;
        widget.options["capInsetsY"] = kCapInset;
        widget.options["capInsetsWidth"] = kFrameSide - 2 * kCapInset;
        widget.options["capInsetsHeight"] = kFrameSide - 2 * kCapInset;
    }
    widget.options["normalData"] = localTexture(picturePath(stem, "normal"));
    widget.options["pressedData"] = localTexture(picturePath(stem, "pressed"));
    widget.options["disabledData"] = localTexture(picturePath(stem, "disabled"));
}

void ButtonLook::setTitle(const Json::Value& entry, LayoutWriter::Widget& widget) const
{
    if (!entry.isMember("titleKey"))
    {
        return;
    }
    const std::string key = entry["titleKey"].asString();
    const std::string title = m_textOf(key);
    if (title.empty())
    {
        throw std::runtime_error("button " + widget.name + " names title key " + key + ", which has no text");
    }
    // Only the text button's reader takes a title from the file; both make the same button.
    widget.classname = "TextButton";
    widget.options["text"] = title;
}

std::string ButtonLook::face(int width, int height, Rgba colour, const std::string& caption)
{
    Canvas canvas = plate(width, height, colour);
    if (!caption.empty())
    {
        Lettering::shared().caption(canvas, caption, width / 2.0, height / 2.0, static_cast<int>(height * kTitleShare),
                                    width - 2 * kFrameRadius, kIcon);
    }
    return canvas.png();
}

void ButtonLook::writePictures(const OutputTree& root) const
{
    for (const std::string& look : m_looks)
    {
        for (const char* state : kStates)
        {
            root.write("res/" + picturePath("frame_" + look, state),
                       plate(kFrameSide, kFrameSide, stateColour(look, state)).png());
        }
    }
    for (const auto& tab : m_tabs)
    {
        for (const char* state : kStates)
        {
            Canvas canvas = plate(tab.second.width, tab.second.height, stateColour(tab.second.look, state));
            // A negative corner count asks for a star of that many points.
            const int corners = tab.second.corners;
            canvas.figure(tab.second.width / 2.0, kTabIconTop + kTabIconRadius, kTabIconRadius, std::abs(corners),
                          corners < 0 ? kStarInnerShare : 0, kIcon);
            root.write("res/" + picturePath(tab.first, state), canvas.png());
        }
    }
}

} // namespace resgen

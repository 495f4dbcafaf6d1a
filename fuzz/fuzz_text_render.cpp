// Texts shown in labels come from resource files, layouts and server replies (chat, names).
// The first bytes choose the box, alignment, size, stroke and shadow; the rest is the text.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/CCImage.h"

using namespace engine2d;

namespace {

const std::size_t kSettingsBytes = 8;
// Box sides from -2 (treated as none) to 508 pixels.
const int kBoxStep = 2;
const int kMaxFontSize = 64;
const CCImage::ETextAlign kAligns[] = {
    CCImage::kAlignCenter, CCImage::kAlignTop,        CCImage::kAlignTopRight,
    CCImage::kAlignRight,  CCImage::kAlignBottomRight, CCImage::kAlignBottom,
    CCImage::kAlignBottomLeft, CCImage::kAlignLeft,    CCImage::kAlignTopLeft,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kSettingsBytes)
    {
        return 0;
    }
    const int boxWidth = data[0] * kBoxStep - kBoxStep;
    const int boxHeight = data[1] * kBoxStep - kBoxStep;
    const CCImage::ETextAlign align = kAligns[data[2] % (sizeof(kAligns) / sizeof(kAligns[0]))];
    const int fontSize = data[3] % (kMaxFontSize + 1);
    const bool stroke = (data[4] & 0x80) != 0;
    const float strokeSize = static_cast<float>(data[4] & 0x7F) / 8.0f;
    const bool shadow = (data[5] & 0x80) != 0;
    const float shadowX = static_cast<int8_t>(data[6]) / 4.0f;
    const float shadowY = static_cast<int8_t>(data[7]) / 4.0f;
    const float blur = static_cast<float>(data[5] & 0x0F);
    const std::string text(reinterpret_cast<const char*>(data + kSettingsBytes), size - kSettingsBytes);

    CCImage* image = new CCImage();
    image->initWithStringShadowStroke(text.c_str(), boxWidth, boxHeight, align, "Helvetica", fontSize, 1, 0.5f, 0,
                                      shadow, shadowX, shadowY, 0.5f, blur, stroke, 0, 0, 1, strokeSize);
    image->release();
    return 0;
}

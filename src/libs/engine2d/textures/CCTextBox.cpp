#include "textures/CCTextBox.h"

#include "ccMacros.h"

NS_CC_BEGIN

// The text renderer's alignment byte: vertical in the high nibble, horizontal in the low.
CCImage::ETextAlign ccTextAlignFor(const ccFontDefinition& definition)
{
    int vertical = 0;
    switch (definition.m_vertAlignment)
    {
    case kCCVerticalTextAlignmentTop: vertical = 0x10; break;
    case kCCVerticalTextAlignmentCenter: vertical = 0x30; break;
    case kCCVerticalTextAlignmentBottom: vertical = 0x20; break;
    default: CCAssert(false, "Not supported alignment format!"); break;
    }
    int horizontal = 1;
    if (definition.m_alignment == kCCTextAlignmentRight)
    {
        horizontal = 2;
    }
    else if (definition.m_alignment == kCCTextAlignmentCenter)
    {
        horizontal = 3;
    }
    return static_cast<CCImage::ETextAlign>(vertical | horizontal);
}

// A box side in whole pixels, truncated. No side, or not a number, means "fit the text";
// a side past any bitmap's size is held just past it, which the renderer refuses.
int ccTextBoxSide(float side)
{
    const int beyondAnyBitmap = 65536;
    if (!(side > 0.0f))
    {
        return 0;
    }
    return side < static_cast<float>(beyondAnyBitmap) ? static_cast<int>(side) : beyondAnyBitmap;
}

NS_CC_END

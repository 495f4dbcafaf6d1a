#ifndef ENGINE2D_TEXTURES_CCTEXTBOX_H
#define ENGINE2D_TEXTURES_CCTEXTBOX_H

#include "ccFontDefinition.h"
#include "platform/CCImage.h"

NS_CC_BEGIN

// How a text's definition reaches the text renderer: its alignment byte and box sides.
CCImage::ETextAlign ccTextAlignFor(const ccFontDefinition& definition);
int ccTextBoxSide(float side);

NS_CC_END

#endif

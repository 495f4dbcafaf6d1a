/*
 * Converts colours between RGB and HSV, unites rectangles, and adds a sprite to a node by frame
 * name. The functions share no state. The two conversions agree on a hue in degrees and on NaN as
 * the hue of a grey.
 */
#include "GUI/CCControlExtension/CCControlUtils.h"

#include <algorithm>
#include <cmath>

#include "sprite_nodes/CCSprite.h"

NS_CC_EXT_BEGIN

namespace {

const double kDegreesPerSextant = 60.0;
const double kFullTurn = 360.0;
const double kUndefinedHue = -1.0;

} // namespace

CCSprite* CCControlUtils::addSpriteToTargetWithPosAndAnchor(const char* spriteFrameName, CCNode* target, CCPoint pos, CCPoint anchor)
{
    CCSprite* sprite = CCSprite::createWithSpriteFrameName(spriteFrameName);
    // Without a sprite the target stays untouched and the caller gets null.
    if (sprite == nullptr) return nullptr;
    sprite->setPosition(pos);
    sprite->setAnchorPoint(anchor);
    target->addChild(sprite);
    return sprite;
}

HSV CCControlUtils::HSVfromRGB(RGBA value)
{
    HSV out;
    const double min = std::min({value.r, value.g, value.b});
    const double max = std::max({value.r, value.g, value.b});
    out.v = max;
    const double delta = max - min;
    // Black has no hue, and its maximum of 0 could not serve as a divisor below.
    if (!(max > 0.0)) {
        out.s = 0.0;
        out.h = kUndefinedHue;
        return out;
    }
    out.s = delta / max;
    // The largest channel picks the third of the circle: (1, 0.5, 0) gives 0.5 * 60 = 30, while
    // (1, 0, 0.5) gives -30, which becomes 330. For the grey (0.5, 0.5, 0.5) delta is 0, and 0 / 0
    // leaves NaN as the hue.
    if (value.r >= max) {
        out.h = (value.g - value.b) / delta;
    } else if (value.g >= max) {
        out.h = 2.0 + (value.b - value.r) / delta;
    } else {
        out.h = 4.0 + (value.r - value.g) / delta;
    }
    out.h *= kDegreesPerSextant;
    if (out.h < 0.0) out.h += kFullTurn;
    return out;
}

RGBA CCControlUtils::RGBfromHSV(HSV value)
{
    RGBA out;
    out.a = 1;
    if (value.s <= 0.0) {
        // NaN is how HSVfromRGB marks a grey, whose channels all equal v.
        if (std::isnan(value.h)) {
            out.r = out.g = out.b = value.v;
        }
        return out;
    }
    double hh = value.h >= kFullTurn ? 0.0 : value.h;
    hh /= kDegreesPerSextant;
    // i is the sextant and f the place within it. Hue 30 with s = v = 1 gives i = 0, f = 0.5, p =
    // 0 and t = 0.5, so the result is (1, 0.5, 0).
    const long i = static_cast<long>(hh);
    const double f = hh - static_cast<double>(i);
    const double p = value.v * (1.0 - value.s);
    const double q = value.v * (1.0 - value.s * f);
    const double t = value.v * (1.0 - value.s * (1.0 - f));
    switch (i) {
    case 0: out.r = value.v; out.g = t; out.b = p; break;
    case 1: out.r = q; out.g = value.v; out.b = p; break;
    case 2: out.r = p; out.g = value.v; out.b = t; break;
    case 3: out.r = p; out.g = q; out.b = value.v; break;
    case 4: out.r = t; out.g = p; out.b = value.v; break;
    default: out.r = value.v; out.g = p; out.b = q; break;
    }
    return out;
}

CCRect CCControlUtils::CCRectUnion(const CCRect& src1, const CCRect& src2)
{
    const float x1 = std::min(src1.getMinX(), src2.getMinX());
    const float y1 = std::min(src1.getMinY(), src2.getMinY());
    const float x2 = std::max(src1.getMaxX(), src2.getMaxX());
    const float y2 = std::max(src1.getMaxY(), src2.getMaxY());
    return CCRect(x1, y1, x2 - x1, y2 - y1);
}

NS_CC_EXT_END

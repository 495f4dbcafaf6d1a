/*
 * Holds the arithmetic behind tweening: copy() takes over a whole pose, and subtract() turns a
 * record into the difference between two poses. A fresh record is the neutral pose, at unit scale
 * and opaque white.
 */
#include "Editor/Armature/datas/CCBaseData.h"

NS_CC_EXT_BEGIN

namespace {

const double kPi = 3.141592653589793;
const float kFullTurn = 6.2831855f;

// Brings a skew difference towards (-pi, pi]: each test is strict and the second sees the
// result of the first.
float limitTurn(float difference)
{
    // A difference of 4.0 becomes about -2.28, the shorter way round. Only one turn is taken off,
    // so 10.0 still ends above pi.
    if (difference > kPi)
    {
        difference -= kFullTurn;
    }
    if (difference < -kPi)
    {
        difference += kFullTurn;
    }
    return difference;
}

} // namespace

CCBaseData::CCBaseData()
    : x(0.0f)
    , y(0.0f)
    , zOrder(0)
    , skewX(0.0f)
    , skewY(0.0f)
    , scaleX(1.0f)
    , scaleY(1.0f)
    , extraTurn(0.0f)
    , usesColour(false)
    , a(255)
    , r(255)
    , g(255)
    , b(255)
{
}

void CCBaseData::copy(const CCBaseData* node)
{
    x = node->x;
    y = node->y;
    zOrder = node->zOrder;
    skewX = node->skewX;
    skewY = node->skewY;
    scaleX = node->scaleX;
    scaleY = node->scaleY;
    extraTurn = node->extraTurn;
    usesColour = node->usesColour;
    a = node->a;
    r = node->r;
    g = node->g;
    b = node->b;
}

void CCBaseData::subtract(CCBaseData* from, CCBaseData* to, bool limit)
{
    // Each field of to is read before it is overwritten, which matters because CCTween::play() can
    // pass this same record as to.
    x = to->x - from->x;
    y = to->y - from->y;
    skewX = to->skewX - from->skewX;
    skewY = to->skewY - from->skewY;
    scaleX = to->scaleX - from->scaleX;
    scaleY = to->scaleY - from->scaleY;

    // The record's own flag counts too, so once colour is in use it stays on through later
    // subtractions.
    if (usesColour || from->usesColour || to->usesColour)
    {
        a = to->a - from->a;
        r = to->r - from->r;
        g = to->g - from->g;
        b = to->b - from->b;
        usesColour = true;
    }
    else
    {
        a = r = g = b = 0;
        usesColour = false;
    }

    if (limit)
    {
        skewX = limitTurn(skewX);
        skewY = limitTurn(skewY);
    }

    // Added after the limit, which would otherwise cut it back. The two skews take it with
    // opposite signs.
    if (to->extraTurn != 0.0f)
    {
        skewX += to->extraTurn;
        skewY -= to->extraTurn;
    }
}

void CCBaseData::setColor(const ccColor4B& color)
{
    r = color.r;
    g = color.g;
    b = color.b;
    a = color.a;
}

ccColor4B CCBaseData::getColor()
{
    // Only the low eight bits survive: 256 becomes 0 rather than 255.
    return ccc4(static_cast<GLubyte>(r & 0xFF), static_cast<GLubyte>(g & 0xFF), static_cast<GLubyte>(b & 0xFF),
                static_cast<GLubyte>(a & 0xFF));
}

NS_CC_EXT_END

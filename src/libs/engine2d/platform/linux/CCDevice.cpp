/*
 * Keeps the described device's settings in file-wide variables and derives the dots per inch from
 * them. Idiom and scale must be set before the first getDPI call, because later changes do not
 * reach the kept value.
 */
#include "platform/linux/CCDevice.h"

NS_CC_BEGIN

namespace {

const float kPhoneDotsPerPoint = 163.0f;
const float kTabletDotsPerPoint = 132.0f;
const float kDefaultScreenScale = 2.0f;
const int kDPIUnknown = -1;

CCInterfaceIdiom s_interfaceIdiom = kCCInterfaceIdiomPhone;
float s_screenScale = kDefaultScreenScale;

} // namespace

int CCDevice::getDPI()
{
    static int dpi = kDPIUnknown;
    if (dpi == kDPIUnknown)
    {
        float dotsPerPoint = s_interfaceIdiom == kCCInterfaceIdiomPad ? kTabletDotsPerPoint : kPhoneDotsPerPoint;
        // At scale 2 a phone gives 163 * 2 = 326 and a tablet 132 * 2 = 264.
        dpi = static_cast<int>(dotsPerPoint * s_screenScale);
    }
    return dpi;
}

void CCDevice::setInterfaceIdiom(CCInterfaceIdiom idiom)
{
    s_interfaceIdiom = idiom;
}

CCInterfaceIdiom CCDevice::getInterfaceIdiom()
{
    return s_interfaceIdiom;
}

void CCDevice::setScreenScale(float scale)
{
    s_screenScale = scale;
}

float CCDevice::getScreenScale()
{
    return s_screenScale;
}

NS_CC_END

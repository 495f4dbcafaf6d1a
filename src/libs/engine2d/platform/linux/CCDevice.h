#ifndef ENGINE2D_PLATFORM_LINUX_CCDEVICE_H
#define ENGINE2D_PLATFORM_LINUX_CCDEVICE_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

enum CCInterfaceIdiom
{
    kCCInterfaceIdiomPhone,
    kCCInterfaceIdiomPad,
};

// The device the game believes it runs on. A Linux machine has no such thing, so the
// program describes one from its settings: by default a phone with a scale-2 screen.
class CCDevice
{
public:
    // Dots per inch: 163 per point of scale on a phone, 132 on a tablet. Computed on
    // the first call and kept.
    static int getDPI();

    static void setInterfaceIdiom(CCInterfaceIdiom idiom);
    static CCInterfaceIdiom getInterfaceIdiom();
    static void setScreenScale(float scale);
    static float getScreenScale();
};

NS_CC_END

#endif

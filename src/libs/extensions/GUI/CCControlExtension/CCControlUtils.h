/*
 * Declares the colour types and the stateless helper functions that the controls share.
 */
#ifndef EXTENSIONS_GUI_CCCONTROLEXTENSION_CCCONTROLUTILS_H
#define EXTENSIONS_GUI_CCCONTROLEXTENSION_CCCONTROLUTILS_H

#include "ExtensionMacros.h"
#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"
#include "ccTypes.h"

namespace engine2d {
class CCNode;
class CCSprite;
}

NS_CC_EXT_BEGIN

struct RGBA
{
    double r = 0;
    double g = 0;
    double b = 0;
    // HSV has no place for alpha: HSVfromRGB drops it and RGBfromHSV sets it to 1.
    double a = 0;
};

struct HSV
{
    // In degrees. HSVfromRGB returns -1 for black and NaN for other greys.
    double h = 0;
    double s = 0;
    double v = 0;
};

// Holds one colour where an object is needed, as in the button's colour table.
class CCColor3bObject : public CCObject
{
public:
    explicit CCColor3bObject(ccColor3B color) : value(color) {}
    ccColor3B value;
};

// Operations the controls share.
class CCControlUtils
{
public:
    static CCSprite* addSpriteToTargetWithPosAndAnchor(const char* spriteFrameName, CCNode* target, CCPoint pos, CCPoint anchor);
    static HSV HSVfromRGB(RGBA value);
    static RGBA RGBfromHSV(HSV value);
    static CCRect CCRectUnion(const CCRect& src1, const CCRect& src2);
};

NS_CC_EXT_END

#endif

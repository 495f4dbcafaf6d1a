/*
 * Wraps two floats in a reference-counted object, so that contour points can be kept in a CCArray.
 */
#ifndef EXTENSIONS_EDITOR_ARMATURE_DATAS_CCCONTOURVERTEX2_H
#define EXTENSIONS_EDITOR_ARMATURE_DATAS_CCCONTOURVERTEX2_H

#include "ExtensionMacros.h"
#include "cocoa/CCObject.h"

NS_CC_EXT_BEGIN

// One vertex of a collision contour.
class CCContourVertex2 : public CCObject
{
public:
    CCContourVertex2(float xx, float yy);

    float x;
    float y;
};

NS_CC_EXT_END

#endif

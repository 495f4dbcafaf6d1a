#ifndef EXTENSIONS_EDITOR_ARMATURE_DATAS_CCDISPLAYDATA_H
#define EXTENSIONS_EDITOR_ARMATURE_DATAS_CCDISPLAYDATA_H

#include "ExtensionMacros.h"
#include "cocoa/CCObject.h"

NS_CC_EXT_BEGIN

enum DisplayType
{
    CS_DISPLAY_SPRITE = 0,
    CS_DISPLAY_ARMATURE = 1,
    CS_DISPLAY_PARTICLE = 2,
    CS_DISPLAY_MAX = 3,
};

// One entry of a bone's display list; only its subclasses are ever made.
class CCDisplayData : public CCObject
{
public:
    CCDisplayData();

    int displayType;
};

NS_CC_EXT_END

#endif

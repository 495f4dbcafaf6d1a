#ifndef EXTENSIONS_EDITOR_ARMATURE_DATAS_CCTEXTUREDATA_H
#define EXTENSIONS_EDITOR_ARMATURE_DATAS_CCTEXTUREDATA_H

#include <string>

#include "ExtensionMacros.h"
#include "cocoa/CCArray.h"

NS_CC_EXT_BEGIN

class CCContourData;

// One sub-texture of a sprite sheet: its size, its pivot as a fraction of the size and its
// collision contours.
class CCTextureData : public CCObject
{
public:
    CCTextureData();

    virtual bool init();
    void addContourData(CCContourData* contourData);

    float height;
    float width;
    float pivotX;
    float pivotY;
    std::string name;
    CCArray contours;
};

NS_CC_EXT_END

#endif

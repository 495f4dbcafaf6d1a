#ifndef EXTENSIONS_EDITOR_ARMATURE_DATAS_CCCONTOURDATA_H
#define EXTENSIONS_EDITOR_ARMATURE_DATAS_CCCONTOURDATA_H

#include "ExtensionMacros.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCGeometry.h"

NS_CC_EXT_BEGIN

// One collision contour of a sub-texture, a list of CCContourVertex2.
class CCContourData : public CCObject
{
public:
    virtual bool init();
    virtual void addVertex(CCPoint* vertex);

    CCArray vertexList;
};

NS_CC_EXT_END

#endif

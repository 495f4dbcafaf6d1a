#ifndef EXTENSIONS_EDITOR_ARMATURE_DATAS_CCMOVEMENTBONEDATA_H
#define EXTENSIONS_EDITOR_ARMATURE_DATAS_CCMOVEMENTBONEDATA_H

#include <string>

#include "ExtensionMacros.h"
#include "cocoa/CCArray.h"

NS_CC_EXT_BEGIN

class CCFrameData;

// The key-frame track of one bone within one movement.
class CCMovementBoneData : public CCObject
{
public:
    CCMovementBoneData();

    virtual bool init();
    void addFrameData(CCFrameData* frameData);
    // Null for an index outside the list.
    CCFrameData* getFrameData(int index);

    float delay;
    float scale;
    float duration;
    std::string name;
    CCArray frameList;
};

NS_CC_EXT_END

#endif

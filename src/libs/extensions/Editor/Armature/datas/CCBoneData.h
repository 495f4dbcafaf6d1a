#ifndef EXTENSIONS_EDITOR_ARMATURE_DATAS_CCBONEDATA_H
#define EXTENSIONS_EDITOR_ARMATURE_DATAS_CCBONEDATA_H

#include <string>

#include "Editor/Armature/datas/CCBaseData.h"
#include "cocoa/CCArray.h"

NS_CC_EXT_BEGIN

class CCDisplayData;

// One bone: its bind transform, its parent's name and its displays in file order.
class CCBoneData : public CCBaseData
{
public:
    CCBoneData();

    virtual bool init();
    void addDisplayData(CCDisplayData* displayData);

    std::string name;
    std::string parentName;
    CCArray displays;
};

NS_CC_EXT_END

#endif

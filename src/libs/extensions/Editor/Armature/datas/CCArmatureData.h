#ifndef EXTENSIONS_EDITOR_ARMATURE_DATAS_CCARMATUREDATA_H
#define EXTENSIONS_EDITOR_ARMATURE_DATAS_CCARMATUREDATA_H

#include <string>

#include "ExtensionMacros.h"
#include "cocoa/CCDictionary.h"

NS_CC_EXT_BEGIN

class CCBoneData;

// One armature: its bones by name and the format version it was exported with.
class CCArmatureData : public CCObject
{
public:
    CCArmatureData();

    bool init();
    void addBoneData(CCBoneData* boneData);
    CCBoneData* getBoneData(const char* boneName);

    std::string name;
    CCDictionary bonesByName;
    float dataVersion;
};

NS_CC_EXT_END

#endif

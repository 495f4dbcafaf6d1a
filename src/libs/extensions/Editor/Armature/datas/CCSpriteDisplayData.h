#ifndef EXTENSIONS_EDITOR_ARMATURE_DATAS_CCSPRITEDISPLAYDATA_H
#define EXTENSIONS_EDITOR_ARMATURE_DATAS_CCSPRITEDISPLAYDATA_H

#include <string>

#include "Editor/Armature/datas/CCBaseData.h"
#include "Editor/Armature/datas/CCDisplayData.h"

NS_CC_EXT_BEGIN

// A skin: a sprite frame or image, placed relative to its bone by its own transform.
class CCSpriteDisplayData : public CCDisplayData
{
public:
    CCSpriteDisplayData();

    std::string displayName;
    CCBaseData skinData;
};

NS_CC_EXT_END

#endif

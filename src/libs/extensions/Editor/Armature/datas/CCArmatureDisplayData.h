#ifndef EXTENSIONS_EDITOR_ARMATURE_DATAS_CCARMATUREDISPLAYDATA_H
#define EXTENSIONS_EDITOR_ARMATURE_DATAS_CCARMATUREDISPLAYDATA_H

#include <string>

#include "Editor/Armature/datas/CCDisplayData.h"

NS_CC_EXT_BEGIN

// A child armature shown on a bone, named by its armature.
class CCArmatureDisplayData : public CCDisplayData
{
public:
    CCArmatureDisplayData();

    std::string displayName;
};

NS_CC_EXT_END

#endif

#ifndef EXTENSIONS_EDITOR_ARMATURE_DATAS_CCPARTICLEDISPLAYDATA_H
#define EXTENSIONS_EDITOR_ARMATURE_DATAS_CCPARTICLEDISPLAYDATA_H

#include <string>

#include "Editor/Armature/datas/CCDisplayData.h"

NS_CC_EXT_BEGIN

// A particle system shown on a bone; the path is already joined to the export file's folder.
class CCParticleDisplayData : public CCDisplayData
{
public:
    CCParticleDisplayData();

    std::string plist;
};

NS_CC_EXT_END

#endif

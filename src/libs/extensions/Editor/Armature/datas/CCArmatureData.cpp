/*
 * Keeps an armature's bones in a dictionary keyed by each bone's name, which must therefore be set
 * before addBoneData().
 */
#include "Editor/Armature/datas/CCArmatureData.h"

#include "Editor/Armature/datas/CCBoneData.h"

NS_CC_EXT_BEGIN

namespace {

const float kFirstExportVersion = 0.1f;

} // namespace

// A record whose dataVersion is not set afterwards counts as version 0.1.
CCArmatureData::CCArmatureData()
    : dataVersion(kFirstExportVersion)
{
}

bool CCArmatureData::init()
{
    return true;
}

void CCArmatureData::addBoneData(CCBoneData* boneData)
{
    bonesByName.setObject(boneData, boneData->name);
}

CCBoneData* CCArmatureData::getBoneData(const char* boneName)
{
    return static_cast<CCBoneData*>(bonesByName.objectForKey(std::string(boneName)));
}

NS_CC_EXT_END

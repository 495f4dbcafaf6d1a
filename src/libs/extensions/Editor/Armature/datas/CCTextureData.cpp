/*
 * Starts a texture record with zero size and a centred pivot. init() must ready the contour array
 * before addContourData() appends to it.
 */
#include "Editor/Armature/datas/CCTextureData.h"

#include "Editor/Armature/datas/CCContourData.h"

NS_CC_EXT_BEGIN

namespace {

const float kCentredPivot = 0.5f;

} // namespace

CCTextureData::CCTextureData()
    : height(0.0f)
    , width(0.0f)
    , pivotX(kCentredPivot)
    , pivotY(kCentredPivot)
{
}

bool CCTextureData::init()
{
    return contours.init();
}

void CCTextureData::addContourData(CCContourData* contourData)
{
    contours.addObject(contourData);
}

NS_CC_EXT_END

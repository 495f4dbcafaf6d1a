/*
 * Owns the collision shape made from one retained contour, and takes that shape out of its
 * Chipmunk space before freeing it, whether on request or on destruction.
 */
#include "Editor/Armature/physics/ColliderBody.h"

#include <chipmunk/chipmunk.h>

#include "Editor/Armature/datas/CCContourData.h"

NS_CC_EXT_BEGIN

ColliderBody::ColliderBody(CCContourData* contourData)
    : m_pShape(nullptr)
    , m_pContourData(contourData)
{
    CC_SAFE_RETAIN(m_pContourData);
}

ColliderBody::~ColliderBody()
{
    freeShape();
    CC_SAFE_RELEASE(m_pContourData);
}

void ColliderBody::freeShape()
{
    if (!m_pShape)
    {
        return;
    }
    cpSpace* space = cpShapeGetSpace(m_pShape);
    if (space)
    {
        cpSpaceRemoveShape(space, m_pShape);
    }
    cpShapeFree(m_pShape);
    // Cleared so that a later call, such as the destructor's, finds nothing to free.
    m_pShape = nullptr;
}

NS_CC_EXT_END

/*
 * Keeps an eye point, a center and an up direction and multiplies the matching look-at matrix onto
 * the current kazmath matrix. The setters store values and mark the camera dirty; locate()
 * rebuilds the matrix once, however many setters ran before it.
 */
#include "CCCamera.h"

#include <cfloat>

#include "cocoa/CCString.h"
#include "kazmath/GL/matrix.h"
#include "kazmath/vec3.h"

NS_CC_BEGIN

CCCamera::CCCamera()
{
    init();
}

CCCamera::~CCCamera()
{
}

void CCCamera::init()
{
    restore();
}

const char* CCCamera::description()
{
    return CCString::createWithFormat("<CCCamera | center = (%.2f,%.2f,%.2f)>",
                                      m_fCenterX, m_fCenterY, m_fCenterZ)->getCString();
}

void CCCamera::restore()
{
    m_fEyeX = 0.0f;
    m_fEyeY = 0.0f;
    // The eye sits a hair in front of the center, because a look-at with both at one point has no
    // viewing direction.
    m_fEyeZ = getZEye();
    m_fCenterX = 0.0f;
    m_fCenterY = 0.0f;
    m_fCenterZ = 0.0f;
    m_fUpX = 0.0f;
    m_fUpY = 1.0f;
    m_fUpZ = 0.0f;
    // The identity is set directly and marked clean, so a restored camera changes nothing in
    // locate() until a setter runs.
    kmMat4Identity(&m_lookupMatrix);
    m_bDirty = false;
}

void CCCamera::locate()
{
    if (m_bDirty)
    {
        kmVec3 eye;
        kmVec3 center;
        kmVec3 up;
        kmVec3Fill(&eye, m_fEyeX, m_fEyeY, m_fEyeZ);
        kmVec3Fill(&center, m_fCenterX, m_fCenterY, m_fCenterZ);
        kmVec3Fill(&up, m_fUpX, m_fUpY, m_fUpZ);
        kmMat4LookAt(&m_lookupMatrix, &eye, &center, &up);
        m_bDirty = false;
    }
    // Multiplies instead of loading, so the transform already on the current stack is kept.
    kmGLMultMatrix(&m_lookupMatrix);
}

float CCCamera::getZEye()
{
    return FLT_EPSILON;
}

void CCCamera::setEyeXYZ(float fEyeX, float fEyeY, float fEyeZ)
{
    m_fEyeX = fEyeX;
    m_fEyeY = fEyeY;
    m_fEyeZ = fEyeZ;
    m_bDirty = true;
}

void CCCamera::setCenterXYZ(float fCenterX, float fCenterY, float fCenterZ)
{
    m_fCenterX = fCenterX;
    m_fCenterY = fCenterY;
    m_fCenterZ = fCenterZ;
    m_bDirty = true;
}

void CCCamera::setUpXYZ(float fUpX, float fUpY, float fUpZ)
{
    m_fUpX = fUpX;
    m_fUpY = fUpY;
    m_fUpZ = fUpZ;
    m_bDirty = true;
}

void CCCamera::getEyeXYZ(float* pEyeX, float* pEyeY, float* pEyeZ) const
{
    *pEyeX = m_fEyeX;
    *pEyeY = m_fEyeY;
    *pEyeZ = m_fEyeZ;
}

void CCCamera::getCenterXYZ(float* pCenterX, float* pCenterY, float* pCenterZ) const
{
    *pCenterX = m_fCenterX;
    *pCenterY = m_fCenterY;
    *pCenterZ = m_fCenterZ;
}

void CCCamera::getUpXYZ(float* pUpX, float* pUpY, float* pUpZ) const
{
    *pUpX = m_fUpX;
    *pUpY = m_fUpY;
    *pUpZ = m_fUpZ;
}

NS_CC_END

/*
 * Describes a view by eye, center and up vectors and applies it through a cached matrix in
 * locate().
 */
#ifndef ENGINE2D_CCCAMERA_H
#define ENGINE2D_CCCAMERA_H

#include "cocoa/CCObject.h"
#include "kazmath/mat4.h"

NS_CC_BEGIN

// A look-at camera a node may carry; applied after the node's own transform.
class CCCamera : public CCObject
{
public:
    CCCamera();
    virtual ~CCCamera();

    void init();
    void restore();
    void locate();

    const char* description();

    void setEyeXYZ(float fEyeX, float fEyeY, float fEyeZ);
    void setCenterXYZ(float fCenterX, float fCenterY, float fCenterZ);
    void setUpXYZ(float fUpX, float fUpY, float fUpZ);

    // The getters write through their three pointers without a test, so none may be null.
    void getEyeXYZ(float* pEyeX, float* pEyeY, float* pEyeZ) const;
    void getCenterXYZ(float* pCenterX, float* pCenterY, float* pCenterZ) const;
    void getUpXYZ(float* pUpX, float* pUpY, float* pUpZ) const;

    bool isDirty() const { return m_bDirty; }
    // True forces a rebuild in the next locate(); false after a setter keeps the old matrix in
    // use.
    void setDirty(bool bValue) { m_bDirty = bValue; }

    static float getZEye();

private:
    float m_fEyeX;
    float m_fEyeY;
    float m_fEyeZ;
    float m_fCenterX;
    float m_fCenterY;
    float m_fCenterZ;
    float m_fUpX;
    float m_fUpY;
    float m_fUpZ;
    // True while the vectors have changed since m_lookupMatrix was built.
    bool m_bDirty;
    kmMat4 m_lookupMatrix;
};

NS_CC_END

#endif

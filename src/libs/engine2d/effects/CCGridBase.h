#ifndef ENGINE2D_EFFECTS_CCGRIDBASE_H
#define ENGINE2D_EFFECTS_CCGRIDBASE_H

#include "CCDirector.h"
#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCGrabber;
class CCGLProgram;
class CCNode;
class CCTexture2D;

// What grid actions deform: while active, a node's drawing is captured into the grid's
// window-sized texture and drawn back through the grid's mesh.
class CCGridBase : public CCObject
{
public:
    CCGridBase();
    virtual ~CCGridBase();

    bool initWithSize(const CCSize& gridSize);
    bool initWithSize(const CCSize& gridSize, CCTexture2D* pTexture, bool bFlipped);

    bool isActive() const { return m_bActive; }
    void setActive(bool bActive);
    int getReuseGrid() const { return m_nReuseGrid; }
    void setReuseGrid(int nReuseGrid) { m_nReuseGrid = nReuseGrid; }
    const CCSize& getGridSize() const { return m_sGridSize; }
    const CCPoint& getStep() const { return m_obStep; }
    CCTexture2D* getTexture() const { return m_pTexture; }

    void beforeDraw();
    void afterDraw(CCNode* pTarget);
    void set2DProjection();

    virtual void blit();
    virtual void reuse();
    virtual void calculateVertexPoints();

protected:
    // Counts of grid points and tiles the grid's columns and rows make.
    unsigned int columns() const { return static_cast<unsigned int>(m_sGridSize.width); }
    unsigned int rows() const { return static_cast<unsigned int>(m_sGridSize.height); }

    // Whether the size is whole columns and rows, at least one of each, whose count of
    // grid points or tiles stays within what 16-bit indices can address.
    static bool isDrawableSize(const CCSize& gridSize, unsigned int extra, unsigned int maxCount);

    bool m_bActive;
    int m_nReuseGrid;
    CCSize m_sGridSize;
    CCTexture2D* m_pTexture;
    CCPoint m_obStep;
    CCGrabber* m_pGrabber;
    bool m_bIsTextureFlipped;
    CCGLProgram* m_pShaderProgram;
    ccDirectorProjection m_directorProjection;
};

NS_CC_END

#endif

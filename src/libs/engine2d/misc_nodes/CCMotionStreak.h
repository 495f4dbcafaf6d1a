/*
 * Declares a ribbon whose storage is sized once from its fade time and then reused. Callers feed
 * it through setPosition, the scheduled update reshapes the arrays, and draw reads them. The
 * getters for those arrays expose live storage for inspection: only entries belonging to the first
 * getPointCount() points are meaningful, and update may shift them.
 */
#ifndef ENGINE2D_MISC_NODES_CCMOTIONSTREAK_H
#define ENGINE2D_MISC_NODES_CCMOTIONSTREAK_H

#include "base_nodes/CCNodeRGBA.h"
#include "base_nodes/CCTextureProtocol.h"

NS_CC_BEGIN

class CCTexture2D;

// A textured ribbon trailing the point given to setPosition and fading over a fixed
// time. The node itself stays at its parent's origin, so its points are in the parent's
// coordinates.
class CCMotionStreak : public CCNodeRGBA, public CCTextureProtocol
{
public:
    CCMotionStreak();
    virtual ~CCMotionStreak();

    static CCMotionStreak* create(float fade, float minSeg, float stroke, const ccColor3B& color, const char* path);
    static CCMotionStreak* create(float fade, float minSeg, float stroke, const ccColor3B& color,
                                  CCTexture2D* texture);
    bool initWithFade(float fade, float minSeg, float stroke, const ccColor3B& color, const char* path);
    bool initWithFade(float fade, float minSeg, float stroke, const ccColor3B& color, CCTexture2D* texture);

    void tintWithColor(const ccColor3B& colors);
    void reset();

    using CCNodeRGBA::setPosition;
    void setPosition(const CCPoint& position) override;
    void draw() override;
    void update(float delta) override;

    CCTexture2D* getTexture() override;
    void setTexture(CCTexture2D* texture) override;
    void setBlendFunc(ccBlendFunc blendFunc) override;
    ccBlendFunc getBlendFunc() override;
    GLubyte getOpacity() override;
    void setOpacity(GLubyte opacity) override;
    void setOpacityModifyRGB(bool bValue) override;
    bool isOpacityModifyRGB() override;

    // Plain flags for scripts: the fast-mode flag changes nothing in how the ribbon is built.
    bool isFastMode() const { return m_bFastMode; }
    void setFastMode(bool bFastMode) { m_bFastMode = bFastMode; }
    bool isStartingPositionInitialized() const { return m_bStartingPositionInitialized; }
    // Setting false freezes the ribbon, as update then returns before ageing anything; the next
    // setPosition sets it true again.
    void setStartingPositionInitialized(bool bStartingPositionInitialized)
    {
        m_bStartingPositionInitialized = bStartingPositionInitialized;
    }

    unsigned int getPointCount() const { return m_uNuPoints; }
    unsigned int getMaxPoints() const { return m_uMaxPoints; }
    // The squared length: a minimum segment of 2 reads as 4.
    float getMinSegmentSquared() const { return m_fMinSeg; }
    const CCPoint* getPoints() const { return m_pPointVertexes; }
    const ccVertex2F* getVertices() const { return m_pVertices; }
    const GLubyte* getColorPointer() const { return m_pColorPointer; }
    const ccTex2F* getTexCoords() const { return m_pTexCoords; }

protected:
    bool m_bFastMode;
    bool m_bStartingPositionInitialized;
    CCTexture2D* m_pTexture;
    ccBlendFunc m_tBlendFunc;
    // Latest head, which becomes a stored point only if update accepts it.
    CCPoint m_tPositionR;
    float m_fStroke;
    // Share of life lost per second, the inverse of the fade time.
    float m_fFadeDelta;
    float m_fMinSeg;
    unsigned int m_uMaxPoints;
    unsigned int m_uNuPoints;
    // Point count for which the texture coordinates were last computed.
    unsigned int m_uPreviousNuPoints;
    CCPoint* m_pPointVertexes;
    // Remaining life of each point, 1 when appended and dropped at 0 or below.
    float* m_pPointState;
    // Two per point, at 2i and 2i + 1, one for each side of the ribbon.
    ccVertex2F* m_pVertices;
    // RGBA bytes for each vertex, so eight per point.
    GLubyte* m_pColorPointer;
    ccTex2F* m_pTexCoords;

private:
    void ageAndCompact(float delta);
    bool shouldAppend() const;
    void appendHead();
};

NS_CC_END

#endif

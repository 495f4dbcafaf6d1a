#ifndef ENGINE2D_MISC_NODES_CCPROGRESSTIMER_H
#define ENGINE2D_MISC_NODES_CCPROGRESSTIMER_H

#include "base_nodes/CCNodeRGBA.h"
#include "draw_nodes/CCDrawNode.h"

NS_CC_BEGIN

class CCSprite;

typedef enum {
    kCCProgressTimerTypeRadial,  // a sector swept around the midpoint
    kCCProgressTimerTypeBar,     // a rectangle grown from the midpoint
} CCProgressTimerType;

// Shows the part of a sprite a percentage reveals. It draws its own vertices, built from
// the sprite's quad, with the sprite's texture and blending; the sprite is never visited.
class CCProgressTimer : public CCNodeRGBA
{
public:
    CCProgressTimer();
    virtual ~CCProgressTimer();

    static CCProgressTimer* create(CCSprite* sp);
    bool initWithSprite(CCSprite* sp);

    CCProgressTimerType getType() const { return m_eType; }
    float getPercentage() const { return m_fPercentage; }
    CCSprite* getSprite() const { return m_pSprite; }
    bool isReverseDirection() const { return m_bReverseDirection; }
    int getVertexCount() const { return m_nVertexDataCount; }
    const ccV2F_C4B_T2F* getVertexData() const { return m_pVertexData; }

    void setPercentage(float fPercentage);
    void setSprite(CCSprite* pSprite);
    void setType(CCProgressTimerType type);
    void setReverseProgress(bool reverse);
    void setReverseDirection(bool value);

    void draw() override;
    void setColor(const ccColor3B& color) override;
    const ccColor3B& getColor() override;
    GLubyte getOpacity() override;
    void setOpacity(GLubyte opacity) override;

    virtual CCPoint getMidpoint();
    virtual void setMidpoint(CCPoint point);
    virtual CCPoint getBarChangeRate();
    virtual void setBarChangeRate(CCPoint rate);

protected:
    ccTex2F textureCoordFromAlphaPoint(CCPoint alpha);
    ccVertex2F vertexFromAlphaPoint(CCPoint alpha);
    void updateProgress();
    void updateBar();
    void updateRadial();
    void updateColor();
    CCPoint boundaryTexCoord(char index);

    CCProgressTimerType m_eType;
    float m_fPercentage;
    CCSprite* m_pSprite;
    int m_nVertexDataCount;
    ccV2F_C4B_T2F* m_pVertexData;
    CCPoint m_tMidpoint;
    CCPoint m_tBarChangeRate;
    bool m_bReverseDirection;

private:
    // Frees the vertices so the next percentage change builds them from scratch.
    void discardVertexData();
    // Vertex data of exactly this many vertices, reusing what fits.
    bool ensureVertexData(int count);
    void setVertex(int index, const CCPoint& alpha);
};

NS_CC_END

#endif

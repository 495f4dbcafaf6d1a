#ifndef ENGINE2D_BASE_NODES_CCATLASNODE_H
#define ENGINE2D_BASE_NODES_CCATLASNODE_H

#include "base_nodes/CCNodeRGBA.h"
#include "base_nodes/CCTextureProtocol.h"
#include "ccTypes.h"

NS_CC_BEGIN

class CCTexture2D;
class CCTextureAtlas;

// Draws many equal cells of one texture in a single call: the texture is cut into a grid
// of items of a fixed size, and a subclass fills the atlas's quads with the cells it shows
// (in updateAtlasValues). Every quad is tinted with the node's colour and opacity.
class CCAtlasNode : public CCNodeRGBA, public CCTextureProtocol
{
public:
    CCAtlasNode();
    virtual ~CCAtlasNode();

    static CCAtlasNode* create(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                               unsigned int itemsToRender);
    bool initWithTileFile(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                          unsigned int itemsToRender);
    bool initWithTexture(CCTexture2D* texture, unsigned int tileWidth, unsigned int tileHeight,
                         unsigned int itemsToRender);

    virtual CCTextureAtlas* getTextureAtlas();
    virtual void setTextureAtlas(CCTextureAtlas* textureAtlas);
    virtual ccBlendFunc getBlendFunc() override;
    virtual void setBlendFunc(ccBlendFunc blendFunc) override;
    virtual unsigned int getQuadsToDraw();
    virtual void setQuadsToDraw(unsigned int quadsToDraw);
    // Fills the quads with the cells to show; every subclass provides it.
    virtual void updateAtlasValues();
    virtual CCTexture2D* getTexture() override;
    virtual void setTexture(CCTexture2D* texture) override;

    virtual void draw() override;
    virtual void setOpacity(GLubyte opacity) override;
    virtual const ccColor3B& getColor() override;
    virtual void setColor(const ccColor3B& color) override;
    virtual void setOpacityModifyRGB(bool bValue) override;
    virtual bool isOpacityModifyRGB() override;

    // Measures the grid in texture pixels instead of points from the next calculateMaxItems.
    void setIgnoreContentScaleFactor(bool bIgnoreContentScaleFactor);

protected:
    void calculateMaxItems();
    void updateBlendFunc();
    void updateOpacityModifyRGB();

    unsigned int m_uItemsPerRow;
    unsigned int m_uItemsPerColumn;
    unsigned int m_uItemWidth;
    unsigned int m_uItemHeight;
    ccColor3B m_tColorUnmodified;
    CCTextureAtlas* m_pTextureAtlas;
    bool m_bIsOpacityModifyRGB;
    ccBlendFunc m_tBlendFunc;
    unsigned int m_uQuadsToDraw;
    GLint m_nUniformColor;
    bool m_bIgnoreContentScaleFactor;
};

NS_CC_END

#endif

#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCLAYERCOLOR_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCLAYERCOLOR_H

#include "base_nodes/CCBlendProtocol.h"
#include "layers_scenes_transitions_nodes/CCLayerRGBA.h"

NS_CC_BEGIN

// A layer that paints its content rectangle as one quad with a colour per corner.
class CCLayerColor : public CCLayerRGBA, public CCBlendProtocol
{
public:
    CCLayerColor();
    virtual ~CCLayerColor();

    // Transparent black, window-sized.
    static CCLayerColor* create();
    static CCLayerColor* create(const ccColor4B& color);
    static CCLayerColor* create(const ccColor4B& color, GLfloat width, GLfloat height);

    bool init() override;
    virtual bool initWithColor(const ccColor4B& color, GLfloat width, GLfloat height);
    // Window-sized.
    virtual bool initWithColor(const ccColor4B& color);

    ccBlendFunc getBlendFunc() override;
    void setBlendFunc(ccBlendFunc blendFunc) override;

    void setContentSize(const CCSize& size) override;
    void changeWidth(GLfloat w);
    void changeHeight(GLfloat h);
    void changeWidthAndHeight(GLfloat w, GLfloat h);

    void setColor(const ccColor3B& color) override;
    void setOpacity(GLubyte opacity) override;
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    void updateDisplayedOpacity(GLubyte parentOpacity) override;

    void draw() override;

protected:
    // Rewrites the corner colours from the displayed colour and opacity.
    virtual void updateColor();
    // Blended by its own alpha with none anywhere, the quad would leave every pixel as it was.
    bool drawsNothing();

    static const int kCorners = 4;

    // Corners in node space: bottom-left, bottom-right, top-left, top-right.
    ccVertex2F m_pSquareVertices[kCorners];
    ccColor4F m_pSquareColors[kCorners];
    ccBlendFunc m_tBlendFunc;
};

NS_CC_END

#endif

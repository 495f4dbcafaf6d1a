/*
 * Declares a layer that takes part in colour and opacity cascading through CCRGBAProtocol. Setters
 * change the real values, while the update methods derive the displayed ones and are also the
 * entry point through which a parent pushes its own.
 */
#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCLAYERRGBA_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCLAYERRGBA_H

#include "base_nodes/CCRGBAProtocol.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"

NS_CC_BEGIN

// A layer with a real and a displayed colour and opacity that can cascade to and from
// any node of the RGBA interface.
class CCLayerRGBA : public CCLayer, public CCRGBAProtocol
{
public:
    CCLayerRGBA();
    virtual ~CCLayerRGBA();

    static CCLayerRGBA* create();
    bool init() override;

    GLubyte getOpacity() override;
    GLubyte getDisplayedOpacity() override;
    void setOpacity(GLubyte opacity) override;
    void updateDisplayedOpacity(GLubyte parentOpacity) override;
    bool isCascadeOpacityEnabled() override;
    void setCascadeOpacityEnabled(bool cascadeOpacityEnabled) override;

    const ccColor3B& getColor() override;
    const ccColor3B& getDisplayedColor() override;
    void setColor(const ccColor3B& color) override;
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    bool isCascadeColorEnabled() override;
    void setCascadeColorEnabled(bool cascadeColorEnabled) override;

    void setOpacityModifyRGB(bool bValue) override;
    bool isOpacityModifyRGB() override;

protected:
    // Derived from _realOpacity and the parent's displayed opacity.
    GLubyte _displayedOpacity;
    GLubyte _realOpacity;
    ccColor3B _displayedColor;
    ccColor3B _realColor;
    // Governs both directions: whether setOpacity consults the parent and whether updates reach
    // the children.
    bool _cascadeOpacityEnabled;
    bool _cascadeColorEnabled;

private:
    // Returns the parent if the given flag getter reports true on it, otherwise null.
    CCRGBAProtocol* cascadingParent(bool (CCRGBAProtocol::*isCascading)());
};

NS_CC_END

#endif

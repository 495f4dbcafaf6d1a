/*
 * Declares a scene node that stores the colour and opacity it was given apart from those it shows.
 * The update methods derive the displayed values from the real ones each time, so repeated
 * cascades do not pile up rounding losses. A parent's value reaches a setter only when both this
 * node and its parent have the matching cascade flag on.
 */
#ifndef ENGINE2D_BASE_NODES_CCNODERGBA_H
#define ENGINE2D_BASE_NODES_CCNODERGBA_H

#include <functional>

#include "base_nodes/CCNode.h"
#include "base_nodes/CCRGBAProtocol.h"

NS_CC_BEGIN

// A node with a real and a displayed colour and opacity that can cascade down the tree.
class CCNodeRGBA : public CCNode, public CCRGBAProtocol
{
public:
    CCNodeRGBA();
    virtual ~CCNodeRGBA();

    static CCNodeRGBA* create();
    virtual bool init() override;

    virtual GLubyte getOpacity() override;
    virtual GLubyte getDisplayedOpacity() override;
    virtual void setOpacity(GLubyte opacity) override;
    virtual void updateDisplayedOpacity(GLubyte parentOpacity) override;
    virtual bool isCascadeOpacityEnabled() override;
    virtual void setCascadeOpacityEnabled(bool cascadeOpacityEnabled) override;

    virtual const ccColor3B& getColor() override;
    virtual const ccColor3B& getDisplayedColor() override;
    virtual void setColor(const ccColor3B& color) override;
    virtual void updateDisplayedColor(const ccColor3B& parentColor) override;
    virtual bool isCascadeColorEnabled() override;
    virtual void setCascadeColorEnabled(bool cascadeColorEnabled) override;

    virtual void setOpacityModifyRGB(bool bValue) override;
    virtual bool isOpacityModifyRGB() override;

protected:
    // Result of the last setter or update call; changing a cascade flag alone does not recompute
    // it.
    GLubyte _displayedOpacity;
    GLubyte _realOpacity;
    ccColor3B _displayedColor;
    ccColor3B _realColor;
    bool _cascadeColorEnabled;
    bool _cascadeOpacityEnabled;

private:
    // Takes the flag getter as a member pointer so that one lookup serves both colour and opacity.
    CCRGBAProtocol* cascadingParent(bool (CCRGBAProtocol::*isCascading)());
    // Children that take colour, in the order of the child list.
    void forEachRGBAChild(const std::function<void(CCRGBAProtocol*)>& visit);
};

NS_CC_END

#endif

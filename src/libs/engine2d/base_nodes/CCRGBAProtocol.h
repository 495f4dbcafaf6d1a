#ifndef ENGINE2D_BASE_NODES_CCRGBAPROTOCOL_H
#define ENGINE2D_BASE_NODES_CCRGBAPROTOCOL_H

#include "ccTypes.h"

NS_CC_BEGIN

// Colour and opacity of a node, with the cascade to its children; other parts reach a
// node's colour through this interface after a run-time type check.
class CCRGBAProtocol
{
public:
    virtual void setColor(const ccColor3B& color) = 0;
    virtual const ccColor3B& getColor() = 0;
    virtual const ccColor3B& getDisplayedColor() = 0;
    virtual GLubyte getDisplayedOpacity() = 0;
    virtual GLubyte getOpacity() = 0;
    virtual void setOpacity(GLubyte opacity) = 0;
    virtual void setOpacityModifyRGB(bool bValue) = 0;
    virtual bool isOpacityModifyRGB() = 0;
    virtual bool isCascadeColorEnabled() = 0;
    virtual void setCascadeColorEnabled(bool cascadeColorEnabled) = 0;
    virtual void updateDisplayedColor(const ccColor3B& color) = 0;
    virtual bool isCascadeOpacityEnabled() = 0;
    virtual void setCascadeOpacityEnabled(bool cascadeOpacityEnabled) = 0;
    virtual void updateDisplayedOpacity(GLubyte opacity) = 0;
};

NS_CC_END

#endif

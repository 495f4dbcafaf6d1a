#ifndef EXTENSIONS_EDITOR_GUI_RECTCLIPPINGNODE_H
#define EXTENSIONS_EDITOR_GUI_RECTCLIPPINGNODE_H

#include "ExtensionMacros.h"
#include "misc_nodes/CCClippingNode.h"

namespace engine2d {
class CCDrawNode;
}

NS_CC_EXT_BEGIN

// The renderer of a container: cuts what it draws to its own rectangle while clipping is
// on, and draws nothing of its subtree while disabled. Where the rectangle reaches the window
// unturned, a scissor box does the cutting; the stencil is drawn only for the other cases.
class RectClippingNode : public CCClippingNode
{
public:
    static RectClippingNode* create();

    bool init() override;
    void visit() override;

    void setClippingSize(const CCSize& size);
    const CCSize& getClippingSize() const { return m_clippingSize; }
    void setEnabled(bool enabled) { m_bEnabled = enabled; }
    bool isEnabled() const { return m_bEnabled; }
    void setClippingEnabled(bool enabled) { m_bClippingEnabled = enabled; }
    bool isClippingEnabled() const { return m_bClippingEnabled; }

private:
    void drawRectangle();
    // Draws the subtree through a scissor box; false, with nothing drawn, where only the
    // stencil can clip it.
    bool visitScissored();
    bool stencilIsOwnRectangle();

    CCDrawNode* m_pInnerStencil = nullptr;
    bool m_bEnabled = true;
    CCPoint rect[4];
    CCSize m_clippingSize = CCSize(50.0f, 50.0f);
    bool m_bClippingEnabled = false;
};

NS_CC_EXT_END

#endif

#ifndef EXTENSIONS_EDITOR_GUI_GUIRENDERER_H
#define EXTENSIONS_EDITOR_GUI_GUIRENDERER_H

#include "ExtensionMacros.h"
#include "base_nodes/CCNodeRGBA.h"

NS_CC_EXT_BEGIN

// The node that carries a plain widget in the scene graph. A disabled widget is not
// drawn, and neither is anything below it.
class GUIRenderer : public CCNodeRGBA
{
public:
    static GUIRenderer* create();

    void setEnabled(bool enabled) { m_bEnabled = enabled; }
    bool isEnabled() const { return m_bEnabled; }

    void visit() override;

private:
    bool m_bEnabled = true;
};

NS_CC_EXT_END

#endif

#ifndef EXTENSIONS_EDITOR_GUI_UICCLABELATLAS_H
#define EXTENSIONS_EDITOR_GUI_UICCLABELATLAS_H

#include "ExtensionMacros.h"
#include "label_nodes/CCLabelAtlas.h"

NS_CC_EXT_BEGIN

// The char-map label of a label-atlas widget: it exists before it has a char map, draws
// nothing until it gets one, and takes the opacity its widget cascades down as its own.
class UICCLabelAtlas : public CCLabelAtlas
{
public:
    static UICCLabelAtlas* create();

    void setProperty(const char* string, const char* charMapFile, unsigned int itemWidth,
                     unsigned int itemHeight, unsigned int startCharMap);
    bool hasCharMap() const { return m_pTextureAtlas != nullptr; }

    void draw() override;
    void updateDisplayedOpacity(GLubyte opacity) override;
};

NS_CC_EXT_END

#endif

#ifndef EXTENSIONS_EDITOR_EDITORFILETEXT_H
#define EXTENSIONS_EDITOR_EDITORFILETEXT_H

#include <string>

#include "ExtensionMacros.h"

NS_CC_EXT_BEGIN

// The whole content of an editor export (layout or armature file) as text; empty when the
// file cannot be read, which the readers report in their own words.
std::string readEditorFileText(const std::string& fullPath);

NS_CC_EXT_END

#endif

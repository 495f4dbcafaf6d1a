#ifndef FUZZ_FUZZDECLAREDLAYOUT_H
#define FUZZ_FUZZDECLAREDLAYOUT_H

#include <string>

#include "Common/LayoutDeclaration.h"

// Layout files for the game's panels, written from the panels' own layout declarations so a
// fuzz target's layouts hold every widget the panels look up and nothing else.
namespace fuzzkit {

struct DeclaredLayoutShape
{
    float rootHeight = 960;
    // Every declared widget's rectangle; a zero size leaves the widget at the origin, sizeless.
    float widgetX = 0;
    float widgetY = 0;
    float widgetSide = 0;
};

// Writes the layout to the resource file at `path`: one root panel holding every declared
// widget, each in the class the layout files name it ("UIButton" as "Button", "Layout" as "Panel").
void writeDeclaredLayout(const LayoutDeclaration& declaration, const std::string& path,
                         const DeclaredLayoutShape& shape = DeclaredLayoutShape());

} // namespace fuzzkit

#endif

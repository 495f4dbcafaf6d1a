#ifndef GAME_SCENE_LAYOUTCONTRACT_H
#define GAME_SCENE_LAYOUTCONTRACT_H

#include <vector>

#include "Common/LayoutDeclaration.h"

// Collects the declarations of every class that builds itself from a layout, so that one
// check can hold the sample resources to what the classes look up. The list lives with
// the screens, so the shell below them knows none of them.
class LayoutContract
{
public:
    static const std::vector<LayoutDeclaration>& declarations();
};

#endif

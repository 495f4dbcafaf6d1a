#ifndef GAME_GAME_SCENE_WJLAYOUTS_H
#define GAME_GAME_SCENE_WJLAYOUTS_H

#include <string>
#include <vector>

#include "Common/LayoutDeclaration.h"
#include "Common/LayoutFiles.h"
#include "Editor/GUI/UIWidget.h"

// The layouts of the siege's fighting steps - the opponents, the fight result, the siege's
// end, the star exchange, the stage award and its list - the widgets each looks up, and the
// lookup itself: a widget missing from its layout, or of another class, is a broken
// resource set.
class WJLayouts : public LayoutFiles
{
public:
    static const char* const kSelectNpc;
    static const char* const kFightResult;
    static const char* const kOver;
    static const char* const kAddAttr;
    static const char* const kGetReward;
    static const char* const kRewardList;
    static const char* const kRewardRow;

    static std::vector<LayoutDeclaration> declarations();
};

#endif

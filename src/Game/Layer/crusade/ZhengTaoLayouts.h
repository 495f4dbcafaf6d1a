#ifndef GAME_GAME_LAYER_ZHENGTAOLAYOUTS_H
#define GAME_GAME_LAYER_ZHENGTAOLAYOUTS_H

#include <string>
#include <vector>

#include "Common/LayoutDeclaration.h"
#include "Common/LayoutFiles.h"
#include "Editor/GUI/UIWidget.h"

// The layouts of the crusade page, its three panels and their rows, the widgets each looks
// up, and the lookup itself: a widget missing from its layout, or of another class, is a
// broken resource set.
class ZhengTaoLayouts : public LayoutFiles
{
public:
    static const char* const kPage;
    static const char* const kOver;
    static const char* const kRank;
    static const char* const kFinal;
    static const char* const kDamageRow;
    static const char* const kRankRow;
    static const char* const kRewardRow;

    static std::vector<LayoutDeclaration> declarations();
};

#endif

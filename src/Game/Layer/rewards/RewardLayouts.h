#ifndef GAME_GAME_LAYER_REWARDLAYOUTS_H
#define GAME_GAME_LAYER_REWARDLAYOUTS_H

#include <string>
#include <vector>

#include "Common/LayoutDeclaration.h"
#include "Common/LayoutFiles.h"
#include "Editor/GUI/UIWidget.h"

// The four layouts the reward panels build their views from, the widgets they look up in
// them, and the lookup itself: a widget missing from its layout, or of another class, is a
// broken resource set.
class RewardLayouts : public LayoutFiles
{
public:
    // The item card of a hero soul, prop or fragment.
    static const char* const kCard;
    // The sheet of a skill or an equipment item.
    static const char* const kSheet;
    // The list of several rewards, of presents, or of a series of repeat fights.
    static const char* const kList;
    // The card of a passive-skill fragment.
    static const char* const kFragmentCard;

    // Card.
    static const char* const kCardLeft;
    static const char* const kCardRight;
    static const char* const kCardClose;
    static const char* const kCardUse;
    static const char* const kCardIntro;
    static const char* const kCardDetail;
    static const char* const kCardFrame;
    static const char* const kCardImage;
    static const char* const kCardName;
    static const char* const kCardNumber;
    static const char* const kCardNumberWord;
    // Sheet.
    static const char* const kSheetLeft;
    static const char* const kSheetRight;
    static const char* const kSheetClose;
    static const char* const kSheetDrag;
    // List.
    static const char* const kListClose;
    static const char* const kListSure;
    static const char* const kListItems;
    static const char* const kListTitle;
    // Fragment card.
    static const char* const kFragmentLeft;
    static const char* const kFragmentRight;
    static const char* const kFragmentClose;
    static const char* const kFragmentImage;
    static const char* const kFragmentBox;
    static const char* const kFragmentInfo;
    static const char* const kFragmentDescription;
    static const char* const kFragmentName;
    static const char* const kFragmentOwned;

    static std::vector<LayoutDeclaration> declarations();
};

#endif

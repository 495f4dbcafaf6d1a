#ifndef GAME_GAME_SCENE_WJTABBUTTONS_H
#define GAME_GAME_SCENE_WJTABBUTTONS_H

#include <array>

#include "Common/LayoutDeclaration.h"

#include "actions/CCCallFunc.h"

namespace engine2d {
namespace extension {
class UIButton;
class UIWidget;
} // namespace extension
} // namespace engine2d

// The four team-size tabs (5 to 8) of the siege ladder and of the reward rules.
class WJTabButtons
{
public:
    static constexpr int kFirstTab = 5;
    static constexpr int kLastTab = 8;
    static constexpr int kTabs = kLastTab - kFirstTab + 1;
    static const char* const kNames[kTabs];

    typedef std::array<engine2d::extension::UIButton*, kTabs> Buttons;

    static bool isTab(int tab) { return tab >= kFirstTab && tab <= kLastTab; }
    // The pop-up both layouts share: tip, own place, predicted place, a list, the close
    // button and the four tabs.
    static LayoutDeclaration popupDeclaration(const char* className, const char* layout, const char* list);
    // The four tabs found in the layout, then styled.
    static void bind(engine2d::extension::UIWidget* root, const char* layout, Buttons& buttons,
                     engine2d::CCObject* target, const engine2d::SEL_CallFuncO handlers[kTabs]);
    // Titles in the heading font with a border, and one release handler a tab.
    static void style(const Buttons& buttons, engine2d::CCObject* target, const engine2d::SEL_CallFuncO handlers[kTabs]);
    // The chosen tab's button lit, the others plain, all four the tab size.
    static void select(const Buttons& buttons, int tab);
};

#endif

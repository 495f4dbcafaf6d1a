/*
 * Finds, styles and lights the four team-size tab buttons for the layouts that carry them. bind
 * fills the caller's array and then calls style; select repaints that array for the tab it is
 * given. No state is kept here: the buttons stay with the caller, and tabs are numbered 5 to 8
 * while the array runs from 0 to 3.
 */
#include "Game/Scene/siege/WJTabButtons.h"

#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/MissingResource.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "label_nodes/CCLabelTTF.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kChosenPicture[] = "Gy128.png";
const char kPlainPicture[] = "Gy124.png";
const CCSize kTabSize(116.0f, 50.0f);

} // namespace

const char* const WJTabButtons::kNames[kTabs] = {"btn_5", "btn_6", "btn_7", "btn_8"};

// Each entry of the array is overwritten, and handlers[i] goes to the button named kNames[i], so
// both must keep the same order.
void WJTabButtons::bind(UIWidget* root, const char* layout, Buttons& buttons, CCObject* target,
                        const SEL_CallFuncO handlers[kTabs])
{
    for (int i = 0; i < kTabs; ++i)
    {
        buttons[static_cast<size_t>(i)] = MissingResource::widget<UIButton>(root, layout, kNames[i]);
    }
    style(buttons, target, handlers);
}

void WJTabButtons::style(const Buttons& buttons, CCObject* target, const SEL_CallFuncO handlers[kTabs])
{
    for (int i = 0; i < kTabs; ++i)
    {
        UIButton* button = buttons[static_cast<size_t>(i)];
        button->setReleaseListener(target, handlers[i]);
        button->setTouchEnabled(true);
        button->setTitleFontName(GameFont::kHeading);
        ViewHelper::addTextBorder(button->getTitleRenderer());
    }
}

void WJTabButtons::select(const Buttons& buttons, int tab)
{
    for (int i = 0; i < kTabs; ++i)
    {
        UIButton* button = buttons[static_cast<size_t>(i)];
        // The tab is a team size, not an index: for tab 6 the button at index 1 matches, as 5 + 1
        // = 6. A tab outside 5 to 8 leaves all four plain.
        button->loadTextureNormal(Helper::imagePath(kFirstTab + i == tab ? kChosenPicture : kPlainPicture));
        button->setScale9Enabled(true);
        button->setSize(kTabSize);
    }
}

LayoutDeclaration WJTabButtons::popupDeclaration(const char* className, const char* layout, const char* list)
{
    LayoutDeclaration declaration{className,
                                  layout,
                                  {{"txt_tip", "UILabel"},
                                   {"txt_rank", "UILabel"},
                                   {"txt_prediction", "UILabel"},
                                   {list, "UIDragPanel"},
                                   {"btn_close", "UIButton"}}};
    for (const char* tab : kNames)
    {
        declaration.widgets.push_back({tab, "UIButton"});
    }
    return declaration;
}

/*
 * Sets up a notice panel once and afterwards only switches it between shown and hidden. The
 * constructor prepares fonts, the share title and the button handlers, then hides the panel;
 * HideLayer is the single switch, and a press on either button ends there too. Closing does not
 * remove the layer, so the same object can be shown again.
 */
#include "Game/SLayer/shared/CLevelUpLayer.h"

#include "Common/GameFont.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UILabel.h"
#include "actions/CCCallFunc.h"
#include "ccMacros.h"

using engine2d::CCObject;
using engine2d::extension::UIButton;
using engine2d::extension::UILabel;

namespace {

const char* const kLayout = "ShengJi.json";
const char* const _Text_Name[] = {"text_LevelUp", "text_GenCount", "text_GenLev", "text_EquLev", "text_FeiHua"};
const char* const _Btn_Name[] = {"btn_Close", "btn_Share"};
const char* const kClose = "btn_Close";
const char* const kShare = "btn_Share";

const char* const kShareTitleKey = "A58";
const float kShareTitleSize = 30.0f;
// Lower numbers are offered a touch earlier: shown, the notice comes before layers at the default
// 0, and hidden it falls behind them.
const int kShownPriority = -100;
const int kHiddenPriority = 100;

} // namespace

LayoutDeclaration CLevelUpLayer::layoutDeclaration()
{
    LayoutDeclaration declaration{"CLevelUpLayer", kLayout, {}};
    for (const char* name : _Text_Name)
    {
        declaration.widgets.push_back({name, "UILabel"});
    }
    for (const char* name : _Btn_Name)
    {
        declaration.widgets.push_back({name, "UIButton"});
    }
    return declaration;
}

CLevelUpLayer::CLevelUpLayer()
    : ShareLayer(ResManager::GetSingletonPtr()->GetJsonPath(kLayout))
{
    InitFrame();
    // Comes after InitFrame so that the finished panel starts out invisible and untouchable.
    HideLayer(false);
}

void CLevelUpLayer::InitFrame()
{
    MapRelease(kClose, callfuncO_selector(CLevelUpLayer::OnTouchClose));
    for (const char* name : _Text_Name)
    {
        widgetOf<UILabel>(this, name)->setFontName(GameFont::kBody);
    }
    for (const char* name : _Btn_Name)
    {
        widgetOf<UIButton>(this, name)->setTitleFontName(GameFont::kHeading);
    }
    UIButton* share = widgetOf<UIButton>(this, kShare);
    share->setTitleFontName(GameFont::kHeading);
    share->setTitleText(StringManager::GetSingletonPtr()->GetString(kShareTitleKey));
    share->setTitleFontSize(kShareTitleSize);
    MapRelease(kShare, callfuncO_selector(CLevelUpLayer::OnTouchClose));
}

// Despite the name, true shows the layer and false hides it.
void CLevelUpLayer::HideLayer(bool show)
{
    setTouchPriority(show ? kShownPriority : kHiddenPriority);
    SetVisible(show);
    for (const char* name : _Btn_Name)
    {
        UIButton* button = widgetOf<UIButton>(this, name);
        button->setVisible(show);
        // Switched along with visibility, so that a hidden button does not take touches.
        button->setTouchEnabled(show);
        button->setTitleFontName(GameFont::kHeading);
    }
}

void CLevelUpLayer::OnTouchClose(CCObject*)
{
    PlayMusicMgr::playClick();
    HideLayer(false);
}

/*
 * Stacks two layouts in one scene, a tab bar below and an events page above, and turns presses on
 * three of their buttons into changes to two other scenes. init creates both layers and then
 * adjusts the page, so m_tabBar and m_page are null until it has run and MapTouchKey must come
 * after it. The page's list holds one centred text label, and nothing happens per frame.
 */
#include "Game/Scene/hub/SC_HuoDong.h"

#include "Common/GameFont.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UIScrollView.h"
#include "Game/Scene/SceneMgr.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kTabBarLayout[] = "MainBg.json";
const char kPageLayout[] = "HuoDong.json";
const char kMainButton[] = "bt_mainPage";
const char kCampaignButton[] = "bt_chuangguan";
const char kCloseButton[] = "bt_close";
// The page shares its layout with the announcements, whose own close button sits on the right:
// the page hides it, so that one close button shows.
const char kSharedCloseButton[] = "btn_close";
const char kList[] = "lst_msg";
// No event runs yet: the empty list says so rather than leaving a blank board.
const char kNoEventsText[] = "HD_NONE";
const float kNoEventsFontSize = 28.0f;

} // namespace

LayoutDeclaration SC_HuoDong::layoutDeclaration()
{
    // The list's type here is the one sayNoEvents asks widgetOf for, so the two have to change
    // together.
    return LayoutDeclaration{"SC_HuoDong", kPageLayout, {{kCloseButton, "UIButton"}, {kSharedCloseButton, "UIButton"}, {kList, "UIScrollView"}}};
}

LayoutDeclaration SC_HuoDong::tabBarDeclaration()
{
    return LayoutDeclaration{"SC_HuoDong", kTabBarLayout, {{kMainButton, "UIButton"}, {kCampaignButton, "UIButton"}}};
}

void SC_HuoDong::Register()
{
    SceneMgr::setSceneMaker(SS_HuoDong, &SceneMgr::newScene<SC_HuoDong>);
}

SC_HuoDong::SC_HuoDong() : m_tabBar(nullptr), m_page(nullptr)
{
}

bool SC_HuoDong::init()
{
    m_tabBar = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kTabBarLayout));
    m_page = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kPageLayout));
    // Both children get the default z order, so the order of adding decides: the page draws over
    // the tab bar.
    addChild(m_tabBar);
    addChild(m_page);
    // Both helpers work on m_page, so they can't move above its creation.
    hideSharedClose();
    sayNoEvents();
    return true;
}

void SC_HuoDong::hideSharedClose()
{
    UIWidget* sharedClose = m_page->GetUIWidget(kSharedCloseButton);
    sharedClose->setVisible(false);
    sharedClose->setTouchEnabled(false);
}

void SC_HuoDong::sayNoEvents()
{
    UIScrollView* list = widgetOf<UIScrollView>(m_page, kList);
    UILabel* note = UILabel::create();
    note->setName("txt_none");
    note->setText(StringManager::GetSingletonPtr()->GetString(kNoEventsText));
    note->setFontSize(kNoEventsFontSize);
    note->setFontName(GameFont::kBody);
    // The label sits in the middle of the inner container: an area of 600 by 800 puts it at (300,
    // 400).
    const CCSize area = list->getInnerContainerSize();
    note->setPosition(CCPoint(area.width / 2, area.height / 2));
    list->addChild(note);
}

sceneState_t SC_HuoDong::GetSceneState()
{
    return SS_HuoDong;
}

void SC_HuoDong::UpdateScene(float)
{
}

void SC_HuoDong::MapTouchKey()
{
    m_tabBar->MapRelease(kMainButton, callfuncO_selector(SC_HuoDong::OnTouchReleaseMain), this);
    m_tabBar->MapRelease(kCampaignButton, callfuncO_selector(SC_HuoDong::OnTouchReleaseChuangGuan), this);
    // The close button shares the main button's handler, so both lead to SS_Main.
    m_page->MapRelease(kCloseButton, callfuncO_selector(SC_HuoDong::OnTouchReleaseMain), this);
}

void SC_HuoDong::OnTouchReleaseMain(CCObject*)
{
    PlayMusicMgr::playClick();
    SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
}

void SC_HuoDong::OnTouchReleaseChuangGuan(CCObject*)
{
    PlayMusicMgr::playClick();
    SceneMgr::getInstance()->changeSceneTo(SS_ChuangGuan, false);
}

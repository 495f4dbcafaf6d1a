/*
 * Reuses the inherit row for refining by overriding two steps. init lets the base build the row
 * and then gives its button another title, and the click opens SC_Dianhua for the stored hero
 * without asking for the growth cap. The base binds the button to a virtual handler, so a press
 * lands in the override here.
 */
#include "Game/Scene/heroes/WujiangDianhuaItem.h"

#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "Game/Scene/heroes/SC_Dianhua.h"
#include "Game/Scene/SceneMgr.h"
#include "label_nodes/CCLabelTTF.h"

using namespace engine2d;
using namespace engine2d::extension;

WujiangDianhuaItem* WujiangDianhuaItem::create()
{
    return createNode<WujiangDianhuaItem>();
}

WujiangDianhuaItem::WujiangDianhuaItem() = default;

WujiangDianhuaItem::~WujiangDianhuaItem() = default;

bool WujiangDianhuaItem::init()
{
    if (!WujiangJichengItem::init())
    {
        return false;
    }
    UIButton* button = actionButton();
    button->setTitleText(Helper::textOf("A695"));
    button->setTitleFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(button->getTitleRenderer());
    return true;
}

void WujiangDianhuaItem::onBtnJichengClick(CCObject*)
{
    PlayMusicMgr::playClick();
    if (!hero())
    {
        return;
    }
    SC_Dianhua* scene = static_cast<SC_Dianhua*>(SceneMgr::newScene<SC_Dianhua>());
    if (!scene)
    {
        return;
    }
    // The hero is set before the push, so the scene already knows it when it becomes current.
    scene->setHero(hero());
    SceneMgr::getInstance()->PushState(scene);
}

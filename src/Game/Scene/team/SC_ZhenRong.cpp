#include "Game/Scene/team/SC_ZhenRong.h"

#include "Common/LayerBase.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIImageView.h"
#include "Game/Layer/ItemDetailLayer.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/shared/HeroInfoLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/SceneMgr.h"
#include "network/DataContainer.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "ZhenRong.json";
const char kInfo[] = "Img_Info";
const char kHeroListBg[] = "heroListBg";
const char kInfoPicture[] = "CJ06.png";
const int kGuideSteps[] = {8, 11, 16, 19};

ShareLayerManager* sharedLayers()
{
    return ShareLayerManager::m_ptr;
}

HeroInfoLayer* heroInfo()
{
    return sharedLayers() ? dynamic_cast<HeroInfoLayer*>(sharedLayers()->GetLayer(SL_HeroInfo)) : nullptr;
}

} // namespace

void SC_ZhenRong::Register()
{
    SceneMgr::setSceneMaker(SS_ZhenRong, &SceneMgr::newScene<SC_ZhenRong>);
}

LayoutDeclaration SC_ZhenRong::layoutDeclaration()
{
    return LayoutDeclaration{"SC_ZhenRong", kLayout, {{kInfo, "UIImageView"}}};
}

SC_ZhenRong::SC_ZhenRong()
    : m_layout(nullptr)
{
}

bool SC_ZhenRong::init()
{
    return true;
}

sceneState_t SC_ZhenRong::GetSceneState()
{
    return SS_ZhenRong;
}

void SC_ZhenRong::MapTouchKey()
{
}

void SC_ZhenRong::UpdateScene(float dt)
{
    if (HeroInfoLayer* panel = heroInfo())
    {
        panel->update(dt);
    }
}

void SC_ZhenRong::Resume()
{
    if (HeroInfoLayer* panel = heroInfo())
    {
        panel->Reset();
    }
}

void SC_ZhenRong::onEnter()
{
    // A return from a pushed scene enters again: the backdrop is made once.
    const bool firstEntry = m_layout == nullptr;
    if (firstEntry)
    {
        buildLayout();
    }
    if (sharedLayers())
    {
        sharedLayers()->AddLayer(this, SL_HeroList, CCPoint(0, kHeroListY), 0);
        sharedLayers()->AddLayer(this, SL_MainLabel, CCPoint(0, 0), 0);
    }
    SceneBase::onEnter();
    attachSharedLayers();
    DataContainer::getInstance()->setParentScene(SS_ZhenRong);
    if (firstEntry)
    {
        showInfo();
    }
    fitSharedLayers();
    offerGuideSteps();
}

void SC_ZhenRong::buildLayout()
{
    m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(m_layout);
}

void SC_ZhenRong::attachSharedLayers()
{
    if (!sharedLayers())
    {
        return;
    }
    sharedLayers()->AddLayer(this, SL_HeroInfo, CCPoint(0, 0), 0);
    sharedLayers()->GetLayer(SL_HeroInfo)->Reset();
    showHeroOfTheSelectedPlace();
    // The placeholder that stands for an unregistered hero list bar has no background.
    if (UIWidget* background = sharedLayers()->GetLayer(SL_HeroList)->getWidgetByName(kHeroListBg))
    {
        background->setVisible(true);
    }
}

// The panel keeps the hero it showed and the figures it wrote then. A line-up changed elsewhere
// (the formation's swap) may have put another hero at that place, which the bar's selection now
// stands for, and a fight, the altar or a piece of equipment may have changed the hero's figures
// since: the hero at the place is shown anew on every entry.
void SC_ZhenRong::showHeroOfTheSelectedPlace()
{
    HeroInfoLayer* panel = dynamic_cast<HeroInfoLayer*>(sharedLayers()->GetLayer(SL_HeroInfo));
    if (!panel || panel->teamIndex() < 0)
    {
        return;
    }
    Hero* placed = PlayerRecord::GetSingletonPtr()->GetHero(static_cast<unsigned int>(panel->teamIndex()));
    if (placed)
    {
        panel->SetHero(placed, panel->teamIndex());
    }
}

void SC_ZhenRong::showInfo()
{
    UIImageView* info = widgetOf<UIImageView>(m_layout, kInfo);
    UIImageView* picture = UIImageView::create();
    picture->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(kInfoPicture));
    info->addChild(picture);
    ViewHelper::attachTo(info, ViewHelper::kAttachTop);
}

// The shared layers are placed anew on every attach, so they are fitted on every entry.
void SC_ZhenRong::fitSharedLayers()
{
    if (sharedLayers())
    {
        ViewHelper::attachTo(sharedLayers()->GetLayer(SL_HeroList), ViewHelper::kAttachTop);
        ViewHelper::attachTo(sharedLayers()->GetLayer(SL_HeroInfo), ViewHelper::kAttachCentre);
    }
}

void SC_ZhenRong::offerGuideSteps()
{
    for (int step : kGuideSteps)
    {
        GuideLayer::getInstance()->startGuide(step);
    }
}

void SC_ZhenRong::onExit()
{
    if (getChildByTag(ItemDetailLayer::kTag))
    {
        removeChildByTag(ItemDetailLayer::kTag);
    }
    SceneBase::onExit();
}

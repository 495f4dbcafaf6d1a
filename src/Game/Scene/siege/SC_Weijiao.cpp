/*
 * Runs the siege scene from the server's index reply. Entering attaches the shared bars, registers
 * for the reply and, if m_needRequest is set, asks for it. onRecvSiege copies the reply into the
 * members the step layers read through getInstance, then picks the layer that fits the reported
 * step. Each change of layer goes through setLayerType, so at most one step layer hangs on the
 * scene.
 */
#include "Game/Scene/siege/SC_Weijiao.h"

#include "CCDirector.h"
#include "Common/Helper.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIWidget.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/siege/WJAddAttrLayer.h"
#include "Game/Scene/siege/WJGetRewardLayer.h"
#include "Game/Scene/siege/WJMainLayer.h"
#include "Game/Scene/siege/WJSelectAttrLayer.h"
#include "Game/Scene/siege/WJSelectNPCLayer.h"
#include "game.pb.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;

namespace {

const char kBackground[] = "BG2.png";
const char kHeroListBg[] = "heroListBg";
constexpr int kLoadingType = 1;
constexpr int kBackgroundZ = -1;
// Same order as the background, but added later, so step layers draw over it and still under the
// shared bars at 0.
constexpr int kStepLayerZ = -1;

// The server's steps of a siege.
enum SiegeStep
{
    // These numbers arrive in the reply and must match the server's. They are not LayerType
    // values: kStepFighting is 2, while its layer kSelectNpcLayer is 3.
    kStepIdle = 0,
    kStepStarted = 1,
    kStepFighting = 2,
    kStepExchange = 3,
    kStepAward = 4,
};

} // namespace

SC_Weijiao* SC_Weijiao::m_instance = nullptr;

// Creates the scene when first asked for and stores the pointer without retaining it; the
// destructor clears it, so the next call makes a new scene with fresh state.
SC_Weijiao* SC_Weijiao::getInstance()
{
    if (!m_instance)
    {
        m_instance = create();
    }
    return m_instance;
}

SC_Weijiao* SC_Weijiao::create()
{
    return createNode<SC_Weijiao>();
}

void SC_Weijiao::Register()
{
    SceneMgr::setSceneMaker(SS_Weijiao, &SceneMgr::instanceScene<SC_Weijiao>);
}

SC_Weijiao::SC_Weijiao()
    : m_curLayer(nullptr)
    , m_layerType(kNoLayer)
    , m_remainSiege(0)
    , m_siegeRound(0)
    , m_siegeStar(0)
    , m_useStar(0)
    , m_siegeLastStar(0)
    , m_starNum(0)
    , m_rank(0)
    , m_step(0)
    , m_round(0)
    , m_gouyu(0)
    , m_addHP(0)
    , m_addAttack(0)
    , m_addDef(0)
    , m_addForce(0)
    , m_needRequest(true)
{
}

SC_Weijiao::~SC_Weijiao()
{
    // A scene made through create() alone is not the stored one, and its end must not clear the
    // pointer to another.
    if (m_instance == this)
    {
        m_instance = nullptr;
    }
}

bool SC_Weijiao::init()
{
    if (!CCScene::init())
    {
        return false;
    }
    // A picture that cannot be loaded only leaves the scene without a background; init still
    // succeeds.
    if (CCSprite* background = CCSprite::create(Helper::imagePath(kBackground)))
    {
        const CCSize size = CCDirector::sharedDirector()->getWinSize();
        background->setPosition(CCPoint(size.width / 2.0f, size.height / 2.0f));
        addChild(background, kBackgroundZ);
    }
    return true;
}

sceneState_t SC_Weijiao::GetSceneState()
{
    return SS_Weijiao;
}

void SC_Weijiao::UpdateScene(float) {}

void SC_Weijiao::MapTouchKey() {}

void SC_Weijiao::onEnter()
{
    SceneBase::onEnter();
    LoadingLayer::show(kLoadingType, 0);
    attachSharedLayers();
    // Registered before the request goes out, so that the reply finds its observer.
    MessageCenter::getInstance()->addObserver(this, ReplyEvent::kSiegesIndex,
                                              message_selector(SC_Weijiao::onRecvSiege));
    if (m_needRequest)
    {
        Client::getInstance()->request_sieges();
    }
    else
    {
        // No reply will come to close the loading screen, so it is closed here; the stored state
        // and the step layer stay as they were.
        LoadingLayer::close();
    }
}

void SC_Weijiao::attachSharedLayers()
{
    DataContainer::getInstance()->setParentScene(SS_Weijiao);
    ShareLayerManager* shared = ShareLayerManager::m_ptr;
    if (!shared)
    {
        return;
    }
    shared->AddLayer(this, SL_HeroList, CCPointZero, 0);
    ShareLayer* heroList = shared->GetLayer(SL_HeroList);
    // Added to the height the bar has now, so AddLayer has to come first.
    heroList->setPositionY(heroList->getPositionY() + kHeroListLift);
    ViewHelper::attachTo(heroList, ViewHelper::kAttachTop);
    shared->AddLayer(this, SL_MainLabel, CCPointZero, 0);
    // The placeholder that stands in for an unregistered hero list draws no background.
    if (extension::UIWidget* background = heroList->getWidgetByName(kHeroListBg))
    {
        background->setVisible(true);
    }
}

void SC_Weijiao::onRecvSiege(void* msg)
{
    const auto* index = replyOf<game::m_sieges_index>(msg);
    // Without a usable reply the state and the layer stay unchanged, and only the loading screen
    // closes below.
    if (index)
    {
        storeIndex(*index);
        // With no siege left the reported step is ignored, and a new start page is built even if
        // one is already showing.
        if (index->remain_siege() < 1)
        {
            setLayerType(kMainLayer);
        }
        else
        {
            followStep(index->step(), index->siege_last_star());
        }
    }
    LoadingLayer::close();
}

// Must run before a layer is built, since the layers read these members. m_gouyu and m_needRequest
// are not part of the copy and change only through their setters; m_round keeps its old value when
// the reply says 0.
void SC_Weijiao::storeIndex(const game::m_sieges_index& index)
{
    m_remainSiege = index.remain_siege();
    m_siegeRound = index.siege_round();
    m_siegeStar = index.siege_star();
    m_siegeLastStar = index.siege_last_star();
    m_starNum = index.star();
    m_rank = index.rank();
    m_step = index.step();
    m_useStar = index.used_star();
    m_addHP = index.blood();
    m_addAttack = index.attack();
    m_addDef = index.defense();
    m_addForce = index.force();
    // A reply made before the first fight of the siege carries no round.
    if (index.round() != 0)
    {
        m_round = index.round();
    }
}

void SC_Weijiao::followStep(int step, int lastStar)
{
    switch (step)
    {
    case kStepIdle:
        showUnlessShown(kMainLayer);
        break;
    case kStepStarted:
        // An attribute choice already on screen stays, whatever lastStar says. Otherwise a
        // lastStar of 1 or more opens the choice, and 0 builds the start page anew.
        if (m_layerType != kSelectAttrLayer)
        {
            setLayerType(lastStar >= 1 ? kSelectAttrLayer : kMainLayer);
        }
        break;
    case kStepFighting:
        showUnlessShown(kSelectNpcLayer);
        break;
    case kStepExchange:
        showUnlessShown(kAddAttrLayer);
        break;
    case kStepAward:
        showUnlessShown(kGetRewardLayer);
        break;
    default:
        // The server's standing of the siege is unknown here: the step on screen stays.
        CCLog("siege index with unknown step %d", step);
        break;
    }
}

void SC_Weijiao::showUnlessShown(LayerType type)
{
    // The type alone is not enough: setLayerType records it even when the layer could not be
    // created, and the null pointer then makes the next reply try again.
    if (m_layerType != type || !m_curLayer)
    {
        setLayerType(type);
    }
}

CCNode* SC_Weijiao::buildLayer(LayerType type)
{
    switch (type)
    {
    case kSelectAttrLayer:
        return WJSelectAttrLayer::create();
    case kSelectNpcLayer:
        return WJSelectNPCLayer::create();
    case kAddAttrLayer:
        return WJAddAttrLayer::create();
    case kGetRewardLayer:
        return WJGetRewardLayer::create();
    // kMainLayer and kNoLayer both end here, so each type gives a layer to build.
    default:
        return WJMainLayer::create();
    }
}

void SC_Weijiao::setLayerType(LayerType type)
{
    m_layerType = type;
    if (m_curLayer)
    {
        // The scene's child list is what holds the layer, so removal may free it and the pointer
        // is cleared at once. A step layer that calls setLayerType itself should not touch its
        // members afterwards.
        m_curLayer->removeFromParent();
        m_curLayer = nullptr;
    }
    m_curLayer = buildLayer(type);
    if (!m_curLayer)
    {
        return;
    }
    addChild(m_curLayer, kStepLayerZ);
    ViewHelper::attachTo(m_curLayer, ViewHelper::kAttachCentre);
}

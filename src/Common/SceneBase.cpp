#include "Common/SceneBase.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/ShellHooks.h"
#include "Common/StringManager.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/PanelText.h"
#include "Game/SLayer/ToastLayer.h"
#include "common.pb.h"
#include "network/DataContainer.h"
#include "network/GameEvent.h"
#include "network/Gift.h"
#include "network/MessageCenter.h"
#include "platform/CCCommon.h"

using namespace engine2d;

namespace {

constexpr float kSecondTick = 1.0f;
// Retry the next pending recharge order.
constexpr int kErrorQueryOrder = 9102;
// Drop the order sent last.
constexpr int kErrorDeleteOrder = 9103;
// The session is gone: back to the login.
constexpr int kErrorRelogin = 9991;
constexpr int kErrorToast = 9993;
// The client is too old: install the new one.
constexpr int kErrorInstall = 9996;
const char kUnknownErrorKey[] = "AA_OTHER";

struct Observation
{
    int id;
    SEL_MessageHandler selector;
};

const std::vector<Observation>& observations()
{
    static const std::vector<Observation> all = {
        {GameEvent::kServerError, message_selector(SceneBase::onRecvErrorMsg)},
        {GameEvent::kTransportFailure, message_selector(SceneBase::onRecvNetError)},
        {GameEvent::kShowPresents, message_selector(SceneBase::onRecvPresents)},
        {GameEvent::kPlayerLevelUp, message_selector(SceneBase::addPalyerUpLv)},
        {GameEvent::kGuideAtLevelFive, message_selector(SceneBase::onGuideJitan)},
    };
    return all;
}

bool isOrderError(int code)
{
    return code == kErrorQueryOrder || code == kErrorDeleteOrder;
}

} // namespace

const char SceneBase::kTransportFailureKey[] = "AA_9000";

SceneBase::SceneBase() : m_shareLayer(true), m_presentLayer(nullptr), m_errorCode(0)
{
    scheduleUpdate();
    schedule(schedule_selector(SceneBase::updataTime), kSecondTick);
}

SceneBase::~SceneBase() = default;

void SceneBase::Resume()
{
}

void SceneBase::updataTime(float)
{
    ShellHooks::sharedLayersSecondTick();
}

void SceneBase::update(float dt)
{
    if (m_shareLayer)
    {
        ShellHooks::sharedLayersFrame();
    }
    UpdateScene(dt);
}

void SceneBase::onEnter()
{
    MapTouchKey();
    if (m_shareLayer)
    {
        ShellHooks::claimMarquee(this);
    }
    CCScene::onEnter();
    if (GetSceneState() == SS_Fight)
    {
        return;
    }
    for (const Observation& observation : observations())
    {
        MessageCenter::getInstance()->addObserver(this, observation.id, observation.selector);
    }
}

void SceneBase::onExit()
{
    // A scene observes only while it is on screen, and the shared layers it was lent go
    // back as it leaves: no scene writes either by hand. A scene adds its own observers in
    // onEnter, so that they come back with it when a scene pushed over it is popped.
    MessageCenter::getInstance()->removeAllObservers(this);
    ShellHooks::detachSharedLayers(this);
    CCScene::onExit();
}

bool SceneBase::isRepeatedError(int code)
{
    unschedule(schedule_selector(SceneBase::onTimeClearErrorCode));
    schedule(schedule_selector(SceneBase::onTimeClearErrorCode), kRepeatedErrorWindow);
    // The order codes drive the pending-order retries: each one must reach them.
    if (isOrderError(code))
    {
        return false;
    }
    if (m_errorCode != 0 && code == m_errorCode)
    {
        return true;
    }
    m_errorCode = code;
    return false;
}

void SceneBase::onTimeClearErrorCode(float)
{
    m_errorCode = 0;
    unschedule(schedule_selector(SceneBase::onTimeClearErrorCode));
}

void SceneBase::onRecvErrorMsg(void* msg)
{
    LoadingLayer::close();
    const int code = static_cast<game::m_error*>(msg)->error_code();
    if (isRepeatedError(code))
    {
        CCLog("error %d repeated, not shown again", code);
        return;
    }
    showError(code);
}

// A code the table has no text for would show its bare key: the player reads a general
// message with the code instead.
std::string SceneBase::errorText(int code)
{
    char key[32];
    std::snprintf(key, sizeof(key), "AA_%d", code);
    StringManager* strings = StringManager::GetSingletonPtr();
    const char* text = strings->GetString(key);
    if (std::strcmp(text, key) != 0)
    {
        return text;
    }
    CCLog("no text for server error %d", code);
    return PanelText::withNumber(strings->GetString(kUnknownErrorKey), code);
}

void SceneBase::showError(int code)
{
    const std::string message = errorText(code);
    const char* text = message.c_str();
    switch (code)
    {
    case kErrorQueryOrder:
        ShellHooks::queryOrder();
        break;
    case kErrorDeleteOrder:
        ShellHooks::deleteOrder();
        break;
    case kErrorRelogin:
        MessageLayer::show(text, MessageLayer::kTypeRelogin);
        break;
    case kErrorToast:
        ToastLayer::show(text, true);
        break;
    case kErrorInstall:
        MessageLayer::show(text, MessageLayer::kTypeInstall);
        break;
    default:
        MessageLayer::show(text, MessageLayer::kTypeClose);
        break;
    }
}

void SceneBase::onRecvNetError(void*)
{
    LoadingLayer::close();
    MessageLayer::show(StringManager::GetSingletonPtr()->GetString(kTransportFailureKey), MessageLayer::kTypeClose);
}

void SceneBase::onRecvPresents(void*)
{
    std::vector<Gift> presents = DataContainer::getInstance()->getRenowData();
    for (const Gift& item : presents)
    {
        CCLog("** \t%d : %d\t **", item.giftType, item.num);
        if (item.giftType < kRenownFirst || item.giftType > kRenownLast)
        {
            continue;
        }
        m_presentLayer = ShellHooks::makePresentLayer(item);
        if (m_presentLayer && !m_presentLayer->getParent())
        {
            addChild(m_presentLayer, kPresentLayerZOrder);
        }
    }
}

void SceneBase::addPalyerUpLv(void*)
{
    CCNode* panel = ShellHooks::makeLevelUpPanel();
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    if (panel && running)
    {
        running->addChild(panel, kLevelUpPanelZOrder);
    }
}

void SceneBase::onGuideJitan(void*)
{
    ShellHooks::startGuideStep(kGuideJitanStep);
}

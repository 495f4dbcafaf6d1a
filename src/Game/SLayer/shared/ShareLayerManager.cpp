/*
 * The nine shared layers are made once through the factory, kept in one list and looked up there
 * by tag; the message box and the marquee also remember their current host. To attach, a layer is
 * told of its host, placed, added as a child, and the gate is shut; to detach, it is told again
 * and removed without being destroyed. Scenes reach all this through the shell hooks, most of
 * which make the manager on first use, so factory registrations and the decoding ahead have to
 * come first. Apart from that, a tick each second moves the two regeneration timers in the player
 * record.
 */
#include "Game/SLayer/shared/ShareLayerManager.h"

#include <algorithm>
#include <cstdint>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "Common/ResManager.h"
#include "Common/SceneBase.h"
#include "Common/ShellHooks.h"
#include "Editor/Reader/CCSGUIReader.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/RecordMath.h"
#include "Game/SLayer/shared/ShareHeroList.h"
#include "Game/SLayer/shared/ShareLayerFactory.h"
#include "Game/SLayer/shared/ShareMarquee.h"
#include "Game/SLayer/shared/ShareRecharge.h"
#include "Game/SLayer/shared/SharePlayerBoard.h"
#include "Game/SLayer/shared/SharePlayerStrip.h"
#include "ccMacros.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "platform/CCCommon.h"

using engine2d::CCDirector;
using engine2d::CCNode;
using engine2d::CCPoint;

namespace {

// The tab bar waits this long after a shared layer moves before it acts again.
const float kGateSeconds = 0.5f;
// Within one host a higher number draws later, so the board covers the marquee and the marquee
// covers the message box.
const int kBoardZOrder = 2;
const int kMarqueeZOrder = 1;
const int kMessageBoxZOrder = 0;
const unsigned int kFirstHeroSlot = 0;
// The order in which the constructor makes the layers.
const shareLayer_t kMadeInOrder[] = {SL_HeroList, SL_MainLabel, SL_Broadcast, SL_MessageBox, SL_HeroInfo,
                                     SL_SelfInfoBoard, SL_LevelUp, SL_Recharge, SL_PlayerInfo};

// One point of stamina or combat takes this long to come back.
const int kSecondsPerPoint = 1800;
// The caps only stop the regeneration. A count above its cap is left as it is.
const int kStaminaCap = 30;
const int kCombatCap = 12;

// One of the two regenerating numbers of the player record.
struct Regeneration
{
    // Pointers to the record's accessors let the same functions below serve both numbers.
    int (PlayerRecord::*getCount)();
    void (PlayerRecord::*setCount)(int);
    int (PlayerRecord::*getTimer)();
    void (PlayerRecord::*setTimer)(int);
    int cap;
};

// The accessor names do not match the two kinds, so go by this pairing: stamina is counted by
// `getFightPowerNum` and timed by `getStrength_seconds`, while `getPowerNUm` counts combat.
const Regeneration kStamina = {&PlayerRecord::getFightPowerNum, &PlayerRecord::setFightPowerNum,
                               &PlayerRecord::getStrength_seconds, &PlayerRecord::setStrength_seconds, kStaminaCap};
const Regeneration kCombat = {&PlayerRecord::getPowerNUm, &PlayerRecord::setPowerNUm, &PlayerRecord::getCombat_seconds,
                              &PlayerRecord::setCombat_seconds, kCombatCap};

// Seconds until the number is full, counting the running timer as the next point. The
// numbers come from the server, so the sum is held within int.
int secondsToFull(PlayerRecord* record, const Regeneration& kind)
{
    const int count = (record->*kind.getCount)();
    if (count >= kind.cap)
    {
        return 0;
    }
    // The running timer covers one point and each further point costs a full 1800 seconds. With 28
    // of 30 stamina and 600 seconds on the timer, one point follows the next, giving 600 + 1800 =
    // 2400. The cast comes before the subtraction so that an extreme count cannot overflow.
    const long long pointsAfterNext = static_cast<long long>(kind.cap) - 1 - count;
    return RecordMath::Saturate((record->*kind.getTimer)() + pointsAfterNext * kSecondsPerPoint);
}

// One second of one timer; `timer` and `toFull` were read before either timer moved. A
// timer of exactly 1 grants its point even at the cap: the cap is applied afterwards.
void tick(PlayerRecord* record, const Regeneration& kind, int timer, int toFull)
{
    // The total was read before this second passed, so it loses the second here and can then be
    // used as the new timer below.
    if (toFull > 0)
    {
        --toFull;
    }
    if (timer > 1)
    {
        (record->*kind.setTimer)(timer - 1);
        return;
    }
    // A negative timer is left untouched and grants nothing.
    if (timer < 0)
    {
        return;
    }
    // The point is granted, and the message sent, only in the second when the timer runs out. With
    // 28 stamina and a timer of 1, the time to full was 1801 and is now 1800; the count becomes 29
    // and the timer restarts at 1800. With 29 and a timer of 1, the time to full drops to 0, so
    // the count reaches 30 and the timer stays at 0.
    if (timer == 1)
    {
        (record->*kind.setTimer)(0);
        (record->*kind.setCount)(RecordMath::Saturate(static_cast<long long>((record->*kind.getCount)()) + 1));
        MessageCenter::getInstance()->pushMessage(GameEvent::kPlayerNumbersChanged, nullptr);
    }
    (record->*kind.setTimer)(std::min(toFull, kSecondsPerPoint));
}

// Clears the timer but never lowers the count: 35 stamina stays 35 and merely stops regenerating.
void stopAtCap(PlayerRecord* record, const Regeneration& kind)
{
    if ((record->*kind.getCount)() >= kind.cap)
    {
        (record->*kind.setTimer)(0);
    }
}

// The log shows addresses as the int they were always printed as.
int addressForLog(const void* layer)
{
    // On a 64-bit platform this keeps the low half of the address, so the value serves to compare
    // log lines and not to find the object.
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(layer));
}

// A part such as `ShareMarquee` does not derive from `ShareLayer`, so this casts across the
// object's bases and succeeds only if the layer's class inherits both. A class registered for a
// tag the manager uses as a part must therefore implement that part too.
template <class Part>
Part* partOf(ShareLayer* layer)
{
    Part* part = dynamic_cast<Part*>(layer);
    CCAssert(part, "the shared layer of this tag lacks what the manager asks of it");
    return part;
}

// The pointer is set only after the constructor has returned. Code that runs inside the
// constructor, such as a maker or a layer's `Prepare`, must not come back through here, or it
// would start a second manager.
ShareLayerManager* shared()
{
    if (!ShareLayerManager::m_ptr)
    {
        ShareLayerManager::m_ptr = new ShareLayerManager();
    }
    return ShareLayerManager::m_ptr;
}

} // namespace

// Null before the first use and again after `destroy`.
ShareLayerManager* ShareLayerManager::m_ptr = nullptr;

void ShareLayerManager::destroy()
{
    if (!m_ptr)
    {
        return;
    }
    // A gate timer may still be pending with the manager as its target, so it is removed before
    // the release.
    CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(m_ptr);
    m_ptr->release();
    m_ptr = nullptr;
}

// Lets the texture cache decode the layers' pictures while the scene before their first
// host still shows, in the order the constructor will upload them.
void ShareLayerManager::decodePicturesAhead()
{
    // Once the manager exists its layers are already built, and decoding ahead would gain nothing.
    if (m_ptr)
    {
        return;
    }
    for (shareLayer_t tag : kMadeInOrder)
    {
        const std::string layout = ShareLayerFactory::LayoutOf(tag);
        // A placeholder has no layout file and so no pictures to decode.
        if (!layout.empty())
        {
            const char* path = ResManager::GetSingletonPtr()->GetJsonPath(layout.c_str());
            engine2d::extension::CCSGUIReader::shareReader()->decodePicturesAhead(path);
        }
    }
}

void ShareLayerManager::connectShellHooks()
{
    ShellHooks::prepareSharedLayers = []() { decodePicturesAhead(); };
    ShellHooks::createSharedLayers = []() { shared(); };
    ShellHooks::destroySharedLayers = []() { destroy(); };
    // Every scene gives the layers back as it leaves, the last one after the manager is gone
    // at shutdown: with no manager there is nothing to give back, and none is made for it.
    ShellHooks::detachSharedLayers = [](SceneBase* scene) {
        if (ShareLayerManager::m_ptr)
        {
            ShareLayerManager::m_ptr->RemoveChild(scene, SL_All);
        }
    };
    // These hooks go through `shared()` and would make a new manager if called after `destroy`.
    ShellHooks::sharedLayersSecondTick = []() { shared()->upDateTime(); };
    ShellHooks::sharedLayersFrame = []() { shared()->messUpdate(); };
    // The null text moves the marquee into the scene without queueing a notice.
    ShellHooks::claimMarquee = [](SceneBase* scene) { shared()->UpdateBroadcast(scene, nullptr); };
}

ShareLayerManager::ShareLayerManager()
    : m_touchEnabled(false)
{
    // Keep these calls in step with `kMadeInOrder`, which the decoding ahead follows. The gate
    // starts closed and first opens half a second after the first attach.
    m_myHeroList = ShareLayerFactory::Make(SL_HeroList);
    addToList(m_myHeroList, SL_HeroList);
    addToList(ShareLayerFactory::Make(SL_MainLabel), SL_MainLabel);
    m_broadcast = ShareLayerFactory::Make(SL_Broadcast);
    addToList(m_broadcast, SL_Broadcast);
    ShareLayer* box = ShareLayerFactory::Make(SL_MessageBox);
    addToList(box, SL_MessageBox);
    m_heroInfoLayer = ShareLayerFactory::Make(SL_HeroInfo);
    addToList(m_heroInfoLayer, SL_HeroInfo);
    m_selfInfoBoard = ShareLayerFactory::Make(SL_SelfInfoBoard);
    addToList(m_selfInfoBoard, SL_SelfInfoBoard);
    addToList(ShareLayerFactory::Make(SL_LevelUp), SL_LevelUp);
    addToList(ShareLayerFactory::Make(SL_Recharge), SL_Recharge);
    ShareLayer* playerInfo = ShareLayerFactory::Make(SL_PlayerInfo);
    // The strip needs the board, so the board has to be made earlier.
    partOf<SharePlayerStrip>(playerInfo)->SetData(m_selfInfoBoard);
    addToList(playerInfo, SL_PlayerInfo);

    m_messageBox = partOf<MessageBoxLayer>(box);
    m_heroListPart = partOf<ShareHeroList>(m_myHeroList);
    m_marquee = partOf<ShareMarquee>(m_broadcast);
    m_board = partOf<SharePlayerBoard>(m_selfInfoBoard);
    // `Prepare` waits until all the layers are tagged and listed and the parts are resolved.
    for (ShareLayer* layer : m_layers)
    {
        layer->Prepare();
    }
}

ShareLayerManager::~ShareLayerManager()
{
    // Gives back the reference each layer was made with. The part pointers name the same objects
    // and must not be released as well.
    for (ShareLayer* layer : m_layers)
    {
        layer->release();
    }
}

void ShareLayerManager::addToList(ShareLayer* layer, shareLayer_t tag)
{
    layer->setTag(tag);
    m_layers.push_back(layer);
}

void ShareLayerManager::AddLayer(CCNode* host, shareLayer_t tag, const CCPoint& position, int zOrder)
{
    CCAssert(tag >= SL_MainLabel && tag <= SL_PlayerInfo, "should not run here!");
    ShareLayer* layer = GetLayer(tag);
    // The layer hears of its host before it becomes a child, so its parent is not yet set during
    // this call. `RemoveChild` mirrors this and tells the layer while it is still attached.
    layer->DOAddLayer(host);
    layer->setPosition(position);
    host->addChild(layer, zOrder);
    // `addChild` applies the caller's z-order, so the board's own is set after it.
    if (tag == SL_SelfInfoBoard)
    {
        layer->setZOrder(kBoardZOrder);
    }
    closeGate();
}

void ShareLayerManager::RemoveChild(CCNode* host, shareLayer_t tag)
{
    for (ShareLayer* layer : m_layers)
    {
        // Layers under another host are passed over, so a leaving scene cannot strip its
        // successor. The host must be a real node: an unattached layer has a null parent and would
        // match null.
        if (layer->getParent() != host || (tag != SL_All && layer->getTag() != tag))
        {
            continue;
        }
        layer->DORemoveLayer(host);
        // False keeps the layer's actions and timers for its next host, and the manager's own
        // reference keeps the layer alive.
        host->removeChild(layer, false);
        // Attaching does not turn touch on again by itself.
        layer->setTouchEnabled(false);
        if (layer == m_messageBox)
        {
            // A host that leaves must not be mistaken for a later one at the same address,
            // nor its observer called after it is gone.
            m_messageBox->SetCurNode(nullptr);
            m_messageBox->SetObserver(nullptr);
        }
    }
    // If the scene were still remembered, `UpdateBroadcast` would take the marquee as already
    // there and not add it again.
    if (tag == SL_All || tag == SL_Broadcast)
    {
        m_marquee->SetCurrentSceneBase(nullptr);
    }
}

ShareLayer* ShareLayerManager::GetLayer(shareLayer_t tag)
{
    for (ShareLayer* layer : m_layers)
    {
        if (layer->getTag() == tag)
        {
            return layer;
        }
    }
    CCAssert(false, "no shared layer has this tag");
    return nullptr;
}

void ShareLayerManager::UpdateBroadcast(SceneBase* scene, const char* text)
{
    SceneBase* current = m_marquee->GetCurrentSceneBase();
    if (current != scene)
    {
        if (current)
        {
            RemoveChild(current, SL_Broadcast);
        }
        // `RemoveChild` clears the remembered scene, so the new one is stored after it.
        // `m_marquee` and `m_broadcast` are one object seen through two of its bases.
        m_marquee->SetCurrentSceneBase(scene);
        m_broadcast->DOAddLayer(scene);
        m_broadcast->setPosition(CCPoint(0.0f, 0.0f));
        scene->addChild(m_broadcast, kMarqueeZOrder);
        closeGate();
    }
    if (text)
    {
        m_marquee->PushContent(text);
    }
}

void ShareLayerManager::messUpdate()
{
    m_marquee->update();
}

void ShareLayerManager::upDateTime()
{
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    const int staminaTimer = (record->*kStamina.getTimer)();
    const int combatTimer = (record->*kCombat.getTimer)();
    const int staminaToFull = secondsToFull(record, kStamina);
    const int combatToFull = secondsToFull(record, kCombat);
    tick(record, kStamina, staminaTimer, staminaToFull);
    tick(record, kCombat, combatTimer, combatToFull);
    // A timer still running at the cap dies in the same second: 30 stamina with 900 seconds ticks
    // to 899 and is then set to 0.
    stopAtCap(record, kCombat);
    stopAtCap(record, kStamina);
}

void ShareLayerManager::PopupMessage(CCNode* host, const char* text, MessageBoxObserver* observer,
                                     messageBoxType_t type)
{
    CCNode* current = m_messageBox->GetCurNode();
    if (current != host)
    {
        if (current)
        {
            // Detaching clears the box's host and observer, so it has to come before the new ones
            // are stored.
            RemoveChild(current, SL_MessageBox);
        }
        m_messageBox->SetCurNode(host);
        m_messageBox->SetObserver(observer);
        m_messageBox->DOAddLayer(host);
        m_messageBox->setPosition(CCPoint(0.0f, 0.0f));
        host->addChild(m_messageBox, kMessageBoxZOrder);
        closeGate();
    }
    // These run on every call, so a further message on the same host changes type and text without
    // attaching the box or closing the gate again.
    m_messageBox->Dispaly();
    m_messageBox->SetMessageType(type);
    m_messageBox->SetMessageString(text);
}

void ShareLayerManager::showRecharge(CCNode* host, int zOrder)
{
    ShareLayer* recharge = GetLayer(SL_Recharge);
    // The check goes by tag among the host's direct children, relying on the tag given in
    // `addToList`.
    if (!host->getChildByTag(SL_Recharge))
    {
        AddLayer(host, SL_Recharge, CCPoint(0, 0), 0);
        recharge->setZOrder(zOrder);
    }
    // Unlike the parts resolved in the constructor, a recharge layer without this interface is
    // accepted and is simply attached.
    if (ShareRecharge* panel = dynamic_cast<ShareRecharge*>(recharge))
    {
        panel->ReVisiable(true);
    }
}

void ShareLayerManager::HideMessageBox()
{
    m_messageBox->Hide();
}

void ShareLayerManager::setHeroInfo()
{
    engine2d::CCLog("ShareLayerManager::setHeroInfo()  start ...");
    engine2d::CCLog("m_myHeroList : %d", addressForLog(m_myHeroList));
    // On the first call this selection happens before the list has been handed its info layer
    // below.
    m_heroListPart->UpdateHeroClick(kFirstHeroSlot);
    engine2d::CCLog("m_heroInfoLayer : %d", addressForLog(m_heroInfoLayer));
    m_heroListPart->SetHeroInfoLayer(m_heroInfoLayer);
    engine2d::CCLog("ShareLayerManager::setHeroInfo()  end ...");
}

void ShareLayerManager::setSelfInfo()
{
    m_board->SetPlayerData();
}

void ShareLayerManager::setTouchEanbled(float)
{
    // The scheduler repeats a selector at its interval, so the callback removes itself to act only
    // once per closing.
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(ShareLayerManager::setTouchEanbled), this);
    m_touchEnabled = true;
}

void ShareLayerManager::closeGate()
{
    m_touchEnabled = false;
    // The manager is not a node and has no scheduling of its own, so it registers directly with
    // the director's scheduler. The last argument starts the timer unpaused.
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(ShareLayerManager::setTouchEanbled), this, kGateSeconds, false);
}

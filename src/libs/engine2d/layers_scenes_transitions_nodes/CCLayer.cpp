/*
 * Connects a node on the stage to touches, the accelerometer and the keypad, and passes what
 * arrives on to the script engine when the layer is scripted. Off the stage the enable switches
 * only record a wish; onEnter turns the recorded switches into registrations, and onExit withdraws
 * those but leaves the switches set, so a layer that comes back registers again. Changed while the
 * layer is running, a switch registers or unregisters at once. Script handler entries are
 * references the layer owns, and a touch entry, where present, decides the kind of touch
 * registration.
 */
#include "layers_scenes_transitions_nodes/CCLayer.h"

#include "CCDirector.h"
#include "ccMacros.h"
#include "keypad_dispatcher/CCKeypadDispatcher.h"
#include "platform/linux/CCAccelerometer.h"
#include "script_support/CCScriptSupport.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

NS_CC_BEGIN

namespace {

// A standard registration always uses this priority, whatever the layer's own.
const int kStandardTouchPriority = 0;

// Callers test the result for null and go on without a script when there is no engine.
CCScriptEngineProtocol* scriptEngine()
{
    return CCScriptEngineManager::sharedManager()->getScriptEngine();
}

CCTouchDispatcher* touchDispatcher()
{
    return CCDirector::sharedDirector()->getTouchDispatcher();
}

CCKeypadDispatcher* keypadDispatcher()
{
    return CCDirector::sharedDirector()->getKeypadDispatcher();
}

} // namespace

CCLayer::CCLayer()
    : m_bTouchEnabled(false)
    , m_bAccelerometerEnabled(false)
    , m_bKeypadEnabled(false)
    , m_pScriptTouchHandlerEntry(nullptr)
    , m_pScriptKeypadHandlerEntry(nullptr)
    , m_pScriptAccelerateHandlerEntry(nullptr)
    , m_nTouchPriority(0)
    , m_eTouchMode(kCCTouchesAllAtOnce)
{
    // The position then places the bottom-left corner, while scaling and rotation still work about
    // the middle named by the anchor point.
    m_bIgnoreAnchorPointForPosition = true;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
}

CCLayer::~CCLayer()
{
    // Gives back the references taken by the register methods. Inside a destructor the virtual
    // unregisterScriptTouchHandler runs in this class's version, not in a subclass's.
    unregisterScriptTouchHandler();
    unregisterScriptKeypadHandler();
    unregisterScriptAccelerateHandler();
}

CCLayer* CCLayer::create()
{
    CCLayer* pRet = new CCLayer();
    if (pRet->init())
    {
        // The caller gets no reference of its own: it must retain the layer or add it to a parent
        // to keep it.
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

bool CCLayer::init()
{
    CCDirector* pDirector = CCDirector::sharedDirector();
    if (!pDirector)
    {
        return false;
    }
    // A virtual call: in a CCLayerColor it already reaches the override that moves the corners of
    // the quad.
    setContentSize(pDirector->getWinSize());
    m_bTouchEnabled = false;
    m_bAccelerometerEnabled = false;
    return true;
}

// A script entry takes over completely: the layer's own mode and priority are not read then.
// Without one, a one-by-one layer registers with its own priority and swallows the touches it
// claims.
void CCLayer::registerWithTouchDispatcher()
{
    CCTouchDispatcher* pDispatcher = touchDispatcher();
    if (m_pScriptTouchHandlerEntry)
    {
        if (m_pScriptTouchHandlerEntry->isMultiTouches())
        {
            pDispatcher->addStandardDelegate(this, kStandardTouchPriority);
        }
        else
        {
            pDispatcher->addTargetedDelegate(this, m_pScriptTouchHandlerEntry->getPriority(),
                                             m_pScriptTouchHandlerEntry->getSwallowsTouches());
        }
        return;
    }
    if (m_eTouchMode == kCCTouchesOneByOne)
    {
        pDispatcher->addTargetedDelegate(this, m_nTouchPriority, true);
    }
    else
    {
        pDispatcher->addStandardDelegate(this, kStandardTouchPriority);
    }
}

void CCLayer::registerScriptTouchHandler(int nHandler, bool bIsMultiTouches, int nPriority, bool bSwallowsTouches)
{
    // Drops the old entry first, so registering twice leaks nothing and the last handler stays.
    unregisterScriptTouchHandler();
    m_pScriptTouchHandlerEntry = CCTouchScriptHandlerEntry::create(nHandler, bIsMultiTouches, nPriority,
                                                                   bSwallowsTouches);
    // By the engine's convention create returns an autoreleased object; this reference keeps the
    // entry beyond the current pool, until it is unregistered.
    m_pScriptTouchHandlerEntry->retain();
}

void CCLayer::unregisterScriptTouchHandler()
{
    // The pointer becomes null as well, so unregistering twice, or with no handler set, does
    // nothing.
    CC_SAFE_RELEASE_NULL(m_pScriptTouchHandlerEntry);
}

void CCLayer::registerScriptKeypadHandler(int nHandler)
{
    unregisterScriptKeypadHandler();
    m_pScriptKeypadHandlerEntry = CCScriptHandlerEntry::create(nHandler);
    m_pScriptKeypadHandlerEntry->retain();
}

void CCLayer::unregisterScriptKeypadHandler()
{
    CC_SAFE_RELEASE_NULL(m_pScriptKeypadHandlerEntry);
}

void CCLayer::registerScriptAccelerateHandler(int nHandler)
{
    unregisterScriptAccelerateHandler();
    m_pScriptAccelerateHandlerEntry = CCScriptHandlerEntry::create(nHandler);
    m_pScriptAccelerateHandlerEntry->retain();
}

void CCLayer::unregisterScriptAccelerateHandler()
{
    CC_SAFE_RELEASE_NULL(m_pScriptAccelerateHandlerEntry);
}

// Without an engine the answer is 0, which ccTouchBegan turns into false, so the touch is not
// claimed.
int CCLayer::excuteScriptTouchHandler(int nEventType, CCTouch* pTouch)
{
    CCScriptEngineProtocol* pEngine = scriptEngine();
    return pEngine ? pEngine->executeLayerTouchEvent(this, nEventType, pTouch) : 0;
}

int CCLayer::excuteScriptTouchHandler(int nEventType, CCSet* pTouches)
{
    CCScriptEngineProtocol* pEngine = scriptEngine();
    return pEngine ? pEngine->executeLayerTouchesEvent(this, nEventType, pTouches) : 0;
}

int CCLayer::executeKeypadEvent(int nEventType)
{
    CCScriptEngineProtocol* pEngine = scriptEngine();
    return pEngine ? pEngine->executeLayerKeypadEvent(this, nEventType) : 0;
}

bool CCLayer::isTouchEnabled()
{
    return m_bTouchEnabled;
}

void CCLayer::setTouchEnabled(bool enabled)
{
    // A repeated value must not add the layer to the dispatcher a second time.
    if (m_bTouchEnabled == enabled)
    {
        return;
    }
    m_bTouchEnabled = enabled;
    if (!m_bRunning)
    {
        return;
    }
    if (enabled)
    {
        registerWithTouchDispatcher();
    }
    else
    {
        touchDispatcher()->removeDelegate(this);
    }
}

void CCLayer::setTouchMode(ccTouchesMode mode)
{
    if (m_eTouchMode == mode)
    {
        return;
    }
    m_eTouchMode = mode;
    // The mode is read only while registering, so a running layer has to be taken out and added
    // again. Off the stage the two calls just clear the flag and set it back.
    if (m_bTouchEnabled)
    {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

int CCLayer::getTouchMode()
{
    return m_eTouchMode;
}

void CCLayer::setTouchPriority(int priority)
{
    if (m_nTouchPriority == priority)
    {
        return;
    }
    m_nTouchPriority = priority;
    // For example, a running one-by-one layer without a script entry that goes from 0 to 5 is
    // removed and then added as a targeted delegate with priority 5.
    if (m_bTouchEnabled)
    {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

int CCLayer::getTouchPriority()
{
    return m_nTouchPriority;
}

bool CCLayer::isAccelerometerEnabled()
{
    return m_bAccelerometerEnabled;
}

void CCLayer::registerWithAccelerometer(bool bRegister)
{
    CCDirector::sharedDirector()->getAccelerometer()->setDelegate(bRegister ? this : nullptr);
}

void CCLayer::setAccelerometerEnabled(bool enabled)
{
    if (m_bAccelerometerEnabled == enabled)
    {
        return;
    }
    m_bAccelerometerEnabled = enabled;
    if (m_bRunning)
    {
        registerWithAccelerometer(enabled);
    }
}

void CCLayer::setAccelerometerInterval(double interval)
{
    // The interval is not kept in the layer, so the call has an effect only once the accelerometer
    // is enabled and the layer is running.
    if (m_bAccelerometerEnabled && m_bRunning)
    {
        CCDirector::sharedDirector()->getAccelerometer()->setAccelerometerInterval(static_cast<float>(interval));
    }
}

void CCLayer::didAccelerate(CCAcceleration* pAccelerationValue)
{
    // The script type decides here, not the accelerate handler entry. A layer without a script has
    // to override this method to see the values.
    if (m_eScriptType == kScriptTypeNone)
    {
        return;
    }
    CCScriptEngineProtocol* pEngine = scriptEngine();
    if (pEngine)
    {
        pEngine->executeAccelerometerEvent(this, pAccelerationValue);
    }
}

bool CCLayer::isKeypadEnabled()
{
    return m_bKeypadEnabled;
}

void CCLayer::setKeypadEnabled(bool enabled)
{
    if (m_bKeypadEnabled == enabled)
    {
        return;
    }
    m_bKeypadEnabled = enabled;
    if (!m_bRunning)
    {
        return;
    }
    if (enabled)
    {
        keypadDispatcher()->addDelegate(this);
    }
    else
    {
        keypadDispatcher()->removeDelegate(this);
    }
}

void CCLayer::keyBackClicked()
{
    // The back key also reaches a layer of kScriptTypeOther that has no entry; the menu key needs
    // an entry.
    if (m_pScriptKeypadHandlerEntry || m_eScriptType == kScriptTypeOther)
    {
        executeKeypadEvent(kTypeBackClicked);
    }
}

void CCLayer::keyMenuClicked()
{
    if (m_pScriptKeypadHandlerEntry)
    {
        executeKeypadEvent(kTypeMenuClicked);
    }
}

void CCLayer::onEnter()
{
    // Comes before CCNode::onEnter, which enters the children, so the layer is registered ahead of
    // children that register in their own onEnter. setTouchEnabled(true) would not do here: with
    // the flag already set it returns early.
    if (m_bTouchEnabled)
    {
        registerWithTouchDispatcher();
    }
    CCNode::onEnter();
    if (m_bAccelerometerEnabled)
    {
        registerWithAccelerometer(true);
    }
    if (m_bKeypadEnabled)
    {
        keypadDispatcher()->addDelegate(this);
    }
}

void CCLayer::onExit()
{
    // The dispatcher is called directly because setTouchEnabled(false) would also clear the flag,
    // and the next onEnter would then not register the layer.
    if (m_bTouchEnabled)
    {
        touchDispatcher()->removeDelegate(this);
    }
    if (m_bAccelerometerEnabled)
    {
        registerWithAccelerometer(false);
    }
    if (m_bKeypadEnabled)
    {
        keypadDispatcher()->removeDelegate(this);
    }
    CCNode::onExit();
}

void CCLayer::onEnterTransitionDidFinish()
{
    // A leaving layer's onExit sets the accelerometer's delegate to null, and in a transition that
    // can happen after this layer's onEnter. Registering once more makes this layer the delegate
    // again.
    if (m_bAccelerometerEnabled)
    {
        registerWithAccelerometer(true);
    }
    CCNode::onEnterTransitionDidFinish();
}

bool CCLayer::ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent)
{
    CC_UNUSED_PARAM(pEvent);
    if (m_eScriptType != kScriptTypeNone)
    {
        // True claims the touch; a targeted handler gets the later moves and the end only of
        // touches it claimed.
        return excuteScriptTouchHandler(CCTOUCHBEGAN, pTouch) != 0;
    }
    // A one-by-one layer without a script must override this method. Where asserts are compiled
    // out, it claims the touch.
    CCAssert(false, "Layer#ccTouchBegan override me");
    return true;
}

void CCLayer::ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent)
{
    CC_UNUSED_PARAM(pEvent);
    if (m_eScriptType != kScriptTypeNone)
    {
        excuteScriptTouchHandler(CCTOUCHMOVED, pTouch);
    }
}

void CCLayer::ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent)
{
    CC_UNUSED_PARAM(pEvent);
    if (m_eScriptType != kScriptTypeNone)
    {
        excuteScriptTouchHandler(CCTOUCHENDED, pTouch);
    }
}

void CCLayer::ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent)
{
    CC_UNUSED_PARAM(pEvent);
    if (m_eScriptType != kScriptTypeNone)
    {
        excuteScriptTouchHandler(CCTOUCHCANCELLED, pTouch);
    }
}

// A set of touches is not claimed, so the script's answer is ignored. Without a script the set is
// dropped silently, with no assert, and a subclass overrides just the events it needs.
void CCLayer::ccTouchesBegan(CCSet* pTouches, CCEvent* pEvent)
{
    CC_UNUSED_PARAM(pEvent);
    if (m_eScriptType != kScriptTypeNone)
    {
        excuteScriptTouchHandler(CCTOUCHBEGAN, pTouches);
    }
}

void CCLayer::ccTouchesMoved(CCSet* pTouches, CCEvent* pEvent)
{
    CC_UNUSED_PARAM(pEvent);
    if (m_eScriptType != kScriptTypeNone)
    {
        excuteScriptTouchHandler(CCTOUCHMOVED, pTouches);
    }
}

void CCLayer::ccTouchesEnded(CCSet* pTouches, CCEvent* pEvent)
{
    CC_UNUSED_PARAM(pEvent);
    if (m_eScriptType != kScriptTypeNone)
    {
        excuteScriptTouchHandler(CCTOUCHENDED, pTouches);
    }
}

void CCLayer::ccTouchesCancelled(CCSet* pTouches, CCEvent* pEvent)
{
    CC_UNUSED_PARAM(pEvent);
    if (m_eScriptType != kScriptTypeNone)
    {
        excuteScriptTouchHandler(CCTOUCHCANCELLED, pTouches);
    }
}

NS_CC_END

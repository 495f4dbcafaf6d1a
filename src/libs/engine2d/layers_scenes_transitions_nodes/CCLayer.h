#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCLAYER_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCLAYER_H

#include "base_nodes/CCNode.h"
#include "keypad_dispatcher/CCKeypadDelegate.h"
#include "platform/linux/CCAccelerometerDelegate.h"
#include "touch_dispatcher/CCTouchDelegate.h"

NS_CC_BEGIN

class CCScriptHandlerEntry;
class CCTouchScriptHandlerEntry;

// How a layer registers with the touch dispatcher.
typedef enum {
    kCCTouchesAllAtOnce = 0,  // a standard handler: whole sets of touches
    kCCTouchesOneByOne = 1,   // a targeted handler: one touch at a time, swallowing
} ccTouchesMode;

// The node that receives input. Each input source has a switch; while the layer is on
// the stage the switch decides whether it is registered with that source. A layer made
// while a script engine was installed forwards its input to the script handlers.
class CCLayer : public CCNode, public CCTouchDelegate, public CCAccelerometerDelegate, public CCKeypadDelegate
{
public:
    CCLayer();
    virtual ~CCLayer();

    static CCLayer* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;

    bool ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchesBegan(CCSet* pTouches, CCEvent* pEvent) override;
    void ccTouchesMoved(CCSet* pTouches, CCEvent* pEvent) override;
    void ccTouchesEnded(CCSet* pTouches, CCEvent* pEvent) override;
    void ccTouchesCancelled(CCSet* pTouches, CCEvent* pEvent) override;

    void didAccelerate(CCAcceleration* pAccelerationValue) override;

    // Menus, scroll views and controls override this to register their own way.
    virtual void registerWithTouchDispatcher();

    // Takes effect the next time the layer registers with the touch dispatcher.
    virtual void registerScriptTouchHandler(int nHandler, bool bIsMultiTouches, int nPriority,
                                            bool bSwallowsTouches);
    virtual void unregisterScriptTouchHandler();

    virtual bool isTouchEnabled();
    virtual void setTouchEnabled(bool value);
    virtual void setTouchMode(ccTouchesMode mode);
    virtual int getTouchMode();
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority();

    virtual bool isAccelerometerEnabled();
    virtual void setAccelerometerEnabled(bool value);
    virtual void setAccelerometerInterval(double interval);

    virtual bool isKeypadEnabled();
    virtual void setKeypadEnabled(bool value);

    void keyBackClicked() override;
    void keyMenuClicked() override;

    void registerScriptKeypadHandler(int nHandler);
    void unregisterScriptKeypadHandler();
    void registerScriptAccelerateHandler(int nHandler);
    void unregisterScriptAccelerateHandler();

    CCTouchScriptHandlerEntry* getScriptTouchHandlerEntry() const { return m_pScriptTouchHandlerEntry; }
    CCScriptHandlerEntry* getScriptKeypadHandlerEntry() const { return m_pScriptKeypadHandlerEntry; }
    CCScriptHandlerEntry* getScriptAccelerateHandlerEntry() const { return m_pScriptAccelerateHandlerEntry; }

protected:
    int excuteScriptTouchHandler(int nEventType, CCTouch* pTouch);
    int excuteScriptTouchHandler(int nEventType, CCSet* pTouches);

    bool m_bTouchEnabled;
    bool m_bAccelerometerEnabled;
    bool m_bKeypadEnabled;

private:
    void registerWithAccelerometer(bool bRegister);
    int executeKeypadEvent(int nEventType);

    CCTouchScriptHandlerEntry* m_pScriptTouchHandlerEntry;
    CCScriptHandlerEntry* m_pScriptKeypadHandlerEntry;
    CCScriptHandlerEntry* m_pScriptAccelerateHandlerEntry;
    int m_nTouchPriority;
    ccTouchesMode m_eTouchMode;
};

NS_CC_END

#endif

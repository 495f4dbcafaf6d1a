/*
 * Drives the director's dispatchers by hand to check how a CCLayer signs up for touches, keys and
 * accelerometer samples, and how it passes them on to script handlers. A layer registers its
 * switches when it enters the stage, so the fixture first puts a scene on show and the tests then
 * add layers to it. Results are read from two places: the handler object the touch dispatcher
 * holds for a layer, and the calls recorded by the fake script engine. A test that reads recorded
 * calls installs that engine before the events it counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AssertCatcher.h"
#include "CCDirector.h"
#include "EngineReset.h"
#include "FakeScriptEngine.h"
#include "cocoa/CCSet.h"
#include "keypad_dispatcher/CCKeypadDispatcher.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/linux/AccelerometerDispatcher.h"
#include "script_support/CCScriptSupport.h"
#include "touch_dispatcher/CCStandardTouchHandler.h"
#include "touch_dispatcher/CCTargetedTouchHandler.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

using namespace engine2d;
using testkit::FakeScriptEngine;

namespace {

// A layer that notes the keys it is given.
class KeyLayer : public CCLayer
{
public:
    // The new reference goes to the autorelease pool, so the caller owns none. A test that needs
    // the layer after its removal from the scene must retain it first.
    static KeyLayer* create()
    {
        KeyLayer* layer = new KeyLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    // Does not call the base version, so a key given to this layer is noted here and goes no
    // further.
    void keyBackClicked() override { keys.push_back("back"); }
    std::vector<std::string> keys;
};

// A scene the director shows, so that layers added to it enter the stage.
class LayerTest : public ::testing::Test
{
protected:
    // The loop turn puts the scene on stage. From then on addChild alone makes a layer enter, and
    // tests can look for its handler straight after adding it.
    void SetUp() override
    {
        director = CCDirector::sharedDirector();
        scene = CCScene::create();
        director->runWithScene(scene);
        director->mainLoop();
    }

    void TearDown() override
    {
        // The accelerometer dispatcher is reached through its own singleton and not through the
        // director, so its delegate is cleared separately, ahead of the purge.
        AccelerometerDispatcher::sharedAccelerometerDispather()->addDelegate(nullptr);
        testkit::purgeEngine();
    }

    CCTouchDispatcher* touches() { return director->getTouchDispatcher(); }

    // Sends one event with one touch through the director's touch dispatcher.
    void sendTouch(CCTouch* touch, void (CCTouchDispatcher::*phase)(CCSet*, CCEvent*))
    {
        // The set starts with one reference held here, which is given back once the dispatch
        // returns. The touch stays with the caller, so one object can be sent through began, moved
        // and ended.
        CCSet* set = new CCSet();
        set->addObject(touch);
        (touches()->*phase)(set, nullptr);
        set->release();
    }

    CCDirector* director = nullptr;
    CCScene* scene = nullptr;
};

TEST_F(LayerTest, SwitchesSetOffStageRegisterOnEnterAndUnregisterOnExit)
{
    KeyLayer* layer = KeyLayer::create();
    // At this point the count covers the autorelease pool's reference. It is the yardstick for the
    // leak check at the end.
    const unsigned int ownReferences = layer->retainCount();
    layer->setTouchMode(kCCTouchesOneByOne);
    layer->setTouchPriority(3);
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    // The setters have stored their values, but the dispatcher has no entry for a layer that is
    // off stage.
    EXPECT_EQ(nullptr, touches()->findHandler(layer));

    scene->addChild(layer);
    // The cast tells the two kinds of registration apart: one-by-one mode must yield a targeted
    // handler. With no script entry it swallows touches.
    CCTargetedTouchHandler* handler = dynamic_cast<CCTargetedTouchHandler*>(touches()->findHandler(layer));
    ASSERT_NE(nullptr, handler);
    EXPECT_EQ(3, handler->getPriority());
    EXPECT_TRUE(handler->isSwallowsTouches());
    director->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_EQ(std::vector<std::string>{"back"}, layer->keys);

    // Takes over from the parent's and the pool's references, which are both gone by the time the
    // count is read.
    layer->retain();
    scene->removeChild(layer);
    EXPECT_EQ(nullptr, touches()->findHandler(layer));
    director->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_EQ(std::vector<std::string>{"back"}, layer->keys);
    // A loop turn drains the pool. The pool's reference is then replaced by the test's own retain,
    // so the count equals the starting one unless a dispatcher still holds the layer.
    director->mainLoop();
    EXPECT_EQ(ownReferences, layer->retainCount()) << "no dispatcher keeps the layer after it left";
    layer->release();
}

// The touch mode is left at its default. In that mode the layer's priority of 5 is not used and
// the handler is registered at 0.
TEST_F(LayerTest, AllAtOnceRegistersAsStandardHandlerAtZero)
{
    CCLayer* layer = CCLayer::create();
    layer->setTouchPriority(5);
    layer->setTouchEnabled(true);
    scene->addChild(layer);

    CCTouchHandler* handler = touches()->findHandler(layer);
    ASSERT_NE(nullptr, dynamic_cast<CCStandardTouchHandler*>(handler));
    EXPECT_EQ(0, handler->getPriority());
}

TEST_F(LayerTest, ScriptTouchEntryDecidesHowTheLayerRegisters)
{
    struct Case
    {
        bool multiTouches;
        int priority;
        bool swallows;
        bool expectTargeted;
        int expectPriority;
    };
    // A script entry overrides the layer's own touch settings. With multiTouches the layer becomes
    // a standard handler at 0 and the entry's 7 is dropped; without it, the entry's priority and
    // swallow flag are taken over, as with -20 and 4.
    const Case cases[] = {
        {true, 7, true, false, 0},
        {false, -20, false, true, -20},
        {false, 4, true, true, 4},
    };
    for (const Case& c : cases)
    {
        CCLayer* layer = CCLayer::create();
        layer->setTouchMode(kCCTouchesOneByOne);
        // The 99 and the one-by-one mode are there to be overruled. If the layer's own values won,
        // each row would report 99 or the first row a targeted handler.
        layer->setTouchPriority(99);
        layer->registerScriptTouchHandler(1, c.multiTouches, c.priority, c.swallows);
        layer->setTouchEnabled(true);
        scene->addChild(layer);

        CCTouchHandler* handler = touches()->findHandler(layer);
        CCTargetedTouchHandler* targeted = dynamic_cast<CCTargetedTouchHandler*>(handler);
        ASSERT_NE(nullptr, handler);
        EXPECT_EQ(c.expectTargeted, targeted != nullptr);
        EXPECT_EQ(c.expectPriority, handler->getPriority());
        if (targeted)
        {
            EXPECT_EQ(c.swallows, targeted->isSwallowsTouches());
        }
        scene->removeChild(layer);
    }
}

TEST_F(LayerTest, TouchPriorityReRegistersOnlyWhenItChanges)
{
    CCLayer* layer = CCLayer::create();
    layer->setTouchMode(kCCTouchesOneByOne);
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    CCTouchHandler* first = touches()->findHandler(layer);

    // Zero is already the priority, so the handler object must stay the same one; comparing
    // pointers shows that nothing was registered anew.
    layer->setTouchPriority(0);
    EXPECT_EQ(first, touches()->findHandler(layer));

    layer->setTouchPriority(-3);
    // Looked up again because a changed priority may replace the handler, which leaves the earlier
    // pointer unfit for use.
    ASSERT_NE(nullptr, touches()->findHandler(layer));
    EXPECT_EQ(-3, touches()->findHandler(layer)->getPriority());
}

TEST_F(LayerTest, NewScriptTouchEntryWaitsForTheNextRegistration)
{
    CCLayer* layer = CCLayer::create();
    layer->setTouchEnabled(true);
    scene->addChild(layer);

    // The layer is already registered, so the entry is stored without touching the present
    // handler. Switching touch off and on registers again and brings in the -9.
    layer->registerScriptTouchHandler(1, false, -9, true);
    EXPECT_NE(nullptr, dynamic_cast<CCStandardTouchHandler*>(touches()->findHandler(layer)));

    layer->setTouchEnabled(false);
    layer->setTouchEnabled(true);
    EXPECT_EQ(-9, touches()->findHandler(layer)->getPriority());
}

TEST_F(LayerTest, ScriptTouchHandlerReceivesTheTouchEvents)
{
    FakeScriptEngine* engine = FakeScriptEngine::install();
    // A result of 1 from the script claims the touch on began. Without a claim, moved and ended
    // would not reach the single-touch layer.
    engine->touchEventResult = 1;
    CCLayer* single = CCLayer::create();
    // Does not swallow, so the multi-touch layer receives the same three phases.
    single->registerScriptTouchHandler(1, false, 0, false);
    single->setTouchEnabled(true);
    scene->addChild(single);
    CCLayer* multi = CCLayer::create();
    multi->registerScriptTouchHandler(2, true, 0, false);
    multi->setTouchEnabled(true);
    scene->addChild(multi);

    CCTouch* touch = new CCTouch();
    sendTouch(touch, &CCTouchDispatcher::touchesBegan);
    sendTouch(touch, &CCTouchDispatcher::touchesMoved);
    sendTouch(touch, &CCTouchDispatcher::touchesEnded);

    std::vector<testkit::ScriptCall> one = FakeScriptEngine::callsNamed("executeLayerTouchEvent");
    ASSERT_EQ(3u, one.size());
    // The event type doubles as the index, which works because began, moved and ended count up
    // from 0 and were sent in that order.
    for (int type = CCTOUCHBEGAN; type <= CCTOUCHENDED; ++type)
    {
        EXPECT_EQ(single, one[type].object);
        EXPECT_EQ(touch, one[type].other);
        EXPECT_EQ(type, one[type].number);
    }
    std::vector<testkit::ScriptCall> sets = FakeScriptEngine::callsNamed("executeLayerTouchesEvent");
    ASSERT_EQ(3u, sets.size());
    EXPECT_EQ(multi, sets[0].object);
    EXPECT_EQ(CCTOUCHENDED, sets[2].number);
    touch->release();
}

TEST_F(LayerTest, ScriptRefusingTheTouchLeavesItUnclaimed)
{
    // With a result of 0 the began call is made but the touch is not claimed, so the ended phase
    // adds no second script call.
    FakeScriptEngine::install()->touchEventResult = 0;
    CCLayer* layer = CCLayer::create();
    layer->registerScriptTouchHandler(1, false, 0, true);
    layer->setTouchEnabled(true);
    scene->addChild(layer);

    CCTouch* touch = new CCTouch();
    sendTouch(touch, &CCTouchDispatcher::touchesBegan);
    sendTouch(touch, &CCTouchDispatcher::touchesEnded);

    EXPECT_EQ(1u, FakeScriptEngine::callsNamed("executeLayerTouchEvent").size());
    touch->release();
}

TEST_F(LayerTest, TargetedLayerWithoutScriptMustOverrideTouchBegan)
{
    CCLayer* layer = CCLayer::create();
    CCTouch touch;
    // Called directly, without a scene or dispatcher: a plain layer with no script entry has no
    // answer to give and asserts.
    EXPECT_ENGINE_ASSERT(layer->ccTouchBegan(&touch, nullptr), "Layer#ccTouchBegan override me");
}

TEST_F(LayerTest, KeypadKeysReachTheScriptByEntryAndScriptType)
{
    struct Case
    {
        ccScriptType type;
        bool entry;
        std::vector<int> expected;  // keypad events sent for back, then menu
    };
    // With Lua the entry decides: both keys are sent with it and neither without it. The other
    // script type gets the back key even without an entry, but not the menu key.
    const Case cases[] = {
        {kScriptTypeLua, true, {kTypeBackClicked, kTypeMenuClicked}},
        {kScriptTypeLua, false, {}},
        {kScriptTypeOther, false, {kTypeBackClicked}},
    };
    for (const Case& c : cases)
    {
        FakeScriptEngine::install(c.type);
        CCLayer* layer = CCLayer::create();
        if (c.entry)
        {
            layer->registerScriptKeypadHandler(3);
        }
        layer->keyBackClicked();
        layer->keyMenuClicked();

        std::vector<int> sent;
        for (const testkit::ScriptCall& call : FakeScriptEngine::callsNamed("executeLayerKeypadEvent"))
        {
            EXPECT_EQ(layer, call.object);
            sent.push_back(call.number);
        }
        EXPECT_EQ(c.expected, sent) << "script type " << c.type << (c.entry ? " with" : " without") << " entry";
    }
}

TEST_F(LayerTest, AccelerometerSamplesReachTheScriptWhileOnStage)
{
    FakeScriptEngine::install();
    CCLayer* layer = CCLayer::create();
    layer->setAccelerometerEnabled(true);
    scene->addChild(layer);
    CCAcceleration sample;
    sample.x = 0.5;

    // Two samples are sent, one on stage and one after removal. Exactly one recorded call shows
    // that leaving the stage ended the delivery.
    AccelerometerDispatcher::sharedAccelerometerDispather()->didAccelerate(sample);
    layer->retain();
    scene->removeChild(layer);
    AccelerometerDispatcher::sharedAccelerometerDispather()->didAccelerate(sample);

    std::vector<testkit::ScriptCall> calls = FakeScriptEngine::callsNamed("executeAccelerometerEvent");
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(layer, calls[0].object);
    layer->release();
}

TEST_F(LayerTest, DestroyedLayerRemovesItsScriptHandlersOnce)
{
    FakeScriptEngine::install();
    // Made with new and kept out of the pool, so the release below is the last one and destroys
    // the layer at once.
    CCLayer* layer = new CCLayer();
    layer->init();
    layer->registerScriptTouchHandler(11, false, 0, false);
    layer->registerScriptKeypadHandler(12);
    layer->registerScriptAccelerateHandler(13);
    // Replaces entry 12. The replaced handler has to be removed as well as the one in force at the
    // end.
    layer->registerScriptKeypadHandler(14);
    layer->release();
    // Removal may wait for the autorelease pool to drain, so a loop turn runs before the calls are
    // read.
    director->mainLoop();

    std::vector<int> removed;
    for (const testkit::ScriptCall& call : FakeScriptEngine::callsNamed("removeScriptHandler"))
    {
        removed.push_back(call.number);
    }
    // The order of removal is not part of the rule. Comparing the whole sorted list also catches a
    // handler removed twice.
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ((std::vector<int>{11, 12, 13, 14}), removed);
}

TEST_F(LayerTest, LayerSpansTheWindowAndIgnoresItsAnchorForPosition)
{
    CCLayer* layer = CCLayer::create();
    EXPECT_TRUE(director->getWinSize().equals(layer->getContentSize()));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    // The anchor is still the middle, but since it is ignored for position, the layer's position
    // refers to its lower left corner.
    EXPECT_TRUE(CCPoint(0.5f, 0.5f).equals(layer->getAnchorPoint()));
}

} // namespace

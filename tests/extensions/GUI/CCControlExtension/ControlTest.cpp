/*
 * Checks how a control hands its events to native targets and script handlers, how enabling
 * changes its state, and how it judges visibility and touches. Targets and the script engine write
 * into one journal that the fixture owns and publishes through a file-level pointer, so one
 * comparison covers both which calls came and in what order. Most tests need no scene: they send
 * events to the control directly. The touch test at the end uses the scene fixture instead,
 * because touch coordinates are converted through the GL view.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlTestKit.h"
#include "EngineReset.h"
#include "FakeScriptEngine.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "GUI/CCControlExtension/CCControlUtils.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCInteger.h"
#include "cocoa/CCString.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "touch_dispatcher/CCTouch.h"

using namespace engine2d;
using namespace engine2d::extension;
using controlkit::EventJournal;

namespace {

// Valid only between SetUp and TearDown of a ControlTest, which lends its own vector; targets and
// script handlers must not fire outside that span.
std::vector<std::string>* s_journal = nullptr;

// Notes handler calls into the same journal as the native targets, so their order shows.
class JournalScriptEngine : public testkit::FakeScriptEngine
{
public:
    int executeEventWithArgs(int handler, CCArray* args) override
    {
        const auto* text = static_cast<CCString*>(args->objectAtIndex(0));
        const auto* event = static_cast<CCInteger*>(args->objectAtIndex(2));
        // Argument 0 is read as text and argument 2 as the event. Text that is not empty adds a
        // "!", so an exact match with "script7:UpInside" also proves that the text was empty.
        s_journal->push_back("script" + std::to_string(handler) + ":" + controlkit::eventName(event->getValue()) +
                             (std::string(text->getCString()).empty() ? "" : "!"));
        return 0;
    }
};

// Has two actions so that removal by action can be told apart from removal by target. The fixture
// holds its targets by value, so they outlive TearDown and are not freed by reference counting.
class NamedTarget : public CCObject
{
public:
    explicit NamedTarget(std::string name) : name(std::move(name)) {}
    void onEvent(CCObject*, CCControlEvent event) { s_journal->push_back(name + ":" + controlkit::eventName(event)); }
    void other(CCObject*, CCControlEvent) { s_journal->push_back(name + ":other"); }
    std::string name;
};

class PlainControl : public CCControl
{
public:
    static PlainControl* create()
    {
        // Autoreleased, so a test uses the returned pointer without releasing it.
        PlainControl* control = new PlainControl();
        control->init();
        control->autorelease();
        return control;
    }
    // Counts layout requests instead of doing a layout, which lets a test see how many setters
    // asked for one.
    void needsLayout() override { ++layouts; }
    int layouts = 0;
};

class ControlTest : public ::testing::Test
{
protected:
    void SetUp() override { s_journal = &journal; }

    void TearDown() override
    {
        s_journal = nullptr;
        testkit::purgeEngine();
    }

    // Creates the control after a script engine is installed, as a scripted game does.
    PlainControl* scriptedControl()
    {
        // The engine has to be set before the control is created: a control created earlier keeps
        // its script handlers silent, as WithoutAScriptEngineHandlersAreNotCalled shows.
        CCScriptEngineManager::sharedManager()->setScriptEngine(new JournalScriptEngine());
        return PlainControl::create();
    }

    std::vector<std::string> journal;
    NamedTarget a{"a"};
    NamedTarget b{"b"};
};

TEST_F(ControlTest, AMaskRegistersOneInvocationPerEventBit)
{
    PlainControl* control = PlainControl::create();
    control->addTargetWithActionForControlEvents(&a, cccontrol_selector(NamedTarget::onEvent),
                                                 CCControlEventTouchDown | CCControlEventTouchUpInside);
    // The bits are named in the opposite order to the registration, which makes no difference to
    // the mask. TouchDown is still expected first, because it is the lower bit.
    control->sendActionsForControlEvents(CCControlEventTouchUpInside | CCControlEventTouchDown);
    EXPECT_EQ((std::vector<std::string>{"a:TouchDown", "a:UpInside"}), journal);
}

TEST_F(ControlTest, TargetsRunInRegistrationOrderThenTheScriptHandler)
{
    PlainControl* control = scriptedControl();
    control->addTargetWithActionForControlEvent(&a, cccontrol_selector(NamedTarget::onEvent), CCControlEventTouchUpInside);
    control->addTargetWithActionForControlEvent(&b, cccontrol_selector(NamedTarget::onEvent), CCControlEventTouchUpInside);
    // The script handler runs after both native targets; the shared journal is what makes that
    // order visible.
    control->addHandleOfControlEvent(7, CCControlEventTouchUpInside);
    control->sendActionsForControlEvents(CCControlEventTouchUpInside);
    EXPECT_EQ((std::vector<std::string>{"a:UpInside", "b:UpInside", "script7:UpInside"}), journal);
}

TEST_F(ControlTest, ScriptHandlersAreKeyedByTheWholeMaskSent)
{
    PlainControl* control = scriptedControl();
    control->addHandleOfControlEvent(5, CCControlEventTouchUpInside);
    control->sendActionsForControlEvents(CCControlEventTouchDown | CCControlEventTouchUpInside);
    // Handler 5 is stored under UpInside alone. The mask sent contains that bit but is not equal
    // to it, so the handler is not found.
    EXPECT_TRUE(journal.empty());

    control->addHandleOfControlEvent(6, CCControlEventTouchDown | CCControlEventTouchUpInside);
    control->sendActionsForControlEvents(CCControlEventTouchDown | CCControlEventTouchUpInside);
    // The lookup uses the combined mask, but handler 6 runs once for each bit in it and is told
    // the single event, lowest bit first.
    EXPECT_EQ((std::vector<std::string>{"script6:TouchDown", "script6:UpInside"}), journal);

    journal.clear();
    // Registering -1 takes the place of handler 5 for UpInside and leaves that event without a
    // call. Removing handler 6 has to name the same combined mask it was added under.
    control->addHandleOfControlEvent(-1, CCControlEventTouchUpInside);
    control->removeHandleOfControlEvent(CCControlEventTouchDown | CCControlEventTouchUpInside);
    control->sendActionsForControlEvents(CCControlEventTouchUpInside);
    control->sendActionsForControlEvents(CCControlEventTouchDown | CCControlEventTouchUpInside);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ControlTest, WithoutAScriptEngineHandlersAreNotCalled)
{
    PlainControl* control = PlainControl::create();
    // The engine arrives after the control exists. Adding the handler later still does not help,
    // since what counts is the engine present at creation.
    CCScriptEngineManager::sharedManager()->setScriptEngine(new JournalScriptEngine());
    control->addHandleOfControlEvent(5, CCControlEventValueChanged);
    control->sendActionsForControlEvents(CCControlEventValueChanged);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ControlTest, RemovalMatchesTargetAndActionWhereGiven)
{
    PlainControl* control = PlainControl::create();
    const CCControlEvent up = CCControlEventTouchUpInside;
    control->addTargetWithActionForControlEvent(&a, cccontrol_selector(NamedTarget::onEvent), up);
    control->addTargetWithActionForControlEvent(&a, cccontrol_selector(NamedTarget::other), up);
    control->addTargetWithActionForControlEvent(&b, cccontrol_selector(NamedTarget::onEvent), up);
    control->addTargetWithActionForControlEvent(&b, cccontrol_selector(NamedTarget::other), up);

    // With both target and action given, only that pair goes; the other action of b and both
    // actions of a stay.
    control->removeTargetWithActionForControlEvent(&b, cccontrol_selector(NamedTarget::other), up);
    control->sendActionsForControlEvents(up);
    EXPECT_EQ((std::vector<std::string>{"a:UpInside", "a:other", "b:UpInside"}), journal);

    journal.clear();
    // A null action matches each action of the given target, so both entries of a go at once.
    control->removeTargetWithActionForControlEvent(&a, nullptr, up);
    control->sendActionsForControlEvents(up);
    EXPECT_EQ((std::vector<std::string>{"b:UpInside"}), journal);

    journal.clear();
    // Null for both clears the event. The mask is worked through bit by bit, and TouchDown, which
    // has no entries here, does no harm.
    control->removeTargetWithActionForControlEvents(nullptr, nullptr, up | CCControlEventTouchDown);
    control->sendActionsForControlEvents(up);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ControlTest, EnablingSwitchesTheStateAndHighlightingDoesNot)
{
    PlainControl* control = PlainControl::create();
    EXPECT_TRUE(control->isEnabled());
    EXPECT_EQ(CCControlStateNormal, control->getState());
    // Creation may already have asked for layouts, so the count is taken relative to this point.
    const int layouts = control->layouts;
    control->setEnabled(false);
    EXPECT_EQ(CCControlStateDisabled, control->getState());
    // Highlighting a disabled control leaves the state as it is but still asks for a layout. That
    // makes three requests in all: disable, highlight and enable.
    control->setHighlighted(true);
    EXPECT_EQ(CCControlStateDisabled, control->getState());
    control->setEnabled(true);
    EXPECT_EQ(CCControlStateNormal, control->getState());
    EXPECT_EQ(layouts + 3, control->layouts);
}

TEST_F(ControlTest, HasVisibleParentsLooksAtAncestorsOnly)
{
    CCLayer* grandparent = CCLayer::create();
    CCLayer* parent = CCLayer::create();
    PlainControl* control = PlainControl::create();
    grandparent->addChild(parent);
    parent->addChild(control);
    // The control's own visibility is left out of the answer. Hiding the grandparent changes it
    // even though the direct parent stays visible, so the whole chain is walked.
    control->setVisible(false);
    EXPECT_TRUE(control->hasVisibleParents());
    grandparent->setVisible(false);
    EXPECT_FALSE(control->hasVisibleParents());
}

TEST_F(ControlTest, RectUnionHoldsBoth)
{
    // The union runs from x 0 to 15 and from y -5 to 10, which gives origin (0, -5) and size 15 by
    // 15.
    const CCRect united = CCControlUtils::CCRectUnion(CCRect(0, 0, 10, 10), CCRect(5, -5, 10, 10));
    EXPECT_TRUE(united.equals(CCRect(0, -5, 15, 15)));
}

class ControlTouchTest : public controlkit::ControlSceneTest
{
};

TEST_F(ControlTouchTest, TouchInsideTestsTheScaledBoundsInTheParent)
{
    PlainControl* control = PlainControl::create();
    control->setContentSize(CCSize(20, 20));
    // The anchor must count for the position, so that the box is centred on (100, 100). Scaled by
    // 2 it then covers 80 to 120 on both axes, against 90 to 110 unscaled.
    control->ignoreAnchorPointForPosition(false);
    control->setAnchorPoint(CCPoint(0.5f, 0.5f));
    control->setPosition(CCPoint(100, 100));
    control->setScale(2);
    scene->addChild(control);

    CCTouch* touch = new CCTouch();
    // Touch y is measured from the top, hence the subtraction from the view height. An x of 85
    // lies inside only if the scale is taken into account, and 75 lies outside either way.
    touch->setTouchInfo(0, 85, controlkit::kViewHeight - 100.0f);
    EXPECT_TRUE(control->isTouchInside(touch));
    touch->setTouchInfo(0, 75, controlkit::kViewHeight - 100.0f);
    EXPECT_FALSE(control->isTouchInside(touch));
    touch->setTouchInfo(0, 100, controlkit::kViewHeight - 110.0f);
    const CCPoint local = control->getTouchLocation(touch);
    const CCPoint scene = touch->getLocation();
    // The scaled box starts at 80 and its local units are twice as large as the scene's. A scene
    // point of (100, 110) therefore becomes (10, 15) in the control.
    EXPECT_FLOAT_EQ((scene.x - 80) / 2, local.x);
    EXPECT_FLOAT_EQ((scene.y - 80) / 2, local.y);
    // The touch was made with new and never autoreleased, so the test drops its own reference.
    touch->release();
}

} // namespace

/*
 * Drives a CCControlButton in a scene with simulated touches and checks its size, its events, the
 * look of its states and its zoom. placedButton() puts the button at kCentre, where the touches
 * aim, and hooks it to the journal, which keeps the events in order of arrival. The zoom needs
 * time to pass, so its checks tick the scheduler through advance().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "ControlTestKit.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "cocoa/CCString.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"

using namespace engine2d;
using namespace engine2d::extension;
using controlkit::EventJournal;

namespace {

const CCPoint kCentre(240, 160);
// Finds the zoom action on the button. The literal does not fit a signed 32-bit int, so the
// constant holds the negative number with the same bits.
const int kZoomActionTag = 0xCCCB0001;
// All nine low bits are set, so events that a test does not expect reach the journal too and break
// the comparison.
const CCControlEvent kAllEvents = 0x1FF;

class ControlButtonTest : public controlkit::ControlSceneTest
{
protected:
    CCControlButton* placedButton(const char* title)
    {
        CCControlButton* button = CCControlButton::create(title, "Arial", 24);
        button->setPosition(kCentre);
        scene->addChild(button);
        journal.listenTo(button, kAllEvents);
        return button;
    }

    static std::string shownTitle(CCControlButton* button)
    {
        return static_cast<CCLabelTTF*>(button->getTitleLabel())->getString();
    }

    // Runs the scheduler past the zoom; an action's first tick only starts its clock.
    void advance(float seconds)
    {
        CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
        scheduler->update(0);
        scheduler->update(seconds);
    }

    EventJournal journal;
};

TEST_F(ControlButtonTest, SizesItselfAroundItsTitleWithMargins)
{
    CCControlButton* button = placedButton("Play");
    // The 16 and 4 are totals for both sides together: a label of 50 x 28 makes a button of 66 x
    // 32.
    const CCSize label = button->getTitleLabel()->getContentSize();
    ASSERT_GT(label.width, 0);
    EXPECT_FLOAT_EQ(label.width + 16, button->getContentSize().width);
    EXPECT_FLOAT_EQ(label.height + 4, button->getContentSize().height);
    EXPECT_TRUE(button->doesAdjustBackgroundImage());
}

TEST_F(ControlButtonTest, APreferredSizeSmallerThanTheLabelGrowsToTheLabel)
{
    CCControlButton* button = placedButton("A rather long title for forty points");
    // Each side takes the larger of the preferred and the label size: the width grows past 100 to
    // the label's, while the height stays 40. Setting a preferred size also turns off the fitting
    // with margins, so no 16 is added.
    button->setPreferredSize(CCSize(100, 40));
    EXPECT_FALSE(button->doesAdjustBackgroundImage());
    const CCSize label = button->getTitleLabel()->getContentSize();
    ASSERT_GT(label.width, 100);
    EXPECT_FLOAT_EQ(label.width, button->getContentSize().width);
    EXPECT_FLOAT_EQ(40, button->getContentSize().height);
}

TEST_F(ControlButtonTest, DraggingOutAndBackInReportsEachCrossing)
{
    placedButton("Play");
    // The moves to +200 and +210 both lie outside: the first reports only DragExit, the second
    // DragOutside. Coming back to the centre likewise gives DragEnter alone, and the next move
    // DragInside.
    touchBegin(kCentre.x, kCentre.y);
    touchMove(kCentre.x + 200, kCentre.y);
    touchMove(kCentre.x + 210, kCentre.y);
    touchMove(kCentre.x, kCentre.y);
    touchMove(kCentre.x + 1, kCentre.y);
    touchEnd(kCentre.x + 1, kCentre.y);
    EXPECT_EQ((std::vector<std::string>{"TouchDown", "DragExit", "DragOutside", "DragEnter", "DragInside", "UpInside"}),
              journal.events);
}

TEST_F(ControlButtonTest, ReleaseOutsideAndCancelEndThePress)
{
    CCControlButton* button = placedButton("Play");
    touchBegin(kCentre.x, kCentre.y);
    touchEnd(0, 0);
    touchBegin(kCentre.x, kCentre.y);
    touchCancel(kCentre.x, kCentre.y);
    EXPECT_EQ((std::vector<std::string>{"TouchDown", "UpOutside", "TouchDown", "Cancel"}), journal.events);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(CCControlStateNormal, button->getState());
}

TEST_F(ControlButtonTest, TouchesOnADisabledOrHiddenButtonAreNotClaimed)
{
    // The layer between scene and button lets the test hide a parent while the button's own
    // visible flag stays set.
    CCLayer* layer = CCLayer::create();
    scene->addChild(layer);
    CCControlButton* button = CCControlButton::create("Play", "Arial", 24);
    button->setPosition(kCentre);
    layer->addChild(button);
    journal.listenTo(button, kAllEvents);

    button->setEnabled(false);
    touchBegin(kCentre.x, kCentre.y);
    touchEnd(kCentre.x, kCentre.y);
    button->setEnabled(true);
    layer->setVisible(false);
    touchBegin(kCentre.x, kCentre.y);
    touchEnd(kCentre.x, kCentre.y);
    touchBegin(0, 0);
    touchEnd(0, 0);
    EXPECT_TRUE(journal.events.empty());
}

TEST_F(ControlButtonTest, ShowsTheTitleAndBackgroundOfItsState)
{
    CCControlButton* button = placedButton("Normal");
    // Taken before the press, because getBackgroundSprite() gives the sprite of the current state.
    CCScale9Sprite* normalBackground = button->getBackgroundSprite();
    CCScale9Sprite* pressedBackground = CCScale9Sprite::create();
    button->setTitleForState(CCString::create("Pressed"), CCControlStateHighlighted);
    button->setTitleColorForState(ccc3(255, 0, 0), CCControlStateHighlighted);
    button->setBackgroundSpriteForState(pressedBackground, CCControlStateHighlighted);

    touchBegin(kCentre.x, kCentre.y);
    EXPECT_EQ(CCControlStateHighlighted, button->getState());
    EXPECT_EQ("Pressed", shownTitle(button));
    // Green tells the two title colours apart: 0 in the red set above, 255 in the normal colour.
    EXPECT_EQ(0, button->getCurrentTitleColor().g);
    EXPECT_EQ(pressedBackground, button->getBackgroundSprite());
    EXPECT_TRUE(pressedBackground->isVisible());
    EXPECT_FALSE(normalBackground->isVisible());

    touchEnd(kCentre.x, kCentre.y);
    EXPECT_EQ("Normal", shownTitle(button));
    EXPECT_EQ(255, button->getCurrentTitleColor().g);
    EXPECT_EQ(normalBackground, button->getBackgroundSprite());
    EXPECT_FALSE(pressedBackground->isVisible());
}

TEST_F(ControlButtonTest, ADisabledButtonFallsBackToItsNormalEntries)
{
    CCControlButton* button = placedButton("Normal");
    CCScale9Sprite* normalBackground = button->getBackgroundSprite();
    // No entries were set for the disabled state, so title and background must come from the
    // normal ones, and the sprite must stay visible.
    button->setEnabled(false);
    EXPECT_EQ(CCControlStateDisabled, button->getState());
    EXPECT_EQ("Normal", shownTitle(button));
    EXPECT_EQ(normalBackground, button->getBackgroundSprite());
    EXPECT_TRUE(normalBackground->isVisible());
}

TEST_F(ControlButtonTest, PressingZoomsInAndReleasingZoomsBack)
{
    CCControlButton* button = placedButton("Play");
    touchBegin(kCentre.x, kCentre.y);
    ASSERT_NE(nullptr, button->getActionByTag(kZoomActionTag));
    // 0.06 outlasts the zoom, so the scale rests on its end value: 1.1 after the press, 1.0 after
    // the release.
    advance(0.06f);
    EXPECT_FLOAT_EQ(1.1f, button->getScale());
    touchEnd(kCentre.x, kCentre.y);
    advance(0.06f);
    EXPECT_FLOAT_EQ(1.0f, button->getScale());

    // A selected button does not zoom when it is highlighted, so the scale is still 1.0 after the
    // same wait.
    button->setSelected(true);
    button->setHighlighted(true);
    advance(0.06f);
    EXPECT_FLOAT_EQ(1.0f, button->getScale());
}

} // namespace

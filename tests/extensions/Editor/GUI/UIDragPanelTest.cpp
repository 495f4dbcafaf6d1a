/*
 * Drives a drag panel with simulated touches and hand-stepped frames, then checks where its
 * content lies, whether it still moves and which events it reported. A stroke spreads the finger's
 * travel over a known number of frames, which fixes its speed, and further frames let a glide or
 * spring-back run on. Content positions are offsets within the 300 x 300 panel: x runs from 300
 * minus the content's width up to 0, y likewise with the height, and content starts at its top.
 * Parameterised tests at the end find the travel that starts a glide and the travel that takes a
 * press from a child.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Editor/GUI/UIDragPanel.h"
#include "WidgetTestKit.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

class PanelJournal : public widgetkit::Journal
{
public:
    void onPanel(CCObject* sender, DragPanelEventType type) { onEvent(sender, type); }
    // Records edge callbacks, which carry no event type, in the same list as the numbered events,
    // so their order can be compared.
    void onEdge(CCObject* sender)
    {
        senders.push_back(sender);
        entries.push_back("edge");
    }
};

bool has(const std::vector<std::string>& entries, const std::string& entry)
{
    // Matches whole entries, so looking for "event 1" would not find "event 12".
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

// A 300 x 300 panel at (10, 90): it covers x 10 to 310 and y 90 to 390 on the screen.
class UIDragPanelTest : public widgetkit::WidgetScreenTest
{
protected:
    UIDragPanel* placedPanel(const CCSize& inner, DRAGPANEL_DIR direction = DRAGPANEL_DIR_BOTH)
    {
        UIDragPanel* panel = UIDragPanel::create();
        panel->setSize(CCSize(300, 300));
        panel->setPosition(CCPoint(10, 90));
        panel->setDirection(direction);
        layer->addWidget(panel);
        panel->setInnerContainerSize(inner);
        // The listener is attached last, so anything reported while the panel is being set up
        // stays out of the journal.
        panel->addEventListener(&journal, dragpaneleventselector(PanelJournal::onPanel));
        return panel;
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            frame();
        }
    }

    // Moves the finger from one point to another over the given frames, then lifts it.
    void stroke(const CCPoint& from, const CCPoint& to, int frameCount)
    {
        down(from.x, from.y);
        for (int i = 1; i <= frameCount; ++i)
        {
            // The frame runs before the move, so a stroke of 6 frames has lasted 6 frames when the
            // finger lifts. No frame follows the lift: on return a glide may have started but has
            // not advanced.
            frame();
            const float f = static_cast<float>(i) / static_cast<float>(frameCount);
            move(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
        }
        up(to.x, to.y);
    }

    static CCPoint inner(UIDragPanel* panel) { return panel->getInnerContainerPosition(); }

    PanelJournal journal;
};

TEST_F(UIDragPanelTest, ContentThatFitsIsNotDragged)
{
    UIDragPanel* panel = placedPanel(CCSize(300, 300));
    down(100, 200);
    // The content is exactly as large as the panel, so 60 points of travel on each axis have no
    // slack to use.
    move(160, 260);
    up(160, 260);
    EXPECT_FLOAT_EQ(0, inner(panel).x);
    EXPECT_FLOAT_EQ(0, inner(panel).y);
    EXPECT_EQ("DragPanel", panel->getDescription());
}

TEST_F(UIDragPanelTest, WithoutBounceTheContentLandsOnTheCornerItWouldPass)
{
    UIDragPanel* panel = placedPanel(CCSize(600, 400));
    panel->addBerthListener(DRAGPANEL_BERTH_DIR_LEFTBOTTOM, &journal, callfuncO_selector(PanelJournal::onEdge));
    ASSERT_FLOAT_EQ(-100, inner(panel).y);
    down(100, 100);
    // The finger's (50, 150) would carry the content from (0, -100) to (50, 50). Both axes pass 0,
    // so it is held at the left bottom corner.
    move(150, 250);
    EXPECT_FLOAT_EQ(0, inner(panel).x);
    EXPECT_FLOAT_EQ(0, inner(panel).y);
    // The corner's own callback comes before the panel's event.
    EXPECT_EQ((std::vector<std::string>{"edge", "event 0"}), journal.entries);
    up(150, 250);
}

TEST_F(UIDragPanelTest, WithBounceLeavingThePanelSpringsBackAndLocksTheTouch)
{
    UIDragPanel* panel = placedPanel(CCSize(600, 400));
    panel->setBounceEnabled(true);
    panel->addBounceOverListener(DRAGPANEL_BERTH_DIR_LEFT, &journal, callfuncO_selector(PanelJournal::onEdge));
    down(100, 200);
    // The finger is still inside the panel, so the content may follow it 50 points past its edge
    // without springing back.
    move(150, 200);
    EXPECT_FLOAT_EQ(50, inner(panel).x);
    EXPECT_FALSE(panel->isMoving());

    // x 350 lies beyond the panel's right edge at 310. The content still takes this move, 350 -
    // 100 = 250, and then the spring-back starts.
    move(350, 200);
    EXPECT_FLOAT_EQ(250, inner(panel).x);
    EXPECT_TRUE(panel->isMoving());
    EXPECT_EQ(DRAGPANEL_MOVE_TYPE_BOUNCE, panel->getMoveType());
    // Back inside the panel, but the touch is locked by now and the content stays at 250.
    move(300, 250);
    EXPECT_FLOAT_EQ(250, inner(panel).x);
    up(350, 250);

    // The first frame after the start counts as time zero and moves nothing.
    frame();
    EXPECT_FLOAT_EQ(250, inner(panel).x);
    // One frame of 1/60 s is a thirtieth of the half-second run. The root of 1/30 is about 0.183,
    // so x falls from 250 to about 204.4.
    frame();
    // An ease-out at rate 2: the square root of the time's fraction.
    EXPECT_NEAR(250 - 250 * std::sqrt(1.0 / 30.0), inner(panel).x, 0.01);
    // With the two frames above this makes 34, or 33/60 s after time zero, which outlasts the half
    // second.
    frames(32);
    EXPECT_FALSE(panel->isMoving());
    EXPECT_FLOAT_EQ(0, inner(panel).x);
    // Only x had left its range, so y keeps its starting value of 300 - 400 = -100.
    EXPECT_FLOAT_EQ(-100, inner(panel).y);
    EXPECT_EQ((std::vector<std::string>{"edge", "event 12"}), journal.entries);
}

TEST_F(UIDragPanelTest, FlickOnBothAxesMovesByItsVelocityWithinTwoUpdates)
{
    UIDragPanel* panel = placedPanel(CCSize(4000, 4000));
    // 200 points in 6 frames, 0.1 s: 2000 points per second.
    stroke(CCPoint(300, 200), CCPoint(100, 200), 6);
    EXPECT_FLOAT_EQ(-200, inner(panel).x);
    ASSERT_TRUE(panel->isMoving());
    frame();
    EXPECT_FLOAT_EQ(-200, inner(panel).x);
    // The second update applies a whole second's velocity at once: -200 - 2000 = -2200, still
    // short of the far edge at -3700. The third only ends the move.
    frame();
    EXPECT_NEAR(-2200, inner(panel).x, 0.5);
    EXPECT_FLOAT_EQ(-3700, inner(panel).y);
    frame();
    EXPECT_FALSE(panel->isMoving());
    EXPECT_EQ(DRAGPANEL_MOVE_TYPE_NONE, panel->getMoveType());
}

TEST_F(UIDragPanelTest, FlickWithoutBounceIsCutAtTheEdge)
{
    UIDragPanel* panel = placedPanel(CCSize(4000, 4000));
    // Placed without animation so the left edge is near. The flick drags 100 points to -400 and
    // has 1000 points per second left, which would reach 600 and is cut at 0.
    panel->setInnerContainerPosition(CCPoint(-500, -3700), false);
    stroke(CCPoint(100, 200), CCPoint(200, 200), 6);
    EXPECT_FLOAT_EQ(-400, inner(panel).x);
    frames(3);
    EXPECT_FLOAT_EQ(0, inner(panel).x);
    EXPECT_FALSE(panel->isMoving());
}

TEST_F(UIDragPanelTest, FlickWithBounceOvershootsThenSpringsBack)
{
    UIDragPanel* panel = placedPanel(CCSize(4000, 4000));
    panel->setBounceEnabled(true);
    // The drag itself ends exactly on the edge, -100 + 100 = 0, so whatever passes it comes from
    // the glide.
    panel->setInnerContainerPosition(CCPoint(-100, -3700), false);
    stroke(CCPoint(100, 200), CCPoint(200, 200), 6);
    frames(2);
    EXPECT_EQ(DRAGPANEL_MOVE_TYPE_BOUNCE, panel->getMoveType());
    EXPECT_GT(inner(panel).x, 0);
    // Enough for the half-second spring-back, including its first frame, which moves nothing.
    frames(33);
    EXPECT_FALSE(panel->isMoving());
    EXPECT_FLOAT_EQ(0, inner(panel).x);
    EXPECT_TRUE(has(journal.entries, "event 12"));
}

TEST_F(UIDragPanelTest, DragOfAThirdOfASecondOrMoreDoesNotGlide)
{
    UIDragPanel* panel = placedPanel(CCSize(4000, 4000));
    // The same 200 points as the flick that glides, spread over 19 frames instead of 6: here the
    // time held prevents the glide, not the distance.
    stroke(CCPoint(300, 200), CCPoint(100, 200), 19);
    EXPECT_FALSE(panel->isMoving());
    frames(3);
    EXPECT_FLOAT_EQ(-200, inner(panel).x);
}

// A touch that ends outside the panel leaves no time behind for the next flick.
TEST_F(UIDragPanelTest, FlickAfterATouchReleasedOutsideStillGlides)
{
    UIDragPanel* panel = placedPanel(CCSize(4000, 4000));
    // Ends at x 315, just past the panel's right edge at 310. Its 15 frames added to the flick's 6
    // would make 21, more than the 19 that already prevent a glide, so gliding shows the time was
    // cleared.
    stroke(CCPoint(300, 200), CCPoint(315, 200), 15);
    ASSERT_FALSE(panel->isMoving());
    stroke(CCPoint(300, 200), CCPoint(100, 200), 6);
    EXPECT_TRUE(panel->isMoving());
}

TEST_F(UIDragPanelTest, AnimatedMoveEasesOnANewPanelAndHoldsThenJumpsAfterAFinishedMove)
{
    UIDragPanel* panel = placedPanel(CCSize(600, 600));
    panel->setInnerContainerPosition(CCPoint(-200, -300), true);
    // One frame counts as time zero, the next is a thirtieth of the run: 200 times 0.183 is about
    // 36.5 points.
    frames(2);
    EXPECT_NEAR(-200 * std::sqrt(1.0 / 30.0), inner(panel).x, 0.01);
    frames(32);
    EXPECT_FALSE(panel->isMoving());
    EXPECT_FLOAT_EQ(-200, inner(panel).x);
    EXPECT_EQ(DRAGPANEL_MOVE_TYPE_NONE, panel->getMoveType());
    EXPECT_EQ((std::vector<std::string>{"event 5"}), journal.entries);

    panel->setInnerContainerPosition(CCPoint(-100, -300), true);
    // An easing move would have covered about nine tenths of the way by now; after a finished move
    // the content is still at its start, and is on the target ten frames later.
    frames(25);
    EXPECT_FLOAT_EQ(-200, inner(panel).x);
    frames(10);
    EXPECT_FLOAT_EQ(-100, inner(panel).x);
    EXPECT_FALSE(panel->isMoving());
}

TEST_F(UIDragPanelTest, VerticalOffsetShiftsTheEdgesTheSpringBackAimsAt)
{
    UIDragPanel* panel = placedPanel(CCSize(300, 600));
    panel->setBounceEnabled(true);
    // The content's top meets the panel's top, so the end of a touch finds no gap to close.
    tap(100, 200);
    EXPECT_FALSE(panel->isMoving());

    // Counted 40 points lower, the content's top leaves a gap under the panel's top.
    panel->setOffsetYInnerContainer(40);
    tap(100, 200);
    ASSERT_TRUE(panel->isMoving());
    frames(33);
    EXPECT_FALSE(panel->isMoving());
    // The content rises by the offset to close the gap: -300 + 40 = -260.
    EXPECT_FLOAT_EQ(-260, inner(panel).y);
    // A single event from two taps: the first one reported nothing.
    EXPECT_EQ((std::vector<std::string>{"event 13"}), journal.entries);
}

struct OneAxisFlick
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    DRAGPANEL_DIR direction;
    CCPoint travel;
    bool glides;
};

class UIDragPanelOneAxis : public UIDragPanelTest, public ::testing::WithParamInterface<OneAxisFlick>
{
};

TEST_P(UIDragPanelOneAxis, GlidesOnlyAfterEnoughFingerTravel)
{
    const OneAxisFlick& flick = GetParam();
    const bool vertical = flick.direction == DRAGPANEL_DIR_VERTICAL;
    // The content is larger than the panel only along the tested axis.
    UIDragPanel* panel = placedPanel(vertical ? CCSize(300, 4000) : CCSize(4000, 300), flick.direction);
    // Ten points inside the right and bottom edges, which leaves room for 110 points up or 80 to
    // the left without leaving the panel.
    const CCPoint from(300, 100);
    // Every row takes 6 frames, so only the distance differs.
    stroke(from, from + flick.travel, 6);
    EXPECT_EQ(flick.glides, panel->isMoving());
}

// The rows sit on both sides of each limit: between 90 and 110 points vertically, between 60 and
// 80 horizontally.
INSTANTIATE_TEST_SUITE_P(
    Travel, UIDragPanelOneAxis,
    ::testing::Values(OneAxisFlick{"Vertical90", DRAGPANEL_DIR_VERTICAL, CCPoint(0, 90), false},
                      OneAxisFlick{"Vertical110", DRAGPANEL_DIR_VERTICAL, CCPoint(0, 110), true},
                      OneAxisFlick{"Horizontal60", DRAGPANEL_DIR_HORIZONTAL, CCPoint(-60, 0), false},
                      OneAxisFlick{"Horizontal80", DRAGPANEL_DIR_HORIZONTAL, CCPoint(-80, 0), true}),
    [](const ::testing::TestParamInfo<OneAxisFlick>& info) { return std::string(info.param.name); });

struct ChildTravel
{
    const char* name;
    CCPoint travel;
    // The journal entry that must turn up for the child: "release" if it kept its press, "cancel"
    // if the panel took the touch over.
    const char* childEnd;
    CCPoint innerAfter;
};

class UIDragPanelHandOver : public UIDragPanelTest, public ::testing::WithParamInterface<ChildTravel>
{
};

// The item sits at (160, 240) on the screen; the content starts at (0, -300).
TEST_P(UIDragPanelHandOver, ChildLosesItsPressOnceTheFingerIsMoreThanFivePointsAway)
{
    UIDragPanel* panel = placedPanel(CCSize(600, 600));
    UIWidget* child = UIWidget::create();
    child->ignoreContentAdaptWithSize(false);
    child->setSize(CCSize(80, 40));
    child->setTouchEnabled(true);
    // In content coordinates. On the screen x is 10 + 0 + 150 = 160 and y is 90 - 300 + 450 = 240.
    child->setPosition(CCPoint(150, 450));
    panel->addChild(child);
    journal.listenTo(child);

    const CCPoint end = CCPoint(160, 240) + GetParam().travel;
    down(160, 240);
    move(end.x, end.y);
    up(end.x, end.y);
    EXPECT_TRUE(has(journal.entries, GetParam().childEnd));
    EXPECT_NEAR(GetParam().innerAfter.x, inner(panel).x, 0.001);
    EXPECT_NEAR(GetParam().innerAfter.y, inner(panel).y, 0.001);
}

// The distance is measured along the diagonal: (-3, 3.9) is about 4.9 points and stays a click,
// while (-4, 4) is about 5.7 and drags, though neither axis reaches 5. The drag moves the content
// by the full travel, to (-4, -296).
INSTANTIATE_TEST_SUITE_P(
    Travel, UIDragPanelHandOver,
    ::testing::Values(ChildTravel{"UnderFivePointsStillClick", CCPoint(-3, 3.9f), "release", CCPoint(0, -300)},
                      ChildTravel{"DiagonalOverFivePointsDrags", CCPoint(-4, 4), "cancel", CCPoint(-4, -296)}),
    [](const ::testing::TestParamInfo<ChildTravel>& info) { return std::string(info.param.name); });

// A flick that begins on a row's control is measured by its own travel, not by the last touch
// that began on the panel itself: on a list of buttons that earlier touch may be long gone.
struct ChildFlick
{
    const char* name;
    // A slow drag on the panel itself before the flick (pulling down, it leaves the content at
    // the top and does not glide), or none.
    CCPoint earlierTravel;
    CCPoint travel;
    bool glides;
};

class UIDragPanelChildFlick : public UIDragPanelTest, public ::testing::WithParamInterface<ChildFlick>
{
};

// The item sits at (160, 240) on the screen; the content starts at (0, -3700).
TEST_P(UIDragPanelChildFlick, GlidesByItsOwnTravel)
{
    UIDragPanel* panel = placedPanel(CCSize(300, 4000), DRAGPANEL_DIR_VERTICAL);
    UIWidget* child = UIWidget::create();
    child->ignoreContentAdaptWithSize(false);
    child->setSize(CCSize(80, 40));
    child->setTouchEnabled(true);
    // On the screen y is 90 - 3700 + 3850 = 240.
    child->setPosition(CCPoint(150, 3850));
    panel->addChild(child);
    // Left of the child, which covers x 120 to 200, so this touch begins on the panel. From y 380
    // a pull of 260 ends at 120, still inside the panel.
    const CCPoint blank(60, 380);
    if (GetParam().earlierTravel.y != 0.0f)
    {
        stroke(blank, blank + GetParam().earlierTravel, 24);
    }
    // The flick must start from rest, or a glide left by the earlier drag would pass for its own.
    ASSERT_FALSE(panel->isMoving());
    stroke(CCPoint(160, 240), CCPoint(160, 240) + GetParam().travel, 6);
    EXPECT_EQ(GetParam().glides, panel->isMoving());
}

// 140 points is above the vertical travel that glides in the one-axis rows, 50 is below the 90
// that does not.
INSTANTIATE_TEST_SUITE_P(
    Flicks, UIDragPanelChildFlick,
    ::testing::Values(ChildFlick{"LongFlickGlides", CCPoint(0, 0), CCPoint(0, 140), true},
                      ChildFlick{"ShortFlickAfterALongTouchOnThePanelDoesNot", CCPoint(0, -260), CCPoint(0, 50),
                                 false}),
    [](const ::testing::TestParamInfo<ChildFlick>& info) { return std::string(info.param.name); });

} // namespace

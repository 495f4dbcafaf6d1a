// UI action timelines read from layout files: tracks, their action sequences, playing
// them with the fixed clock and stepping them to a time.

#include <gtest/gtest.h>

#include <string>

#include "../Reader/LayoutFileKit.h"
#include "Editor/Action/ActionFrame.h"
#include "Editor/Action/ActionManager.h"
#include "Editor/Action/ActionMoveFrame.h"
#include "Editor/Action/ActionNode.h"
#include "Editor/Action/ActionObject.h"
#include "Editor/Json/CSJsonDictionary.h"
#include "LogCapture.h"
#include "actions/CCSpawn.h"
#include "base_nodes/CCNode.h"
#include "cocoa/CCArray.h"

using namespace engine2d;
using namespace engine2d::extension;
using layoutkit::json;
using layoutkit::node;
using resgen::LayoutWriter;

namespace {

// One timeline "show" of 0.1 s per frame: the image (action tag 5) moves to (100, 0) by
// frame 10 and to (100, 200) by frame 30, and at frame 10 also scales and fades; the
// label (action tag 6) has one rotation frame only.
const char kTimelines[] = R"({"actionlist": [{"name": "show", "loop": false, "unittime": 0.1, "actionnodelist": [
    {"ActionTag": 5, "actionframelist": [
        {"frameid": 0, "positionx": 0, "positiony": 0, "scalex": 1, "scaley": 1, "opacity": 255},
        {"frameid": 10, "positionx": 100, "positiony": 0, "scalex": 2, "scaley": 3, "opacity": 55},
        {"frameid": 30, "positionx": 100, "positiony": 200}]},
    {"ActionTag": 6, "actionframelist": [{"frameid": 4, "rotation": 90, "colorr": 300, "colorg": 1, "colorb": 2}]},
    {"ActionTag": 77, "actionframelist": [{"frameid": 0, "positionx": 1}, {"frameid": 5, "positionx": 2}]}]}]})";

// Fixture whose tests reach the timelines through the shared ActionManager, by file name, and not
// through the widget tree. The widgets and their tracks are tied together only by the action tag
// numbers, so the tags in the layout and in kTimelines have to be changed together.
class ActionTimelineTest : public layoutkit::LayoutFileTest
{
protected:
    // Reads the timelines above with a tree that animates an image and a label, and puts
    // the tree on the screen.
    UIWidget* readAnimatedLayout(const std::string& name = "Animated.json")
    {
        LayoutWriter writer(480, 320);
        // Tags 5 and 6 are given out here to match the first two tracks. No widget carries 77, so
        // the third track is left without an object.
        writer.widget(node("Panel_root", "Panel", ""))
            .widget(node("img", "ImageView", "Panel_root", json(R"({"actiontag": 5})")))
            .widget(node("txt", "Label", "Panel_root", json(R"({"actiontag": 6, "text": "x"})")));
        writer.animation(json(kTimelines));
        UIWidget* root = read(name, writer.bytes());
        // A failed read is passed on as null, and the calling test asserts on it before it touches
        // any track.
        if (root != nullptr)
        {
            layer->addWidget(root);
        }
        return root;
    }

    // Looks only at the first timeline of the file. The index follows the order of
    // "actionnodelist": 0 is the image, 1 the label and 2 the track with tag 77. Nothing is
    // checked on the way, so the file must have been read before and the index must exist.
    static ActionNode* track(const char* fileName, unsigned int index)
    {
        CCArray* timelines = ActionManager::shareManager()->getActionObjects(fileName);
        ActionObject* timeline = static_cast<ActionObject*>(timelines->objectAtIndex(0));
        return static_cast<ActionNode*>(timeline->getActionNodeList()->objectAtIndex(index));
    }

    // Moves the fixed clock on by count ticks of a sixtieth of a second, so 60 ticks make one
    // second of playing.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            frame();
        }
    }
};

TEST_F(ActionTimelineTest, TimelinesAreFiledUnderTheLayoutsFileName)
{
    // The capture has to exist before the layout is read, because the message is logged during the
    // read.
    testkit::LogCapture log;
    ASSERT_NE(nullptr, readAnimatedLayout());
    EXPECT_TRUE(log.contains("Engine2d: filename == Animated.json"));
    CCArray* timelines = ActionManager::shareManager()->getActionObjects("Animated.json");
    ASSERT_NE(nullptr, timelines);
    ASSERT_EQ(1u, timelines->count());
    ActionObject* show = static_cast<ActionObject*>(timelines->objectAtIndex(0));
    EXPECT_STREQ("show", show->getName());
    EXPECT_FALSE(show->getLoop());
    EXPECT_FLOAT_EQ(0.1f, show->getUnitTime());
    // The track with tag 77 counts as well: a track is kept even when no widget matches it.
    EXPECT_EQ(3u, show->getActionNodeList()->count());
}

TEST_F(ActionTimelineTest, EachKeyFrameObjectAddsOneFramePerKindItCarries)
{
    UIWidget* root = readAnimatedLayout();
    ASSERT_NE(nullptr, root);
    ActionNode* image = track("Animated.json", 0);
    EXPECT_EQ(root->getChildByName("img"), image->getObject());
    // All three key frame objects carry a position, but only the first two carry scale and
    // opacity, and none a rotation. A kind that is absent gives an empty list, not a null one.
    EXPECT_EQ(3u, image->getFrames(kKeyframeMove)->count());
    EXPECT_EQ(2u, image->getFrames(kKeyframeScale)->count());
    EXPECT_EQ(2u, image->getFrames(kKeyframeFade)->count());
    EXPECT_EQ(0u, image->getFrames(kKeyframeRotate)->count());
    ActionMoveFrame* last = static_cast<ActionMoveFrame*>(image->getFrames(kKeyframeMove)->objectAtIndex(2));
    EXPECT_EQ(30, last->getFrameIndex());
    EXPECT_FLOAT_EQ(200, last->getPosition().y);

    ActionNode* label = track("Animated.json", 1);
    // The label's one key frame object holds both a rotation and a colour, so it lands in two
    // lists with one frame each.
    EXPECT_EQ(1u, label->getFrames(kKeyframeRotate)->count());
    EXPECT_EQ(1u, label->getFrames(kKeyframeTint)->count());
}

TEST_F(ActionTimelineTest, SequencesTakeTheFrameGapsTimesTheUnitTimeAndSingleFramesMakeNone)
{
    ASSERT_NE(nullptr, readAnimatedLayout());
    ActionNode* image = track("Animated.json", 0);
    ASSERT_NE(nullptr, image->getActionSpawn());
    // The move sequence (1 s + 2 s) is the longest of the spawn.
    EXPECT_FLOAT_EQ(3.0f, image->getActionSpawn()->getDuration());
    // The label has one frame of each kind it uses. A sequence needs two frames to span a gap, so
    // there is nothing to spawn.
    EXPECT_EQ(nullptr, track("Animated.json", 1)->getActionSpawn());

    // This track has two move frames, enough for a sequence, so it is the missing widget that
    // leaves it without a spawn.
    ActionNode* unmatched = track("Animated.json", 2);
    EXPECT_EQ(nullptr, unmatched->getObject());
    EXPECT_EQ(nullptr, unmatched->getActionSpawn());
    // Playing a track without a spawn must do nothing, which shows in the action still being null.
    unmatched->playAction(false);
    EXPECT_EQ(nullptr, unmatched->getAction());
}

TEST_F(ActionTimelineTest, PlayingRunsTheSequencesOnTheWidgetWithTheClock)
{
    UIWidget* root = readAnimatedLayout();
    ASSERT_NE(nullptr, root);
    UIWidget* image = root->getChildByName("img");
    track("Animated.json", 0)->playAction(false);
    // The first tick starts the action's clock; 30 more make half a second.
    frames(31);
    // The first stretch lasts 10 frames of 0.1 s, which is 1 s, and half of it has passed: x is
    // halfway from 0 to 100, the scale halfway from 1 to 2 and the opacity halfway from 255 to 55.
    EXPECT_NEAR(50, image->getPosition().x, 0.5);
    EXPECT_NEAR(1.5, image->getScaleX(), 0.01);
    EXPECT_NEAR(155, image->getOpacity(), 2);
    frames(30);
    EXPECT_NEAR(100, image->getPosition().x, 0.01);
    EXPECT_EQ(55, image->getOpacity());
    // One more second brings the clock to 2 s. The second move runs from 1 s to 3 s, so y is
    // halfway to 200.
    frames(60);
    EXPECT_NEAR(100, image->getPosition().y, 0.5);
    // Only 60 ticks are left, so 70 run past the end and y can be compared with its final value
    // without a tolerance.
    frames(70);
    EXPECT_FLOAT_EQ(200, image->getPosition().y);
    EXPECT_TRUE(track("Animated.json", 0)->getAction()->isDone());
}

TEST_F(ActionTimelineTest, LoopingPlayRepeatsAndStopEndsIt)
{
    UIWidget* root = readAnimatedLayout();
    ASSERT_NE(nullptr, root);
    ActionNode* image = track("Animated.json", 0);
    image->playAction(true);
    // 400 ticks are about 6.7 s, more than two passes of the 3 s spawn, so an action that did not
    // repeat would be done by now.
    frames(400);
    EXPECT_FALSE(image->getAction()->isDone());
    image->stopAction();
    // A copy taken right after the stop; ten more ticks must not move the widget away from it.
    const CCPoint stopped = root->getChildByName("img")->getPosition();
    frames(10);
    EXPECT_FLOAT_EQ(stopped.x, root->getChildByName("img")->getPosition().x);
    EXPECT_FLOAT_EQ(stopped.y, root->getChildByName("img")->getPosition().y);
}

TEST_F(ActionTimelineTest, SteppingToATimePlacesTheWidgetBetweenItsFrames)
{
    UIWidget* root = readAnimatedLayout();
    ASSERT_NE(nullptr, root);
    UIWidget* image = root->getChildByName("img");
    ActionNode* track0 = track("Animated.json", 0);
    // A quarter of the way from the second frame's position to the third's.
    EXPECT_TRUE(track0->updateActionToTimeLine(1.5f));
    // 1.5 s is frame 15, which is 5 of the 20 frames from 10 to 30. x is 100 at both ends, and y
    // is a quarter of 200.
    EXPECT_FLOAT_EQ(100, image->getPosition().x);
    EXPECT_FLOAT_EQ(50, image->getPosition().y);

    // Stepping may also go back in time. 1.0 s falls exactly on frame 10, so that frame's own
    // values are applied.
    EXPECT_TRUE(track0->updateActionToTimeLine(1.0f));
    EXPECT_FLOAT_EQ(0, image->getPosition().y);
    EXPECT_FLOAT_EQ(55, image->getOpacity());

    // Before the first frame of a kind: that frame is applied, without a match.
    EXPECT_FALSE(track("Animated.json", 1)->updateActionToTimeLine(0.1f));
    // The rotation frame 4 stands at 0.4 s, later than the 0.1 s asked for, yet its 90 degrees are
    // already set.
    EXPECT_FLOAT_EQ(90, root->getChildByName("txt")->getRotation());
    // Past the last frame nothing changes.
    EXPECT_FALSE(track("Animated.json", 1)->updateActionToTimeLine(9.0f));
}

TEST_F(ActionTimelineTest, ReadingAFileAgainReplacesItsTimelinesAndFoldersShareOneEntry)
{
    ASSERT_NE(nullptr, readAnimatedLayout());
    ActionNode* first = track("Animated.json", 0);
    dir.makeDir("ui/other");
    ASSERT_NE(nullptr, readAnimatedLayout("other/Animated.json"));
    // The old track is compared by address only and must not be used, since the second read has
    // replaced its timeline.
    EXPECT_NE(first, track("Animated.json", 0));
    EXPECT_EQ(1u, ActionManager::shareManager()->getActionObjects("Animated.json")->count());
    // The folder is not part of the key, so two layouts with the same file name in different
    // folders cannot both keep their timelines.
    EXPECT_EQ(nullptr, ActionManager::shareManager()->getActionObjects("other/Animated.json"));
}

TEST_F(ActionTimelineTest, FrameIndicesFarApartMakeALongActionNotAnOverflow)
{
    LayoutWriter writer(480, 320);
    writer.widget(node("Panel_root", "Panel", "", json(R"({"actiontag": 1})")));
    writer.animation(json(R"({"actionlist": [{"unittime": 0.5, "actionnodelist": [{"ActionTag": 1,
        "actionframelist": [{"frameid": -2147483648, "positionx": 1}, {"frameid": 2147483647, "positionx": 2}]}]}]})"));
    ASSERT_NE(nullptr, read("Far.json", writer.bytes()));
    ActionNode* far = track("Far.json", 0);
    ASSERT_NE(nullptr, far->getActionSpawn());
    // The gap is 4294967295 frames, more than a 32-bit int holds; at 0.5 s each that is about
    // 2.147e9 s. A difference taken in int could wrap to -1 and fail this check.
    EXPECT_GT(far->getActionSpawn()->getDuration(), 2.0e9f);
}

TEST_F(ActionTimelineTest, ARootNodeThatIsNoWidgetIsOnlyLogged)
{
    cs::CSJsonDictionary track;
    track.initWithDescription(R"({"ActionTag": 1, "actionframelist": [{"frameid": 0, "positionx": 1}]})");
    // Made with new, so the test owns it and releases it at the end. The local names node and
    // track hide the builder function and the fixture's method in this test.
    ActionNode* node = new ActionNode();
    testkit::LogCapture log;
    // A plain CCNode is no UIWidget, so the tag cannot be looked up in it; the node logs this and
    // keeps a null object.
    node->initWithDictionary(&track, CCNode::create());
    EXPECT_TRUE(log.contains("Engine2d: Need a definition of <initActionNodeFromRoot> for gameObject"));
    EXPECT_EQ(nullptr, node->getObject());
    node->release();
}

} // namespace

// The story's dialogue box: tap gating on the fixed clock, where box, frame, text and name
// stand for each speaker, side and story, and the owner's completion after the last line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCDirector.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Scene/role/TalkLayer.h"
#include "SceneShellFixture.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// A speaker id with a name but no picture: stands for any hero without design data.
constexpr int kPictureless = 5000;
// Marks a line spoken by nobody: the head frame is hidden and the text is centred.
constexpr int kNoSpeaker = -2;
// An intro step, where a hero in the low box stands on the right.
constexpr int kIntroStep = 4;
// A chapter id, where a hero in the low box stands on the left like the player.
constexpr int kChapterStory = 10101;
// A timer starts counting on the first frame after it is set, so a second of timer takes
// one frame more.
constexpr int kFramesToOneSecond = 61;
// Half a second is 30 frames, plus the one in which the timer starts.
constexpr int kFramesToHalfASecond = 31;

// Stands in for the story as the talk's owner. It derives from CCObject because the engine's
// selector callbacks need such a target.
class CompletionCounter : public CCObject
{
public:
    void done() { ++calls; }
    int calls = 0;
};

// Gives every line the same speaker name, so tests vary only the id, the side and the text.
talk_data_t line(int id, bool lower, const std::string& text)
{
    talk_data_t talk;
    talk.id = id;
    talk.lower = lower;
    talk.text = text;
    talk.name = "speaker";
    return talk;
}

// Puts a talk on the running scene without a story layer, so timing, placement and completion can
// be tested alone.
class TalkLayerTest : public SceneShellFixture
{
protected:
    // Started as the story starts it: the first line shown at once.
    TalkLayer* start(const std::vector<talk_data_t>& talks, int storyId = kIntroStep)
    {
        TalkLayer* talk = TalkLayer::create();
        CCDirector::sharedDirector()->getRunningScene()->addChild(talk);
        talk->m_talks = talks;
        // Set before the first line is shown, because the line's placement depends on the story
        // id.
        talk->m_storyId = storyId;
        talk->setCompletion(&counter, callfunc_selector(CompletionCounter::done));
        // An empty talk has no first line to show, so its index stays as the layer was created
        // with it.
        if (!talks.empty())
        {
            talk->updateTalkUI(talks[0]);
            talk->m_talkIndex = 1;
        }
        return talk;
    }

    void tapScreen() { tap(CCPoint(320.0f, 480.0f)); }
    std::string shownText(TalkLayer* talk) { return talk->getTextLabel()->getStringValue(); }

    CompletionCounter counter;
};

TEST_F(TalkLayerTest, FirstTapCountsFromOneSecondThenHalfASecondApart)
{
    TalkLayer* talk = start({line(kPictureless, true, "one"), line(kPictureless, true, "two"),
                             line(kPictureless, true, "three")});
    // 61 - 6 = 55 frames, short of the first second, so the tap must be ignored.
    frames(kFramesToOneSecond - 6);
    tapScreen();
    EXPECT_EQ("one", shownText(talk));
    // Completes the 61 frames. The ignored tap did not restart the wait, or this one would be
    // refused too.
    frames(6);
    tapScreen();
    EXPECT_EQ("two", shownText(talk));
    // Only 12 of the 31 frames since the accepted tap have passed.
    frames(12);
    tapScreen();
    EXPECT_EQ("two", shownText(talk));
    // The remaining 19 frames bring the total to 31, again counted from the last accepted tap and
    // not from the refused one.
    frames(kFramesToHalfASecond - 12);
    tapScreen();
    EXPECT_EQ("three", shownText(talk));
}

TEST_F(TalkLayerTest, TheCompletionRunsOnceAfterTheLastLineAndTheLayerLeaves)
{
    TalkLayer* talk = start({line(kPictureless, true, "only")});
    // The layer leaves the scene with its last line but is still examined afterwards.
    talk->retain();
    frames(kFramesToOneSecond);
    tapScreen();
    EXPECT_EQ(1, counter.calls);
    EXPECT_EQ(nullptr, talk->getParent());
    // Waits long enough for a tap to count again, so the unchanged number of calls comes from the
    // talk being over and not from the tap gating.
    frames(kFramesToOneSecond);
    tapScreen();
    EXPECT_EQ(1, counter.calls);
    talk->release();
}

TEST_F(TalkLayerTest, AnEmptyTalkEndsAtTheFirstAcceptedTap)
{
    // With no line to show, the first second must still pass before a tap counts; that tap then
    // ends the talk.
    start({});
    frames(kFramesToOneSecond);
    tapScreen();
    EXPECT_EQ(1, counter.calls);
}

// One line's setting and the expected result. Positions are read from each widget as they stand
// relative to its parent, which is why some are negative.
struct Placement
{
    const char* name;
    int speaker;
    bool lower;
    int storyId;
    CCPoint box;
    CCPoint frame;
    CCPoint text;
    CCPoint label;
    bool frameVisible;
};

// A high line puts the box at y 270 and the frame on the right. A low one puts it at y 120, with
// the frame on the left for the player, id 0, and for chapter stories, and on the right for an
// intro hero. The text shifts away from the frame: x is 80 with the frame at -250, and -80 with it
// at 250. Id -2 hides the frame, while -1 keeps it.
const Placement kPlacements[] = {
    {"IntroHeroLowOnTheRight", kPictureless, true, kIntroStep, {320, 120}, {250, 0}, {-80, -25}, {-305, 37}, true},
    {"IntroPlayerLowOnTheLeft", 0, true, kIntroStep, {320, 120}, {-250, 0}, {80, -25}, {-145, 37}, true},
    {"ChapterHeroLowOnTheLeft", kPictureless, true, kChapterStory, {320, 120}, {-250, 0}, {80, -25}, {-145, 37}, true},
    {"ChapterPlayerLowOnTheLeft", 0, true, kChapterStory, {320, 120}, {-250, 0}, {80, -25}, {-145, 37}, true},
    {"IntroHeroHigh", kPictureless, false, kIntroStep, {320, 270}, {245, -7}, {-80, -25}, {-305, 37}, true},
    {"ChapterPlayerHigh", 0, false, kChapterStory, {320, 270}, {245, -7}, {-80, -25}, {-305, 37}, true},
    {"NoSpeakerCentresTheText", kNoSpeaker, true, kIntroStep, {320, 120}, {250, 0}, {0, 0}, {-305, 37}, false},
    {"FirstHeroMissingKeepsTheFrame", -1, false, kChapterStory, {320, 270}, {245, -7}, {-80, -25}, {-305, 37}, true},
};

class TalkPlacement : public TalkLayerTest, public ::testing::WithParamInterface<Placement>
{
};

TEST_P(TalkPlacement, BoxFrameTextAndNameStandWhereTheSpeakerSideAndStorySay)
{
    const Placement& expected = GetParam();
    // A fresh talk with a single line, so no earlier line's placement can affect the result.
    TalkLayer* talk = start({line(expected.speaker, expected.lower, "text")}, expected.storyId);
    expectPoint(expected.box, talk->getBox()->getPosition());
    expectPoint(expected.frame, talk->getHeadFrame()->getPosition());
    expectPoint(expected.text, talk->getTextLabel()->getPosition());
    expectPoint(expected.label, talk->getNameLabel()->getPosition());
    EXPECT_EQ(expected.frameVisible, talk->getHeadFrame()->isVisible());
    EXPECT_TRUE(talk->getBox()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Speakers, TalkPlacement, ::testing::ValuesIn(kPlacements),
                         [](const ::testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

TEST_F(TalkLayerTest, NamesComeFromTheLineOrThePlayer)
{
    TalkLayer* talk = start({line(kPictureless, true, "a"), line(kNoSpeaker, true, "b")});
    EXPECT_EQ("speaker", std::string(talk->getNameLabel()->getStringValue()));
    // Shows the second line directly, without waiting for a tap. Its name must appear even though
    // this speaker id hides the head frame.
    talk->updateTalkUI(talk->m_talks[1]);
    EXPECT_EQ("speaker", std::string(talk->getNameLabel()->getStringValue()));
}

} // namespace

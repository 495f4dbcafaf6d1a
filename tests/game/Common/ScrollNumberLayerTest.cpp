// The one-digit reel: its labels, its turning to a target and its clipped drawing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/ScrollNumberLayer.h"
#include "ImageFixtures.h"
#include "SceneShellFixture.h"
#include "TempDir.h"
#include "label_nodes/CCLabelAtlas.h"
#include "platform/linux/CCEGLView.h"

using namespace engine2d;

namespace {

constexpr unsigned int kGlyphWidth = 12;
constexpr unsigned int kGlyphHeight = 16;

// Counts the times it is drawn.
class CountedReel : public ScrollNumberLayer
{
public:
    // Returns the derived type, so that tests can read the draw count.
    static CountedReel* create()
    {
        CountedReel* reel = new CountedReel();
        reel->init();
        reel->autorelease();
        return reel;
    }

    // Counts calls that reach draw(), so a count of 0 means the reel was skipped before its
    // drawing began.
    void draw() override
    {
        ++draws;
        ScrollNumberLayer::draw();
    }

    int draws = 0;
};

class Reel : public SceneShellFixture
{
protected:
    void SetUp() override
    {
        // The base fixture must run first because it provides the view; without one the rest of
        // the setup is left out.
        SceneShellFixture::SetUp();
        if (!view)
        {
            return;
        }
        view->setDesignResolutionSize(kWidth, kHeight, kResolutionExactFit);
        // Ten opaque white cells, "0" to "9".
        imagefixtures::PngFile map;
        // Ten cells of 12 by 16 make a 120 by 16 map, with four samples a pixel: 7680 bytes of
        // 255.
        map.width = kGlyphWidth * 10;
        map.height = kGlyphHeight;
        map.samples.assign(map.width * map.height * 4, 255);
        charMap = dir.path() + "/digits.png";
        imagefixtures::writeFile(charMap, map.bytes());
    }

    // The reel joins the scene so that frames advance its roll and draw it. '0' is the character
    // of the map's first cell.
    CountedReel* reel(unsigned int digit)
    {
        CountedReel* made = CountedReel::create();
        made->setAtlasNum(digit, charMap.c_str(), kGlyphWidth, kGlyphHeight, '0');
        scene->addChild(made);
        return made;
    }

    // The label whose cell is in view.
    static std::string shown(ScrollNumberLayer* layer)
    {
        for (CCLabelAtlas* label : {layer->getUpperLabel(), layer->getLowerLabel()})
        {
            // The labels rest one cell of 16 apart, so at most one can lie within a unit of zero.
            // Halfway through a turn neither does, and the answer is "none".
            if (label->getPosition().y > -1.0f && label->getPosition().y < 1.0f)
            {
                return label->getString();
            }
        }
        return "none";
    }

    testkit::TempDir dir;
    std::string charMap;
};

TEST_F(Reel, NineShowsNineOverZero)
{
    CountedReel* layer = reel(9);
    // The lower label holds the next digit, wrapping from 9 to 0, and waits one cell height below
    // the view.
    EXPECT_STREQ("9", layer->getUpperLabel()->getString());
    EXPECT_STREQ("0", layer->getLowerLabel()->getString());
    EXPECT_FLOAT_EQ(-static_cast<float>(kGlyphHeight), layer->getLowerLabel()->getPosition().y);
    EXPECT_FLOAT_EQ(static_cast<float>(kGlyphWidth), layer->getContentSize().width);
}

TEST_F(Reel, DigitAboveNineChangesNothing)
{
    CountedReel* layer = reel(9);
    layer->setAtlasNum(10, charMap.c_str(), kGlyphWidth, kGlyphHeight, '0');
    EXPECT_STREQ("9", layer->getUpperLabel()->getString());
    EXPECT_STREQ("0", layer->getLowerLabel()->getString());

    // A reel that never had a valid digit does not even get its labels.
    CountedReel* none = CountedReel::create();
    none->setAtlasNum(10, charMap.c_str(), kGlyphWidth, kGlyphHeight, '0');
    EXPECT_EQ(nullptr, none->getUpperLabel());
}

TEST_F(Reel, TargetEqualToTheShownDigitTurnsAFullRound)
{
    CountedReel* layer = reel(4);
    layer->scrollToNum(4, 1.0f);
    std::vector<std::string> seen;
    int framesRolled = 0;
    // The cap of 400 frames ends the loop if the reel never stops.
    while (layer->isRolling() && framesRolled < 400)
    {
        frame();
        ++framesRolled;
        const std::string now = shown(layer);
        // A digit stays in view for several frames, so it is recorded only when it changes.
        if (now != "none" && (seen.empty() || seen.back() != now))
        {
            seen.push_back(now);
        }
    }
    // The second given to scrollToNum() is not the stopping point: after about 60 frames the reel
    // has made some six steps and is near 0, and it goes on until 4 comes round.
    EXPECT_EQ((std::vector<std::string>{"4", "5", "6", "7", "8", "9", "0", "1", "2", "3", "4"}), seen);
    // Ten steps of 0.15 s, each move taking one more frame to start.
    EXPECT_NEAR(100, framesRolled, 2);
    EXPECT_EQ("4", shown(layer));
}

TEST_F(Reel, StopsAtTheFirstArrivalAfterTheTime)
{
    CountedReel* layer = reel(0);
    // The time runs out during the first step of 0.15 s, yet the reel must finish on 2. Two steps
    // take about 20 frames, so 40 leave ample room.
    layer->scrollToNum(2, 0.1f);
    frames(40);
    EXPECT_FALSE(layer->isRolling());
    EXPECT_EQ("2", shown(layer));
}

TEST_F(Reel, TargetAboveNineOrNoTimeDoesNotRoll)
{
    CountedReel* layer = reel(3);
    layer->scrollToNum(10, 1.0f);
    layer->scrollToNum(5, 0.0f);
    EXPECT_FALSE(layer->isRolling());
    // A step takes about ten frames, so a roll started by mistake would have moved the 3 away by
    // now.
    frames(20);
    EXPECT_EQ("3", shown(layer));
}

TEST_F(Reel, SettingTheDigitAfterARollShowsIt)
{
    CountedReel* layer = reel(0);
    layer->scrollToNum(1, 0.05f);
    frames(20);
    ASSERT_EQ("1", shown(layer));
    // The label in view must read 7 while the lower one reads 8, so after a roll the upper label
    // has to be the one in view again.
    layer->setAtlasNum(7, charMap.c_str(), kGlyphWidth, kGlyphHeight, '0');
    EXPECT_EQ("7", shown(layer));
    EXPECT_STREQ("8", layer->getLowerLabel()->getString());
}

struct Placement
{
    const char* name;
    // The reel's left edge in scene coordinates, not its position in its parent.
    float x;
    int draws;
};

void PrintTo(const Placement& placement, std::ostream* out)
{
    *out << placement.name;
}

class ReelPlacement : public Reel, public ::testing::WithParamInterface<Placement>
{
};

TEST_P(ReelPlacement, IsDrawnOnlyWithItsLeftEdgeOnTheDesignWidth)
{
    CCNode* holder = CCNode::create();
    // The offset is split between holder and reel: for 641 the holder stands at 640 and the reel
    // at 1. The reel's own position is the same in each case, so only the summed position can
    // decide.
    holder->setPosition(CCPoint(GetParam().x - 1.0f, 0.0f));
    scene->addChild(holder);
    CountedReel* layer = CountedReel::create();
    layer->setAtlasNum(1, charMap.c_str(), kGlyphWidth, kGlyphHeight, '0');
    layer->setPosition(CCPoint(1.0f, 50.0f));
    holder->addChild(layer);
    frame();
    EXPECT_EQ(GetParam().draws, layer->draws);
}

// The right limit is inclusive, so 640 is still drawn. At -1 most of the 12-wide cell would be on
// screen, but the left edge alone counts.
INSTANTIATE_TEST_SUITE_P(LeftEdge, ReelPlacement,
                         ::testing::Values(Placement{"Inside", 100.0f, 1}, Placement{"AtTheDesignWidth", 640.0f, 1},
                                           Placement{"PastTheDesignWidth", 641.0f, 0},
                                           Placement{"LeftOfTheScreen", -1.0f, 0}),
                         [](const ::testing::TestParamInfo<Placement>& info) { return info.param.name; });

TEST_F(Reel, DrawsOnlyInsideItsRectangle)
{
    CountedReel* layer = reel(1);
    layer->setPosition(CCPoint(100.0f, 100.0f));
    // A child far larger than the reel: only the reel's cell may show it.
    CCLayerColor* spill = CCLayerColor::create(ccColor4B{0, 255, 0, 255}, 200.0f, 200.0f);
    // The child covers 100 to 300 on both axes, the reel's cell only 100 to 112 by 100 to 116. So
    // (105, 105) lies in both, and (150, 150) in the child alone, where clipping must remove the
    // green.
    layer->addChild(spill, -1);
    seenFrame();
    EXPECT_EQ(255, gl.pixel(105, 105).g);
    EXPECT_EQ(0, gl.pixel(150, 150).g);
}

} // namespace

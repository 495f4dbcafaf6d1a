/*
 * Tests the on/off switch by gestures, by its log output and by the pixels it draws. createSwitch
 * builds it from a mask, a red on-image, a blue off-image and a white thumb; the images form a
 * strip that slides behind the mask. The slider position is 0 when on, and half the thumb's width
 * less the on-image's width when off. After a release isOn is right at once while the strip may
 * still be sliding, so settle has to run before its final place is read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "ControlTestKit.h"
#include "GUI/CCControlExtension/CCControlSwitch.h"
#include "GUI/CCControlExtension/CCControlSwitchSprite.h"
#include "LogCapture.h"
#include "base_nodes/CCNode.h"
#include "SpriteTestKit.h"
#include "sprite_nodes/CCSprite.h"
#include "textures/CCTexture2D.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const CCPoint kCentre(240, 160);
const float kMaskWidth = 40;
const float kMaskHeight = 20;
const float kThumbWidth = 10;
// thumb width / 2 - on-image width
const float kOffPosition = kThumbWidth / 2 - kMaskWidth;
const float kFrame = 0.05f;

// A mask whose left opaqueColumns texels are opaque and the rest fully transparent.
CCTexture2D* createMaskTexture(int width, int height, int opaqueColumns)
{
    std::vector<unsigned char> texels(static_cast<size_t>(width * height * 4), 255);
    for (int y = 0; y < height; ++y) {
        // Clears just the alpha byte, at offset 3 of the texel. With a width of 8 and 4 opaque
        // columns x runs from 4 to 7; when all columns are opaque the loop does not run and the
        // mask hides nothing.
        for (int x = opaqueColumns; x < width; ++x) texels[static_cast<size_t>((y * width + x) * 4 + 3)] = 0;
    }
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithData(texels.data(), kCCTexture2DPixelFormat_RGBA8888, static_cast<unsigned>(width),
                          static_cast<unsigned>(height), CCSize(static_cast<float>(width), static_cast<float>(height)));
    texture->autorelease();
    return texture;
}

CCSprite* solidSprite(float width, float height, ccColor3B colour)
{
    CCSprite* sprite = CCSprite::createWithTexture(spritekit::createWhiteTexture(), CCRect(0, 0, width, height));
    sprite->setColor(colour);
    return sprite;
}

// Both images take the mask's size and the thumb takes its height. Plain red, blue and white let a
// pixel tell which part drew it.
CCControlSwitch* createSwitch(int width, int height, int opaqueColumns, float thumbWidth)
{
    const ccColor3B red = {255, 0, 0};
    const ccColor3B blue = {0, 0, 255};
    const ccColor3B white = {255, 255, 255};
    CCSprite* mask = CCSprite::createWithTexture(createMaskTexture(width, height, opaqueColumns));
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    return CCControlSwitch::create(mask, solidSprite(w, h, red), solidSprite(w, h, blue), solidSprite(thumbWidth, h, white));
}

class ControlSwitchStateTest : public controlkit::ControlSceneTest
{
protected:
    CCControlSwitch* placedSwitch()
    {
        CCControlSwitch* control = createSwitch(static_cast<int>(kMaskWidth), static_cast<int>(kMaskHeight),
                                                static_cast<int>(kMaskWidth), kThumbWidth);
        control->setPosition(kCentre);
        scene->addChild(control);
        journal.listenTo(control, CCControlEventValueChanged);
        return control;
    }

    // The switch is centred on kCentre, so its left edge is at 220 and a localX of 20 is its
    // middle.
    float sceneX(float localX) const { return kCentre.x - kMaskWidth / 2 + localX; }

    // Runs the scheduler until the strip has stopped sliding.
    void settle(CCControlSwitch* control)
    {
        // At most 20 steps of 0.05 s, one second in all, so an action that never ends cannot hang
        // the test.
        for (int frame = 0; frame < 20 && control->getSwitchSprite()->numberOfRunningActions() > 0; ++frame) {
            CCDirector::sharedDirector()->getScheduler()->update(kFrame);
        }
    }

    controlkit::EventJournal journal;
};

struct GestureCase
{
    const char* name;
    bool startOn;
    float beginX;  // in the switch's own space
    float endX;    // equal to beginX for a tap
    bool expectedOn;
};

class ControlSwitchGestureTest : public ControlSwitchStateTest, public ::testing::WithParamInterface<GestureCase>
{
};

TEST_P(ControlSwitchGestureTest, ReleaseDecidesTheStateAndReportsItOnce)
{
    const GestureCase& c = GetParam();
    CCControlSwitch* control = placedSwitch();
    control->setOn(c.startOn);
    journal.events.clear();

    touchBegin(sceneX(c.beginX), kCentre.y);
    EXPECT_EQ(166, control->getSwitchSprite()->getThumbSprite()->getColor().r);
    // Without a move the release counts as a tap and flips the state; after a move the place of
    // release decides.
    if (c.endX != c.beginX) touchMove(sceneX(c.endX), kCentre.y);
    touchEnd(sceneX(c.endX), kCentre.y);

    EXPECT_EQ(c.expectedOn, control->isOn());
    // The release reports once, before the slide has run, and does so even when the state stays as
    // it was.
    EXPECT_EQ(std::vector<std::string>{"ValueChanged"}, journal.events);
    EXPECT_EQ(255, control->getSwitchSprite()->getThumbSprite()->getColor().r);
    settle(control);
    EXPECT_FLOAT_EQ(c.expectedOn ? 0 : kOffPosition, control->getSwitchSprite()->getSliderXPosition());
}

// The switch is 40 wide with its middle at 20: a drag let go at 5 ends off from either state, and
// one let go at 30 ends on.
INSTANTIATE_TEST_SUITE_P(
    Touches, ControlSwitchGestureTest,
    ::testing::Values(GestureCase{"TapTurnsOnOff", true, 20, 20, false},
                      GestureCase{"TapTurnsOffOn", false, 20, 20, true},
                      GestureCase{"DragReleasedLeftTurnsOff", true, 30, 5, false},
                      GestureCase{"DragReleasedLeftKeepsOffOff", false, 10, 5, false},
                      GestureCase{"DragReleasedRightTurnsOn", false, 10, 30, true}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

struct OverdragCase
{
    const char* name;
    bool startOn;
    float moveX;  // in the switch's own space, far past an end
    float expectedSlider;
};

class ControlSwitchOverdragTest : public ControlSwitchStateTest, public ::testing::WithParamInterface<OverdragCase>
{
};

TEST_P(ControlSwitchOverdragTest, TheStripStopsAtTheEnd)
{
    const OverdragCase& c = GetParam();
    CCControlSwitch* control = placedSwitch();
    control->setOn(c.startOn);
    touchBegin(sceneX(20), kCentre.y);
    touchMove(sceneX(c.moveX), kCentre.y);
    EXPECT_FLOAT_EQ(c.expectedSlider, control->getSwitchSprite()->getSliderXPosition());
    EXPECT_TRUE(control->hasMoved());
}

// From on, the finger goes 220 points left, which would put the strip at -220; it stops at 5 - 40
// = -35. From off, -35 + 210 = 175 is cut to 0.
INSTANTIATE_TEST_SUITE_P(
    Touches, ControlSwitchOverdragTest,
    ::testing::Values(OverdragCase{"PastTheLeftEnd", true, -200, kOffPosition},
                      OverdragCase{"PastTheRightEnd", false, 230, 0}),
    [](const ::testing::TestParamInfo<OverdragCase>& info) { return std::string(info.param.name); });

TEST_F(ControlSwitchStateTest, ADisabledSwitchIsFadedIgnoresTouchesAndKeepsItsState)
{
    CCControlSwitch* control = placedSwitch();
    control->setEnabled(false);
    journal.events.clear();
    touchBegin(sceneX(20), kCentre.y);
    touchEnd(sceneX(20), kCentre.y);
    EXPECT_EQ(128, control->getSwitchSprite()->getOpacity());
    EXPECT_TRUE(journal.events.empty());
    EXPECT_TRUE(control->isOn());
    // Disabling shows in the opacity of 128; the control's state still reads normal.
    EXPECT_EQ(CCControlStateNormal, control->getState());
}

TEST_F(ControlSwitchStateTest, EverySlideStepIsLoggedWithItsKeyAndValue)
{
    CCControlSwitch* control = placedSwitch();
    testkit::LogCapture log;
    control->setOn(false, true);
    settle(control);

    std::vector<float> values;
    const std::string prefix = "Engine2d: key = sliderXPosition, value = ";
    for (const std::string& line : log.lines()) {
        // The prefix has to match the logged text exactly, as the number is parsed from the
        // character right after it.
        if (line.compare(0, prefix.size(), prefix) == 0) values.push_back(std::strtof(line.c_str() + prefix.size(), nullptr));
    }
    // Has to be an ASSERT, since back() on an empty vector is undefined. Two values are the least
    // that give the order check below something to compare.
    ASSERT_GE(values.size(), 2u);
    EXPECT_FLOAT_EQ(kOffPosition, values.back());
    // The slide to off runs from 0 down to -35, so no value may exceed the one before it; equal
    // neighbours are allowed.
    for (size_t i = 1; i < values.size(); ++i) EXPECT_LE(values[i], values[i - 1]);
    EXPECT_FLOAT_EQ(kOffPosition, control->getSwitchSprite()->getSliderXPosition());
}

// Drawn on an 8 x 8 point surface: the mask's left half is opaque, its right half hides the strip.
struct MaskCase
{
    const char* name;
    bool on;
    bool enabled;
    int pointX;
    testkit::RGBA expected;
};

class ControlSwitchMaskTest : public controlkit::ControlSceneTest, public ::testing::WithParamInterface<MaskCase>
{
};

TEST_P(ControlSwitchMaskTest, OnlyTheMaskedPartOfTheStripIsDrawn)
{
    const MaskCase& c = GetParam();
    const int side = spritekit::kPointsPerSide;
    CCControlSwitch* control = createSwitch(side, side, side / 2, 2);
    // Hidden so that only the strip and its mask are in the picture.
    control->getSwitchSprite()->getThumbSprite()->setVisible(false);
    control->setPosition(CCPoint(side / 2.0f, side / 2.0f));
    control->setOn(c.on);
    control->setEnabled(c.enabled);

    spritekit::drawFrame(control);
    const testkit::RGBA seen = spritekit::pointColour(gl, c.pointX, side / 2);
    EXPECT_NEAR(c.expected.r, seen.r, 2);
    EXPECT_NEAR(c.expected.g, seen.g, 2);
    EXPECT_NEAR(c.expected.b, seen.b, 2);
}

// When on, red spans points 0 to 8 and the mask passes the left 4: point 1 is red and point 6
// shows the black background. When off, the strip sits at 1 - 8 = -7, so red ends at 1 and blue
// shows at 2. When disabled, an opacity of 128 over black turns red 255 into about 128.
INSTANTIATE_TEST_SUITE_P(
    Pixels, ControlSwitchMaskTest,
    ::testing::Values(MaskCase{"OnShowsTheOnImage", true, true, 1, {255, 0, 0, 255}},
                      MaskCase{"OnHidesBehindTheMask", true, true, 6, {0, 0, 0, 255}},
                      MaskCase{"OffShowsTheOffImage", false, true, 2, {0, 0, 255, 255}},
                      MaskCase{"OffHidesBehindTheMask", false, true, 6, {0, 0, 0, 255}},
                      MaskCase{"DisabledIsHalfFaded", true, false, 1, {128, 0, 0, 255}}),
    [](const ::testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

// The thumb is drawn right after the strip with a texture of its own, here also the one drawn
// last before the switch.
TEST_F(ControlSwitchStateTest, TheThumbIsDrawnWithItsOwnTextureAfterTheStrip)
{
    const int side = spritekit::kPointsPerSide;
    CCControlSwitch* control = createSwitch(side, side / 2, side, 2);
    control->setPosition(CCPoint(side / 2.0f, side / 4.0f));
    // Puts the thumb's centre at x = 1, so it spans 0 to 2 and covers the point read below, where
    // the strip itself is red.
    control->setOn(false);
    CCSprite* thumb = control->getSwitchSprite()->getThumbSprite();

    CCNode* root = CCNode::create();
    CCSprite* before = CCSprite::createWithTexture(thumb->getTexture(), CCRect(0, 0, 1, 1));
    // The top right corner, clear of the switch, which reaches only from y = 0 to 4.
    before->setPosition(CCPoint(7.5f, 7.5f));
    root->addChild(before, 0);
    root->addChild(control, 1);

    spritekit::drawFrame(root);
    // White here can only come from the thumb. The inner parentheses keep the macro from splitting
    // the braces at their commas.
    EXPECT_EQ((testkit::RGBA{255, 255, 255, 255}), spritekit::pointColour(gl, 0, 1));
}

} // namespace

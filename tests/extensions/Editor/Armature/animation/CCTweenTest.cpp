/*
 * Checks the easing curves on their own and then the way a bone picks and applies them between two
 * key frames. The first half calls the tween function directly against a table of values. The
 * second half builds "mover", a one bone armature whose movements each set up one combination of
 * display index and easing. Each of its cases plays to the middle of a ten frame span from x = 0
 * to x = 10, where the x reached tells which easing was at work.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../ArmatureRuntimeKit.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/CCBone.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/Armature/datas/CCFrameData.h"
#include "Editor/Armature/display/CCDisplayManager.h"
#include "Editor/Armature/utils/CCTweenFunction.h"

using namespace engine2d;
using namespace engine2d::extension;
using armaturekit::spriteDisplay;

namespace {

// The curves at a quarter, a half and three quarters of the span, from the easing equations
// worked out apart from the engine.
struct EasingCase
{
    // The name also becomes the suffix of the generated test, so it must be unique and made of
    // letters and digits.
    const char* name;
    int type;
    float values[3];
};

void PrintTo(const EasingCase& c, std::ostream* os)
{
    *os << c.name;
}

class EasingCurve : public ::testing::TestWithParam<EasingCase>
{
};

TEST_P(EasingCurve, MatchesTheTable)
{
    const float times[] = {0.25f, 0.5f, 0.75f};
    for (int i = 0; i < 3; i++)
    {
        // With a start of 0, a span of 1 and a duration of 1, the result is the bare curve value
        // at that time.
        EXPECT_NEAR(GetParam().values[i], CCTweenFunction::tweenTo(0.0f, 1.0f, times[i], 1.0f, GetParam().type), 2e-6)
            << "at " << times[i];
    }
    // The end is checked for each type, including the elastic and back curves that pass beyond 1
    // on the way.
    EXPECT_NEAR(1.0f, CCTweenFunction::tweenTo(0.0f, 1.0f, 1.0f, 1.0f, GetParam().type), 1e-6);
}

// The numbers can be worked out by hand: QuadIn at 0.25 is 0.25 * 0.25 = 0.0625, and QuartOut is 1
// - 0.75^4 = 0.6835938. Values below 0 or above 1 in the elastic and back rows are genuine
// overshoot. The last row passes a type beyond the table and expects the same numbers as type 2.
INSTANTIATE_TEST_SUITE_P(
    Curves, EasingCurve,
    ::testing::Values(EasingCase{"Linear", 0, {0.2500000f, 0.5000000f, 0.7500000f}},
                      EasingCase{"SineIn", 1, {0.0761205f, 0.2928932f, 0.6173166f}},
                      EasingCase{"SineInOut", 2, {0.1464466f, 0.5000000f, 0.8535534f}},
                      EasingCase{"SineOut", 3, {0.3826834f, 0.7071068f, 0.9238795f}},
                      EasingCase{"QuadIn", 4, {0.0625000f, 0.2500000f, 0.5625000f}},
                      EasingCase{"QuadOut", 5, {0.4375000f, 0.7500000f, 0.9375000f}},
                      EasingCase{"QuadInOut", 6, {0.1250000f, 0.5000000f, 0.8750000f}},
                      EasingCase{"CubicIn", 7, {0.0156250f, 0.1250000f, 0.4218750f}},
                      EasingCase{"CubicOut", 8, {0.5781250f, 0.8750000f, 0.9843750f}},
                      EasingCase{"CubicInOut", 9, {0.0625000f, 0.5000000f, 0.9375000f}},
                      EasingCase{"QuartIn", 10, {0.0039062f, 0.0625000f, 0.3164062f}},
                      EasingCase{"QuartOut", 11, {0.6835938f, 0.9375000f, 0.9960938f}},
                      EasingCase{"QuartInOut", 12, {0.0312500f, 0.5000000f, 0.9687500f}},
                      EasingCase{"QuintIn", 13, {0.0009766f, 0.0312500f, 0.2373047f}},
                      EasingCase{"QuintOut", 14, {0.7626953f, 0.9687500f, 0.9990234f}},
                      EasingCase{"QuintInOut", 15, {0.0156250f, 0.5000000f, 0.9843750f}},
                      EasingCase{"ExpoIn", 16, {0.0055243f, 0.0312500f, 0.1767767f}},
                      EasingCase{"ExpoOut", 17, {0.8232233f, 0.9687500f, 0.9944757f}},
                      EasingCase{"ExpoInOut", 18, {0.0156250f, 0.5000000f, 0.9843750f}},
                      EasingCase{"CircIn", 19, {0.0317542f, 0.1339746f, 0.3385622f}},
                      EasingCase{"CircOut", 20, {0.6614378f, 0.8660254f, 0.9682458f}},
                      EasingCase{"CircInOut", 21, {0.0669873f, 0.5000000f, 0.9330127f}},
                      EasingCase{"ElasticIn", 22, {-0.0055243f, -0.0156250f, 0.0883883f}},
                      EasingCase{"ElasticOut", 23, {0.9116117f, 1.0156250f, 1.0055243f}},
                      EasingCase{"ElasticInOut", 24, {0.0119694f, 0.5000000f, 0.9880306f}},
                      EasingCase{"BackIn", 25, {-0.0641366f, -0.0876975f, 0.1825903f}},
                      EasingCase{"BackOut", 26, {0.8174097f, 1.0876975f, 1.0641366f}},
                      EasingCase{"BackInOut", 27, {-0.0996818f, 0.5000000f, 1.0996818f}},
                      EasingCase{"BounceIn", 28, {0.0273438f, 0.2343750f, 0.5273438f}},
                      EasingCase{"BounceOut", 29, {0.4726562f, 0.7656250f, 0.9726562f}},
                      EasingCase{"BounceInOut", 30, {0.1171875f, 0.5000000f, 0.8828125f}},
                      EasingCase{"OutsideTheRangeIsSineInOut", 31, {0.1464466f, 0.5000000f, 0.8535534f}}),
    [](const ::testing::TestParamInfo<EasingCase>& info) { return std::string(info.param.name); });

TEST(EasingCurveEnds, StartAtZeroWhereTheCurveDoes)
{
    for (int type = 0; type <= Bounce_EaseInOut; type++)
    {
        // The plain formula of ExpoIn, 2^(10(t - 1)), would give about 0.00098 at t = 0, far
        // outside this tolerance. The start therefore has to come out as 0 itself.
        EXPECT_NEAR(0.0f, CCTweenFunction::tweenTo(0.0f, 1.0f, 0.0f, 1.0f, type), 1e-6) << type;
    }
}

std::string frame(int index, float x, const std::string& extra = "")
{
    return "{\"fi\": " + std::to_string(index) + ", \"x\": " + std::to_string(x) + extra + "}";
}

// Duration and looping are fixed here. The settings text must be empty or start with a comma, and
// frames takes key frames already joined by commas.
std::string movement(const std::string& name, const std::string& settings, const std::string& frames)
{
    return "{\"name\": \"" + name + "\", \"dr\": 10, \"lp\": true" + settings
           + ", \"mov_bone_data\": [{\"name\": \"body\", \"frame_data\": [" + frames + "]}]}";
}

// "mover": one bone with three sprite displays and one movement per case below, each a
// looping ten-frame track.
std::string moverExport()
{
    const std::string displays = spriteDisplay("dot.png") + "," + spriteDisplay("dot.png") + ","
                                 + spriteDisplay("dot.png");
    return "{\"armature_data\": [{\"name\": \"mover\", \"version\": 0.3, \"bone_data\": [{\"name\": \"body\", "
           "\"display_data\": [" + displays + "]}]}],"
           "\"animation_data\": [{\"name\": \"mover\", \"mov_data\": ["
           + movement("fromHidden", "", frame(0, 0, ", \"dI\": -1") + "," + frame(10, 10, ", \"dI\": 2")) + ","
           + movement("hold", ", \"twE\": 4", frame(0, 0, ", \"twE\": 10000") + "," + frame(10, 10)) + ","
           + movement("quadratic", ", \"twE\": 4", frame(0, 0, ", \"twE\": 7") + "," + frame(10, 10)) + ","
           + movement("ownEasing", ", \"twE\": 10000", frame(0, 0, ", \"twE\": 7") + "," + frame(10, 10))
           + "]}]}";
}

class BoneTween : public armaturekit::ArmatureRuntimeTest
{
protected:
    CCArmature* buildMover()
    {
        loadSheet("dots", {{"dot.png", 0, 0, 1, 1}});
        readExport("mover.ExportJson", moverExport());
        return build("mover");
    }

    // Plays the movement without a transition and runs to played time 5.
    static CCBone* playToTheMiddle(CCArmature* armature, const char* movementName, int easing = 10000)
    {
        // The 0 asks for no transition and each -1 keeps the movement's own setting. With the
        // default easing of 10000, the choice falls to the movement and its key frames.
        armature->getAnimation()->play(movementName, 0, -1, -1, easing);
        // Six updates are needed for played time 5, since the first one only enters the clip at
        // time 0.
        for (int i = 0; i < 6; i++)
        {
            armature->update(static_cast<float>(1.0 / 60.0));
        }
        return armature->getBone("body");
    }
};

TEST_F(BoneTween, ASpanFromAHiddenDisplayHoldsTheNextFramesValues)
{
    CCArmature* armature = buildMover();
    ASSERT_NE(nullptr, armature);
    CCBone* body = playToTheMiddle(armature, "fromHidden");
    // The first key frame has display index -1, so nothing is shown. The bone already sits at the
    // next key's x of 10 instead of the halfway 5, and so does not slide in when the display
    // appears.
    EXPECT_EQ(nullptr, body->getDisplayManager()->getDisplayRenderNode());
    EXPECT_FLOAT_EQ(10.0f, body->getTweenData()->x);

    // Five more frames reach the key at frame 10, whose display index of 2 takes effect.
    advance(armature, 5);
    EXPECT_EQ(2, body->getDisplayManager()->getCurrentDisplayIndex());
    EXPECT_NE(nullptr, body->getDisplayManager()->getDisplayRenderNode());
}

TEST_F(BoneTween, AHoldKeyFrameKeepsTheBoneStillWhateverTheMovementsEasing)
{
    CCArmature* armature = buildMover();
    ASSERT_NE(nullptr, armature);
    CCBone* body = playToTheMiddle(armature, "hold");
    // The next key lies at x = 10, and the movement's quadratic easing alone would have given 2.5
    // by now. Staying at 0 shows that the hold overrides it.
    EXPECT_FLOAT_EQ(0.0f, body->getTweenData()->x);
}

// The expected x identifies the curve at half of the span: 10 * 0.5 = 5 for linear, 10 * 0.25 =
// 2.5 for quadratic and 10 * 0.125 = 1.25 for cubic.
struct EasingChoice
{
    const char* name;
    const char* movement;
    int playedEasing;
    float x;
};

void PrintTo(const EasingChoice& c, std::ostream* os)
{
    *os << c.name;
}

// Inherits the armature helpers from the fixture and the parameter from GoogleTest's interface
// class, so table cases can share the set-up of the plain ones.
class BoneTweenEasing : public BoneTween, public ::testing::WithParamInterface<EasingChoice>
{
};

TEST_P(BoneTweenEasing, ThePlayedEasingWinsOverTheKeyFrames)
{
    CCArmature* armature = buildMover();
    ASSERT_NE(nullptr, armature);
    CCBone* body = playToTheMiddle(armature, GetParam().movement, GetParam().playedEasing);
    EXPECT_FLOAT_EQ(GetParam().x, body->getTweenData()->x);
}

// Together the rows fix the order of precedence: an easing passed to play comes first, then the
// movement's, then the key frame's. The last row shows that 0 counts as a real choice, linear, and
// not as an absent one.
INSTANTIATE_TEST_SUITE_P(Choices, BoneTweenEasing,
                         ::testing::Values(EasingChoice{"MovementQuadraticOverFrameCubic", "quadratic", 10000, 2.5f},
                                           EasingChoice{"FrameCubicWhenTheMovementHasNone", "ownEasing", 10000, 1.25f},
                                           EasingChoice{"PlayedLinear", "quadratic", 0, 5.0f}),
                         [](const ::testing::TestParamInfo<EasingChoice>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

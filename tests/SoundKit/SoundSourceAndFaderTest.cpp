/*
 * Checks the objects layered on top of the sound engine: source handles, the interpolation curves,
 * the modifiers that drive a property along a curve, and the group that forwards mute and enable
 * changes. The fixture loads a short tone into buffer 0, and tests take a handle or a playing
 * source from it. Modifiers are moved by calling modify with a position from 0 to 1, so no test
 * waits for a fade to run in real time. Handles and modifiers live in the autorelease pool, which
 * is drained before the engine is released.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CDAudioInterruptTargetGroup.h"
#include "CDFloatInterpolator.h"
#include "CDLongAudioSource.h"
#include "CDLongAudioSourceFader.h"
#include "CDSoundEngine.h"
#include "CDSoundEngineFader.h"
#include "CDSoundSource.h"
#include "CDSoundSourceFader.h"
#include "CDSoundSourcePanner.h"
#include "CDSoundSourcePitchBender.h"
#include "cocoa/CCPoolManager.h"

namespace {

class EngineWithToneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine2d::CCPoolManager::sharedPoolManager()->push();
        engine = new CDSoundEngine();
        engine->init();
        // 4410 frames at 44100 Hz last 0.1 seconds, so tests that check for playing turn looping
        // on first.
        std::vector<short> pcm(4410, 8000);
        ASSERT_TRUE(engine->loadBufferFromData(0, pcm.data(), AL_FORMAT_MONO16,
                                               static_cast<ALsizei>(pcm.size() * sizeof(short)), 44100));
    }

    void TearDown() override
    {
        // Handles in the pool give their sources back to the engine when they go, so the engine
        // has to outlive them.
        engine2d::CCPoolManager::sharedPoolManager()->pop();
        engine->release();
    }

    CDSoundEngine* engine = nullptr;
};

using SoundSourceTest = EngineWithToneTest;

TEST_F(SoundSourceTest, AHandleHoldsItsSourceAwayFromEffects)
{
    // Group 0 has two sources. The handle locks one, which leaves a single source for effects, so
    // both plays below must return the same id and neither may take the handle's.
    const int sizes[] = {2, 30};
    engine->defineSourceGroups(sizes, 2);
    CDSoundSource* handle = engine->soundSourceForSound(0, 0);
    ASSERT_NE(nullptr, handle);
    EXPECT_EQ(0, handle->soundId());
    EXPECT_FLOAT_EQ(1.0f, handle->pitch());
    EXPECT_FLOAT_EQ(0.0f, handle->pan());
    EXPECT_FALSE(handle->looping());
    const ALuint other = engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false);
    EXPECT_NE(handle->sourceId(), other);
    EXPECT_EQ(other, engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false));
}

TEST_F(SoundSourceTest, HandlesOfAGroupRunOutAndComeBackWhenReleased)
{
    const int sizes[] = {1, 31};
    engine->defineSourceGroups(sizes, 2);
    CDSoundSource* first = engine->soundSourceForSound(0, 0);
    ASSERT_NE(nullptr, first);
    // Copied now, because the handle is gone once the pool is drained and must not be touched
    // after that.
    const ALuint sourceId = first->sourceId();
    EXPECT_EQ(nullptr, engine->soundSourceForSound(0, 0));
    EXPECT_EQ(CD_NO_SOURCE, engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false));
    // Draining the pool releases the handle.
    engine2d::CCPoolManager::sharedPoolManager()->pop();
    // Opens a new pool so that the pop in TearDown has one to close.
    engine2d::CCPoolManager::sharedPoolManager()->push();
    EXPECT_EQ(sourceId, engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false));
}

TEST_F(SoundSourceTest, AnUnloadedBufferGivesNoHandleAndLeavesNoLock)
{
    const int sizes[] = {1, 31};
    engine->defineSourceGroups(sizes, 2);
    // Sound 5 is not loaded. Had the failed request kept its lock, the group's only source would
    // be taken and the play below would get CD_NO_SOURCE.
    EXPECT_EQ(nullptr, engine->soundSourceForSound(5, 0));
    EXPECT_NE(CD_NO_SOURCE, engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false));
}

TEST_F(SoundSourceTest, MuteKeepsTheGainAndDisablingStopsAndRefusesPlay)
{
    CDSoundSource* handle = engine->soundSourceForSound(0, 0);
    ASSERT_NE(nullptr, handle);
    handle->setGain(0.6f);
    handle->setMute(true);
    ALfloat gain = -1.0f;
    // The source itself is silent while the handle still reports 0.6. A gain set during the mute
    // replaces that value and is what unmuting brings back.
    alGetSourcef(handle->sourceId(), AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(0.0f, gain);
    EXPECT_FLOAT_EQ(0.6f, handle->gain());
    handle->setGain(0.3f);
    handle->setMute(false);
    EXPECT_FLOAT_EQ(0.3f, handle->gain());

    handle->setLooping(true);
    EXPECT_TRUE(handle->play());
    EXPECT_TRUE(handle->isPlaying());
    handle->setEnabled(false);
    EXPECT_FALSE(handle->isPlaying());
    // Play is refused while the handle is disabled, and enabling it again does not start the sound
    // by itself.
    EXPECT_FALSE(handle->play());
    handle->setEnabled(true);
    EXPECT_TRUE(handle->play());
    EXPECT_TRUE(handle->pause());
    EXPECT_TRUE(handle->rewind());
    EXPECT_TRUE(handle->stop());
    EXPECT_NEAR(0.1f, handle->durationInSeconds(), 1e-6);
}

// One point on a curve: the position t between start and end, and the value expected there. The
// name becomes part of the test's name, so it has to be unique and made of letters and digits.
struct InterpolationCase
{
    const char* name;
    tCDInterpolationType type;
    float start;
    float end;
    float t;
    float expected;
};

class Interpolation : public ::testing::TestWithParam<InterpolationCase>
{
};

TEST_P(Interpolation, GivesTheCurveValue)
{
    const InterpolationCase& c = GetParam();
    CDFloatInterpolator interpolator;
    interpolator.init(c.type, c.start, c.end);
    EXPECT_NEAR(c.expected, interpolator.interpolate(c.t), 1e-5);
}

// The S curve is 3t² - 2t³, so 0.25 gives 0.1875 - 0.03125 = 0.15625. The exponential rise is
// 2^(10(t - 1)) - 0.001, which is 0.03125 - 0.001 halfway, and the fall is 2^(-10t). At t = 0 the
// rise must be 0, although the formula alone gives about -0.00002, outside the tolerance. From t =
// 1 on the result is the end value, even for an unknown type, which otherwise gives 0.
const InterpolationCase kInterpolationCases[] = {
    {"LinearQuarter", kIT_Linear, 1.0f, 0.0f, 0.25f, 0.75f},
    {"LinearPastTheEnd", kIT_Linear, 1.0f, 0.0f, 1.5f, 0.0f},
    {"SCurveMidpoint", kIT_SCurve, 0.0f, 1.0f, 0.5f, 0.5f},
    {"SCurveQuarter", kIT_SCurve, 0.0f, 1.0f, 0.25f, 0.15625f},
    {"ExponentialRiseStart", kIT_Exponential, 0.0f, 1.0f, 0.0f, 0.0f},
    {"ExponentialRiseHalf", kIT_Exponential, 0.0f, 1.0f, 0.5f, 0.03125f - 0.001f},
    {"ExponentialFallStart", kIT_Exponential, 1.0f, 0.0f, 0.0f, 1.0f},
    {"ExponentialFallHalf", kIT_Exponential, 1.0f, 0.0f, 0.5f, 0.03125f},
    {"UnknownType", static_cast<tCDInterpolationType>(7), 1.0f, 2.0f, 0.5f, 0.0f},
    {"UnknownTypeAtTheEnd", static_cast<tCDInterpolationType>(7), 1.0f, 2.0f, 1.0f, 2.0f},
};

INSTANTIATE_TEST_SUITE_P(Curves, Interpolation, ::testing::ValuesIn(kInterpolationCases),
                         [](const ::testing::TestParamInfo<InterpolationCase>& info) { return info.param.name; });

using FaderTest = EngineWithToneTest;

TEST_F(FaderTest, SourceFaderSetsGainAndStopsTheSourceAtTheEnd)
{
    CDSoundSource* handle = engine->soundSourceForSound(0, 0);
    ASSERT_NE(nullptr, handle);
    handle->setLooping(true);
    handle->play();
    CDSoundSourceFader* fader = CDSoundSourceFader::create(handle, kIT_Linear, 1.0f, 0.0f);
    ASSERT_NE(nullptr, fader);
    fader->modify(0.25f);
    EXPECT_FLOAT_EQ(0.75f, handle->gain());
    EXPECT_TRUE(handle->isPlaying());
    // Set only now, so the first step shows a fade without a stop. The stop then happens when the
    // position reaches 1.
    fader->setStopTargetWhenComplete(true);
    fader->modify(1.0f);
    EXPECT_FLOAT_EQ(0.0f, handle->gain());
    EXPECT_FALSE(handle->isPlaying());
}

TEST_F(FaderTest, PannerAndPitchBenderDriveTheirProperty)
{
    CDSoundSource* handle = engine->soundSourceForSound(0, 0);
    ASSERT_NE(nullptr, handle);
    // Three quarters of the way from -1 to 1 is -1 + 2 * 0.75 = 0.5.
    CDSoundSourcePanner::create(handle, kIT_Linear, -1.0f, 1.0f)->modify(0.75f);
    EXPECT_FLOAT_EQ(0.5f, handle->pan());
    CDSoundSourcePitchBender::create(handle, kIT_Linear, 1.0f, 2.0f)->modify(0.5f);
    EXPECT_FLOAT_EQ(1.5f, handle->pitch());
}

TEST_F(FaderTest, EngineFaderSetsMasterGainAndStopsEverySound)
{
    const ALuint playing = engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, true);
    CDSoundEngineFader* fader = CDSoundEngineFader::create(engine, kIT_Linear, 0.0f, 0.8f);
    ASSERT_NE(nullptr, fader);
    fader->modify(0.5f);
    EXPECT_FLOAT_EQ(0.4f, engine->masterGain());
    fader->setStopTargetWhenComplete(true);
    // A position past the end is held at the end value, 0.8. Since that is not silence, the
    // stopped source below is due to the stop flag and not to the gain.
    fader->modify(2.0f);
    EXPECT_FLOAT_EQ(0.8f, engine->masterGain());
    ALint state = AL_PLAYING;
    alGetSourcei(playing, AL_SOURCE_STATE, &state);
    EXPECT_EQ(AL_STOPPED, state);
}

TEST_F(FaderTest, LongAudioFaderSetsTheVolume)
{
    CDLongAudioSource* music = new CDLongAudioSource();
    music->init();
    CDLongAudioSourceFader* fader = CDLongAudioSourceFader::create(music, kIT_SCurve, 0.0f, 1.0f);
    ASSERT_NE(nullptr, fader);
    fader->modify(0.5f);
    EXPECT_FLOAT_EQ(0.5f, music->volume());
    music->release();
}

TEST_F(FaderTest, ValuesAndTypeCanChangeAfterCreation)
{
    CDSoundSource* handle = engine->soundSourceForSound(0, 0);
    CDSoundSourceFader* fader = CDSoundSourceFader::create(handle, kIT_Linear, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(0.0f, fader->endValue());
    // Replacing both ends and the curve makes the range 0 to 0.5. The S curve is at one half in
    // the middle, so the gain becomes 0.25.
    fader->setEndValue(0.5f);
    fader->setStartValue(0.0f);
    fader->setInterpolationType(kIT_SCurve);
    EXPECT_FLOAT_EQ(0.5f, fader->endValue());
    EXPECT_EQ(kIT_SCurve, fader->interpolationType());
    fader->modify(0.5f);
    EXPECT_FLOAT_EQ(0.25f, handle->gain());
    EXPECT_FALSE(fader->stopTargetWhenComplete());
}

// The factories accept different kinds of target and check the kind at run time. A wrong kind or a
// null target gives a null modifier, so callers have to test the result.
TEST_F(FaderTest, AModifierRefusesATargetOfAnotherKind)
{
    CDSoundSource* handle = engine->soundSourceForSound(0, 0);
    EXPECT_EQ(nullptr, CDSoundEngineFader::create(handle, kIT_Linear, 0.0f, 1.0f));
    EXPECT_EQ(nullptr, CDSoundSourceFader::create(engine, kIT_Linear, 0.0f, 1.0f));
    EXPECT_EQ(nullptr, CDSoundSourceFader::create(nullptr, kIT_Linear, 0.0f, 1.0f));
}

// Stands in for an audio object and writes down each setter call in order. It starts unmuted and
// enabled, and does not filter repeated values, so a change passed on twice would show up twice.
class RecordingTarget : public engine2d::CCObject, public CDAudioInterruptProtocol
{
public:
    bool mute() override { return muted; }
    void setMute(bool value) override
    {
        muted = value;
        calls.push_back(value ? "mute" : "unmute");
    }
    bool enabled() override { return on; }
    void setEnabled(bool value) override
    {
        on = value;
        calls.push_back(value ? "enable" : "disable");
    }

    bool muted = false;
    bool on = true;
    std::vector<std::string> calls;
};

TEST(InterruptTargetGroup, PassesEachChangeOnceToEveryChild)
{
    engine2d::CCPoolManager::sharedPoolManager()->push();
    CDAudioInterruptTargetGroup* group = CDAudioInterruptTargetGroup::create();
    RecordingTarget* first = new RecordingTarget();
    RecordingTarget* second = new RecordingTarget();
    group->addAudioInterruptTarget(first);
    // The second identical call must not reach the children, so first records a single mute here.
    group->setMute(true);
    group->setMute(true);
    // A target that joins is given the group's present state, so second begins with mute and
    // enable where first began with unmute and enable.
    group->addAudioInterruptTarget(second);
    group->setMute(false);
    group->setEnabled(false);
    // Removed before the last change, so only second records the final enable.
    group->removeAudioInterruptTarget(first);
    group->setEnabled(true);

    EXPECT_EQ((std::vector<std::string>{"unmute", "enable", "mute", "unmute", "disable"}), first->calls);
    EXPECT_EQ((std::vector<std::string>{"mute", "enable", "unmute", "disable", "enable"}), second->calls);
    EXPECT_EQ(1u, first->retainCount()) << "a removed target is released";
    // Dropping the group first lets it give up its hold on second before the test releases its own
    // references.
    engine2d::CCPoolManager::sharedPoolManager()->pop();
    first->release();
    second->release();
}

} // namespace

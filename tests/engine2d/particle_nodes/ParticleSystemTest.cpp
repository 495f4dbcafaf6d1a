/*
 * Steps a CCParticleSystem by hand and checks what it emits, moves, kills and hands on for
 * drawing. A test takes a RecordingSystem with still, exact settings from its fixture, changes the
 * values it is about, calls update() with chosen times and reads the recorded hook calls, the
 * particle array or the counters. SetUp pushes an autorelease pool first, because create()
 * autoreleases the system it returns. The emission tests let the rate produce particles, while the
 * step tests set the rate to zero and add them by hand. The last groups cover removal, repeated
 * initialisation and calls that must assert.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "AssertCatcher.h"
#include "EngineReset.h"
#include "LogCapture.h"
#include "cocoa/CCPoolManager.h"
#include "particle_nodes/CCParticleSystem.h"
#include "support/CCPointExtension.h"

using namespace engine2d;

namespace {

// A system whose renderer hooks record what the simulation hands them.
class RecordingSystem : public CCParticleSystem
{
public:
    // One draw call: the slot being updated and the position handed over, kept by value so that
    // later steps can't alter an earlier record.
    struct Hook
    {
        unsigned int index;
        CCPoint position;
    };

    // The current autorelease pool owns the result, so callers don't release it. A test that must
    // be sure of the system after a removal takes its own reference with retain().
    static RecordingSystem* create(unsigned int total)
    {
        RecordingSystem* system = new RecordingSystem();
        system->initWithTotalParticles(total);
        system->autorelease();
        return system;
    }

    // m_uParticleIdx is the slot the step is working on, so the order of the entries is the order
    // in which slots were updated. A particle that dies in a step leaves no entry for it.
    void updateQuadWithParticle(tCCParticle*, const CCPoint& newPosition) override
    {
        hooks.push_back({m_uParticleIdx, newPosition});
    }

    // By now the step's loop has ended and m_uParticleIdx tells how many particles it went
    // through: 2 when two of three survive, 0 when an invisible system skips the loop.
    void postStep() override { postSteps.push_back(m_uParticleIdx); }

    // Addresses a slot, not a lasting particle: a death moves the last particle into the freed
    // slot, so look the particle up again after an update. The index isn't checked.
    tCCParticle* particle(unsigned int index) { return &m_pParticles[index]; }
    float emitCounter() const { return m_fEmitCounter; }

    // Grows over successive updates and is not cleared between them, so three particles drawn in
    // two updates leave six entries.
    std::vector<Hook> hooks;
    std::vector<unsigned int> postSteps;
};

const ccColor4F kNoColour = {0, 0, 0, 0};

// Every value fixed and without spread: life 10 s, nothing moves, emission rate 8 a second
// (a power of two, so the emission arithmetic is exact).
void configureStill(CCParticleSystem* system)
{
    // Keeps the emitter active for good; a test about stopping sets its own finite duration.
    system->setDuration(kCCParticleDurationInfinity);
    system->setLife(10);
    system->setLifeVar(0);
    system->setEmissionRate(8);
    system->setStartSize(4);
    // Makes the end size follow the start size, so the size stays at 4. It also saves one random
    // draw, which the draw count cases below rely on.
    system->setEndSize(kCCParticleStartSizeEqualToEndSize);
    system->setStartColor({1, 1, 1, 1});
    system->setStartColorVar(kNoColour);
    system->setEndColor({1, 1, 1, 1});
    system->setEndColorVar(kNoColour);
    // Grouped particles keep their offset from the emitter, so the hook gets the particle's own
    // position with no correction for a moved node.
    system->setPositionType(kCCPositionTypeGrouped);
}

class ParticleTest : public ::testing::Test
{
protected:
    // Must come before a test creates a system, since autorelease() puts the object into the pool
    // that is current at that moment.
    void SetUp() override { CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override { testkit::purgeEngine(); }

    RecordingSystem* stillSystem(unsigned int total)
    {
        RecordingSystem* system = RecordingSystem::create(total);
        configureStill(system);
        return system;
    }
};

// --- emission ---------------------------------------------------------------------------

class ParticleEmission : public ParticleTest
{
};

TEST_F(ParticleEmission, EmitsAtItsRateUpToTheCapacity)
{
    RecordingSystem* system = stillSystem(5);
    // A particle costs 1/8 = 0.125 s and is emitted while more than that is saved up: 0.5, 0.375
    // and 0.25 each give one, but the remaining 0.125 is not above the cost.
    system->update(0.5f);
    EXPECT_EQ(3u, system->getParticleCount()) << "0.5 s at 8 a second, the last 0.125 s carried over";
    // The saved 0.125 s and the new 0.5 s would pay for four more particles, but just two of the
    // five slots are free.
    system->update(0.5f);
    EXPECT_EQ(5u, system->getParticleCount());
    EXPECT_TRUE(system->isFull());
}

TEST_F(ParticleEmission, AFullSystemDoesNotSaveUpEmissionTime)
{
    RecordingSystem* system = stillSystem(5);
    // The updates add up to more than 10 s, so with the usual life particles would die in the
    // loop, free their slots and set the emission counter moving again.
    system->setLife(100);
    system->update(0.5f);
    system->update(0.5f);
    // The second update starts with 0.625 s and spends 0.25 s on the last two particles, which
    // leaves 0.375 s. Ten more seconds in a full system must not add to it.
    const float carried = system->emitCounter();
    for (int i = 0; i < 10; i++)
    {
        system->update(1.0f);
    }
    EXPECT_FLOAT_EQ(carried, system->emitCounter());

    system->resetSystem();
    // A step of zero length is enough to clear out the particles the reset has marked as dead, and
    // it adds no emission time.
    system->updateWithNoTime();
    ASSERT_EQ(0u, system->getParticleCount()) << "a reset kills every live particle at the next update";
    // The carried 0.375 s and this 0.125 s make 0.5 s, enough for three particles. Had the ten
    // seconds been saved up, all five slots would fill at once.
    system->update(0.125f);
    EXPECT_EQ(3u, system->getParticleCount()) << "no burst once space frees up";
}

TEST_F(ParticleEmission, AFiniteDurationStopsTheEmitterAndLetsParticlesLive)
{
    RecordingSystem* system = stillSystem(50);
    system->setDuration(0.25f);
    // Emission comes before the duration check, so the whole 0.5 s counts towards particles
    // although the duration is just 0.25 s.
    system->update(0.5f);
    EXPECT_EQ(3u, system->getParticleCount());
    EXPECT_FALSE(system->isActive());
    system->update(0.5f);
    EXPECT_EQ(3u, system->getParticleCount());
    EXPECT_EQ(6u, system->hooks.size()) << "the stopped system's particles are still drawn";
}

TEST_F(ParticleEmission, ADurationOfZeroStillEmitsWhatTheFirstStepAllows)
{
    RecordingSystem* system = stillSystem(50);
    system->setDuration(0);
    // 0.25 s pays for one particle, as the 0.125 s left over is not above the cost of a second.
    // The emitter stops after that.
    system->update(0.25f);
    EXPECT_EQ(1u, system->getParticleCount());
    EXPECT_FALSE(system->isActive());
}

TEST_F(ParticleEmission, ARateOfZeroEmitsNothingAndNeverRunsOut)
{
    RecordingSystem* system = stillSystem(50);
    system->setEmissionRate(0);
    system->setDuration(1);
    for (int i = 0; i < 5; i++)
    {
        // Five seconds pass against a duration of one. The system stays active because elapsed
        // time isn't counted while the rate is zero.
        system->update(1.0f);
    }
    EXPECT_EQ(0u, system->getParticleCount());
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleEmission, ALifeNotAboveZeroDiesBeforeReachingTheRenderer)
{
    RecordingSystem* system = stillSystem(50);
    system->setLife(-1);
    // Three particles are due, but they are removed in the same step that emits them, before the
    // draw hook is reached.
    system->update(0.5f);
    EXPECT_EQ(0u, system->getParticleCount());
    EXPECT_TRUE(system->hooks.empty());
}

// The order and number of random draws decide which particles a seeded generator gives.
struct DrawCountCase
{
    const char* name;
    int mode;
    float endSize;
    // Applied in radius mode alone; the gravity cases carry a 0 that is never used.
    float endRadius;
    // Calls of rand() that one addParticle() is expected to make with these settings.
    int draws;
};

class ParticleRandomDraws : public ParticleTest, public ::testing::WithParamInterface<DrawCountCase>
{
};

TEST_P(ParticleRandomDraws, EachParticleTakesAFixedNumberOfDraws)
{
    const DrawCountCase& c = GetParam();
    RecordingSystem* system = stillSystem(1);
    system->setEmitterMode(c.mode);
    system->setEndSize(c.endSize);
    // The radius setters assert in gravity mode, so the value may be set just here.
    if (c.mode == kCCParticleModeRadius)
    {
        system->setEndRadius(c.endRadius);
    }
    // Seeding after the setup leaves the draws of addParticle() as the only ones between the seed
    // and the probe value.
    std::srand(7);
    system->addParticle();
    const int next = std::rand();

    // Replays the same sequence: after exactly c.draws discarded values the next one must match
    // the value that followed addParticle(). One draw more or less shifts the sequence and gives
    // another value.
    std::srand(7);
    for (int i = 0; i < c.draws; i++)
    {
        std::rand();
    }
    EXPECT_EQ(std::rand(), next);
}

// An end size of -1 means "same as the start size" and skips a draw, hence 18 instead of 19. An
// end radius of -1 skips none, so both radius cases take 19.
INSTANTIATE_TEST_SUITE_P(
    Modes, ParticleRandomDraws,
    ::testing::Values(DrawCountCase{"Gravity", kCCParticleModeGravity, 8, 0, 19},
                      DrawCountCase{"GravityKeepingItsSize", kCCParticleModeGravity, -1, 0, 18},
                      DrawCountCase{"Radius", kCCParticleModeRadius, 8, 5, 19},
                      DrawCountCase{"RadiusKeepingItsRadius", kCCParticleModeRadius, 8, -1, 19}),
    [](const ::testing::TestParamInfo<DrawCountCase>& info) { return std::string(info.param.name); });

// --- one step ---------------------------------------------------------------------------

class ParticleStep : public ParticleTest
{
protected:
    // A still system with particles added by hand and the given lives.
    RecordingSystem* withLives(const std::vector<float>& lives)
    {
        // The capacity matches the number of lives, so every addParticle() below finds a free slot
        // and fills slot i.
        RecordingSystem* system = stillSystem(static_cast<unsigned int>(lives.size()));
        // With no emission, the particles added here are the only ones an update can meet.
        system->setEmissionRate(0);
        for (size_t i = 0; i < lives.size(); i++)
        {
            system->addParticle();
            system->particle(i)->timeToLive = lives[i];
            // The x coordinate records the original slot, so a test can tell which particle ended
            // up where after a move.
            system->particle(i)->pos = ccp(static_cast<float>(i), 0);
        }
        return system;
    }
};

TEST_F(ParticleStep, ADeadParticleIsReplacedByTheLastOneWhichIsUpdatedNext)
{
    RecordingSystem* system = withLives({1, 0.1f, 2});
    // Slot 0 keeps 0.5 s. Slot 1 falls below zero, takes over the particle from slot 2 and is
    // handled again in the same step, so that particle ages from 2 to 1.5 and isn't skipped.
    system->update(0.5f);
    ASSERT_EQ(2u, system->getParticleCount());
    ASSERT_EQ(2u, system->hooks.size());
    EXPECT_EQ(0u, system->hooks[0].index);
    EXPECT_FLOAT_EQ(0, system->hooks[0].position.x);
    EXPECT_EQ(1u, system->hooks[1].index);
    EXPECT_FLOAT_EQ(2, system->hooks[1].position.x) << "the last particle took the dead one's slot";
    EXPECT_FLOAT_EQ(1.5f, system->particle(1)->timeToLive);
    EXPECT_EQ(std::vector<unsigned int>{2}, system->postSteps);
}

TEST_F(ParticleStep, AnInvisibleSystemNeitherAgesNorDrawsItsParticles)
{
    RecordingSystem* system = withLives({1, 1});
    system->setVisible(false);
    system->update(0.5f);
    EXPECT_EQ(2u, system->getParticleCount());
    EXPECT_FLOAT_EQ(1, system->particle(0)->timeToLive);
    EXPECT_TRUE(system->hooks.empty());
    EXPECT_EQ(std::vector<unsigned int>{0}, system->postSteps);
}

TEST_F(ParticleStep, AResetKillsEveryLiveParticleAtTheNextUpdate)
{
    RecordingSystem* system = withLives({5, 5, 5});
    system->stopSystem();
    // Restarts the stopped emitter at once, while the particles stay in the array until the next
    // update removes them.
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    system->updateWithNoTime();
    EXPECT_EQ(0u, system->getParticleCount());
}

TEST_F(ParticleStep, ColourSizeAndSpinMoveFromStartToEndOverTheLife)
{
    RecordingSystem* system = stillSystem(1);
    system->setEmissionRate(0);
    system->setLife(1);
    system->setStartColor({1, 0, 0, 1});
    system->setEndColor({0, 0, 1, 0});
    system->setStartSize(10);
    system->setEndSize(20);
    system->setEndSizeVar(0);
    system->setEndSpin(90);
    system->addParticle();
    // Half of the 1 s life has passed, so each value is midway: red 1 to 0, blue 0 to 1, size 10
    // to 20 and rotation 0 to 90.
    system->update(0.5f);
    const tCCParticle* p = system->particle(0);
    EXPECT_FLOAT_EQ(0.5f, p->color.r);
    EXPECT_FLOAT_EQ(0.5f, p->color.b);
    EXPECT_FLOAT_EQ(0.5f, p->color.a);
    EXPECT_FLOAT_EQ(15, p->size);
    EXPECT_FLOAT_EQ(45, p->rotation);
}

TEST_F(ParticleStep, GravityModeAcceleratesRadiallyAndTangentiallyAwayFromTheOrigin)
{
    RecordingSystem* system = stillSystem(2);
    system->setEmissionRate(0);
    system->setGravity(ccp(0, -10));
    system->setRadialAccel(5);
    system->setTangentialAccel(2);
    system->addParticle();
    // A particle takes the source position in force when it is added: the first stays at (0, 0),
    // the second starts at (10, 0).
    system->setSourcePosition(ccp(10, 0));
    system->addParticle();
    // For the second particle the outward direction is (1, 0) and the tangent (0, 1), so the
    // acceleration is (5, 0) + (0, 2) + (0, -10) = (5, -8). Velocity changes before position, so
    // one second takes it from (10, 0) to (15, -8).
    system->update(1.0f);
    ASSERT_EQ(2u, system->hooks.size());
    EXPECT_FLOAT_EQ(0, system->hooks[0].position.x) << "at the origin only gravity acts";
    EXPECT_FLOAT_EQ(-10, system->hooks[0].position.y);
    EXPECT_FLOAT_EQ(15, system->hooks[1].position.x);
    EXPECT_FLOAT_EQ(-8, system->hooks[1].position.y);
}

TEST_F(ParticleStep, RotationIsDirectionSetsOnlyTheStartRotation)
{
    RecordingSystem* system = stillSystem(1);
    system->setEmissionRate(0);
    system->setLife(1);
    system->setAngle(90);
    system->setSpeed(10);
    system->setEndSpin(10);
    system->setRotationIsDir(true);
    system->addParticle();
    EXPECT_FLOAT_EQ(-90, system->particle(0)->rotation);
    // The spin rate comes from the start and end spin, (10 - 0) / 1 s, not from the -90 set by the
    // direction. Half a second therefore adds 5; counting from -90 would add 50.
    system->update(0.5f);
    EXPECT_FLOAT_EQ(-85, system->particle(0)->rotation);
}

TEST_F(ParticleStep, RadiusModePlacesAParticleAtAngleZeroOnTheNegativeXSide)
{
    RecordingSystem* system = stillSystem(1);
    system->setEmissionRate(0);
    system->setEmitterMode(kCCParticleModeRadius);
    system->setStartRadius(10);
    system->setEndRadius(kCCParticleStartRadiusEqualToEndRadius);
    system->addParticle();
    // The position is the negated cosine and sine of the angle times the radius, so angle 0 and
    // radius 10 give (-10, 0). Equal start and end radii keep the distance fixed.
    system->update(1.0f);
    ASSERT_EQ(1u, system->hooks.size());
    EXPECT_FLOAT_EQ(-10, system->hooks[0].position.x);
    EXPECT_NEAR(0, system->hooks[0].position.y, 1e-5);
}

// An emitter at (10, 0) inside a parent at (100, 0) emits one still particle; then the
// parent moves to (200, 0) and the emitter within it to (30, 0).
struct PositionTypeCase
{
    const char* name;
    tCCPositionType type;
    // Positions as the draw hook gets them, relative to the emitter.
    CCPoint afterParentMoved;
    CCPoint afterEmitterMoved;
};

class ParticlePositionType : public ParticleTest, public ::testing::WithParamInterface<PositionTypeCase>
{
};

TEST_P(ParticlePositionType, DecidesWhatTheParticlesFollow)
{
    const PositionTypeCase& c = GetParam();
    CCNode* parent = CCNode::create();
    parent->setPosition(ccp(100, 0));
    RecordingSystem* system = stillSystem(1);
    system->setEmissionRate(0);
    system->setPositionType(c.type);
    system->setPosition(ccp(10, 0));
    // Must precede addParticle(): a free particle remembers the emitter's world position at its
    // birth, here 110, which depends on the parent.
    parent->addChild(system);
    system->addParticle();

    // The emitter's world x goes from 110 to 210, so a free particle is drawn at -100 to stay in
    // place. Its position within the parent is still 10, so the relative one doesn't shift.
    parent->setPosition(ccp(200, 0));
    system->update(0.1f);
    // World x is now 230, 120 past the birth place, and x within the parent is 30, 20 past it:
    // hence -120 for free and -20 for relative.
    system->setPosition(ccp(30, 0));
    system->update(0.1f);
    ASSERT_EQ(2u, system->hooks.size());
    EXPECT_TRUE(system->hooks[0].position.equals(c.afterParentMoved))
        << system->hooks[0].position.x << ", " << system->hooks[0].position.y;
    EXPECT_TRUE(system->hooks[1].position.equals(c.afterEmitterMoved))
        << system->hooks[1].position.x << ", " << system->hooks[1].position.y;
}

INSTANTIATE_TEST_SUITE_P(
    Types, ParticlePositionType,
    ::testing::Values(PositionTypeCase{"FreeStaysInTheWorld", kCCPositionTypeFree, ccp(-100, 0), ccp(-120, 0)},
                      PositionTypeCase{"RelativeStaysInTheParent", kCCPositionTypeRelative, ccp(0, 0), ccp(-20, 0)},
                      PositionTypeCase{"GroupedMovesWithTheEmitter", kCCPositionTypeGrouped, ccp(0, 0), ccp(0, 0)}),
    [](const ::testing::TestParamInfo<PositionTypeCase>& info) { return std::string(info.param.name); });

// --- life cycle -------------------------------------------------------------------------

class ParticleLifeCycle : public ParticleStep
{
};

TEST_F(ParticleLifeCycle, AutoRemoveLeavesTheParentWhenTheLastParticleDies)
{
    CCNode* parent = CCNode::create();
    RecordingSystem* system = withLives({0.1f});
    system->setAutoRemoveOnFinish(true);
    parent->addChild(system);
    // This reference keeps the system readable after the parent drops its own, and the release()
    // at the end balances it.
    system->retain();
    system->update(0.5f);
    EXPECT_EQ(0u, parent->getChildrenCount());
    EXPECT_EQ(nullptr, system->getParent());
    EXPECT_TRUE(system->postSteps.empty()) << "the step ends at the removal";
    system->release();
}

TEST_F(ParticleLifeCycle, AutoRemoveWithoutAParentStillUnschedules)
{
    RecordingSystem* system = withLives({0.1f});
    system->setAutoRemoveOnFinish(true);
    // Taken as a baseline because the count also includes other owners, such as the pool; the test
    // needs just the difference of one.
    const unsigned int scheduledReferences = system->retainCount();
    system->update(0.5f);
    EXPECT_EQ(0u, system->getParticleCount());
    EXPECT_EQ(scheduledReferences - 1, system->retainCount()) << "the scheduler let go of it";
}

TEST_F(ParticleLifeCycle, InitialisingAgainStartsEmpty)
{
    RecordingSystem* system = withLives({1, 1, 1});
    // Runs on a system that already holds three particles and a larger array, so both the live
    // count and the capacity have to be set anew.
    ASSERT_TRUE(system->initWithTotalParticles(2));
    EXPECT_EQ(0u, system->getParticleCount());
    EXPECT_EQ(2u, system->getTotalParticles());
    EXPECT_FALSE(system->isFull());
    system->update(0.1f);
    EXPECT_TRUE(system->hooks.empty());
}

TEST_F(ParticleLifeCycle, InitialisationSetsTheDefaults)
{
    RecordingSystem* system = stillSystem(3);
    // These values differ from the defaults, as does the grouped position type from
    // configureStill(), so the checks can pass only if the second initialisation sets them back.
    system->setBlendFunc({GL_SRC_ALPHA, GL_ONE});
    system->setAutoRemoveOnFinish(true);
    system->setEmitterMode(kCCParticleModeRadius);
    system->stopSystem();
    ASSERT_TRUE(system->initWithTotalParticles(4));
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(static_cast<GLenum>(GL_ONE), system->getBlendFunc().src);
    EXPECT_EQ(static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA), system->getBlendFunc().dst);
    EXPECT_EQ(kCCPositionTypeFree, system->getPositionType());
    EXPECT_EQ(kCCParticleModeGravity, system->getEmitterMode());
    EXPECT_FALSE(system->isAutoRemoveOnFinish());
}

// --- the caller's contract --------------------------------------------------------------

struct ContractCase
{
    const char* name;
    int mode;
    // Held as a function so that the offending call runs inside the assertion check and not while
    // the case table is built.
    std::function<void(CCParticleSystem*)> call;
    const char* message;
};

class ParticleContract : public ParticleTest, public ::testing::WithParamInterface<ContractCase>
{
};

TEST_P(ParticleContract, IsGuardedByAnAssertion)
{
    const ContractCase& c = GetParam();
    RecordingSystem* system = stillSystem(3);
    // The mode is set before the call because the guards compare it with the mode the accessor
    // belongs to.
    system->setEmitterMode(c.mode);
    EXPECT_ENGINE_ASSERT(c.call(system), c.message);
}

// The mode 2 case shows that the gravity guard demands gravity mode itself and doesn't merely rule
// out radius mode. Growing from 3 to 4 asserts because a plain system can't enlarge its array.
INSTANTIATE_TEST_SUITE_P(
    Calls, ParticleContract,
    ::testing::Values(
        ContractCase{"GravityGetterInRadiusMode", kCCParticleModeRadius,
                     [](CCParticleSystem* s) { s->getSpeed(); }, "Particle Mode should be Gravity"},
        ContractCase{"GravitySetterInRadiusMode", kCCParticleModeRadius,
                     [](CCParticleSystem* s) { s->setGravity(ccp(0, 1)); }, "Particle Mode should be Gravity"},
        ContractCase{"GravitySetterInAnUnknownMode", 2,
                     [](CCParticleSystem* s) { s->setRotationIsDir(true); }, "Particle Mode should be Gravity"},
        ContractCase{"RadiusGetterInGravityMode", kCCParticleModeGravity,
                     [](CCParticleSystem* s) { s->getStartRadius(); }, "Particle Mode should be Radius"},
        ContractCase{"RadiusSetterInGravityMode", kCCParticleModeGravity,
                     [](CCParticleSystem* s) { s->setRotatePerSecond(1); }, "Particle Mode should be Radius"},
        ContractCase{"GrowingAPlainSystem", kCCParticleModeGravity,
                     [](CCParticleSystem* s) { s->setTotalParticles(4); },
                     "Particle: resizing particle array only supported for quads"}),
    [](const ::testing::TestParamInfo<ContractCase>& info) { return std::string(info.param.name); });

TEST_F(ParticleTest, ShrinkingAPlainSystemKeepsItsArray)
{
    RecordingSystem* system = stillSystem(3);
    system->setTotalParticles(2);
    EXPECT_EQ(2u, system->getTotalParticles());
    // One second would pay for seven particles, so the count of 2 shows that emission obeys the
    // reduced total.
    system->update(1.0f);
    EXPECT_EQ(2u, system->getParticleCount());
}

} // namespace

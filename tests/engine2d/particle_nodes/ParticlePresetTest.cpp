/*
 * Compares the ready-made particle effects with a table of the numbers each should carry, then
 * checks that they share one default texture and that a caller's particle count changes the
 * emission rate. The fixture gives the director a view of 640 x 960 before an effect is created,
 * since effects place themselves by the window size. A table row holds a function that creates the
 * effect, so one test body can run for all of them. The effects differ in class but are read
 * through CCParticleSystem alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CCConfiguration.h"
#include "CCDirector.h"
#include "HeadlessGL.h"
#include "SpriteTestKit.h"
#include "particle_nodes/CCParticleDefaultTexture.h"
#include "particle_nodes/CCParticleExplosion.h"
#include "particle_nodes/CCParticleFire.h"
#include "particle_nodes/CCParticleFireworks.h"
#include "particle_nodes/CCParticleFlower.h"
#include "particle_nodes/CCParticleGalaxy.h"
#include "particle_nodes/CCParticleMeteor.h"
#include "particle_nodes/CCParticleRain.h"
#include "particle_nodes/CCParticleSmoke.h"
#include "particle_nodes/CCParticleSnow.h"
#include "particle_nodes/CCParticleSpiral.h"
#include "particle_nodes/CCParticleSun.h"
#include "platform/linux/CCDirectorCaller.h"
#include "platform/linux/CCEGLView.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

// The positions in the table are worked out from this size, such as the centre at (320, 480), so a
// change here means changing the rows too.
const float kWinWidth = 640;
const float kWinHeight = 960;

// Each preset against its row of the table, on a 640 x 960 window.
struct PresetCase
{
    // Rows are filled by position, and many neighbours are plain floats. Moving a field without
    // moving its value in the rows still compiles and compares the wrong numbers.
    const char* name;
    std::function<CCParticleSystem*()> create;
    unsigned int count;
    float duration;
    CCPoint gravity;
    float speed;
    float speedVar;
    float radialAccel;
    float radialAccelVar;
    float tangentialAccel;
    float tangentialAccelVar;
    float angle;
    float angleVar;
    CCPoint position;
    CCPoint posVar;
    float life;
    float lifeVar;
    float startSize;
    float startSizeVar;
    // Usually count / life. Explosion divides by its duration instead, 700 / 0.1 = 7000 a second,
    // and Snow and Rain have fixed rates of 10 and 20, where count / life would give about 15.6
    // and 222.
    float emissionRate;
    ccColor4F startColor;
    ccColor4F startColorVar;
    ccColor4F endColor;
    ccColor4F endColorVar;
    ccBlendFunc blend;
    bool opacityModifiesRGB;
};

// With this pair, black adds nothing to the picture, so an effect that ends in kBlack fades away
// even though its alpha stays at 1.
const ccBlendFunc kAdditive = {GL_SRC_ALPHA, GL_ONE};
const ccBlendFunc kPremultiplied = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
const ccColor4F kClear = {0, 0, 0, 0};
const ccColor4F kBlack = {0, 0, 0, 1};
const ccColor4F kFireColour = {0.76f, 0.25f, 0.12f, 1};
const ccColor4F kGrey = {0.5f, 0.5f, 0.5f, 1};
// Alpha has no variance here, so the colour may vary while the opacity does not.
const ccColor4F kGreyVar = {0.5f, 0.5f, 0.5f, 0};
const CCPoint kCentre(320, 480);

class ParticlePreset : public ::testing::TestWithParam<PresetCase>
{
protected:
    void SetUp() override
    {
        REQUIRE_HEADLESS_GL(gl);
        CCConfiguration::sharedConfiguration()->gatherGPUInfo();
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        // The frame and the design resolution have the same size, so exact fit scales by 640 / 640
        // and 960 / 960, both 1, and table positions need no conversion.
        view->setFrameSize(kWinWidth, kWinHeight);
        CCDirector::sharedDirector()->setOpenGLView(view);
        view->setDesignResolutionSize(kWinWidth, kWinHeight, kResolutionExactFit);
    }

    void TearDown() override
    {
        // TearDown also runs when SetUp stopped for lack of a GL context, and then there is no
        // view or director to take down.
        if (gl.ready())
        {
            spritekit::purgeSpriteSingletons();
            CCDirectorCaller::destroy();
        }
    }

    testkit::HeadlessGL gl{spritekit::kSurfaceSide, spritekit::kSurfaceSide};
};

// Four colours go through this one helper, so the label is needed to tell from a failure which of
// them was wrong.
void expectColour(const ccColor4F& expected, const ccColor4F& actual, const char* what)
{
    EXPECT_FLOAT_EQ(expected.r, actual.r) << what;
    EXPECT_FLOAT_EQ(expected.g, actual.g) << what;
    EXPECT_FLOAT_EQ(expected.b, actual.b) << what;
    EXPECT_FLOAT_EQ(expected.a, actual.a) << what;
}

TEST_P(ParticlePreset, CarriesItsTableValues)
{
    const PresetCase& c = GetParam();
    // The count comes from the effect's own create, which takes no arguments, so the defaults are
    // what is tested.
    CCParticleSystem* system = c.create();
    ASSERT_NE(nullptr, system);
    EXPECT_EQ(c.count, system->getTotalParticles());
    EXPECT_FLOAT_EQ(c.duration, system->getDuration());
    EXPECT_EQ(kCCParticleModeGravity, system->getEmitterMode());
    EXPECT_TRUE(system->getGravity().equals(c.gravity));
    EXPECT_FLOAT_EQ(c.speed, system->getSpeed());
    EXPECT_FLOAT_EQ(c.speedVar, system->getSpeedVar());
    EXPECT_FLOAT_EQ(c.radialAccel, system->getRadialAccel());
    EXPECT_FLOAT_EQ(c.radialAccelVar, system->getRadialAccelVar());
    EXPECT_FLOAT_EQ(c.tangentialAccel, system->getTangentialAccel());
    EXPECT_FLOAT_EQ(c.tangentialAccelVar, system->getTangentialAccelVar());
    EXPECT_FLOAT_EQ(c.angle, system->getAngle());
    EXPECT_FLOAT_EQ(c.angleVar, system->getAngleVar());
    EXPECT_TRUE(system->getPosition().equals(c.position))
        << system->getPosition().x << ", " << system->getPosition().y;
    EXPECT_TRUE(system->getPosVar().equals(c.posVar)) << system->getPosVar().x << ", " << system->getPosVar().y;
    EXPECT_FLOAT_EQ(c.life, system->getLife());
    EXPECT_FLOAT_EQ(c.lifeVar, system->getLifeVar());
    EXPECT_FLOAT_EQ(c.startSize, system->getStartSize());
    EXPECT_FLOAT_EQ(c.startSizeVar, system->getStartSizeVar());
    // This is a marker that tells particles to keep their start size, not a size itself. It is the
    // same for all rows and so has no column.
    EXPECT_FLOAT_EQ(kCCParticleStartSizeEqualToEndSize, system->getEndSize());
    EXPECT_FLOAT_EQ(c.emissionRate, system->getEmissionRate());
    expectColour(c.startColor, system->getStartColor(), "start colour");
    expectColour(c.startColorVar, system->getStartColorVar(), "start colour variance");
    expectColour(c.endColor, system->getEndColor(), "end colour");
    expectColour(c.endColorVar, system->getEndColorVar(), "end colour variance");
    // None of the effects was given an image, so each must hold the cached default texture.
    EXPECT_EQ(CCTextureCache::sharedTextureCache()->textureForKey(kCCFirePngDataKey), system->getTexture());
    EXPECT_EQ(c.blend.src, system->getBlendFunc().src);
    EXPECT_EQ(c.blend.dst, system->getBlendFunc().dst);
    // The flag has its own column because the blend pair does not decide it: Fire and Sun both
    // blend additively, yet Fire expects true and Sun false.
    EXPECT_EQ(c.opacityModifiesRGB, system->getOpacityModifyRGB());
    EXPECT_FLOAT_EQ(0, system->getStartSpin()) << "spin keeps its default";
    EXPECT_EQ(kCCPositionTypeFree, system->getPositionType());
}

// Each create returns its own class. The cast to the base gives all of them one function type,
// which is what the table column can hold.
template <class Preset>
std::function<CCParticleSystem*()> creator()
{
    return [] { return static_cast<CCParticleSystem*>(Preset::create()); };
}

// A duration of -1 means that emission never ends; Explosion alone stops, after 0.1 seconds. Snow
// starts at y = 970, ten above the top edge, and its x of 320 with a variance of 320 covers the
// width from 0 to 640. Rain does the same from 960.
INSTANTIATE_TEST_SUITE_P(
    Presets, ParticlePreset,
    ::testing::Values(
        PresetCase{"Fire", creator<CCParticleFire>(), 250, -1, CCPoint(0, 0), 60, 20, 0, 0, 0, 0, 90, 10,
                   CCPoint(320, 60), CCPoint(40, 20), 3, 0.25f, 54, 10, 250.0f / 3, kFireColour, kClear, kBlack,
                   kClear, kAdditive, true},
        PresetCase{"Fireworks", creator<CCParticleFireworks>(), 1500, -1, CCPoint(0, -90), 180, 50, 0, 0, 0, 0, 90,
                   20, kCentre, CCPoint(0, 0), 3.5f, 1, 8, 2, 1500 / 3.5f, kGrey, {0.5f, 0.5f, 0.5f, 0.1f},
                   {0.1f, 0.1f, 0.1f, 0.2f}, {0.1f, 0.1f, 0.1f, 0.2f}, kPremultiplied, true},
        PresetCase{"Sun", creator<CCParticleSun>(), 350, -1, CCPoint(0, 0), 20, 5, 0, 0, 0, 0, 90, 360, kCentre,
                   CCPoint(0, 0), 1, 0.5f, 30, 10, 350, kFireColour, kClear, kBlack, kClear, kAdditive, false},
        PresetCase{"Galaxy", creator<CCParticleGalaxy>(), 200, -1, CCPoint(0, 0), 60, 10, -80, 0, 80, 0, 90, 360,
                   kCentre, CCPoint(0, 0), 4, 1, 37, 10, 50, {0.12f, 0.25f, 0.76f, 1}, kClear, kBlack, kClear,
                   kAdditive, true},
        PresetCase{"Flower", creator<CCParticleFlower>(), 250, -1, CCPoint(0, 0), 80, 10, -60, 0, 15, 0, 90, 360,
                   kCentre, CCPoint(0, 0), 4, 1, 30, 10, 62.5f, kGrey, {0.5f, 0.5f, 0.5f, 0.5f}, kBlack, kClear,
                   kAdditive, true},
        PresetCase{"Meteor", creator<CCParticleMeteor>(), 150, -1, CCPoint(-200, 200), 15, 5, 0, 0, 0, 0, 90, 360,
                   kCentre, CCPoint(0, 0), 2, 1, 60, 10, 75, {0.2f, 0.4f, 0.7f, 1}, {0, 0, 0.2f, 0.1f}, kBlack,
                   kClear, kAdditive, true},
        PresetCase{"Spiral", creator<CCParticleSpiral>(), 500, -1, CCPoint(0, 0), 150, 0, -380, 0, 45, 0, 90, 0,
                   kCentre, CCPoint(0, 0), 12, 0, 20, 0, 500.0f / 12, kGrey, kGreyVar, kGrey, kGreyVar,
                   kPremultiplied, true},
        PresetCase{"Explosion", creator<CCParticleExplosion>(), 700, 0.1f, CCPoint(0, 0), 70, 40, 0, 0, 0, 0, 90,
                   360, kCentre, CCPoint(0, 0), 5, 2, 15, 10, 700 / 0.1f, {0.7f, 0.1f, 0.2f, 1}, kGreyVar,
                   kGreyVar, kGreyVar, kPremultiplied, true},
        PresetCase{"Smoke", creator<CCParticleSmoke>(), 200, -1, CCPoint(0, 0), 25, 10, 0, 0, 0, 0, 90, 5,
                   CCPoint(320, 0), CCPoint(20, 0), 4, 1, 60, 10, 50, {0.8f, 0.8f, 0.8f, 1}, {0.02f, 0.02f, 0.02f, 0},
                   kBlack, kClear, kPremultiplied, true},
        PresetCase{"Snow", creator<CCParticleSnow>(), 700, -1, CCPoint(0, -1), 5, 1, 0, 1, 0, 1, -90, 5,
                   CCPoint(320, 970), CCPoint(320, 0), 45, 15, 10, 5, 10, {1, 1, 1, 1}, kClear, {1, 1, 1, 0}, kClear,
                   kPremultiplied, true},
        PresetCase{"Rain", creator<CCParticleRain>(), 1000, -1, CCPoint(10, -10), 130, 30, 0, 1, 0, 1, -90, 5,
                   CCPoint(320, 960), CCPoint(320, 0), 4.5f, 0, 4, 2, 20, {0.7f, 0.8f, 1, 1}, kClear,
                   {0.7f, 0.8f, 1, 0.5f}, kClear, kPremultiplied, true}),
    [](const ::testing::TestParamInfo<PresetCase>& info) { return std::string(info.param.name); });

// Borrows the window set-up for tests without a table row. They are declared with TEST_F, so
// GetParam has no value and must not be called in them.
class ParticlePresetTexture : public ParticlePreset
{
};

TEST_F(ParticlePresetTexture, IsDecodedOnceAndSharedByEveryPreset)
{
    // An effect has to be created before the lookup: textureForKey only searches the cache, and
    // creating the effect is what puts the texture there.
    CCParticleSystem* fire = CCParticleFire::create();
    CCTexture2D* shared = CCTextureCache::sharedTextureCache()->textureForKey(kCCFirePngDataKey);
    ASSERT_NE(nullptr, shared);
    EXPECT_EQ(32u, shared->getPixelsWide());
    EXPECT_EQ(32u, shared->getPixelsHigh());
    EXPECT_TRUE(shared->hasPremultipliedAlpha());
    EXPECT_EQ(shared, fire->getTexture());
    EXPECT_EQ(shared, CCParticleSnow::create()->getTexture());
    EXPECT_EQ(shared, ccParticleDefaultTexture());
}

TEST_F(ParticlePresetTexture, ACountGivenByTheCallerSetsTheEmissionRate)
{
    // Made with new so that the initialiser can be called with a count of its own.
    CCParticleFire* fire = new CCParticleFire();
    ASSERT_TRUE(fire->initWithTotalParticles(30));
    EXPECT_EQ(30u, fire->getTotalParticles());
    // Fire lives 3 seconds, so 30 / 3 = 10 a second; the rate follows the given count and not the
    // default of 250.
    EXPECT_FLOAT_EQ(10, fire->getEmissionRate());
    fire->unscheduleUpdate();
    fire->release();
}

} // namespace

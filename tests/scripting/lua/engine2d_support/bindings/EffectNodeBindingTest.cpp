// The particle systems, their batch node, the parallax node, the progress timer and the
// motion streak as scripts see them: live and copied properties, the mode checks, the
// capacity default, the forms the engine refuses and the flags the bindings reach directly.

#include <string>

#include "SurfaceScriptTestKit.h"
#include "ParticleTestKit.h"
#include "SpriteTestKit.h"
#include "misc_nodes/CCProgressTimer.h"
#include "particle_nodes/CCParticleBatchNode.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "sprite_nodes/CCSprite.h"
#include "textures/CCTextureAtlas.h"
#include "tilemap_parallax_nodes/CCParallaxNode.h"

using namespace engine2d;
using surfacekit::SurfaceScriptTest;
using testkit::LuaCase;
using testkit::fails;
using testkit::returns;

namespace {

// Written into both particle files as the lifespan, so the expiry test can reckon with it.
const float kLife = 1.0f;
// Slightly more than half a life on purpose: one step of 0.6 leaves a particle alive, and two
// steps make 1.2, which is past kLife without resting on an exact float comparison.
const float kHalfLife = 0.6f;

class EffectNodeBindingTest : public SurfaceScriptTest, public ::testing::WithParamInterface<LuaCase>
{
protected:
    // Prepares the files and the sprite that the script tables refer to by name, so renaming one
    // here means changing the scripts as well.
    void SetUp() override
    {
        SurfaceScriptTest::SetUp();
        // A skip in the base only returns from the base's SetUp, so it has to be checked here
        // before anything below is made.
        if (IsSkipped())
            return;
        // Two separate images give two textures. Both particle files use spark.png, so other.png
        // serves for the batch node that must refuse them.
        writeSolidPng("spark.png", 4, ccc4(255, 255, 255, 255));
        writeSolidPng("other.png", 4, ccc4(0, 0, 255, 255));
        particlekit::ParticleFile gravity;
        // emitterType 0 selects the gravity mode, in which the gravity and speed accessors are
        // allowed and the radius ones assert.
        gravity.integer("maxParticles", 10).integer("emitterType", 0).real("duration", -1)
            .real("particleLifespan", kLife).real("speed", 5).real("gravityx", 1).real("gravityy", 2)
            .real("startColorRed", 0.1)
            .text("textureFileName", "spark.png");
        resources.writeFile("gravity.plist", gravity.xml());
        particlekit::ParticleFile radius;
        // emitterType 1 selects the radius mode. The maxRadius of 40 is the value that
        // getStartRadius returns in the table below.
        radius.integer("maxParticles", 10).integer("emitterType", 1).real("maxRadius", 40).real("minRadius", 5)
            .real("particleLifespan", kLife).text("textureFileName", "spark.png");
        resources.writeFile("radius.plist", radius.xml());
        CCSprite* sprite = CCSprite::createWithTexture(spritekit::createWhiteTexture());
        sprite->setTextureRect(CCRect(0, 0, 4, 4));
        // The progress timer scripts use this global as their sprite, and one of them checks that
        // getSprite gives back this very Lua value.
        setGlobalObject("sprite", sprite, "CCSprite");
    }
};

TEST_P(EffectNodeBindingTest, RunsAsTheTableSays)
{
    expectCase(GetParam());
}

// A live property is shown by reading it before the setter: g is fetched first and still reads (3,
// 4) after setGravity, and its type is const. A copy behaves the other way: s keeps 5 while a new
// getSourcePosition gives 7. A system with room for 2 accepts two particles and answers false to
// the third. The case using new starts with a retain count of 1 and must release the object
// itself, so it stores its results in a table first. For method calls self is #1, which makes the
// nil particle argument #2.
const LuaCase kParticleCases[] = {
    returns("gravity_is_the_systems_own",
            "local p = CCParticleSystemQuad:create('gravity.plist') local g = p:getGravity() "
            "p:setGravity(ccp(3, 4)) return tolua.type(g), g.x, g.y",
            {"const CCPoint", "3", "4"}),
    returns("source_position_is_a_copy",
            "local p = CCParticleSystemQuad:create('gravity.plist') p:setSourcePosition(ccp(5, 6)) "
            "local s = p:getSourcePosition() p:setSourcePosition(ccp(7, 8)) "
            "return tolua.type(s), s.x, p:getSourcePosition().x",
            {"CCPoint", "5", "7"}),
    returns("colours_are_the_systems_own",
            "local p = CCParticleSystemQuad:create('gravity.plist') local c = p:getStartColor() "
            "p:setStartColor(ccc4f(0.5, 0.25, 0, 1)) p:setEndColor(p:getEndColor()) "
            "return tolua.type(c), c.r, c.g",
            {"const ccColor4F", "0.5", "0.25"}),
    fails("gravity_accessor_in_radius_mode", "CCParticleSystemQuad:create('radius.plist'):getSpeed()",
          "Particle Mode should be Gravity"),
    returns("radius_accessor_in_radius_mode", "return CCParticleSystemQuad:create('radius.plist'):getStartRadius()",
            {"40"}),
    fails("radius_accessor_in_gravity_mode", "CCParticleSystemQuad:create('gravity.plist'):getEndRadius()",
          "Particle Mode should be Radius"),
    returns("emitter_mode_and_position_type",
            "local p = CCParticleSystemQuad:create('radius.plist') p:setPositionType(kCCPositionTypeGrouped) "
            "return p:getEmitterMode() == kCCParticleModeRadius, p:getPositionType()",
            {"true", "2"}),
    returns("quad_system_without_arguments_has_room_for_150",
            "local p = CCParticleSystemQuad:create() local n = p:getTotalParticles() p:setTotalParticles(20) "
            "p:postStep() return n, p:getTotalParticles()",
            {"150", "20"}),
    returns("new_quad_system_is_the_scripts_until_released",
            "local p = CCParticleSystemQuad:new() local n = p:retainCount() local ok = p:initWithTotalParticles(5) "
            "local r = {n, ok, p:getTotalParticles()} p:release() return unpack(r)",
            {"1", "true", "5"}),
    returns("full_system_adds_no_particle",
            "local p = CCParticleSystemQuad:create() p:initWithTotalParticles(2) "
            "local a, b, c = p:addParticle(), p:addParticle(), p:addParticle() return a, b, c, p:isFull()",
            {"true", "true", "false", "true"}),
    fails("init_particle_refuses_nil", "CCParticleSystemQuad:create():initParticle(nil)",
          "error in function 'initParticle'.\n     argument #2 is 'nil'; 'value' expected."),
    fails("update_quad_refuses_nil", "CCParticleSystemQuad:create():updateQuadWithParticle(nil, ccp(0, 0))",
          "error in function 'updateQuadWithParticle'.\n     argument #2 is 'nil'; 'value' expected."),
    fails("base_update_quad_refuses_nil",
          "CCParticleSystem.updateQuadWithParticle(CCParticleSystemQuad:create(), nil, ccp(0, 0))",
          "error in function 'updateQuadWithParticle'.\n     argument #2 is 'nil'; 'value' expected."),
    returns("examples_carry_their_own_type",
            "local t = {} for _, name in ipairs({'CCParticleFire', 'CCParticleFireworks', 'CCParticleSun', "
            "'CCParticleGalaxy', 'CCParticleFlower', 'CCParticleMeteor', 'CCParticleSpiral', 'CCParticleExplosion', "
            "'CCParticleSmoke', 'CCParticleSnow', 'CCParticleRain'}) do "
            "table.insert(t, tolua.type(_G[name]:create()) == name) end return unpack(t)",
            {"true", "true", "true", "true", "true", "true", "true", "true", "true", "true", "true"}),
};
// The tables share the one test body above. Each is instantiated under its own prefix, so a case
// name may recur in another table without a clash.
INSTANTIATE_TEST_SUITE_P(Particles, EffectNodeBindingTest, ::testing::ValuesIn(kParticleCases), testkit::luaCaseName);

// addChild is accepted with the child alone, with an order, and with an order and a tag. The
// child's texture must be the batch node's own: gravity.plist uses spark.png, so a node made from
// other.png asserts. The __CCTextureProtocol__ part exists on an instance only; asking the class
// table for it gives the invalid self error.
const LuaCase kBatchCases[] = {
    returns("children_in_three_forms",
            "local b = CCParticleBatchNode:create('spark.png') "
            "b:addChild(CCParticleSystemQuad:create('gravity.plist')) "
            "b:addChild(CCParticleSystemQuad:create('gravity.plist'), 2) "
            "b:addChild(CCParticleSystemQuad:create('gravity.plist'), 3, 9) "
            "return tolua.type(b.__CCTextureProtocol__)",
            {"CCTextureProtocol"}),
    fails("child_with_another_texture",
          "local b = CCParticleBatchNode:create('other.png') b:addChild(CCParticleSystemQuad:create('gravity.plist'))",
          "CCParticleSystem is not using the same texture id"),
    fails("texture_part_of_nothing", "return CCParticleBatchNode.__CCTextureProtocol__",
          "invalid 'self' in accessing variable '__CCTextureProtocol__'"),
};
INSTANTIATE_TEST_SUITE_P(Batch, EffectNodeBindingTest, ::testing::ValuesIn(kBatchCases), testkit::luaCaseName);

// Reading and setting the opacity both assert. setPosition also marks the starting position as
// initialized, which the flag setter can undo. The colour is live: c is fetched while red is 1 and
// reads 9 after tintWithColor. A streak can be built from another streak's texture, and getTexture
// then returns the same Lua value.
const LuaCase kStreakCases[] = {
    fails("opacity_cannot_be_read",
          "CCMotionStreak:create(0.5, 1, 4, ccc3(255, 0, 0), 'spark.png'):getOpacity()", "Opacity no supported"),
    fails("opacity_cannot_be_set",
          "CCMotionStreak:create(0.5, 1, 4, ccc3(255, 0, 0), 'spark.png'):setOpacity(3)", "Set opacity no supported"),
    returns("flags_round_trip",
            "local s = CCMotionStreak:create(0.5, 1, 4, ccc3(255, 0, 0), 'spark.png') local a = s:isFastMode() "
            "s:setFastMode(true) local b = s:isFastMode() s:setStartingPositionInitialized(true) "
            "local c = s:isStartingPositionInitialized() s:setStartingPositionInitialized(false) "
            "return a, b, c, s:isStartingPositionInitialized()",
            {"false", "true", "true", "false"}),
    returns("set_position_starts_the_streak",
            "local s = CCMotionStreak:create(0.5, 1, 4, ccc3(255, 0, 0), 'spark.png') "
            "local before = s:isStartingPositionInitialized() s:setPosition(ccp(3, 4)) "
            "return before, s:isStartingPositionInitialized()",
            {"false", "true"}),
    returns("texture_form_and_live_colour",
            "local t = CCMotionStreak:create(0.5, 1, 4, ccc3(255, 0, 0), 'spark.png'):getTexture() "
            "local s = CCMotionStreak:create(0.5, 1, 4, ccc3(1, 2, 3), t) local c = s:getColor() "
            "s:tintWithColor(ccc3(9, 9, 9)) "
            "return rawequal(s:getTexture(), t), c.r, s:isOpacityModifyRGB(), s:getBlendFunc().dst",
            {"true", "9", "false", "771"}),
};
INSTANTIATE_TEST_SUITE_P(Streak, EffectNodeBindingTest, ::testing::ValuesIn(kStreakCases), testkit::luaCaseName);

// setReverseDirection and setReverseProgress change the same flag. A percentage of 150 is cut to
// 100. The colour is live and comes from the sprite, so c.g reads 5 after setColor; without a
// sprite the setters have no effect and the getters give 255 throughout. The midpoint is a copy:
// m.x stays 0.5 after the midpoint moves to (0, 1).
const LuaCase kProgressCases[] = {
    returns("reverse_direction_round_trips",
            "local t = CCProgressTimer:create(sprite) local a = t:isReverseDirection() t:setReverseDirection(true) "
            "local b = t:isReverseDirection() t:setReverseProgress(false) return a, b, t:isReverseDirection()",
            {"false", "true", "false"}),
    returns("fields_read_directly",
            "local t = CCProgressTimer:create(sprite) t:setType(kCCProgressTimerTypeBar) t:setPercentage(150) "
            "return t:getType(), t:getPercentage(), rawequal(t:getSprite(), sprite)",
            {"1", "100", "true"}),
    returns("colour_is_the_sprites",
            "local t = CCProgressTimer:create(sprite) local c = t:getColor() t:setColor(ccc3(4, 5, 6)) "
            "t:setOpacity(80) return c.g, t:getOpacity()",
            {"5", "80"}),
    returns("timer_without_sprite_is_white_and_opaque",
            "local t = CCProgressTimer:create(nil) t:setColor(ccc3(1, 2, 3)) t:setOpacity(7) local c = t:getColor() "
            "return c.r, c.g, c.b, t:getOpacity()",
            {"255", "255", "255", "255"}),
    returns("points_are_copies",
            "local t = CCProgressTimer:create(sprite) local m = t:getMidpoint() t:setMidpoint(ccp(0, 1)) "
            "t:setBarChangeRate(ccp(1, 0)) t:setAnchorPoint(ccp(0, 0)) "
            "return m.x, t:getMidpoint().y, t:getBarChangeRate().y",
            {"0.5", "1", "0"}),
};
INSTANTIATE_TEST_SUITE_P(Progress, EffectNodeBindingTest, ::testing::ValuesIn(kProgressCases), testkit::luaCaseName);

// With two numbers after the child the call matches a form that the binding knows but the engine
// refuses with its own message. With a string no form matches, so the error comes from the
// binding's argument check.
const LuaCase kParallaxCases[] = {
    fails("three_numbers_after_the_child",
          "CCParallaxNode:create():addChild(CCParticleSystemQuad:create(), 1, 2)",
          "ParallaxNode: use addChild:z:parallaxRatio:positionOffset instead"),
    fails("no_form_takes_a_string", "CCParallaxNode:create():addChild(CCParticleSystemQuad:create(), 1, 'x')",
          "error in function 'addChild'."),
};
INSTANTIATE_TEST_SUITE_P(Parallax, EffectNodeBindingTest, ::testing::ValuesIn(kParallaxCases), testkit::luaCaseName);

TEST_F(EffectNodeBindingTest, BatchNodeHoldsFiveHundredUnlessTold)
{
    // The third node is made from the first one's texture, to show that createWithTexture uses the
    // same default capacity as create with a file name.
    run("plain = CCParticleBatchNode:create('spark.png') small = CCParticleBatchNode:create('spark.png', 10) "
        "shared = CCParticleBatchNode:createWithTexture(plain:getTexture())");
    // Stops the test if the script made nothing, since the pointers are used without further
    // checks.
    ASSERT_NE(nullptr, global<CCParticleBatchNode>("plain"));
    EXPECT_EQ(500u, global<CCParticleBatchNode>("plain")->getTextureAtlas()->getCapacity());
    EXPECT_EQ(10u, global<CCParticleBatchNode>("small")->getTextureAtlas()->getCapacity());
    EXPECT_EQ(500u, global<CCParticleBatchNode>("shared")->getTextureAtlas()->getCapacity());
}

// Particles already out live their life after the stop; a reset emits again.
TEST_F(EffectNodeBindingTest, StoppedSystemEmptiesAsParticlesExpireAndResetRestartsIt)
{
    // Four particles are put in by hand before the stop, so the expected count does not hang on
    // the emission rate. The file allows 10, so none is turned away.
    run("system = CCParticleSystemQuad:create('gravity.plist') for i = 1, 4 do system:addParticle() end "
        "system:stopSystem()");
    CCParticleSystemQuad* system = global<CCParticleSystemQuad>("system");
    ASSERT_NE(nullptr, system);
    // Stopping ends the emission only: the system is inactive at once, yet all four particles
    // remain.
    EXPECT_EQ((std::vector<std::string>{"false", "4"}), run("return system:isActive(), system:getParticleCount()"));
    // Time is advanced by calling update directly with a known step, so the particles' ages do not
    // depend on frames: 0.6 here is below the lifespan of 1.
    system->update(kHalfLife);
    EXPECT_EQ((std::vector<std::string>{"4"}), run("return system:getParticleCount()"));
    // The total is now 1.2, past the lifespan, and with emission stopped nothing replaces the
    // particles that expire.
    system->update(kHalfLife);
    EXPECT_EQ((std::vector<std::string>{"0"}), run("return system:getParticleCount()"));

    // The reset makes the system active again; the update that follows shows that it really emits
    // and has not merely changed its flag.
    EXPECT_EQ((std::vector<std::string>{"true"}), run("system:resetSystem() return system:isActive()"));
    system->update(kHalfLife);
    EXPECT_EQ((std::vector<std::string>{"true"}), run("return system:getParticleCount() > 0"));
}

TEST_F(EffectNodeBindingTest, ParallaxChildComesWithRatioAndOffset)
{
    // This is the form the engine accepts: child, order, ratio and offset, the last two as points.
    // The child is also kept as a global so that the same object can be removed later.
    run("parallax = CCParallaxNode:create() child = CCParticleSystemQuad:create() "
        "parallax:addChild(child, 1, ccp(0.5, 0.5), ccp(10, 20))");
    CCParallaxNode* parallax = global<CCParallaxNode>("parallax");
    ASSERT_NE(nullptr, parallax);
    ASSERT_EQ(1u, parallax->getChildrenCount());
    // The order given in the script must reach the child itself, not only the parallax node.
    EXPECT_EQ(1, global<CCNode>("child")->getZOrder());
    // Removal goes through the script as well, and the child count falling to 0 shows that the
    // binding found the same child.
    run("parallax:removeChild(child, true)");
    EXPECT_EQ(0u, parallax->getChildrenCount());
}

// A bar drawn one way and then the other never keeps vertex data sized for the other way.
TEST_F(EffectNodeBindingTest, SwitchingABarsDirectionRebuildsItsVertices)
{
    // The midpoint (0, 0) and the bar type are set before the first percentage, so the first
    // vertices are already those of a bar.
    run("bar = CCProgressTimer:create(sprite) bar:setType(kCCProgressTimerTypeBar) bar:setMidpoint(ccp(0, 0)) "
        "bar:setPercentage(50)");
    CCProgressTimer* bar = global<CCProgressTimer>("bar");
    ASSERT_NE(nullptr, bar);
    // Drawing between the switches matters: it uses the vertex data just built, so data left at
    // the size for the other direction would come to light here.
    spritekit::drawFrame(bar);
    // The plain direction needs 4 vertices, the reversed one 8, so the count tells which layout is
    // in place.
    EXPECT_EQ(4, bar->getVertexCount());
    // The percentage moves from 50 to 55 and later to 60, so each switch of direction is followed
    // by a real change of value.
    run("bar:setReverseDirection(true) bar:setPercentage(55)");
    spritekit::drawFrame(bar);
    EXPECT_EQ(8, bar->getVertexCount());
    run("bar:setReverseDirection(false) bar:setPercentage(60)");
    spritekit::drawFrame(bar);
    // Going back must shrink the data from 8 to 4 again; growing alone would not show that the old
    // buffer was dropped.
    EXPECT_EQ(4, bar->getVertexCount());
}

} // namespace

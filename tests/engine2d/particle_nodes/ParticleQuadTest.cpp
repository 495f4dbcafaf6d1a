/*
 * Checks the vertex data that a quad particle system builds and what reaches the screen: corner
 * positions, byte colours, texture coordinates, indices, changes of capacity and the choice of
 * blend function. The usual path is to put one particle in place, run a single update, which
 * writes its quad, and read the quad back through getQuads. The drawing tests go on to render a
 * frame and look at pixels and the draw counter. The last group sets textures and blend modes in
 * different orders, because the order decides the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AssertCatcher.h"
#include "CCDirector.h"
#include "LogCapture.h"
#include "ParticleTestKit.h"
#include "SpriteTestKit.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "support/CCPointExtension.h"
#include "textures/CCTexture2D.h"

using namespace engine2d;
using particlekit::stillQuadSystem;

namespace {

const testkit::RGBA kBackground = {0, 0, 0, 255};
const testkit::RGBA kRed = {255, 0, 0, 255};

// Turned corners come from float sines and cosines, which are not exact at 90 degrees, so a
// thousandth of a point is allowed.
bool near(const ccVertex3F& vertex, float x, float y)
{
    return std::abs(vertex.x - x) < 1e-3f && std::abs(vertex.y - y) < 1e-3f;
}

// Start and end values are made equal so that nothing drifts while time passes. They are set
// before addParticle, because a particle takes its values at birth and later changes to the system
// would not reach it.
class ParticleQuad : public spritekit::GLTest
{
protected:
    // One particle of the given size, colour and spin at (x, y) of the system's space.
    CCParticleSystemQuad* oneParticle(float x, float y, float size, ccColor4F colour, float spin)
    {
        CCParticleSystemQuad* system = stillQuadSystem(1);
        system->setSourcePosition(ccp(x, y));
        system->setStartSize(size);
        system->setStartColor(colour);
        system->setEndColor(colour);
        system->setStartSpin(spin);
        system->setEndSpin(spin);
        system->addParticle();
        return system;
    }
};

TEST_F(ParticleQuad, EachSlotHasTwoTrianglesOfItsFourVertices)
{
    // Slot i owns the vertices 4i to 4i + 3, and its two triangles share the edge between the
    // second and third. The second slot repeats the pattern of the first with 4 added.
    CCParticleSystemQuad* system = stillQuadSystem(2);
    const std::vector<GLushort> expected = {0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5};
    EXPECT_EQ(expected, std::vector<GLushort>(system->getIndices(), system->getIndices() + 12));
}

TEST_F(ParticleQuad, AnUnturnedParticleIsASquareAroundItsPosition)
{
    // The size is the full side, so a particle of 10 at (100, 100) reaches 5 each way, from 95 to
    // 105.
    CCParticleSystemQuad* system = oneParticle(100, 100, 10, {1, 1, 1, 1}, 0);
    system->update(0.1f);
    const ccV3F_C4B_T2F_Quad& quad = system->getQuads()[0];
    EXPECT_TRUE(near(quad.bl.vertices, 95, 95));
    EXPECT_TRUE(near(quad.br.vertices, 105, 95));
    EXPECT_TRUE(near(quad.tl.vertices, 95, 105));
    EXPECT_TRUE(near(quad.tr.vertices, 105, 105));
}

TEST_F(ParticleQuad, APositiveRotationTurnsTheSquareClockwise)
{
    // With y upwards, a clockwise quarter turn takes an offset (x, y) to (y, -x). The bottom left
    // corner at (-5, -5) moves to (-5, 5), which is (95, 105), where the top left was.
    CCParticleSystemQuad* system = oneParticle(100, 100, 10, {1, 1, 1, 1}, 90);
    system->update(0.1f);
    const ccV3F_C4B_T2F_Quad& quad = system->getQuads()[0];
    EXPECT_TRUE(near(quad.bl.vertices, 95, 105)) << quad.bl.vertices.x << ", " << quad.bl.vertices.y;
    EXPECT_TRUE(near(quad.tl.vertices, 105, 105)) << quad.tl.vertices.x << ", " << quad.tl.vertices.y;
    EXPECT_TRUE(near(quad.tr.vertices, 105, 95));
    EXPECT_TRUE(near(quad.br.vertices, 95, 95));
}

struct ColourCase
{
    // The same particle colour is used for both rows; only the flag and the bytes that should come
    // out differ.
    const char* name;
    bool opacityModifiesRGB;
    ccColor4B expected;
};

class ParticleQuadColour : public ParticleQuad, public ::testing::WithParamInterface<ColourCase>
{
};

TEST_P(ParticleQuadColour, IsTruncatedToBytesOnAllFourVertices)
{
    CCParticleSystemQuad* system = oneParticle(0, 0, 2, {1, 0.5f, 0, 0.5f}, 0);
    // The flag has to be set before the update, since the colours are worked out when the quad is
    // written.
    system->setOpacityModifyRGB(GetParam().opacityModifiesRGB);
    system->update(0.1f);
    const ccV3F_C4B_T2F_Quad& quad = system->getQuads()[0];
    for (const ccV3F_C4B_T2F* vertex : {&quad.bl, &quad.br, &quad.tl, &quad.tr})
    {
        EXPECT_EQ(GetParam().expected.r, vertex->colors.r);
        EXPECT_EQ(GetParam().expected.g, vertex->colors.g);
        EXPECT_EQ(GetParam().expected.b, vertex->colors.b);
        EXPECT_EQ(GetParam().expected.a, vertex->colors.a);
    }
}

// Alpha 0.5 * 255 = 127.5 is cut to 127, where rounding would give 128. With the flag on, green is
// 0.5 * 0.5 * 255 = 63.75, cut to 63, and red falls from 255 to 127.
INSTANTIATE_TEST_SUITE_P(Flags, ParticleQuadColour,
                         ::testing::Values(ColourCase{"MultipliedByAlpha", true, {127, 63, 0, 127}},
                                           ColourCase{"AsItIs", false, {255, 127, 0, 127}}),
                         [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

TEST_F(ParticleQuad, ChannelsOutsideZeroToOneAreHeldToAByte)
{
    CCParticleSystemQuad* system = stillQuadSystem(1);
    // The particle is built by hand and passed straight to the quad writer, because no ordinary
    // set-up would give such channels. The braces zero the remaining fields, the rotation among
    // them.
    tCCParticle particle = {};
    // Converting a float outside the target's range to an integer is undefined in C++, so the
    // values must be held first: too large gives 255, negative and NaN give 0.
    particle.color = {2, -1, std::nanf(""), 1e30f};
    particle.size = 2;
    system->updateQuadWithParticle(&particle, ccp(0, 0));
    const ccColor4B colour = system->getQuads()[0].bl.colors;
    EXPECT_EQ(255, colour.r);
    EXPECT_EQ(0, colour.g);
    EXPECT_EQ(0, colour.b);
    EXPECT_EQ(255, colour.a);
}

TEST_F(ParticleQuad, TextureCoordinatesCoverTheWholeTextureUpright)
{
    CCParticleSystemQuad* system = stillQuadSystem(3);
    system->setTexture(particlekit::straightTexture(64, 32));
    // No particle is alive, yet each slot must already have its coordinates: they depend on the
    // texture alone and are set ahead for the whole capacity.
    for (int i = 0; i < 3; i++)
    {
        const ccV3F_C4B_T2F_Quad& quad = system->getQuads()[i];
        EXPECT_FLOAT_EQ(0, quad.bl.texCoords.u);
        EXPECT_FLOAT_EQ(1, quad.br.texCoords.u);
        // The bottom corners have v = 1 because the first row of the texture is the top of the
        // picture.
        EXPECT_FLOAT_EQ(1, quad.bl.texCoords.v);
        EXPECT_FLOAT_EQ(1, quad.br.texCoords.v);
        EXPECT_FLOAT_EQ(0, quad.tl.texCoords.v);
        EXPECT_FLOAT_EQ(0, quad.tr.texCoords.v);
        EXPECT_FLOAT_EQ(0, quad.tl.texCoords.u);
        EXPECT_FLOAT_EQ(1, quad.tr.texCoords.u);
    }
    // Texels are divided by the size of their own axis: u runs from 16 / 64 = 0.25 to 48 / 64 =
    // 0.75, v from 8 / 32 = 0.25 to 24 / 32 = 0.75. The texture is not square, so dividing by the
    // wrong side would show.
    system->setTextureWithRect(system->getTexture(), CCRect(16, 8, 32, 16));
    const ccV3F_C4B_T2F_Quad& quad = system->getQuads()[2];
    EXPECT_FLOAT_EQ(0.25f, quad.bl.texCoords.u);
    EXPECT_FLOAT_EQ(0.75f, quad.br.texCoords.u);
    EXPECT_FLOAT_EQ(0.75f, quad.bl.texCoords.v);
    EXPECT_FLOAT_EQ(0.25f, quad.tl.texCoords.v);
}

TEST_F(ParticleQuad, OneParticleIsDrawnWhereItIs)
{
    CCParticleSystemQuad* system = oneParticle(0, 0, 2, {1, 0, 0, 1}, 0);
    system->setTexture(spritekit::createWhiteTexture());
    // The particle sits at the node's origin and is 2 wide, so it covers 3 to 5, which is pixels 3
    // and 4. Pixels 2 and 5 are checked to catch an offset of one.
    system->setPosition(ccp(4, 4));
    system->update(0.1f);
    // The counter belongs to the whole process, so only its change over one frame says anything.
    const unsigned int drawsBefore = g_uNumberOfDraws;
    spritekit::drawFrame(system);
    EXPECT_EQ(drawsBefore + 1, g_uNumberOfDraws);
    EXPECT_EQ(kRed, spritekit::pointColour(gl, 3, 3));
    EXPECT_EQ(kRed, spritekit::pointColour(gl, 4, 4));
    EXPECT_EQ(kBackground, spritekit::pointColour(gl, 2, 4));
    EXPECT_EQ(kBackground, spritekit::pointColour(gl, 5, 4));
    EXPECT_EQ(kBackground, spritekit::pointColour(gl, 4, 5));
}

TEST_F(ParticleQuad, WithoutATextureNothingIsDrawn)
{
    CCParticleSystemQuad* system = oneParticle(4, 4, 4, {1, 0, 0, 1}, 0);
    system->update(0.1f);
    const unsigned int drawsBefore = g_uNumberOfDraws;
    spritekit::drawFrame(system);
    EXPECT_EQ(drawsBefore, g_uNumberOfDraws);

    // Giving a texture and taking it away again must lead back to the same state: null is accepted
    // and the draw is skipped.
    system->setTexture(spritekit::createWhiteTexture());
    system->setTexture(nullptr);
    EXPECT_EQ(nullptr, system->getTexture());
    spritekit::drawFrame(system);
    EXPECT_EQ(drawsBefore, g_uNumberOfDraws);
    EXPECT_EQ(kBackground, spritekit::pointColour(gl, 4, 4));
}

TEST_F(ParticleQuad, ShrinkingKeepsTheBuffersAndRestartsEmission)
{
    CCParticleSystemQuad* system = stillQuadSystem(4);
    // A living particle and a stopped emitter are set up first, so that the restart has something
    // to clear and something to switch on.
    system->addParticle();
    system->stopSystem();
    ccV3F_C4B_T2F_Quad* quads = system->getQuads();
    system->setTotalParticles(2);
    EXPECT_EQ(2u, system->getTotalParticles());
    // The smaller capacity fits in the memory already held, so the quads must stay at the same
    // address.
    EXPECT_EQ(quads, system->getQuads());
    EXPECT_TRUE(system->isActive());
    // An update of zero length lets the system drop the old particle without ageing anything or
    // emitting a new one.
    system->updateWithNoTime();
    EXPECT_EQ(0u, system->getParticleCount());
}

TEST_F(ParticleQuad, GrowingRenumbersTheIndicesAndKeepsTheWholeTexture)
{
    CCParticleSystemQuad* system = stillQuadSystem(2);
    system->setTexture(particlekit::straightTexture(4, 4));
    system->setTotalParticles(5);
    EXPECT_EQ(5u, system->getTotalParticles());
    // Slot 4 has its six indices from 24 on and its vertices from 4 * 4 = 16 on, so the first
    // index is 16 and the last is 16 + 1 = 17.
    EXPECT_EQ(16, system->getIndices()[4 * 6]);
    EXPECT_EQ(17, system->getIndices()[4 * 6 + 5]);
    EXPECT_FLOAT_EQ(1, system->getQuads()[4].tr.texCoords.u) << "new quads show the texture, not one texel";
}

TEST_F(ParticleQuad, CapacityStopsAtWhatSixteenBitIndicesAddress)
{
    testkit::LogCapture log;
    CCParticleSystemQuad* system = stillQuadSystem(20000);
    // A 16-bit index counts from 0 to 65535, which is 65536 vertices, or 16384 quads of four.
    EXPECT_EQ(16384u, system->getTotalParticles());
    EXPECT_TRUE(log.contains(
        "Engine2d: CCParticleSystemQuad: 20000 particles capped at 16384, what 16-bit indices can address"));
    // The last slot starts at vertex 16383 * 4 = 65532, and the fourth index of the pattern adds
    // 3, which gives exactly the largest 16-bit value.
    EXPECT_EQ(65535, system->getIndices()[16383 * 6 + 3]);
}

TEST_F(ParticleQuad, ADisplayFrameGivesItsWholeTexture)
{
    CCParticleSystemQuad* system = stillQuadSystem(1);
    CCTexture2D* texture = particlekit::straightTexture(8, 8);
    // If the rectangle were used, the right edge would be at (2 + 4) / 8 = 0.75 and not at 1.
    system->setDisplayFrame(CCSpriteFrame::createWithTexture(texture, CCRect(2, 2, 4, 4)));
    EXPECT_EQ(texture, system->getTexture());
    EXPECT_FLOAT_EQ(1, system->getQuads()[0].tr.texCoords.u) << "the frame's rectangle is not used";

    // Here the offset of (1, 0) is what is refused; the frame above had none and passed.
    EXPECT_ENGINE_ASSERT(system->setDisplayFrame(CCSpriteFrame::createWithTexture(
                             texture, CCRect(0, 0, 4, 4), false, ccp(1, 0), CCSize(4, 4))),
                         "QuadParticle only supports SpriteFrames with no offsets");
}

// --- blending follows the texture -------------------------------------------------------

struct BlendCase
{
    // additiveFirst makes the system additive before it gets its texture, so that the pair is no
    // longer the default when the texture arrives.
    const char* name;
    bool premultiplied;
    bool additiveFirst;
    ccBlendFunc expected;
    bool opacityModifiesRGB;
};

class ParticleBlend : public ParticleQuad, public ::testing::WithParamInterface<BlendCase>
{
};

TEST_P(ParticleBlend, AdaptsOnlyTheDefaultPair)
{
    const BlendCase& c = GetParam();
    CCParticleSystemQuad* system = stillQuadSystem(1);
    // This has to come before setTexture, because it is the arrival of the texture that adapts the
    // pair and sets the opacity flag.
    if (c.additiveFirst)
    {
        system->setBlendAdditive(true);
    }
    system->setTexture(c.premultiplied ? particlekit::premultipliedTexture(2) : particlekit::straightTexture(2, 2));
    EXPECT_EQ(c.expected.src, system->getBlendFunc().src);
    EXPECT_EQ(c.expected.dst, system->getBlendFunc().dst);
    EXPECT_EQ(c.opacityModifiesRGB, system->getOpacityModifyRGB());
}

// The default pair keeps GL_ONE for a premultiplied texture and gets GL_SRC_ALPHA for a straight
// one. An additive pair is left as it is for both, and the opacity flag is then false even when
// the texture is premultiplied.
INSTANTIATE_TEST_SUITE_P(
    Textures, ParticleBlend,
    ::testing::Values(BlendCase{"Premultiplied", true, false, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, true},
                      BlendCase{"Straight", false, false, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, false},
                      BlendCase{"PremultipliedAdditive", true, true, {GL_SRC_ALPHA, GL_ONE}, false},
                      BlendCase{"StraightAdditive", false, true, {GL_SRC_ALPHA, GL_ONE}, false}),
    [](const ::testing::TestParamInfo<BlendCase>& info) { return std::string(info.param.name); });

TEST_F(ParticleQuad, NonAdditiveBlendingDependsOnTheTexture)
{
    CCParticleSystemQuad* system = stillQuadSystem(1);
    system->setBlendAdditive(false);
    EXPECT_EQ(static_cast<GLenum>(GL_ONE), system->getBlendFunc().src) << "no texture";
    system->setTexture(particlekit::premultipliedTexture(2));
    // Additive blending is switched on first so that switching it off has a pair to replace;
    // otherwise GL_ONE would already be there and prove nothing.
    system->setBlendAdditive(true);
    EXPECT_TRUE(system->isBlendAdditive());
    system->setBlendAdditive(false);
    EXPECT_EQ(static_cast<GLenum>(GL_ONE), system->getBlendFunc().src) << "premultiplied";
    system->setTexture(particlekit::straightTexture(2, 2));
    // Called again after the texture changed, since the choice of GL_ONE or GL_SRC_ALPHA is made
    // from the texture held at the time of the call.
    system->setBlendAdditive(false);
    EXPECT_EQ(static_cast<GLenum>(GL_SRC_ALPHA), system->getBlendFunc().src) << "straight";
    EXPECT_EQ(static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA), system->getBlendFunc().dst);
}

TEST_F(ParticleQuad, SettingTheSameTextureOrBlendAgainChangesNothing)
{
    CCParticleSystemQuad* system = stillQuadSystem(1);
    CCTexture2D* texture = particlekit::premultipliedTexture(2);
    system->setTexture(texture);
    // Serves as a marker. Setting a premultiplied texture with the default pair turns the flag on,
    // so if it is still off at the end, neither repeated call did that work again.
    system->setOpacityModifyRGB(false);
    system->setTexture(texture);
    system->setBlendFunc({GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
    EXPECT_FALSE(system->getOpacityModifyRGB());
}

} // namespace

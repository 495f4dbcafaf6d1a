#ifndef TESTS_SUPPORT_SPRITETESTKIT_H
#define TESTS_SUPPORT_SPRITETESTKIT_H

#include <gtest/gtest.h>

#include <string>

#include "HeadlessGL.h"
#include "ccTypes.h"

namespace engine2d {
class CCNode;
class CCTexture2D;
}

namespace spritekit {

// Sprite pixel tests draw into a 64 x 64 surface that shows 8 x 8 points, so one point
// (and one texel of an unscaled sprite) covers 8 x 8 pixels.
const int kSurfaceSide = 64;
const int kPointsPerSide = 8;
const int kPixelsPerPoint = kSurfaceSide / kPointsPerSide;
const int kPatternSide = 8;

// A texel's colour names its place: red grows with x, green with y counted from the top.
testkit::RGBA patternTexel(int x, int yFromTop);

// An 8 x 8 RGBA8888 texture of that pattern with nearest filtering, not premultiplied;
// autoreleased.
engine2d::CCTexture2D* createPatternTexture();

// A 1 x 1 opaque white texture; autoreleased.
engine2d::CCTexture2D* createWhiteTexture();

// Viewport over the whole surface, an orthographic projection of 8 x 8 points with the
// origin at the bottom left, identity model-view, cleared to opaque black.
void beginFrame();

// Clears, then visits the node as the director would draw it.
void drawFrame(engine2d::CCNode* root);

// The colour at the centre of the point (x, y), y counted from the bottom.
testkit::RGBA pointColour(testkit::HeadlessGL& gl, int x, int y);

// A quad covering the square of points with its lower-left corner at (x, y), in one colour,
// its texture coordinates in the middle of the texture (meant for the white one).
engine2d::ccV3F_C4B_T2F_Quad squareQuad(float x, float y, float side, engine2d::ccColor4B colour);

// Writes the pattern as a PNG file; returns whether it was written.
bool writePatternPng(const std::string& path);

// Ends the frame cache, the texture cache and the director with its pools.
void purgeSpriteSingletons();

// A test on a 64 x 64 headless surface whose GPU limits are known to the configuration;
// it ends every singleton it may have touched.
class GLTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    testkit::HeadlessGL gl{kSurfaceSide, kSurfaceSide};
};

} // namespace spritekit

#endif

#ifndef TESTS_ENGINE2D_TEXTURES_GLTEXTUREFIXTURE_H
#define TESTS_ENGINE2D_TEXTURES_GLTEXTUREFIXTURE_H

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HeadlessGL.h"
#include "TempDir.h"

namespace engine2d {
class CCImage;
}

// A headless GL surface with a pixel-for-pixel projection, the GPU probed, and a resource
// root of the test's own. Everything the textures touch is purged afterwards.
class GLTextureFixture : public ::testing::Test
{
protected:
    static const int kSurfaceSize = 128;

    GLTextureFixture();
    void SetUp() override;
    void TearDown() override;

    // Clears the surface to opaque black.
    void clear();

    // A decoded image of RGBA pixels given top row first.
    static engine2d::CCImage* rawImage(unsigned width, unsigned height, const std::vector<unsigned char>& rgba);

    std::string writeResource(const std::string& relative, const std::vector<unsigned char>& bytes);

    testkit::HeadlessGL gl;
    testkit::TempDir resources;
    testkit::TempDir writable;
};

#endif

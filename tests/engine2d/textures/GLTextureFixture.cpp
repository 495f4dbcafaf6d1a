/*
 * Prepares the engine's global state for a texture test and puts it back afterwards. SetUp needs a
 * working GL context before it probes the GPU, points file lookups at the test's own directories
 * and sets the matrices, blending and viewport. TearDown purges the shared objects and resets the
 * static texture settings, so that one test's choices do not reach the next. The helpers make the
 * images and resource files that the tests load.
 */
#include "GLTextureFixture.h"

#include "CCConfiguration.h"
#include "cocoa/CCPoolManager.h"
#include "kazmath/GL/matrix.h"
#include "kazmath/mat4.h"
#include "platform/CCFileUtils.h"
#include "platform/CCImage.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "shaders/ccGLStateCache.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

GLTextureFixture::GLTextureFixture()
    : gl(kSurfaceSize, kSurfaceSize)
{
}

void GLTextureFixture::SetUp()
{
    REQUIRE_HEADLESS_GL(gl);
    CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    CCFileUtilsLinux::setResourceRoot(resources.path());
    CCFileUtilsLinux::setWritableDirectory(writable.path());

    kmMat4 projection;
    // One unit per pixel, with the origin at the bottom left of the surface.
    kmMat4OrthographicProjection(&projection, 0, kSurfaceSize, 0, kSurfaceSize, -1, 1);
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLLoadIdentity();
    kmGLMultMatrix(&projection);
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLLoadIdentity();
    // The source replaces the destination, so a pixel read back is the texture's own output, with
    // nothing mixed in.
    ccGLBlendFunc(GL_ONE, GL_ZERO);
    glViewport(0, 0, kSurfaceSize, kSurfaceSize);
    clear();
}

void GLTextureFixture::TearDown()
{
    CCTextureCache::purgeSharedTextureCache();
    // These two settings are static, so they would otherwise carry over into later tests.
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_Default);
    CCTexture2D::PVRImagesHavePremultipliedAlpha(false);
    CCPoolManager::purgePoolManager();
    CCFileUtils::purgeFileUtils();
    CCFileUtilsLinux::setResourceRoot("");
    CCFileUtilsLinux::setWritableDirectory("");
    CCConfiguration::purgeConfiguration();
    kmGLFreeAll();
}

void GLTextureFixture::clear()
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

CCImage* GLTextureFixture::rawImage(unsigned width, unsigned height, const std::vector<unsigned char>& rgba)
{
    // Created with new, so the caller owns the image and must release it.
    CCImage* image = new CCImage();
    // The init takes a pointer to writable data, which the const argument cannot give.
    std::vector<unsigned char> copy = rgba;
    image->initWithImageData(copy.data(), static_cast<int>(copy.size()), CCImage::kFmtRawData,
                             static_cast<int>(width), static_cast<int>(height));
    return image;
}

std::string GLTextureFixture::writeResource(const std::string& relative, const std::vector<unsigned char>& bytes)
{
    return resources.writeFile(relative, std::string(bytes.begin(), bytes.end()));
}

/*
 * Gives a test its own offscreen GL context and reads single pixels back from it. The state cache
 * is invalidated on both construction and destruction, so cached values do not carry over between
 * contexts.
 */
#include "HeadlessGL.h"

#include "draw_nodes/CCDrawingPrimitives.h"
#include "shaders/CCShaderCache.h"
#include "shaders/ccGLStateCache.h"

namespace testkit {

namespace {

engine2d::CCSurfaceConfig testSurfaceConfig(int width, int height)
{
    engine2d::CCSurfaceConfig config;
    config.widthInPixels = width;
    config.heightInPixels = height;
    config.contentScaleFactor = 1.0f;
    config.pixelFormat = engine2d::kCCSurfacePixelFormatRGBA8888;
    return config;
}

} // namespace

HeadlessGL::HeadlessGL(int width, int height)
    : m_surface(engine2d::CCHeadlessSurface::create(testSurfaceConfig(width, height)))
{
    engine2d::ccGLInvalidateStateCache();
}

HeadlessGL::~HeadlessGL()
{
    // The cleanup runs in the destructor body because m_surface is destroyed after it, so the
    // surface still exists here.
    engine2d::ccDrawFree();
    engine2d::CCShaderCache::purgeSharedShaderCache();
    engine2d::ccGLInvalidateStateCache();
}

bool HeadlessGL::ready() const
{
    return m_surface != nullptr;
}

engine2d::CCHeadlessSurface& HeadlessGL::surface()
{
    return *m_surface;
}

RGBA HeadlessGL::pixel(int x, int y)
{
    std::vector<unsigned char> rows = m_surface->readPixels();
    // Rows are indexed from the top, so y is flipped: with height 64, y = 0 reads row 63.
    size_t row = static_cast<size_t>(m_surface->getHeight() - 1 - y);
    size_t offset = (row * static_cast<size_t>(m_surface->getWidth()) + static_cast<size_t>(x)) * 4;
    return RGBA{rows[offset], rows[offset + 1], rows[offset + 2], rows[offset + 3]};
}

} // namespace testkit

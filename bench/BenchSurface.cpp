/*
 * Gives the drawing benchmarks one headless surface and a loop that times frames drawn to it. The
 * surface must be asked for first, since the projection and the pixel check work on the current GL
 * context.
 */
#include "BenchSurface.h"

#include <memory>
#include <vector>

#include "kazmath/GL/matrix.h"
#include "kazmath/mat4.h"
#include "platform/CCGLDispatch.h"
#include "platform/linux/CCHeadlessSurface.h"
#include "shaders/ccGLStateCache.h"

using namespace engine2d;

namespace bench {

CCHeadlessSurface* sharedBenchSurface()
{
    // The maker runs once, and a null result is kept too, so a failure is not tried again.
    static std::unique_ptr<CCHeadlessSurface> surface([] {
        CCSurfaceConfig config;
        config.widthInPixels = kSurfaceWidth;
        config.heightInPixels = kSurfaceHeight;
        config.contentScaleFactor = 1.0f;
        config.pixelFormat = kCCSurfacePixelFormatRGBA8888;
        return CCHeadlessSurface::create(config);
    }());
    return surface.get();
}

void setSurfaceProjection()
{
    glViewport(0, 0, kSurfaceWidth, kSurfaceHeight);
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLLoadIdentity();
    kmMat4 ortho;
    kmMat4OrthographicProjection(&ortho, 0, kSurfaceWidth, 0, kSurfaceHeight, -1024, 1024);
    kmGLMultMatrix(&ortho);
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLLoadIdentity();
    // The matrix was changed directly, so the engine must be told to upload it again.
    ccSetProjectionMatrixDirty();
}

bool frameShowsSomething()
{
    std::vector<unsigned char> pixels(static_cast<size_t>(kSurfaceWidth) * kSurfaceHeight * 4);
    glReadPixels(0, 0, kSurfaceWidth, kSurfaceHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        // Alpha is left out, as a surface cleared to opaque black would otherwise count as drawn.
        if (pixels[i] || pixels[i + 1] || pixels[i + 2])
        {
            return true;
        }
    }
    return false;
}

void runFrames(benchmark::State& state, const std::function<void(float time)>& drawFrame)
{
    const float frameStep = 1.0f / 60;
    float time = 0;
    for (int i = 0; i < kUntimedFrames; i++)
    {
        time += frameStep;
        drawFrame(time);
    }
    for (auto _ : state)
    {
        time += frameStep;
        drawFrame(time);
    }
    // Reading the pixels back is slow, so it waits until the timing is over.
    if (!frameShowsSomething())
    {
        state.SkipWithError("the last frame drew nothing");
    }
}

} // namespace bench

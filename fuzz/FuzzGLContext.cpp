/*
 * Makes the headless surface and its GL context first, then has the configuration gather the GPU's
 * limits, since GL queries need a current context; failure aborts before any query is made.
 */
#include "FuzzGLContext.h"

#include <cstdio>
#include <cstdlib>

#include "CCConfiguration.h"
#include "platform/linux/CCHeadlessSurface.h"

namespace fuzzkit {

void openHeadlessContext(int sideInPixels)
{
    engine2d::CCSurfaceConfig config;
    config.widthInPixels = sideInPixels;
    config.heightInPixels = sideInPixels;
    config.contentScaleFactor = 1.0f;
    config.pixelFormat = engine2d::kCCSurfacePixelFormatRGBA8888;
    if (!engine2d::CCHeadlessSurface::create(config))
    {
        std::fprintf(stderr, "fuzz: no headless GL context\n");
        std::abort();
    }
    engine2d::CCConfiguration::sharedConfiguration()->gatherGPUInfo();
}

} // namespace fuzzkit

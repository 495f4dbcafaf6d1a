#ifndef TESTS_SUPPORT_HEADLESSGL_H
#define TESTS_SUPPORT_HEADLESSGL_H

#include <memory>

#include "platform/linux/CCHeadlessSurface.h"

namespace testkit {

struct RGBA
{
    unsigned char r;
    unsigned char g;
    unsigned char b;
    unsigned char a;

    bool operator==(const RGBA& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
};

// A headless GLES2 context for one test: an RGBA8888 surface with 24-bit depth and
// 8-bit stencil, current and shared while the object lives. On the way out it purges
// the drawing primitives' program, the shader cache and the GL state cache, which
// belong to the context that goes.
class HeadlessGL
{
public:
    explicit HeadlessGL(int width = 64, int height = 64);
    ~HeadlessGL();
    HeadlessGL(const HeadlessGL&) = delete;
    HeadlessGL& operator=(const HeadlessGL&) = delete;

    // False when the machine offers no headless GLES2 context; tests then skip.
    bool ready() const;
    engine2d::CCHeadlessSurface& surface();

    // The pixel at (x, y) counted from the bottom-left corner, as GL counts.
    RGBA pixel(int x, int y);

private:
    std::unique_ptr<engine2d::CCHeadlessSurface> m_surface;
};

} // namespace testkit

// Skips the test when no headless GL context can be made.
#define REQUIRE_HEADLESS_GL(gl)                                       \
    do {                                                              \
        if (!(gl).ready()) GTEST_SKIP() << "no headless GLES2 context"; \
    } while (0)

#endif

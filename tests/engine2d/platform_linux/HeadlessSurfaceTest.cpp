/*
 * Exercises the headless surface itself: creation, resizing, reading pixels back, capturing
 * frames, writing them as PNG, and which context stays current when a surface goes. Tests paint
 * with clears alone, limited by the scissor where a single row must differ, then compare exact
 * bytes. Frames are captured by swapBuffers() once capture is enabled, so the order is enable,
 * draw, swap, read. GL counts rows from the bottom while the surface hands them out from the top,
 * which several tests pin down.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <memory>

#include "EngineReset.h"
#include "HeadlessGL.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "platform/linux/CCMessageBox.h"

using namespace engine2d;
using testkit::RGBA;

namespace {

// glClear respects the scissor rectangle, so with the scissor test on this paints just that part.
void clearTo(float r, float g, float b, float a)
{
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The starting values match no valid image, so a file that cannot be opened or decoded fails the
// comparisons that follow.
struct PNGHeader
{
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int colorType = -1;
    RGBA firstPixel{0, 0, 0, 0};
};

// Reads the header and the first row only. The first four bytes are taken as one pixel, which fits
// 8-bit RGBA files such as the surface is expected to write.
PNGHeader readPNG(const std::string& path)
{
    PNGHeader header;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
    {
        return header;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, where setjmp then returns non-zero;
    // the file is closed by its owner on either way out.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return PNGHeader();
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    header.width = png_get_image_width(png, info);
    header.height = png_get_image_height(png, info);
    header.colorType = png_get_color_type(png, info);
    std::vector<png_byte> row(png_get_rowbytes(png, info));
    png_read_row(png, row.data(), nullptr);
    header.firstPixel = RGBA{row[0], row[1], row[2], row[3]};
    png_destroy_read_struct(&png, &info, nullptr);
    return header;
}

CCSurfaceConfig phoneConfig()
{
    CCSurfaceConfig config;
    config.widthInPixels = 32;
    config.heightInPixels = 48;
    return config;
}

TEST(HeadlessSurfaceTest, ClearedColourReadsBack)
{
    testkit::HeadlessGL gl(16, 8);
    REQUIRE_HEADLESS_GL(gl);
    clearTo(0.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ((RGBA{0, 255, 0, 255}), gl.pixel(0, 0));
    // The corner opposite (0, 0) in a 16 x 8 surface, so the clear is seen to cover the whole
    // buffer.
    EXPECT_EQ((RGBA{0, 255, 0, 255}), gl.pixel(15, 7));
}

TEST(HeadlessSurfaceTest, ReadPixelsListsRowsFromTheTop)
{
    testkit::HeadlessGL gl(4, 4);
    REQUIRE_HEADLESS_GL(gl);
    clearTo(0, 0, 0, 1);
    glEnable(GL_SCISSOR_TEST);
    // One row high from y = 0, which is the bottom row in GL.
    glScissor(0, 0, 4, 1);
    clearTo(1, 0, 0, 1);
    glDisable(GL_SCISSOR_TEST);

    std::vector<unsigned char> rows = gl.surface().readPixels();
    ASSERT_EQ(4u * 4u * 4u, rows.size());
    EXPECT_EQ(0, rows[0]) << "the top row is still black";
    // A row is 4 pixels of 4 bytes, so the fourth and last row starts at byte 48.
    EXPECT_EQ(255, rows[3 * 16]) << "GL's bottom row is the last row";
}

TEST(HeadlessSurfaceTest, RGB565IsAskedForAndSixteenOrThirtyTwoBitsServe)
{
    std::unique_ptr<CCHeadlessSurface> surface(CCHeadlessSurface::create(phoneConfig()));
    if (!surface)
    {
        GTEST_SKIP() << "no headless GLES2 context";
    }
    EXPECT_EQ(kCCSurfacePixelFormatRGB565, surface->pixelFormat());
    // The requested format is remembered as asked, while the driver may supply a deeper buffer.
    EXPECT_TRUE(surface->colorBits() == 16 || surface->colorBits() == 32) << surface->colorBits();
    EXPECT_EQ(surface.get(), CCGLSurface::sharedSurface());

    GLint depthBits = 0;
    GLint stencilBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    EXPECT_EQ(24, depthBits);
    EXPECT_EQ(8, stencilBits);

    surface.reset();
    EXPECT_EQ(nullptr, CCGLSurface::sharedSurface());
}

TEST(HeadlessSurfaceTest, ResizeGivesTheDrawingBufferTheNewSize)
{
    testkit::HeadlessGL gl(8, 8);
    REQUIRE_HEADLESS_GL(gl);
    testkit::LogCapture log;
    EXPECT_TRUE(gl.surface().resize(20, 10));
    EXPECT_TRUE(log.contains("Engine2d: surface size: 20x10"));
    EXPECT_EQ(20, gl.surface().getWidth());
    EXPECT_EQ(10, gl.surface().getHeight());

    clearTo(0, 0, 1, 1);
    // Pixel (19, 9) lies outside the old 8 x 8 buffer, so it can hold the colour only if the
    // buffer itself has grown.
    EXPECT_EQ((RGBA{0, 0, 255, 255}), gl.pixel(19, 9));
    EXPECT_EQ(20u * 10u * 4u, gl.surface().readPixels().size());
    testkit::purgeEngine();
}

TEST(HeadlessSurfaceTest, AFailedResizeKeepsTheBufferAndTheSizeItHas)
{
    testkit::HeadlessGL gl(8, 8);
    REQUIRE_HEADLESS_GL(gl);
    testkit::LogCapture log;
    EXPECT_FALSE(gl.surface().resize(-5, 10)) << "no pbuffer has a negative side";
    EXPECT_TRUE(log.contains("Engine2d: surface size: 8x8"));
    EXPECT_EQ(8, gl.surface().getWidth());
    EXPECT_EQ(8, gl.surface().getHeight());

    clearTo(0, 1, 0, 1);
    EXPECT_EQ(8u * 8u * 4u, gl.surface().readPixels().size());
    EXPECT_EQ((RGBA{0, 255, 0, 255}), gl.pixel(7, 7));
    testkit::purgeEngine();
}

// A surface that goes, whether it was made or failed on the way, leaves the context of
// the surface in use current.
TEST(HeadlessSurfaceTest, ASurfaceThatGoesLeavesAnotherSurfacesContextCurrent)
{
    // Created before the fixture surface, so that by the time it is destroyed its context is no
    // longer the current one.
    std::unique_ptr<CCHeadlessSurface> earlier(CCHeadlessSurface::create(phoneConfig()));
    testkit::HeadlessGL gl(4, 4);
    REQUIRE_HEADLESS_GL(gl);
    ASSERT_NE(nullptr, earlier);

    CCSurfaceConfig unmakeable = phoneConfig();
    unmakeable.widthInPixels = -1;
    testkit::LogCapture log;
    EXPECT_EQ(nullptr, CCHeadlessSurface::create(unmakeable));
    earlier.reset();

    // Drawing and reading back work only if the context of gl is still current after the failed
    // creation and the destruction above.
    clearTo(1, 0, 0, 1);
    EXPECT_EQ((RGBA{255, 0, 0, 255}), gl.pixel(3, 3));
}

TEST(HeadlessSurfaceTest, CapturedFrameIsWrittenAsPNG)
{
    testkit::HeadlessGL gl(6, 5);
    REQUIRE_HEADLESS_GL(gl);
    testkit::TempDir dir;
    testkit::LogCapture log;
    // No frame has been captured yet, so the write must fail and leave no file behind.
    EXPECT_FALSE(gl.surface().writeCapturedFrame(dir.pathOf("none.png")));
    EXPECT_FALSE(dir.exists("none.png"));

    gl.surface().setFrameCaptureEnabled(true);
    clearTo(1, 1, 0, 1);
    gl.surface().swapBuffers();
    ASSERT_TRUE(gl.surface().writeCapturedFrame(dir.pathOf("frame.png")));

    PNGHeader png = readPNG(dir.pathOf("frame.png"));
    EXPECT_EQ(6u, png.width);
    EXPECT_EQ(5u, png.height);
    EXPECT_EQ(PNG_COLOR_TYPE_RGBA, png.colorType);
    EXPECT_EQ((RGBA{255, 255, 0, 255}), png.firstPixel);
}

// Each capture lands in the buffer of the one before: the later frame's rows must come out
// top first, whole, with nothing of the earlier frame left.
TEST(HeadlessSurfaceTest, EveryCapturedFrameHoldsItsOwnRowsFromTheTop)
{
    const int kWidth = 3;
    // An odd number of rows leaves a middle one, row 2, that keeps its place when the order is
    // turned round.
    const int kHeight = 5;
    testkit::HeadlessGL gl(kWidth, kHeight);
    REQUIRE_HEADLESS_GL(gl);
    gl.surface().setFrameCaptureEnabled(true);
    clearTo(1, 1, 0, 1);
    gl.surface().swapBuffers();

    clearTo(0, 0, 1, 1);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, kWidth, 1);
    clearTo(0, 1, 0, 1);
    glDisable(GL_SCISSOR_TEST);
    gl.surface().swapBuffers();

    const std::vector<unsigned char>& frame = gl.surface().capturedFrame();
    ASSERT_EQ(static_cast<size_t>(kWidth * kHeight * 4), frame.size());
    for (int row = 0; row < kHeight; ++row)
    {
        // Looks at the last pixel of each row, where a row copied too short would still show the
        // earlier yellow. For row 2 the offset is (2 * 3 + 2) * 4 = 32.
        const unsigned char* pixel = &frame[(row * kWidth + kWidth - 1) * 4];
        const RGBA expected = row == kHeight - 1 ? RGBA{0, 255, 0, 255} : RGBA{0, 0, 255, 255};
        EXPECT_EQ(expected, (RGBA{pixel[0], pixel[1], pixel[2], pixel[3]})) << "row " << row;
    }
}

TEST(HeadlessSurfaceTest, UnwritablePathIsReported)
{
    testkit::HeadlessGL gl(2, 2);
    REQUIRE_HEADLESS_GL(gl);
    testkit::TempDir dir;
    gl.surface().setFrameCaptureEnabled(true);
    gl.surface().swapBuffers();
    testkit::LogCapture log;
    // The directory "missing" was never created, so the file cannot be opened.
    EXPECT_FALSE(gl.surface().writeCapturedFrame(dir.pathOf("missing/frame.png")));
    EXPECT_EQ(1u, log.lines().size());
}

TEST(HeadlessSurfaceTest, MessageBoxIsALogLine)
{
    testkit::HeadlessGL gl(2, 2);
    REQUIRE_HEADLESS_GL(gl);
    testkit::LogCapture log;
    CCMessageBox("Network lost", "Alert");
    // Null text and null title are both accepted and logged as empty.
    CCMessageBox(nullptr, nullptr);
    ASSERT_EQ(2u, log.lines().size());
    EXPECT_EQ("Engine2d: message box \"Alert\": Network lost", log.lines()[0]);
    EXPECT_EQ("Engine2d: message box \"\": ", log.lines()[1]);
}

} // namespace

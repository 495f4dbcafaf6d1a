/*
 * Saves a decoded image as PNG or JPEG and reads the file back to see what was kept. The fixture
 * decodes one small PNG with alpha before each test and gives the test its own temporary
 * directory. The tests cover alpha handling, the choice of format from the path, and failures that
 * must return false.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <string>
#include <vector>

#include "ImageFixtures.h"
#include "TempDir.h"
#include "platform/CCImage.h"

using namespace engine2d;
using imagefixtures::Bytes;

namespace {

const Bytes kPngSignature = {0x89, 'P', 'N', 'G'};
const Bytes kJpegSignature = {0xFF, 0xD8, 0xFF};

// Straight (255, 0, 0, 128) and three opaque pixels; decoded premultiplied.
const Bytes kRgbaSamples = {255, 0, 0, 128, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255};

class ImageSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        imagefixtures::PngFile file;
        file.samples = kRgbaSamples;
        Bytes bytes = file.bytes();
        m_image = new CCImage();
        ASSERT_TRUE(m_image->initWithImageData(bytes.data(), static_cast<int>(bytes.size()), CCImage::kFmtPng));
    }

    void TearDown() override
    {
        m_image->release();
    }

    std::string path(const std::string& name) const { return m_dir.pathOf(name); }

    // The size is compared first, so a file shorter than the prefix is never read past its end.
    static bool startsWith(const Bytes& bytes, const Bytes& prefix)
    {
        return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
    }

    // Passes no format, so the decoder must recognise the file by its contents. The caller has to
    // release the returned image.
    CCImage* reload(const std::string& file)
    {
        Bytes bytes = imagefixtures::readFile(file);
        CCImage* image = new CCImage();
        EXPECT_TRUE(image->initWithImageData(bytes.data(), static_cast<int>(bytes.size())));
        return image;
    }

    testkit::TempDir m_dir;
    CCImage* m_image = nullptr;
};

TEST_F(ImageSave, PngWithAlphaRoundTrips)
{
    ASSERT_TRUE(m_image->saveToFile(path("out.png").c_str(), false));
    CCImage* again = reload(path("out.png"));
    EXPECT_TRUE(again->isPremultipliedAlpha());
    // Memory holds the first red premultiplied as 128, so the file must hold the straight value,
    // 128 * 255 / 128 = 255, to decode to 128 again. Writing 128 with alpha 128 would come back as
    // about 64.
    EXPECT_EQ(Bytes(m_image->getData(), m_image->getData() + 16), Bytes(again->getData(), again->getData() + 16));
    again->release();
    // Nothing but the saved file is left behind.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(m_dir.path()), std::filesystem::directory_iterator()));
}

TEST_F(ImageSave, PngToRgbDropsAlphaAndKeepsStoredColours)
{
    ASSERT_TRUE(m_image->saveToFile(path("out.png").c_str(), true));
    CCImage* again = reload(path("out.png"));
    EXPECT_FALSE(again->isPremultipliedAlpha());
    // Dropping alpha does not undo the premultiplication: the first red stays 128, not 255, and
    // alpha reads back as 255.
    EXPECT_EQ((Bytes{128, 0, 0, 255, 0, 255, 0, 255}), Bytes(again->getData(), again->getData() + 8));
    again->release();
}

TEST_F(ImageSave, JpegRoundTripsWithinTolerance)
{
    ASSERT_TRUE(m_image->saveToFile(path("out.jpg").c_str(), false));
    CCImage* again = reload(path("out.jpg"));
    ASSERT_EQ(2, again->getWidth());
    // Byte 12 starts pixel (1, 1), originally (10, 20, 30). JPEG is lossy and the four colours
    // differ sharply, hence the wide tolerance; alpha is filled in as 255 and is exact.
    EXPECT_NEAR(10, again->getData()[12], 12);
    EXPECT_NEAR(30, again->getData()[14], 12);
    EXPECT_EQ(255, again->getData()[15]);
    again->release();
}

struct TargetCase
{
    const char* name;
    const char* file;
    bool png;
};

void PrintTo(const TargetCase& c, std::ostream* os)
{
    *os << c.name;
}

// ImageSave already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class ImageSaveTarget : public ImageSave, public ::testing::WithParamInterface<TargetCase> {};

// The target is PNG when ".png" occurs anywhere in the path, matched case-sensitively.
TEST_P(ImageSaveTarget, FollowsThePngMarker)
{
    // Since the whole path is searched, the JPEG rows also depend on the temporary directory's own
    // path not containing ".png".
    ASSERT_TRUE(m_image->saveToFile(path(GetParam().file).c_str(), false));
    const Bytes bytes = imagefixtures::readFile(path(GetParam().file));
    EXPECT_TRUE(startsWith(bytes, GetParam().png ? kPngSignature : kJpegSignature));
}

INSTANTIATE_TEST_SUITE_P(Paths, ImageSaveTarget,
                         ::testing::Values(TargetCase{"LowerCasePng", "a.png", true},
                                           TargetCase{"UpperCasePng", "a.PNG", false},
                                           TargetCase{"PngInsideTheName", "a.png.jpg", true},
                                           TargetCase{"Jpeg", "a.jpeg", false}),
                         [](const ::testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

TEST_F(ImageSave, FailedWriteReturnsFalse)
{
    // Saving does not create the missing directory, and both the PNG and the JPEG writer must
    // report that.
    EXPECT_FALSE(m_image->saveToFile(path("missing/out.png").c_str(), false));
    EXPECT_FALSE(m_image->saveToFile(path("missing/out.jpg").c_str(), true));
}

TEST(ImageSaveEmpty, ImageWithoutDataSavesNothing)
{
    CCImage* image = new CCImage();
    testkit::TempDir dir;
    const std::string file = dir.pathOf("empty.png");
    // The image was never initialised, so it has no pixels; the save must fail without leaving an
    // empty file behind.
    EXPECT_FALSE(image->saveToFile(file.c_str(), false));
    EXPECT_FALSE(std::filesystem::exists(file));
    image->release();
}

} // namespace

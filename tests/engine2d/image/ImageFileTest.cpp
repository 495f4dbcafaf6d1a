/*
 * Checks loading from disk, by CCImage through the resource search paths and by the TGA loader
 * from a full path. The fixture supplies a resource directory and the file utilities, and each
 * test writes the files it needs there. A missing file is an ordinary failure in both: false from
 * the image, null from the loader.
 */
#include <gtest/gtest.h>

#include <string>

#include "ResourceTreeFixture.h"
#include "ImageFixtures.h"
#include "TgaFixture.h"
#include "platform/CCImage.h"
#include "platform/CCImageTGA.h"

using namespace engine2d;

namespace {

class ImageFile : public ResourceTreeFixture
{
protected:
    // Built from a range rather than a C string, so zero bytes inside the image survive.
    std::string bytesOf(const imagefixtures::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

    std::string opaquePng()
    {
        imagefixtures::PngFile file;
        file.colorType = 2;
        file.samples = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};
        return bytesOf(file.bytes());
    }
};

TEST_F(ImageFile, LoadsThroughTheSearchPaths)
{
    resources.writeFile("art/red.png", opaquePng());
    // The image is then asked for by its bare name, which resolves only through this path.
    fileUtils()->addSearchPath("art");
    CCImage* image = new CCImage();
    ASSERT_TRUE(image->initWithImageFile("red.png", CCImage::kFmtPng));
    EXPECT_EQ(2, image->getWidth());
    EXPECT_EQ(255, image->getData()[0]);
    image->release();
}

TEST_F(ImageFile, MissingOrEmptyFileFails)
{
    resources.writeFile("empty.png", "");
    CCImage* image = new CCImage();
    EXPECT_FALSE(image->initWithImageFile("missing.png", CCImage::kFmtPng));
    EXPECT_FALSE(image->initWithImageFile("empty.png", CCImage::kFmtPng));
    EXPECT_EQ(nullptr, image->getData());
    image->release();
}

TEST_F(ImageFile, TgaLoadReadsTheFileAndFailsToNullWhenMissing)
{
    imagefixtures::TgaFile file;
    file.pixels = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};
    const std::string full = resources.writeFile("map.tga", bytesOf(file.bytes()));
    tImageTGA* info = tgaLoad(full.c_str());
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(TGA_OK, info->status);
    EXPECT_EQ(255, info->imageData[0]);
    tgaDestroy(info);
    // With no file there is no info structure at all, so a caller must check the pointer before
    // reading the status.
    EXPECT_EQ(nullptr, tgaLoad(resources.pathOf("none.tga").c_str()));
}

} // namespace

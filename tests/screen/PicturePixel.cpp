#include "PicturePixel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/CCImage.h"

namespace screentest {

namespace {

int pixelIndex(int size, double share)
{
    return std::min(size - 1, std::max(0, static_cast<int>(share * size)));
}

} // namespace

testkit::RGBA pictureColourAt(const std::string& resourceFile, double acrossShare, double downShare)
{
    engine2d::CCImage* image = new engine2d::CCImage();
    const std::string path = std::string(SAMPLE_RESOURCE_ROOT) + "/" + resourceFile;
    testkit::RGBA colour{0, 0, 0, 0};
    if (image->initWithImageFile(path.c_str()))
    {
        const int channels = image->hasAlpha() ? 4 : 3;
        const int x = pixelIndex(image->getWidth(), acrossShare);
        const int y = pixelIndex(image->getHeight(), downShare);
        const unsigned char* pixel = image->getData() + (y * image->getWidth() + x) * channels;
        colour = testkit::RGBA{pixel[0], pixel[1], pixel[2], 255};
    }
    else
    {
        ADD_FAILURE() << "cannot read " << path;
    }
    image->release();
    return colour;
}

} // namespace screentest

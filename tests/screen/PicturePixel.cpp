/*
 * Reads single pixels out of picture files under the sample resource root. Both public functions
 * go through pixelAt, which decodes the whole file again on each call; one then drops the alpha
 * and the other keeps nothing else. An unreadable file fails the running test but does not stop
 * it: the caller gets opaque black or an alpha of 0.
 */
#include "PicturePixel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/CCImage.h"

namespace screentest {

namespace {

// Keeps the index on the picture: for a size of 100, share 1.0 gives 100 and is cut to 99, and
// -0.1 gives 0.
int pixelIndex(int size, double share)
{
    return std::min(size - 1, std::max(0, static_cast<int>(share * size)));
}

// The picture's pixel at the shares, its alpha 255 where the picture has none; clear black
// (and a failure) when the picture cannot be read.
testkit::RGBA pixelAt(const std::string& resourceFile, double acrossShare, double downShare)
{
    engine2d::CCImage* image = new engine2d::CCImage();
    const std::string path = std::string(SAMPLE_RESOURCE_ROOT) + "/" + resourceFile;
    testkit::RGBA colour{0, 0, 0, 0};
    if (image->initWithImageFile(path.c_str()))
    {
        const bool alpha = image->hasAlpha();
        const int channels = alpha ? 4 : 3;
        const int x = pixelIndex(image->getWidth(), acrossShare);
        const int y = pixelIndex(image->getHeight(), downShare);
        // Rows follow each other from the top without padding: at width 10 with 4 channels, x 3
        // and y 2 start at byte (20 + 3) * 4 = 92.
        const unsigned char* pixel = image->getData() + (y * image->getWidth() + x) * channels;
        colour = testkit::RGBA{pixel[0], pixel[1], pixel[2], alpha ? pixel[3] : static_cast<unsigned char>(255)};
    }
    else
    {
        ADD_FAILURE() << "cannot read " << path;
    }
    image->release();
    return colour;
}

} // namespace

testkit::RGBA pictureColourAt(const std::string& resourceFile, double acrossShare, double downShare)
{
    testkit::RGBA colour = pixelAt(resourceFile, acrossShare, downShare);
    colour.a = 255;
    return colour;
}

int pictureAlphaAt(const std::string& resourceFile, double acrossShare, double downShare)
{
    return pixelAt(resourceFile, acrossShare, downShare).a;
}

} // namespace screentest

/*
 * Encodes pixels in memory as PNG or JPEG, then hands the finished bytes to one shared file
 * writer. RGBA input is first copied and divided back to straight alpha, while three-channel input
 * goes to the codec as it is. Nothing touches the disk until encoding has succeeded.
 */
#include "platform/linux/CCImageEncoder.h"

#include <cstdio>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/linux/CCImageBitmap.h"
#include "platform/linux/CCImageJpeg.h"
#include "platform/linux/CCImagePng.h"

NS_CC_BEGIN

namespace {

const char kTemporarySuffix[] = ".XXXXXX";
// A saved image is an ordinary file: readable by all, writable by its owner.
const mode_t kFileMode = 0644;

// Undoes the premultiplication of one component. Alpha 0 has no recoverable colour and would
// divide by zero, so it gives 0. A colour equal to its alpha gives full intensity; one above it
// would overshoot, hence the clamp.
unsigned char divideByAlpha(unsigned char colour, unsigned char alpha)
{
    if (alpha == 0)
    {
        return 0;
    }
    const unsigned value = (colour * CCImageBitmap::kMaxComponent + alpha / 2u) / alpha;
    return static_cast<unsigned char>(value > CCImageBitmap::kMaxComponent ? CCImageBitmap::kMaxComponent : value);
}

bool writeAll(int fd, const std::vector<unsigned char>& bytes)
{
    std::size_t written = 0;
    // One write may accept only part of the bytes, so the loop resumes after what was taken. An
    // empty vector succeeds at once.
    while (written < bytes.size())
    {
        const ssize_t count = write(fd, bytes.data() + written, bytes.size() - written);
        if (count <= 0)
        {
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

} // namespace

bool CCImageEncoder::writePng(const char* path, const unsigned char* pixels, unsigned width, unsigned height,
                              int channels)
{
    std::vector<unsigned char> encoded;
    if (channels == kRgbaChannels)
    {
        // The caller's pixels are const, so the division works on a copy. Widening before the
        // multiplication keeps the size from wrapping at 32 bits.
        std::vector<unsigned char> straight(pixels, pixels + static_cast<std::size_t>(width) * height * channels);
        unpremultiply(straight);
        return CCImagePng::encode(straight.data(), width, height, channels, encoded)
            && writeFileAtomically(path, encoded);
    }
    return CCImagePng::encode(pixels, width, height, channels, encoded) && writeFileAtomically(path, encoded);
}

bool CCImageEncoder::writeJpeg(const char* path, const unsigned char* rgb, unsigned width, unsigned height)
{
    std::vector<unsigned char> encoded;
    return CCImageJpeg::encode(rgb, width, height, CCImageJpeg::kQualityBest, encoded)
        && writeFileAtomically(path, encoded);
}

bool CCImageEncoder::writeFileAtomically(const char* path, const std::vector<unsigned char>& bytes)
{
    std::string temporary = std::string(path) + kTemporarySuffix;
    // mkstemp replaces the X characters in place, so it needs a writable string.
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0)
    {
        return false;
    }
    // mkstemp creates a file private to its owner, hence the mode change. Syncing before the
    // rename keeps the path from naming data not yet on disk.
    const bool written = fchmod(fd, kFileMode) == 0 && writeAll(fd, bytes) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || rename(temporary.c_str(), path) != 0)
    {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

void CCImageEncoder::unpremultiply(std::vector<unsigned char>& rgba)
{
    for (std::size_t i = 0; i + kRgbaChannels <= rgba.size(); i += kRgbaChannels)
    {
        const unsigned char alpha = rgba[i + 3];
        rgba[i] = divideByAlpha(rgba[i], alpha);
        rgba[i + 1] = divideByAlpha(rgba[i + 1], alpha);
        rgba[i + 2] = divideByAlpha(rgba[i + 2], alpha);
    }
}

NS_CC_END

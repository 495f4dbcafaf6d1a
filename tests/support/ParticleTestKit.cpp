/*
 * Builds inputs for particle tests: a motionless quad system, textures with and without
 * premultiplied alpha, and property lists with the encodings for embedding image data. A PNG from
 * solidPng can be passed through gzipped or zlibbed, then base64, and the result stored with
 * ParticleFile::text. Systems and textures come back autoreleased, so a caller that keeps one past
 * the pool's next drain must retain it.
 */
#include "ParticleTestKit.h"

#include <zlib.h>

#include <cstdio>
#include <stdexcept>

#include "platform/CCImage.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "textures/CCTexture2D.h"

using namespace engine2d;

namespace particlekit {

namespace {

// 15 asks for the largest window; adding 16 makes zlib write a gzip header and trailer instead of
// its own.
const int kGzipWindowBits = 15 + 16;

// Compresses in a single deflate call; windowBits picks the wrapper around the data. Throws if
// zlib cannot start or does not finish.
imagefixtures::Bytes deflated(const imagefixtures::Bytes& bytes, int windowBits)
{
    z_stream stream = {};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    {
        throw std::runtime_error("deflateInit2 failed");
    }
    // The single Z_FINISH call gets no second buffer, so the output must fit here: the bound zlib
    // gives for this input, plus 32 spare bytes.
    imagefixtures::Bytes out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    // Cut to the bytes really written. The stream is ended before the result is checked, so a
    // failure frees zlib's state too.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
    {
        throw std::runtime_error("deflate did not finish");
    }
    return out;
}

// The value must already be a tagged element. Nothing is escaped here, so a key or text goes into
// the XML as given.
std::string entry(const std::string& key, const std::string& value)
{
    return "<key>" + key + "</key>" + value + "\n";
}

} // namespace

CCParticleSystemQuad* stillQuadSystem(unsigned int total)
{
    CCParticleSystemQuad* system = new CCParticleSystemQuad();
    system->initWithTotalParticles(total);
    system->autorelease();
    system->setDuration(kCCParticleDurationInfinity);
    system->setLife(10);
    system->setEmissionRate(0);
    system->setStartSize(2);
    system->setEndSize(kCCParticleStartSizeEqualToEndSize);
    system->setStartColor({1, 1, 1, 1});
    system->setStartColorVar({0, 0, 0, 0});
    system->setEndColor({1, 1, 1, 1});
    system->setEndColorVar({0, 0, 0, 0});
    system->setPositionType(kCCPositionTypeGrouped);
    return system;
}

imagefixtures::Bytes solidPng(unsigned int side, ccColor4B colour)
{
    imagefixtures::PngFile png;
    png.width = side;
    png.height = side;
    // Four samples per pixel, in red, green, blue, alpha order: a side of 2 gives 16 samples.
    for (unsigned int i = 0; i < side * side; i++)
    {
        png.samples.insert(png.samples.end(), {colour.r, colour.g, colour.b, colour.a});
    }
    return png.bytes();
}

CCTexture2D* premultipliedTexture(unsigned int side)
{
    imagefixtures::Bytes bytes = solidPng(side, ccc4(255, 255, 255, 255));
    CCImage* image = new CCImage();
    image->initWithImageData(bytes.data(), static_cast<int>(bytes.size()), CCImage::kFmtPng, 0, 0, 8);
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithImage(image);
    // The texture has been initialised by now, so the reference from new is given up.
    image->release();
    texture->autorelease();
    return texture;
}

CCTexture2D* straightTexture(unsigned int wide, unsigned int high)
{
    // Every byte is 255, which makes each pixel opaque white; 2 by 3 pixels take 24 bytes.
    imagefixtures::Bytes pixels(wide * high * 4, 255);
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, wide, high,
                          CCSize(static_cast<float>(wide), static_cast<float>(high)));
    texture->autorelease();
    return texture;
}

ParticleFile& ParticleFile::real(const std::string& key, double value)
{
    char text[64];
    // Nine significant digits are enough to bring any float back unchanged.
    std::snprintf(text, sizeof(text), "<real>%.9g</real>", value);
    m_entries += entry(key, text);
    return *this;
}

ParticleFile& ParticleFile::integer(const std::string& key, long value)
{
    m_entries += entry(key, "<integer>" + std::to_string(value) + "</integer>");
    return *this;
}

ParticleFile& ParticleFile::text(const std::string& key, const std::string& value)
{
    m_entries += entry(key, "<string>" + value + "</string>");
    return *this;
}

ParticleFile& ParticleFile::boolean(const std::string& key, bool value)
{
    m_entries += entry(key, value ? "<true/>" : "<false/>");
    return *this;
}

std::string ParticleFile::xml() const
{
    // Entries appear in the order they were added, and a repeated key is written again, not
    // replaced.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<plist version=\"1.0\">\n<dict>\n" + m_entries + "</dict>\n</plist>\n";
}

std::string base64(const imagefixtures::Bytes& bytes)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for inputs shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3)
    {
        // Three bytes form a 24-bit number that is cut into four 6-bit indexes: 77, 97, 110 give
        // 19, 22, 5, 46, or "TWFu".
        const unsigned int n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += {kAlphabet[(n >> 18) & 63], kAlphabet[(n >> 12) & 63], kAlphabet[(n >> 6) & 63], kAlphabet[n & 63]};
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0)
    {
        // One or two bytes remain, and the missing ones count as zero bits. 77 alone becomes
        // "TQ=="; 77, 97 become "TWE=".
        const unsigned int n = (bytes[i] << 16) | (rest > 1 ? bytes[i + 1] << 8 : 0);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest > 1 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

imagefixtures::Bytes gzipped(const imagefixtures::Bytes& bytes)
{
    return deflated(bytes, kGzipWindowBits);
}

imagefixtures::Bytes zlibbed(const imagefixtures::Bytes& bytes)
{
    // Plain positive window bits select the zlib header and checksum.
    return deflated(bytes, MAX_WBITS);
}

} // namespace particlekit

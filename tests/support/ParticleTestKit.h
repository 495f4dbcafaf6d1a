#ifndef TESTS_SUPPORT_PARTICLETESTKIT_H
#define TESTS_SUPPORT_PARTICLETESTKIT_H

#include <string>

#include "ImageFixtures.h"
#include "ccTypes.h"

namespace engine2d {
class CCParticleSystemQuad;
class CCTexture2D;
}

namespace particlekit {

// A quad system of the given capacity whose particles keep still: grouped, life 10 s,
// no emission (particles are added by hand), size 2, opaque white, no spread.
engine2d::CCParticleSystemQuad* stillQuadSystem(unsigned int total);

// An opaque PNG of side x side RGBA pixels in one colour; decoded, it has premultiplied alpha.
imagefixtures::Bytes solidPng(unsigned int side, engine2d::ccColor4B colour);

// A texture decoded from solidPng: premultiplied alpha. Autoreleased.
engine2d::CCTexture2D* premultipliedTexture(unsigned int side);

// A texture made from raw RGBA pixels: no premultiplied alpha. Autoreleased.
engine2d::CCTexture2D* straightTexture(unsigned int wide, unsigned int high);

// Writes a particle property list: the entries go between the root dictionary's tags.
class ParticleFile
{
public:
    ParticleFile& real(const std::string& key, double value);
    ParticleFile& integer(const std::string& key, long value);
    ParticleFile& text(const std::string& key, const std::string& value);
    ParticleFile& boolean(const std::string& key, bool value);
    std::string xml() const;

private:
    std::string m_entries;
};

// Base64 (standard alphabet) of the bytes.
std::string base64(const imagefixtures::Bytes& bytes);
imagefixtures::Bytes gzipped(const imagefixtures::Bytes& bytes);
imagefixtures::Bytes zlibbed(const imagefixtures::Bytes& bytes);

} // namespace particlekit

#endif

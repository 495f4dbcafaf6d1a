#ifndef ENGINE2D_PARTICLE_NODES_CCPARTICLEDEFAULTTEXTURE_H
#define ENGINE2D_PARTICLE_NODES_CCPARTICLEDEFAULTTEXTURE_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCTexture2D;

// The presets' particle image: a PNG file of 32 x 32 RGBA pixels, a soft white disc that
// fades to transparent at its rim, made for this project.
extern const unsigned char __firePngData[];
extern const unsigned int kCCFirePngDataLength;

// Texture-cache key under which every preset shares the decoded image.
extern const char* const kCCFirePngDataKey;

// The shared texture, decoded on first use; null when the image cannot be decoded, in
// which case the next call tries again.
CCTexture2D* ccParticleDefaultTexture();

NS_CC_END

#endif

// Particle files from resource files: the fuzzed bytes are a particle property list beside
// a small particle image. A system that loads is stepped a few frames, drawn on its own,
// then moved into a batch node, stepped and drawn there, and taken out again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <sys/stat.h>

#include "CCDirector.h"
#include "FuzzGLContext.h"
#include "FuzzResourceRoot.h"
#include "cocoa/CCPoolManager.h"
#include "particle_nodes/CCParticleBatchNode.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

const int kSurfaceSide = 16;
const int kSteps = 4;
const float kFrameStep = 1.0f / 60;

// A 2 x 2 RGBA PNG the files can name.
const unsigned char kImagePng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d,
    0x24, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xdf, 0xc0, 0xf0,
    0x1f, 0x84, 0x19, 0x60, 0x0c, 0x00, 0x5a, 0xca, 0x09, 0xf9, 0x92, 0x41, 0xf5, 0xbf, 0x00, 0x00,
    0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};

void step(CCParticleSystem* system)
{
    for (int i = 0; i < kSteps; i++)
    {
        system->update(kFrameStep);
    }
}

void runInBatch(CCParticleSystemQuad* system)
{
    CCParticleBatchNode* batch = CCParticleBatchNode::createWithTexture(system->getTexture(), 1);
    batch->addChild(system);
    step(system);
    batch->visit();
    batch->removeChild(system, false);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::useTemporaryResourceRoot("fuzz_particle");
    fuzzkit::openHeadlessContext(kSurfaceSide);
    mkdir(fuzzkit::resourcePath("effect").c_str(), 0700);
    fuzzkit::writeResource("effect/spark.png", kImagePng, sizeof(kImagePng));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::writeResource("effect/fire.plist", data, size);
    CCPoolManager::sharedPoolManager()->push();
    std::srand(1);
    CCParticleSystemQuad* system = CCParticleSystemQuad::create("effect/fire.plist");
    if (system)
    {
        step(system);
        system->visit();
        if (system->getTexture())
        {
            runInBatch(system);
            step(system);
            system->visit();
        }
        system->unscheduleUpdate();
    }
    CCPoolManager::sharedPoolManager()->pop();
    // Embedded images are cached under the names the files give them.
    CCTextureCache::purgeSharedTextureCache();
    return 0;
}

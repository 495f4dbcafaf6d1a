// How long one frame takes when every sprite of one batch node moves (1,000 or 10,000 of
// them): every quad is recomputed, uploaded and drawn in one call, on the headless surface.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "BenchSurface.h"
#include "CCConfiguration.h"
#include "CCDirector.h"
#include "cocoa/CCPoolManager.h"
#include "platform/CCGLDispatch.h"
#include "shaders/ccGLStateCache.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteBatchNode.h"
#include "textures/CCTexture2D.h"

using namespace engine2d;

namespace {

using bench::kSurfaceWidth;
using bench::kSurfaceHeight;
const int kTextureSide = 16;
const float kSpriteSide = 12;

CCTexture2D* createTexture()
{
    std::vector<unsigned char> pixels(kTextureSide * kTextureSide * 4, 0xFF);
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, kTextureSide, kTextureSide,
                          CCSize(kTextureSide, kTextureSide));
    // Hands the reference from new to the current pool, so the caller pushes a pool before calling
    // this.
    texture->autorelease();
    return texture;
}

// Each sprite circles around its own home point, a little further every frame.
CCPoint positionAt(int sprite, float time)
{
    // The multipliers spread the homes: neighbouring sprites lie 37 across and 91 up from each
    // other until the remainder wraps them.
    const float homeX = static_cast<float>((sprite * 37) % kSurfaceWidth);
    const float homeY = static_cast<float>((sprite * 91) % kSurfaceHeight);
    // Each sprite is 0.1 radian ahead of the one before, so they do not move in step; a full
    // circle takes about 3.14 units of time.
    const float angle = time * 2 + sprite * 0.1f;
    return CCPoint(homeX + 20 * std::cos(angle), homeY + 20 * std::sin(angle));
}

void drawMovingBatch(benchmark::State& state)
{
    if (!bench::sharedBenchSurface())
    {
        state.SkipWithError("no headless GLES2 context");
        return;
    }
    CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    CCPoolManager::sharedPoolManager()->push();

    const int spriteCount = static_cast<int>(state.range(0));
    CCTexture2D* texture = createTexture();
    CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(texture, spriteCount);
    // Holds a reference of its own through all the frames, given back after the last one.
    batch->retain();
    std::vector<CCSprite*> sprites;
    for (int i = 0; i < spriteCount; i++)
    {
        CCSprite* sprite = CCSprite::createWithTexture(texture, CCRect(0, 0, kSpriteSide, kSpriteSide));
        // Three z orders are dealt out in turn, so neighbours in creation order fall into
        // different depths.
        batch->addChild(sprite, i % 3);
        sprites.push_back(sprite);
    }
    bench::setSurfaceProjection();

    bench::runFrames(state, [&](float time) {
        for (int i = 0; i < spriteCount; i++)
        {
            sprites[i]->setPosition(positionAt(i, time));
        }
        glClear(GL_COLOR_BUFFER_BIT);
        batch->visit();
        // Waits for the GPU, so that the frame includes the drawing and not just the queueing of
        // commands.
        glFinish();
    });

    batch->release();
    CCPoolManager::sharedPoolManager()->pop();
}

} // namespace

// Wall-clock time counts the wait for the GPU, which CPU time would leave out.
BENCHMARK(drawMovingBatch)->Arg(1000)->Arg(10000)->Iterations(bench::kTimedFrames)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// How long one frame of 50 skeletal armatures of 20 bones takes: every armature advances its
// movement (clock, one tween per bone with key-frame search and easing, world transforms of
// a bone tree four deep, skin transforms), measured alone and with the armatures drawn,
// their skins batched into one atlas. The armature data is made in memory: each bone has a
// looping 60-frame track of five key frames that move, turn and scale it with an easing.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchSurface.h"
#include "CCConfiguration.h"
#include "CCDirector.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/Armature/datas/CCAnimationData.h"
#include "Editor/Armature/datas/CCArmatureData.h"
#include "Editor/Armature/datas/CCBoneData.h"
#include "Editor/Armature/datas/CCFrameData.h"
#include "Editor/Armature/datas/CCMovementBoneData.h"
#include "Editor/Armature/datas/CCMovementData.h"
#include "Editor/Armature/datas/CCSpriteDisplayData.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "cocoa/CCPoolManager.h"
#include "platform/CCGLDispatch.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTexture2D.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const int kArmatures = 50;
const int kBones = 20;
const int kBranches = 4;
const int kMovementFrames = 60;
// Key frames are kMovementFrames / (kKeyFrames - 1) apart in whole frames, so this must be at
// least 2 and its value less one should divide the length evenly.
const int kKeyFrames = 5;
const int kTextureSide = 16;
const int kColumns = 10;
const char* const kArmatureName = "bench_figure";
const char* const kFrameName = "bench_part.png";

// Makes a white, opaque square, every byte being 255. The texture is autoreleased, so a caller
// that wants it beyond the current pool must see that something retains it.
CCTexture2D* createPartTexture()
{
    std::vector<unsigned char> pixels(kTextureSide * kTextureSide * 4, 255);
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, kTextureSide, kTextureSide,
                          CCSize(kTextureSide, kTextureSide));
    texture->autorelease();
    return texture;
}

// Names tie a bone to its parent and to its track, so both builders must take them from here.
std::string boneName(int index)
{
    return "bone" + std::to_string(index);
}

// Bone i hangs from bone (i - 1) / kBranches: a tree of 1, 4, 15 bones over three levels.
CCBoneData* createBoneData(int index)
{
    CCBoneData* bone = new CCBoneData();
    bone->init();
    bone->autorelease();
    bone->name = boneName(index);
    if (index > 0)
    {
        // Whole division picks the parent: bones 1 to 4 hang from bone 0, 5 to 8 from bone 1 and
        // 17 to 19 from bone 4. A parent has a lower index than its children, so registerFigure
        // adds it before them.
        bone->parentName = boneName((index - 1) / kBranches);
    }
    bone->x = index == 0 ? 0.0f : 12.0f;
    // The four children of one parent get different heights: bones 5, 6, 7 and 8 sit at 4, 8, 12
    // and 0.
    bone->y = index == 0 ? 0.0f : 4.0f * (index % kBranches);
    bone->zOrder = index;
    CCSpriteDisplayData* display = new CCSpriteDisplayData();
    display->autorelease();
    // This must be the name under which registerFigure caches the sprite frame. All the bones
    // share it, which lets their skins batch.
    display->displayName = kFrameName;
    bone->addDisplayData(display);
    return bone;
}

// Builds the key frames of one bone. The formulas mix the bone's index with the key's, so the
// bones do not all move alike, yet each run gets the same data.
CCMovementBoneData* createTrack(int index)
{
    CCMovementBoneData* track = new CCMovementBoneData();
    track->init();
    track->autorelease();
    track->name = boneName(index);
    for (int k = 0; k < kKeyFrames; k++)
    {
        CCFrameData* frame = new CCFrameData();
        frame->autorelease();
        // The keys fall on frames 0, 15, 30, 45 and 60, the last one on the movement's full
        // duration.
        frame->startFrame = k * kMovementFrames / (kKeyFrames - 1);
        frame->x = static_cast<float>((k + index) % 3);
        // The remainder runs from 0 to 4, so the skew stays within -0.2 and 0.2; bone 0 gets -0.2,
        // 0, 0.2, -0.1 and 0.1. Equal skews on both axes turn the bone without shearing it.
        frame->skewX = frame->skewY = 0.1f * static_cast<float>((k * 7 + index) % 5) - 0.2f;
        frame->scaleX = frame->scaleY = k % 2 ? 1.1f : 1.0f;
        // The sum reaches 19 + 4 = 23 at most, so the remainder changes nothing until there are
        // more bones or keys.
        frame->easingId = (index + k) % 31;
        track->addFrameData(frame);
    }
    return track;
}

// Puts the armature, its animation and its sprite frame into the shared caches under the names
// that createFigures and the bones ask for. It needs a current GL context for the texture and a
// pool for the autoreleased data, so beginRun calls it last.
void registerFigure()
{
    CCArmatureData* armature = new CCArmatureData();
    armature->init();
    armature->autorelease();
    armature->name = kArmatureName;
    armature->dataVersion = 1.0f;
    CCMovementData* movement = new CCMovementData();
    movement->autorelease();
    movement->name = "wave";
    movement->duration = kMovementFrames;
    movement->loop = true;
    for (int i = 0; i < kBones; i++)
    {
        armature->addBoneData(createBoneData(i));
        movement->addMovementBoneData(createTrack(i));
    }
    CCAnimationData* animation = new CCAnimationData();
    animation->autorelease();
    animation->name = kArmatureName;
    animation->addMovement(movement);

    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    manager->addArmatureData(kArmatureName, armature);
    manager->addAnimationData(kArmatureName, animation);
    CCTexture2D* texture = createPartTexture();
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
        CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, kTextureSide, kTextureSide)), kFrameName);
}

// The armatures on a grid under one root, each playing from a different frame.
std::vector<CCArmature*> createFigures(CCNode* root)
{
    std::vector<CCArmature*> figures;
    for (int i = 0; i < kArmatures; i++)
    {
        CCArmature* figure = CCArmature::create(kArmatureName);
        // Ten columns make five rows: figure 23 is in column 3 of row 2, at (220, 400), and the
        // last one is at (580, 720), inside the 640 x 960 surface.
        figure->setPosition(CCPoint(40.0f + 60.0f * (i % kColumns), 80.0f + 160.0f * (i / kColumns)));
        figure->getAnimation()->playByIndex(0, 0, -1, 1, 10000);
        // Figure i gets i updates ahead of the timing, from none up to 49, so the figures do not
        // all cross a key frame in the same timed frame.
        for (int skip = 0; skip < i; skip++)
        {
            figure->update(1.0f / 60);
        }
        root->addChild(figure);
        // The list holds plain pointers without a retain, so it may be used only while the root
        // keeps its children.
        figures.push_back(figure);
    }
    return figures;
}

// Returns false with the run marked as skipped when there is no context. No pool has been pushed
// by then, so the caller must return without calling endRun.
bool beginRun(benchmark::State& state)
{
    if (!bench::sharedBenchSurface())
    {
        state.SkipWithError("no headless GLES2 context");
        return false;
    }
    // This asks the driver for its limits, so the surface's context has to be current already.
    CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    CCPoolManager::sharedPoolManager()->push();
    bench::setSurfaceProjection();
    registerFigure();
    return true;
}

// Drops what beginRun set up, so that the next call of a benchmark function registers the figure
// afresh. The callers release their root first.
void endRun()
{
    CCPoolManager::sharedPoolManager()->pop();
    CCArmatureDataManager::purge();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
}

// The step is fixed and not read from a clock, so each frame asks for the same advance on a fast
// or a slow machine.
void advance(const std::vector<CCArmature*>& figures)
{
    for (CCArmature* figure : figures)
    {
        figure->update(1.0f / 60);
    }
}

void animateOnly(benchmark::State& state)
{
    if (!beginRun(state))
    {
        return;
    }
    CCNode* root = CCNode::create();
    root->retain();
    const std::vector<CCArmature*> figures = createFigures(root);
    // One drawn frame, so the surface shows that the figures are there.
    engine2d::glClear(GL_COLOR_BUFFER_BIT);
    root->visit();
    engine2d::glFinish();
    // Nothing is drawn inside the timed frames, so the check for a black surface at the end of
    // runFrames reads the frame drawn above.
    bench::runFrames(state, [&](float) { advance(figures); });
    state.counters["bones"] = kArmatures * kBones;
    root->cleanup();
    root->release();
    endRun();
}

void animateAndDraw(benchmark::State& state)
{
    if (!beginRun(state))
    {
        return;
    }
    CCNode* root = CCNode::create();
    root->retain();
    const std::vector<CCArmature*> figures = createFigures(root);
    const unsigned int drawsBefore = g_uNumberOfDraws;
    int frames = 0;
    bench::runFrames(state, [&](float) {
        advance(figures);
        engine2d::glClear(GL_COLOR_BUFFER_BIT);
        root->visit();
        // Waits for the drawing to complete, so that its cost falls within the frame that caused
        // it.
        engine2d::glFinish();
        frames++;
    });
    // The untimed frames are in both the draw count and the frame count, so the mean is right, and
    // they keep the divisor above zero.
    state.counters["draws"] = static_cast<double>(g_uNumberOfDraws - drawsBefore) / frames;
    root->cleanup();
    root->release();
    endRun();
}

} // namespace

BENCHMARK(animateOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
// Real time is used because the GL driver may work on other threads, which the CPU time of this
// one misses.
BENCHMARK(animateAndDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

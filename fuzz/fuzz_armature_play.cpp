// Armatures built from fuzzed JSON export files and played: the reader registers what it
// decodes, then the armature "hero" (when there is one) is built, given a physics body,
// played movement by movement through short and long steps, drawn, and let go. Bones name
// the sprite frames "f.png" and "g.png", which the cache holds from the start.

#include <chipmunk/chipmunk.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzLog.h"
#include "CCDirector.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/Armature/datas/CCAnimationData.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "Editor/Armature/utils/CCDataReaderHelper.h"
#include "FuzzGLContext.h"
#include "FuzzResourceRoot.h"
#include "FuzzSpriteFrames.h"
#include "cocoa/CCPoolManager.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const int kSurfaceSide = 16;
const unsigned int kMovementsPlayed = 3;
const float kSteps[] = {1.0f / 60, 1.0f / 60, 0.25f, 1.0f / 60, 0.9f, 1.0f / 60, 2.0f, 1.0f / 60};
const char* const kArmatureName = "hero";

cpSpace* s_space = nullptr;
cpBody* s_body = nullptr;

void play(CCArmature* armature)
{
    const size_t movements = armature->getAnimation()->getAnimationData()->movementNames.size();
    for (unsigned int i = 0; i < movements && i < kMovementsPlayed; i++)
    {
        armature->getAnimation()->playByIndex(static_cast<int>(i));
        for (float step : kSteps)
        {
            armature->update(step);
        }
        armature->visit();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::silenceEngineLog();
    fuzzkit::useTemporaryResourceRoot("fuzz_armature_play");
    fuzzkit::openHeadlessContext(kSurfaceSide);
    CCPoolManager::sharedPoolManager()->push();
    fuzzkit::addWhiteSpriteFrames();
    CCPoolManager::sharedPoolManager()->pop();
    s_space = cpSpaceNew();
    s_body = cpSpaceAddBody(s_space, cpBodyNewKinematic());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CCPoolManager::sharedPoolManager()->push();
    CCDataReaderHelper::addDataFromJsonCache(std::string(reinterpret_cast<const char*>(data), size));
    CCArmature* armature = CCArmature::create(kArmatureName);
    if (armature)
    {
        armature->setBody(s_body);
        play(armature);
        armature->setBody(nullptr);
        armature->cleanup();
    }
    CCPoolManager::sharedPoolManager()->pop();
    CCArmatureDataManager::sharedArmatureDataManager()->removeAll();
    return 0;
}

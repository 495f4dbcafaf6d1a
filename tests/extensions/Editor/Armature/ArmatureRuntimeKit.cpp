/*
 * Builds the input for armature tests at run time and drives the armatures made from it. A test
 * first loads a sheet, which writes a plist and its image and caches the frames, then reads an
 * export that refers to those frames by name, and then builds and advances the armature. The
 * recorder can be attached to an animation to collect its events. The armature registry is shared
 * by the whole process, so the tear-down purges it after each test.
 */
#include "ArmatureRuntimeKit.h"

#include "CCDirector.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/CCBone.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "Editor/Armature/utils/CCDataReaderHelper.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace armaturekit {

namespace {

// Gives one plist entry for a frame that is neither trimmed nor rotated: the sprite size equals
// the source size and the offset is zero. A 2 x 2 frame at (4, 4) gets the rectangle
// {{4,4},{2,2}}.
std::string frameEntry(const FrameRect& frame)
{
    const std::string size = "{" + std::to_string(frame.width) + "," + std::to_string(frame.height) + "}";
    return "<key>" + frame.name + "</key><dict><key>spriteSize</key><string>" + size
           + "</string><key>spriteOffset</key><string>{0,0}</string><key>spriteSourceSize</key><string>" + size
           + "</string><key>textureRect</key><string>{{" + std::to_string(frame.x) + "," + std::to_string(frame.y)
           + "}," + size + "}</string><key>textureRotated</key><false/><key>aliases</key><array/></dict>";
}

} // namespace

std::string spriteDisplay(const std::string& frameName)
{
    return "{\"displayType\": 0, \"name\": \"" + frameName + "\"}";
}

// The recorder is autoreleased, so a test that needs it after the pool is drained has to retain
// it.
EventRecorder* EventRecorder::create()
{
    EventRecorder* recorder = new EventRecorder();
    recorder->autorelease();
    return recorder;
}

void EventRecorder::listenTo(CCArmatureAnimation* animation)
{
    animation->setMovementEventCallFunc(this, movementEvent_selector(EventRecorder::onMovement));
    animation->setFrameEventCallFunc(this, frameEvent_selector(EventRecorder::onFrame));
}

// Both lists grow together, so the same index in each belongs to one event.
void EventRecorder::onMovement(CCArmature*, MovementEventType type, const char* movementName)
{
    movements.push_back(type);
    movementNames.push_back(movementName);
}

void EventRecorder::onFrame(CCBone* bone, const char* eventName, int originFrame, int currentFrame)
{
    // The names are copied into strings, so the record does not depend on the pointers handed to
    // the callback.
    frames.push_back(FrameEvent{bone->getName(), eventName, originFrame, currentFrame});
}

void ArmatureRuntimeTest::TearDown()
{
    // The registry goes first, while everything the base fixture set up still stands.
    CCArmatureDataManager::purge();
    spritekit::GLTest::TearDown();
}

void ArmatureRuntimeTest::readExport(const std::string& name, const std::string& content)
{
    const std::string path = dir.writeFile(name, content);
    CCDataReaderHelper::sharedDataReaderHelper()->addDataFromFile(path.c_str());
}

void ArmatureRuntimeTest::loadSheet(const std::string& sheet, const std::vector<FrameRect>& frames)
{
    std::string entries;
    for (const FrameRect& frame : frames)
    {
        entries += frameEntry(frame);
    }
    const std::string plist = dir.writeFile(
        sheet + ".plist",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" + entries
            + "</dict><key>metadata</key><dict><key>format</key><integer>3</integer><key>textureFileName</key>"
              "<string>" + sheet + ".png</string></dict></dict></plist>\n");
    // The image must be on disk before the plist is loaded, because the plist names it as its
    // texture. A failed ASSERT leaves only this helper, and the calling test runs on.
    ASSERT_TRUE(spritekit::writePatternPng(dir.pathOf(sheet + ".png")));
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(plist.c_str());
    // Nearest filtering, so every point shows one texel exactly.
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(dir.pathOf(sheet + ".png").c_str());
    ASSERT_NE(nullptr, texture);
    texture->setAliasTexParameters();
}

CCArmature* ArmatureRuntimeTest::build(const std::string& name)
{
    // A failure is noted with the name, but null is still returned, so callers check the pointer
    // before using it.
    CCArmature* armature = CCArmature::create(name.c_str());
    EXPECT_NE(nullptr, armature) << name;
    return armature;
}

void ArmatureRuntimeTest::advance(CCArmature* armature, int frames)
{
    // Takes one update per frame instead of a single long step, so the animation passes through
    // each frame time.
    for (int i = 0; i < frames; i++)
    {
        armature->update(frameTime());
    }
}

float ArmatureRuntimeTest::frameTime() const
{
    return static_cast<float>(CCDirector::sharedDirector()->getAnimationInterval());
}

} // namespace armaturekit

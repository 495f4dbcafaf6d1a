/*
 * Shortens the way from export text to the parsed data that armature tests check. A test writes
 * and reads an export through the fixture, then asks for a track or frame by the names of its
 * animation, movement and bone. These lookups go through the shared registry, which the fixture
 * purges after each test, so their pointers must not be kept beyond it.
 */
#include "ArmatureTestKit.h"

#include "Editor/Armature/datas/CCAnimationData.h"
#include "Editor/Armature/datas/CCMovementBoneData.h"
#include "Editor/Armature/datas/CCMovementData.h"
#include "Editor/Armature/utils/CCDataReaderHelper.h"
#include "SpriteTestKit.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace armaturekit {

CCArmatureDataManager* manager()
{
    return CCArmatureDataManager::sharedArmatureDataManager();
}

CCMovementBoneData* track(const std::string& animation, const std::string& movement, const std::string& bone)
{
    CCAnimationData* animationData = manager()->getAnimationData(animation.c_str());
    EXPECT_NE(nullptr, animationData) << animation;
    // A null is handed down the chain instead of being followed. If the animation is missing, the
    // movement and the bone are reported as missing too, so the first failure names the cause.
    CCMovementData* movementData = animationData ? animationData->getMovement(movement.c_str()) : nullptr;
    EXPECT_NE(nullptr, movementData) << movement;
    CCMovementBoneData* trackData = movementData ? movementData->getMovementBoneData(bone.c_str()) : nullptr;
    EXPECT_NE(nullptr, trackData) << bone;
    return trackData;
}

CCFrameData* frame(const std::string& animation, const std::string& movement, const std::string& bone, int index)
{
    CCMovementBoneData* trackData = track(animation, movement, bone);
    // Here too a missing track gives a null frame and one more failure, not a crash.
    CCFrameData* frameData = trackData ? trackData->getFrameData(index) : nullptr;
    EXPECT_NE(nullptr, frameData) << bone << " frame " << index;
    return frameData;
}

void writeSheet(const testkit::TempDir& dir, const std::string& name)
{
    // The plist and the image share the base name, and the single frame takes the 2 x 2 texels
    // from the image's top left.
    dir.writeFile(name + ".plist",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>"
                  "<key>" + name + ".png</key><dict><key>spriteSize</key><string>{2,2}</string>"
                  "<key>spriteOffset</key><string>{0,0}</string><key>spriteSourceSize</key><string>{2,2}</string>"
                  "<key>textureRect</key><string>{{0,0},{2,2}}</string><key>textureRotated</key><false/>"
                  "<key>aliases</key><array/></dict></dict><key>metadata</key><dict><key>format</key>"
                  "<integer>3</integer><key>textureFileName</key><string>" + name + ".png</string></dict></dict>"
                  "</plist>\n");
    ASSERT_TRUE(spritekit::writePatternPng(dir.pathOf(name + ".png")));
}

void ArmatureTest::TearDown()
{
    CCArmatureDataManager::purge();
}

std::string ArmatureTest::readFile(const std::string& name, const std::string& content)
{
    const std::string path = dir.writeFile(name, content);
    CCDataReaderHelper::sharedDataReaderHelper()->addDataFromFile(path.c_str());
    // Returns the same path the reader was given, so a test can refer to the file by it.
    return path;
}

} // namespace armaturekit

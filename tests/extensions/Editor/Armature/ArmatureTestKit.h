#ifndef TESTS_EXTENSIONS_EDITOR_ARMATURE_ARMATURETESTKIT_H
#define TESTS_EXTENSIONS_EDITOR_ARMATURE_ARMATURETESTKIT_H

#include <gtest/gtest.h>

#include <string>

#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "TempDir.h"

namespace engine2d {
namespace extension {
class CCAnimationData;
class CCArmatureData;
class CCFrameData;
class CCMovementBoneData;
}
}

namespace armaturekit {

engine2d::extension::CCArmatureDataManager* manager();

// The frame at the index of the named track of the named movement of an animation; fails
// the test when any of them is missing.
engine2d::extension::CCMovementBoneData* track(const std::string& animation, const std::string& movement,
                                               const std::string& bone);
engine2d::extension::CCFrameData* frame(const std::string& animation, const std::string& movement,
                                        const std::string& bone, int index);

// A sprite sheet in the directory: "<name>.plist" with one frame called "<name>.png",
// and "<name>.png" for its image.
void writeSheet(const testkit::TempDir& dir, const std::string& name);

// Ends the registry and the reader, which every armature test may have made.
class ArmatureTest : public ::testing::Test
{
protected:
    void TearDown() override;

    // Writes an export file into the temporary directory and reads it synchronously.
    std::string readFile(const std::string& name, const std::string& content);

    testkit::TempDir dir;
};

} // namespace armaturekit

#endif

#ifndef TESTS_EXTENSIONS_EDITOR_ARMATURE_ARMATURERUNTIMEKIT_H
#define TESTS_EXTENSIONS_EDITOR_ARMATURE_ARMATURERUNTIMEKIT_H

#include <string>
#include <vector>

#include "SpriteTestKit.h"
#include "TempDir.h"
#include "cocoa/CCObject.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"

namespace engine2d {
namespace extension {
class CCArmature;
class CCBone;
}
}

namespace armaturekit {

// A frame of a sheet: a rectangle of the 8 x 8 pattern image, in texels from the top left.
struct FrameRect
{
    std::string name;
    int x;
    int y;
    int width;
    int height;
};

// A sprite display object of an export file, for a frame name.
std::string spriteDisplay(const std::string& frameName);

// Records the movement and frame events of a player in the order they came.
class EventRecorder : public engine2d::CCObject
{
public:
    struct FrameEvent
    {
        std::string bone;
        std::string name;
        int originFrame;
        int currentFrame;
    };

    static EventRecorder* create();
    void listenTo(engine2d::extension::CCArmatureAnimation* animation);
    void onMovement(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                    const char* movementName);
    void onFrame(engine2d::extension::CCBone* bone, const char* eventName, int originFrame, int currentFrame);

    std::vector<engine2d::extension::MovementEventType> movements;
    std::vector<std::string> movementNames;
    std::vector<FrameEvent> frames;
};

// Armature runtime tests draw on the 64 x 64 surface of 8 x 8 points; they end the armature
// registry and the sprite singletons they touched.
class ArmatureRuntimeTest : public spritekit::GLTest
{
protected:
    void TearDown() override;

    // Writes the export file and reads it synchronously.
    void readExport(const std::string& name, const std::string& content);
    // A sheet "<sheet>.plist" over its own copy of the pattern image, loaded into the
    // sprite-frame cache: a sheet is one texture and so one atlas.
    void loadSheet(const std::string& sheet, const std::vector<FrameRect>& frames);
    // Builds the registered armature, failing the test when it cannot.
    engine2d::extension::CCArmature* build(const std::string& name);
    // Advances the armature by whole data frames, one animation interval each.
    void advance(engine2d::extension::CCArmature* armature, int frames);
    float frameTime() const;

    testkit::TempDir dir;
};

} // namespace armaturekit

#endif

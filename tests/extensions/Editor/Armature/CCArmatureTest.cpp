/*
 * Checks how an armature is built from its data, how it measures itself and what it draws. Most
 * tests load the small "hero" export, build it and compare its bones, its box or single pixels
 * with values worked out from that export. The parameterised suite puts three bones side by side
 * and counts the draw calls for different atlases and blend types. Sheets are loaded before an
 * armature is built, since its displays refer to sprite frames by name.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ArmatureRuntimeKit.h"
#include "CCDirector.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/CCBone.h"
#include "Editor/Armature/datas/CCAnimationData.h"
#include "Editor/Armature/datas/CCArmatureData.h"
#include "Editor/Armature/display/CCDisplayManager.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "LogCapture.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"

using namespace engine2d;
using namespace engine2d::extension;
using armaturekit::spriteDisplay;
using spritekit::patternTexel;
using spritekit::pointColour;

namespace {

// The colour read back wherever no skin was drawn.
const testkit::RGBA kBlack{0, 0, 0, 255};

// "hero": a body at (2, 2) showing a 2 x 2 frame of the pattern's top-left corner and an
// arm, listed before its parent, one point right and one down of the body's right edge,
// showing the frame at texels (4, 4). The first movement shows display 0 of both.
std::string heroExport()
{
    // Skins are centred on their bones, so the body at (2, 2) covers (1, 1) to (3, 3). The arm's
    // position is relative to the body, which puts it at (5, 3), covering (4, 2) to (6, 4).
    // Changing these numbers changes the expected boxes and pixels in the tests below.
    return "{\"armature_data\": [{\"name\": \"hero\", \"version\": 0.3, \"bone_data\": ["
           "{\"name\": \"arm\", \"parent\": \"body\", \"x\": 3, \"y\": 1, \"z\": 1, \"display_data\": ["
           + spriteDisplay("corner.png") + "]},"
           "{\"name\": \"body\", \"x\": 2, \"y\": 2, \"display_data\": [" + spriteDisplay("top.png") + "]}]}],"
           "\"animation_data\": [{\"name\": \"hero\", \"mov_data\": [{\"name\": \"idle\", \"dr\": 10, "
           "\"mov_bone_data\": [{\"name\": \"body\", \"frame_data\": [{\"fi\": 0}, {\"fi\": 10}]},"
           "{\"name\": \"arm\", \"frame_data\": [{\"fi\": 0}, {\"fi\": 10}]}]}]}]}";
}

class ArmatureNode : public armaturekit::ArmatureRuntimeTest
{
protected:
    void loadHero()
    {
        // Each entry is name, x, y, width and height. Mind the names: "top.png" is the image's
        // top-left corner, while "corner.png" starts at texel (4, 4).
        loadSheet("parts", {{"top.png", 0, 0, 2, 2}, {"corner.png", 4, 4, 2, 2}});
        readExport("hero.ExportJson", heroExport());
    }
};

TEST_F(ArmatureNode, BuildsParentsBeforeChildrenWhateverTheirOrder)
{
    loadHero();
    CCArmature* armature = build("hero");
    ASSERT_NE(nullptr, armature);
    CCBone* body = armature->getBone("body");
    CCBone* arm = armature->getBone("arm");
    ASSERT_NE(nullptr, body);
    ASSERT_NE(nullptr, arm);
    EXPECT_EQ(body, arm->getParentBone());
    // The child bone sits in its parent bone's children, yet its node parent is the armature.
    ASSERT_NE(nullptr, body->getChildren());
    EXPECT_TRUE(body->getChildren()->containsObject(arm));
    EXPECT_EQ(1u, body->getChildrenCount());
    EXPECT_EQ(armature, arm->getParent());
    // Only bones without a parent bone are in the top list, so the arm is absent although it comes
    // first in the export.
    ASSERT_EQ(1u, armature->getTopBoneList()->count());
    EXPECT_EQ(body, armature->getTopBoneList()->objectAtIndex(0));
    // As nodes, both bones are direct children of the armature; the bone hierarchy is kept apart
    // from the node tree.
    EXPECT_EQ(2u, armature->getChildren()->count());
    EXPECT_EQ(armature, arm->getArmature());
}

TEST_F(ArmatureNode, AnUnregisteredNameIsLoggedAndGivesNoArmature)
{
    testkit::LogCapture log;
    EXPECT_EQ(nullptr, CCArmature::create("nobody"));
    EXPECT_TRUE(log.contains("Engine2d: CCArmature: no armature data or animation data is registered under nobody"));
}

TEST_F(ArmatureNode, AnArmatureWithoutANameRegistersEmptyData)
{
    CCArmature* armature = CCArmature::create();
    ASSERT_NE(nullptr, armature);
    EXPECT_EQ("new_armature", armature->getName());
    EXPECT_EQ(0u, armature->getBoneDic()->count());
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    ASSERT_NE(nullptr, manager->getArmatureData("new_armature"));
    // Creating an armature without a name also leaves entries in the shared registry: armature
    // data without bones and animation data without movements.
    EXPECT_EQ(0u, manager->getArmatureData("new_armature")->bonesByName.count());
    ASSERT_NE(nullptr, manager->getAnimationData("new_armature"));
    EXPECT_TRUE(manager->getAnimationData("new_armature")->movementNames.empty());
}

TEST_F(ArmatureNode, DrawsItsBindPoseInOneDrawCall)
{
    loadHero();
    CCArmature* armature = build("hero");
    ASSERT_NE(nullptr, armature);

    // The counter keeps running across frames, so the test takes the difference around its own
    // drawing.
    const unsigned int drawsBefore = g_uNumberOfDraws;
    spritekit::drawFrame(armature);
    // Both skins come from the sheet "parts", hence from one atlas, and fit in one call.
    EXPECT_EQ(1u, g_uNumberOfDraws - drawsBefore);

    // The body covers points (1, 1) to (3, 3); its bottom-left point shows the frame's
    // bottom-left texel.
    EXPECT_EQ(patternTexel(0, 1), pointColour(gl, 1, 1));
    // Texel rows count down from the top and points count up from the bottom, so the upper right
    // point (2, 2) shows column 1 of row 0.
    EXPECT_EQ(patternTexel(1, 0), pointColour(gl, 2, 2));
    // The arm sits at (2 + 3, 2 + 1) and covers points (4, 2) to (6, 4).
    EXPECT_EQ(patternTexel(4, 5), pointColour(gl, 4, 2));
    EXPECT_EQ(patternTexel(5, 4), pointColour(gl, 5, 3));
    EXPECT_EQ(kBlack, pointColour(gl, 0, 0));
    // Point (3, 1) lies in the gap between the two skins: the body ends at x 3 and the arm starts
    // at x 4.
    EXPECT_EQ(kBlack, pointColour(gl, 3, 1));
    EXPECT_EQ(kBlack, pointColour(gl, 6, 6));
}

TEST_F(ArmatureNode, ContentSizeAndAnchorReferToTheDrawnArea)
{
    loadHero();
    CCArmature* armature = build("hero");
    ASSERT_NE(nullptr, armature);
    // The box joins the body's (1, 1) to (3, 3) with the arm's (4, 2) to (6, 4), which gives (1,
    // 1) to (6, 4), a size of 5 x 3.
    const CCRect box = armature->boundingBox();
    EXPECT_FLOAT_EQ(1.0f, box.origin.x);
    EXPECT_FLOAT_EQ(1.0f, box.origin.y);
    EXPECT_FLOAT_EQ(5.0f, box.size.width);
    EXPECT_FLOAT_EQ(3.0f, box.size.height);
    EXPECT_FLOAT_EQ(5.0f, armature->getContentSize().width);
    EXPECT_FLOAT_EQ(3.0f, armature->getContentSize().height);
    // The anchor is the negated origin of the box divided by its size, so it marks the armature's
    // own origin, which lies outside the drawn area.
    EXPECT_FLOAT_EQ(-1.0f / 5.0f, armature->getAnchorPoint().x);
    EXPECT_FLOAT_EQ(-1.0f / 3.0f, armature->getAnchorPoint().y);

    // Anchored at its drawn area's centre, the armature draws that area around its position.
    armature->setAnchorPoint(CCPoint(0.5f, 0.5f));
    armature->setPosition(CCPoint(4.0f, 4.0f));
    // A point is 8 pixels wide, so the point (1.5, 2.5) starts at pixel (12, 20); the 4 added to
    // each coordinate below reaches the middle of the texel.
    spritekit::drawFrame(armature);
    // The area (1, 1, 5, 3) now starts at (4 - 2.5, 4 - 1.5): the body's first point is (1.5, 2.5).
    EXPECT_EQ(patternTexel(0, 1), gl.pixel(12 + 4, 20 + 4));
    // Pixel (4, 4) is the middle of point (0, 0), outside the area that now starts at (1.5, 2.5).
    EXPECT_EQ(kBlack, gl.pixel(4, 4));
}

TEST_F(ArmatureNode, AMirroredArmatureKeepsItsOffset)
{
    loadHero();
    CCArmature* armature = build("hero");
    ASSERT_NE(nullptr, armature);
    armature->setScaleX(-1.0f);
    armature->setPosition(CCPoint(8.0f, 0.0f));
    const CCAffineTransform t = armature->nodeToParentTransform();
    // Offset (-1, -1) through scale -1 and the anchor step cancel: the drawn area is mirrored
    // about the position.
    const CCPoint bodyCorner = CCPointApplyAffineTransform(CCPoint(1.0f, 1.0f), t);
    // The corner's x of 1 is mirrored to -1 and moved by 8, which gives 7; y is not scaled and
    // stays 1.
    EXPECT_FLOAT_EQ(7.0f, bodyCorner.x);
    EXPECT_FLOAT_EQ(1.0f, bodyCorner.y);
}

TEST_F(ArmatureNode, AHiddenBoneStretchesTheBoxToTheOrigin)
{
    loadHero();
    CCArmature* armature = build("hero");
    ASSERT_NE(nullptr, armature);
    // Index -1 shows no display at all.
    armature->getBone("arm")->changeDisplayByIndex(-1, false);
    const CCRect box = armature->boundingBox();
    // The body alone would give a box from (1, 1). The hidden arm still counts as an empty
    // rectangle at (0, 0), so the box grows to (0, 0) to (3, 3).
    EXPECT_FLOAT_EQ(0.0f, box.origin.x);
    EXPECT_FLOAT_EQ(0.0f, box.origin.y);
    EXPECT_FLOAT_EQ(3.0f, box.size.width);
    EXPECT_FLOAT_EQ(3.0f, box.size.height);

    armature->getBone("body")->changeDisplayByIndex(-1, false);
    // Saved after both bones are hidden and right before the update, so the comparison tests that
    // update alone. An empty box has no size to divide by, and the anchor keeps its last value.
    const CCPoint anchorBefore = armature->getAnchorPoint();
    armature->updateOffsetPoint();
    EXPECT_TRUE(armature->boundingBox().equals(CCRectZero));
    EXPECT_TRUE(armature->getAnchorPoint().equals(anchorBefore));
}

// Runs of skins on one atlas share a draw call; a change of atlas or a blend type ends one.
struct DrawCallCase
{
    // Also becomes part of the test's name, where googletest accepts only letters, digits and
    // underscores.
    const char* name;
    const char* firstFrame;
    const char* secondFrame;
    const char* thirdFrame;
    // The blend value of the middle bone's frame; the outer two bones use 0.
    int secondBlend;
    unsigned int draws;
};

// Found by googletest through the argument's type; without it a failing case would be printed as
// raw bytes.
void PrintTo(const DrawCallCase& c, std::ostream* os)
{
    *os << c.name;
}

class ArmatureDrawCalls : public armaturekit::ArmatureRuntimeTest, public ::testing::WithParamInterface<DrawCallCase>
{
};

TEST_P(ArmatureDrawCalls, CountsOneCallPerRun)
{
    const DrawCallCase& c = GetParam();
    // "a.png" and "b.png" share one atlas and "c.png" has its own, so the choice of frames decides
    // where the atlas changes.
    loadSheet("left", {{"a.png", 0, 0, 1, 1}, {"b.png", 1, 0, 1, 1}});
    loadSheet("right", {{"c.png", 2, 0, 1, 1}});
    // z is the same number as x, so the bones are drawn from left to right, and at x 1, 3 and 5
    // they never overlap.
    auto bone = [](const std::string& name, int x, const std::string& frame) {
        // A 1 x 1 skin centred half a point in covers the point (x, 4) whole.
        return "{\"name\": \"" + name + "\", \"x\": " + std::to_string(x) + ".5, \"y\": 4.5, \"z\": "
               + std::to_string(x)
               + ", \"display_data\": [" + spriteDisplay(frame) + "]}";
    };
    auto track = [](const std::string& name, int blend) {
        return "{\"name\": \"" + name + "\", \"frame_data\": [{\"fi\": 0, \"bd\": " + std::to_string(blend) + "}]}";
    };
    readExport("runs.ExportJson",
               "{\"armature_data\": [{\"name\": \"runs\", \"version\": 0.3, \"bone_data\": [" + bone("one", 1, c.firstFrame)
                   + "," + bone("two", 3, c.secondFrame) + "," + bone("three", 5, c.thirdFrame)
                   + "]}], \"animation_data\": [{\"name\": \"runs\", \"mov_data\": [{\"name\": \"still\", \"dr\": 0, "
                     "\"mov_bone_data\": [" + track("one", 0) + "," + track("two", c.secondBlend) + ","
                   + track("three", 0) + "]}]}]}");
    CCArmature* armature = build("runs");
    ASSERT_NE(nullptr, armature);
    // The blend type is part of the movement's frame data, so the movement is played and updated
    // before drawing. The check after it makes sure the value arrived, or the count would prove
    // nothing about blending.
    armature->getAnimation()->playByIndex(0);
    armature->update(frameTime());
    EXPECT_EQ(c.secondBlend, armature->getBone("two")->getBlendType());

    const unsigned int drawsBefore = g_uNumberOfDraws;
    spritekit::drawFrame(armature);
    EXPECT_EQ(c.draws, g_uNumberOfDraws - drawsBefore);
    // A skin that was left out could also lower the count, so each of the three points must show
    // some colour.
    EXPECT_FALSE(kBlack == pointColour(gl, 1, 4));
    EXPECT_FALSE(kBlack == pointColour(gl, 3, 4));
    EXPECT_FALSE(kBlack == pointColour(gl, 5, 4));
}

// A call ends where the atlas or the blend type differs from the skin before. Frames a, c, b go
// left, right, left and need 3 calls; a, b, c change once and need 2. A different blend type in
// the middle splits one atlas into 3.
INSTANTIATE_TEST_SUITE_P(Runs, ArmatureDrawCalls,
                         ::testing::Values(DrawCallCase{"OneAtlas", "a.png", "b.png", "a.png", 0, 1},
                                           DrawCallCase{"AtlasChangesTwice", "a.png", "c.png", "b.png", 0, 3},
                                           DrawCallCase{"AdditiveBoneAlone", "a.png", "b.png", "a.png", 8, 3},
                                           DrawCallCase{"SecondAtlasAtTheEnd", "a.png", "b.png", "c.png", 0, 2}),
                         [](const ::testing::TestParamInfo<DrawCallCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

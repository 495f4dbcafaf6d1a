/*
 * Checks how the bones of a built armature combine their transforms, colours and displays with
 * those of their parents, and how the bone tree reacts to edits. Small helpers assemble exports as
 * JSON text, the runtime kit reads them under a file name, and the armature is then built by its
 * own name. Most cases start from one chain, body to arm to hand, so their expected positions all
 * follow from the same layout. Results are read from world info, render nodes and child lists,
 * either straight after the build or after an explicit update.
 */
#include <gtest/gtest.h>

#include <string>

#include "ArmatureRuntimeKit.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/CCBone.h"
#include "Editor/Armature/datas/CCBaseData.h"
#include "Editor/Armature/datas/CCFrameData.h"
#include "Editor/Armature/display/CCDisplayManager.h"
#include "base_nodes/CCRGBAProtocol.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"

using namespace engine2d;
using namespace engine2d::extension;
using armaturekit::spriteDisplay;

namespace {

const float kQuarterTurn = 1.5707964f;

// An empty parent name drops the key altogether. The values text must be empty or end in a comma
// and a space, because the display list follows it directly.
std::string boneObject(const std::string& name, const std::string& parent, const std::string& values)
{
    const std::string parentKey = parent.empty() ? "" : "\"parent\": \"" + parent + "\", ";
    return "{\"name\": \"" + name + "\", " + parentKey + values + "\"display_data\": [" + spriteDisplay("dot.png")
           + "]}";
}

// An armature of the given bones whose only movement shows display 0 of each listed track.
std::string exportOf(const std::string& name, const std::string& bones, const std::string& tracks)
{
    // The animation entry repeats the armature's name, and a duration of 0 leaves the bones
    // resting on their single key frame.
    return "{\"armature_data\": [{\"name\": \"" + name + "\", \"version\": 0.3, \"bone_data\": [" + bones
           + "]}], \"animation_data\": [{\"name\": \"" + name
           + "\", \"mov_data\": [{\"name\": \"still\", \"dr\": 0, \"mov_bone_data\": [" + tracks + "]}]}]}";
}

std::string track(const std::string& bone)
{
    // The key frame gives nothing but its index, so it adds no offset and the pose comes from the
    // bone data alone.
    return "{\"name\": \"" + bone + "\", \"frame_data\": [{\"fi\": 0}]}";
}

class Bone : public armaturekit::ArmatureRuntimeTest
{
protected:
    void SetUp() override
    {
        armaturekit::ArmatureRuntimeTest::SetUp();
        loadSheet("dots", {{"dot.png", 0, 0, 1, 1}});
    }

    // "chain": a body turned a quarter turn anticlockwise, an arm 2 along its x axis and a
    // hand 1 further along the arm.
    CCArmature* buildChain()
    {
        // The turn is written as two skews of equal size and opposite sign, which together make a
        // pure rotation without shear.
        readExport("chain.ExportJson",
                   exportOf("chain",
                            boneObject("body", "", "\"x\": 1, \"y\": 1, \"kX\": -1.5707964, \"kY\": 1.5707964, ") + ","
                                + boneObject("arm", "body", "\"x\": 2, ") + ","
                                + boneObject("hand", "arm", "\"x\": 1, "),
                            track("body") + "," + track("arm") + "," + track("hand")));
        return build("chain");
    }
};

TEST_F(Bone, AChildComposesThroughItsParentsTransform)
{
    CCArmature* armature = buildChain();
    ASSERT_NE(nullptr, armature);
    // After the body's turn its x axis points along world y, so the arm's local (2, 0) becomes (0,
    // 2) and lands at (1, 1 + 2) = (1, 3). The arm has no skew of its own and shows the body's
    // unchanged.
    CCBaseData* arm = armature->getBone("arm")->getWorldInfo();
    EXPECT_NEAR(1.0f, arm->x, 1e-5);
    EXPECT_NEAR(3.0f, arm->y, 1e-5);
    EXPECT_NEAR(-kQuarterTurn, arm->skewX, 1e-6);
    EXPECT_NEAR(kQuarterTurn, arm->skewY, 1e-6);
    // One more unit along the arm gives (1, 4). Applying the body's turn a second time would send
    // the hand to (0, 3) instead.
    CCBaseData* hand = armature->getBone("hand")->getWorldInfo();
    EXPECT_NEAR(1.0f, hand->x, 1e-5);
    EXPECT_NEAR(4.0f, hand->y, 1e-5);
    // The arm's world skew already holds the body's.
    EXPECT_NEAR(kQuarterTurn, hand->skewY, 1e-6);
}

TEST_F(Bone, ADirtyBoneWithoutNewTweenValuesKeepsItsPose)
{
    CCArmature* armature = buildChain();
    ASSERT_NE(nullptr, armature);
    CCBone* body = armature->getBone("body");
    for (int i = 0; i < 3; i++)
    {
        // The dirty flag forces a recomputation while no time passes. Were the bone's own x of 1
        // or its scale added in again each round, the world values would drift and the tween x
        // would leave 0.
        body->setTransformDirty(true);
        armature->update(0.0f);
    }
    EXPECT_NEAR(1.0f, body->getWorldInfo()->x, 1e-6);
    EXPECT_NEAR(1.0f, body->getWorldInfo()->scaleX, 1e-6);
    EXPECT_NEAR(0.0f, body->getTweenData()->x, 1e-6);
    EXPECT_NEAR(3.0f, armature->getBone("arm")->getWorldInfo()->y, 1e-5);
}

TEST_F(Bone, ABoneOfAChildArmatureComposesWithTheOuterBone)
{
    // The file name plays no part in the link: the seat's display refers to "inner", the armature
    // name inside the export.
    readExport("chain.ExportJson",
               exportOf("inner", boneObject("tip", "", "\"x\": 1, \"y\": 2, "), track("tip")));
    readExport("outer.ExportJson",
               exportOf("outer",
                        "{\"name\": \"seat\", \"x\": 3, \"y\": 4, \"display_data\": [{\"displayType\": 1, \"name\": "
                        "\"inner\"}]}",
                        track("seat")));
    CCArmature* outer = build("outer");
    ASSERT_NE(nullptr, outer);
    CCBone* seat = outer->getBone("seat");
    CCArmature* inner = seat->getChildArmature();
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ("seat_armatureChild", inner->getName());
    EXPECT_EQ(seat, inner->getParentBone());
    // Marking the outer bone dirty makes the update carry its position down into the child
    // armature: (3, 4) plus the tip's (1, 2) gives (4, 6).
    seat->setTransformDirty(true);
    outer->update(0.0f);
    CCBaseData* tip = inner->getBone("tip")->getWorldInfo();
    EXPECT_NEAR(4.0f, tip->x, 1e-5);
    EXPECT_NEAR(6.0f, tip->y, 1e-5);
}

TEST_F(Bone, TheTweenColourScalesTheDisplayedColour)
{
    CCArmature* armature = buildChain();
    ASSERT_NE(nullptr, armature);
    CCBone* body = armature->getBone("body");
    CCRGBAProtocol* display = dynamic_cast<CCRGBAProtocol*>(body->getDisplayManager()->getDisplayRenderNode());
    ASSERT_NE(nullptr, display);
    body->updateColor();
    EXPECT_EQ(255, display->getOpacity());
    EXPECT_EQ(255, display->getColor().r);

    // The tween channels act as factors out of 255, so 255 * 128 / 255 leaves an opacity of 128
    // and a green of 51.
    body->getTweenData()->a = 128;
    body->getTweenData()->g = 51;
    body->updateColor();
    EXPECT_EQ(128, display->getOpacity());
    EXPECT_EQ(51, display->getColor().g);

    // The armature's own colour cascades to the bones and through them to the displays.
    armature->setOpacity(102);
    // No call to updateColor is needed here, as setting the opacity cascades by itself. The
    // integer division gives 13056 / 255 = 51.
    EXPECT_EQ(102 * 128 / 255, display->getOpacity());
}

TEST_F(Bone, SettingTheSameZOrderDoesNotReorder)
{
    CCArmature* armature = buildChain();
    ASSERT_NE(nullptr, armature);
    CCBone* arm = armature->getBone("arm");
    // The order of arrival serves as the probe: it changes only if the bone was really reordered.
    const unsigned int arrival = arm->getOrderOfArrival();
    arm->setZOrder(arm->getZOrder());
    EXPECT_EQ(arrival, arm->getOrderOfArrival());
    arm->setZOrder(arm->getZOrder() + 1);
    EXPECT_NE(arrival, arm->getOrderOfArrival());
}

TEST_F(Bone, RemovingAChildRecursivelyDetachesAndHidesTheSubtree)
{
    CCArmature* armature = buildChain();
    ASSERT_NE(nullptr, armature);
    CCBone* body = armature->getBone("body");
    CCBone* arm = armature->getBone("arm");
    CCBone* hand = armature->getBone("hand");
    // Makes sure the hand shows something beforehand, so that the null render node below is an
    // effect of the removal.
    ASSERT_NE(nullptr, hand->getDisplayManager()->getDisplayRenderNode());
    body->removeChildBone(arm, true);
    EXPECT_EQ(nullptr, arm->getParentBone());
    EXPECT_EQ(nullptr, hand->getParentBone());
    EXPECT_EQ(0u, body->getChildren()->count());
    EXPECT_EQ(0u, arm->getChildren()->count());
    EXPECT_EQ(nullptr, arm->getDisplayManager()->getDisplayRenderNode());
    EXPECT_EQ(nullptr, hand->getDisplayManager()->getDisplayRenderNode());
}

TEST_F(Bone, ARemovedBoneLeavesTheArmature)
{
    CCArmature* armature = buildChain();
    ASSERT_NE(nullptr, armature);
    CCBone* arm = armature->getBone("arm");
    // Without recursion only the arm goes. The body and the hand remain, hence two children, and
    // the update at the end must cope with the gap in the chain.
    armature->removeBone(arm, false);
    EXPECT_EQ(nullptr, armature->getBone("arm"));
    EXPECT_EQ(2u, armature->getChildren()->count());
    EXPECT_FALSE(armature->getBone("body")->getChildren()->containsObject(arm));
    armature->update(0.0f);
}

TEST_F(Bone, ChangingTheParentMovesTheBoneBetweenTreeAndTop)
{
    CCArmature* armature = buildChain();
    ASSERT_NE(nullptr, armature);
    CCBone* hand = armature->getBone("hand");
    armature->changeBoneParent(hand, "body");
    EXPECT_EQ(armature->getBone("body"), hand->getParentBone());
    EXPECT_FALSE(armature->getBone("arm")->getChildren()->containsObject(hand));
    // A parent name that matches no bone leaves the hand without a parent and files it among the
    // top bones.
    armature->changeBoneParent(hand, "nobody");
    EXPECT_EQ(nullptr, hand->getParentBone());
    EXPECT_TRUE(armature->getTopBoneList()->containsObject(hand));
}

TEST_F(Bone, AParentChainThatLoopsIsFiledAmongTheTopBones)
{
    readExport("loop.ExportJson", exportOf("loop",
                                           boneObject("a", "b", "") + "," + boneObject("b", "a", "") + ","
                                               + boneObject("c", "c", ""),
                                           track("a")));
    CCArmature* armature = build("loop");
    ASSERT_NE(nullptr, armature);
    // The loop must neither recurse endlessly nor lose or double a bone. Here "a" and "b" name
    // each other, and "c" names itself.
    EXPECT_EQ(3u, armature->getBoneDic()->count());
    // "a" asks for its parent "b" first, whose parent "a" is still being built.
    EXPECT_EQ(armature->getBone("b"), armature->getBone("a")->getParentBone());
    EXPECT_TRUE(armature->getTopBoneList()->containsObject(armature->getBone("b")));
    EXPECT_TRUE(armature->getTopBoneList()->containsObject(armature->getBone("c")));
}

} // namespace

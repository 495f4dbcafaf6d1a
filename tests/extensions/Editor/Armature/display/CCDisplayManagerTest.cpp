/*
 * Checks how a bone's display manager switches between sprites, child armatures and particle
 * systems, and what it does when asked to hide or to show an index it lacks. The cases build a
 * one-bone armature from JSON text, which fills the shared slot and manager pointers, and then
 * change displays either directly or by playing a movement. The outcome is read from the render
 * node, the current index and the force flag. Child armature and particle cases also advance the
 * outer armature, because the bone passes updates on to what it shows.
 */
#include <gtest/gtest.h>

#include <string>

#include "../ArmatureRuntimeKit.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/CCBone.h"
#include "Editor/Armature/datas/CCFrameData.h"
#include "Editor/Armature/display/CCDisplayManager.h"
#include "Editor/Armature/display/CCSkin.h"
#include "LogCapture.h"
#include "ParticleTestKit.h"
#include "particle_nodes/CCParticleSystemQuad.h"

using namespace engine2d;
using namespace engine2d::extension;
using armaturekit::spriteDisplay;

namespace {

// "rack": one bone "slot" at (2, 3) with the given displays; its only movement shows
// display 0.
std::string rackExport(const std::string& displays, const std::string& textures = "")
{
    // Both key frames of "still" leave the display index at its default, so playing it asks for
    // display 0. "other" has an empty bone list, which leaves the slot without data while it
    // plays.
    return "{\"armature_data\": [{\"name\": \"rack\", \"version\": 0.3, \"bone_data\": [{\"name\": \"slot\", "
           "\"x\": 2, \"y\": 3, \"display_data\": [" + displays + "]}]}],"
           "\"animation_data\": [{\"name\": \"rack\", \"mov_data\": [{\"name\": \"still\", \"dr\": 10, "
           "\"mov_bone_data\": [{\"name\": \"slot\", \"frame_data\": [{\"fi\": 0}, {\"fi\": 10}]}]},"
           "{\"name\": \"other\", \"dr\": 10, \"mov_bone_data\": []}]}],"
           "\"texture_data\": [" + textures + "]}";
}

std::string threeSprites()
{
    return spriteDisplay("dot.png") + "," + spriteDisplay("dot.png") + "," + spriteDisplay("dot.png");
}

class DisplayManager : public armaturekit::ArmatureRuntimeTest
{
protected:
    void SetUp() override
    {
        armaturekit::ArmatureRuntimeTest::SetUp();
        // The sheet has to be loaded before an armature is built, since sprite displays look up
        // their frames by name; a name that is not found leaves an empty skin.
        loadSheet("dots", {{"dot.png", 0, 0, 1, 1}, {"arm.png", 2, 2, 2, 2}});
    }

    // Reads the export, builds "rack" and stores its bone and manager for the test. When the build
    // fails both pointers become null and null is returned, so callers assert on the result before
    // using them.
    CCArmature* buildRack(const std::string& displays, const std::string& textures = "")
    {
        readExport("rack.ExportJson", rackExport(displays, textures));
        CCArmature* armature = build("rack");
        slot = armature ? armature->getBone("slot") : nullptr;
        manager = slot ? slot->getDisplayManager() : nullptr;
        return armature;
    }

    CCBone* slot = nullptr;
    CCDisplayManager* manager = nullptr;
};

TEST_F(DisplayManager, HidingTwiceStillStoresTheForceFlag)
{
    ASSERT_NE(nullptr, buildRack(threeSprites()));
    manager->changeDisplayByIndex(-1, false);
    EXPECT_EQ(nullptr, manager->getDisplayRenderNode());
    EXPECT_EQ(nullptr, manager->getCurrentDecorativeDisplay());
    // The index is already -1, so nothing visible changes; the call must still record the flag
    // instead of returning early because the index is the same.
    manager->changeDisplayByIndex(-1, true);
    EXPECT_TRUE(manager->getForceChangeDisplay());
    EXPECT_EQ(-1, manager->getCurrentDisplayIndex());
}

TEST_F(DisplayManager, AForcedDisplayOutlastsKeyFramesUntilAnUnforcedChange)
{
    CCArmature* armature = buildRack(threeSprites());
    ASSERT_NE(nullptr, armature);
    slot->changeDisplayByIndex(2, true);
    armature->getAnimation()->play("still", 0);
    // Twelve steps run past the end of the 10-frame movement, so key frames asking for display 0
    // are met on the way and must not displace the forced display 2.
    advance(armature, 12);
    EXPECT_EQ(2, manager->getCurrentDisplayIndex());

    // A movement without data for the bone hides it without force.
    armature->getAnimation()->play("other");
    EXPECT_FALSE(manager->getForceChangeDisplay());
    EXPECT_EQ(-1, manager->getCurrentDisplayIndex());
}

TEST_F(DisplayManager, AnIndexBeyondTheSlotsIsLoggedAndKeepsTheDisplay)
{
    ASSERT_NE(nullptr, buildRack(threeSprites()));
    CCNode* shown = manager->getDisplayRenderNode();
    ASSERT_NE(nullptr, shown);
    // The capture has to exist before the call whose message it is to hold.
    testkit::LogCapture log;
    // Three sprites fill slots 0 to 2, so 3 is the first index out of range. The whole request is
    // refused: the force flag passed with it must not be stored either.
    manager->changeDisplayByIndex(3, true);
    EXPECT_TRUE(log.contains("Engine2d: CCDisplayManager: display index 3 is out of range for bone slot; the display is kept"));
    EXPECT_EQ(shown, manager->getDisplayRenderNode());
    EXPECT_EQ(0, manager->getCurrentDisplayIndex());
    EXPECT_FALSE(manager->getForceChangeDisplay());
}

struct DisplayNameCase
{
    const char* name;
    // "arm.psd" and "arm" both have to lead to the frame "arm.png" and to the texture data named
    // "arm".
    const char* displayName;
};

void PrintTo(const DisplayNameCase& c, std::ostream* os)
{
    *os << c.name;
}

// Takes the fixture with its rack builder from DisplayManager and adds the parameter through
// WithParamInterface, since TestWithParam would bring in a second Test base.
class DisplayNames : public DisplayManager, public ::testing::WithParamInterface<DisplayNameCase>
{
};

TEST_P(DisplayNames, FindTheFrameAndTextureDataByTheBaseName)
{
    ASSERT_NE(nullptr, buildRack(spriteDisplay(GetParam().displayName),
                                 "{\"name\": \"arm\", \"width\": 2, \"height\": 2, \"pX\": 0.25, \"pY\": 0.75}"));
    CCSkin* skin = dynamic_cast<CCSkin*>(manager->getDisplayRenderNode());
    ASSERT_NE(nullptr, skin);
    EXPECT_EQ("arm.png", skin->getDisplayName());
    EXPECT_NE(nullptr, skin->getTextureAtlas());
    EXPECT_FLOAT_EQ(0.25f, skin->getAnchorPoint().x);
    EXPECT_FLOAT_EQ(0.75f, skin->getAnchorPoint().y);
    // The pivot sits on the bone: the 2 x 2 frame spans (2 - 0.5, 3 - 1.5) to (3.5, 3.5).
    const CCRect box = manager->getBoundingBox();
    // The left edge is the bone's x less the anchor's share of the width: 2 - 0.25 * 2 = 1.5. The
    // bottom edge is 3 - 0.75 * 2 = 1.5.
    EXPECT_FLOAT_EQ(1.5f, box.origin.x);
    EXPECT_FLOAT_EQ(1.5f, box.origin.y);
    EXPECT_FLOAT_EQ(2.0f, box.size.width);
}

INSTANTIATE_TEST_SUITE_P(Names, DisplayNames,
                         ::testing::Values(DisplayNameCase{"WithAnExtension", "arm.psd"},
                                           DisplayNameCase{"WithoutAnExtension", "arm"}),
                         [](const ::testing::TestParamInfo<DisplayNameCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DisplayManager, AMissingFrameGivesAnEmptySkinThatDrawsNothing)
{
    testkit::LogCapture log;
    CCArmature* armature = buildRack(spriteDisplay("ghost.png"));
    ASSERT_NE(nullptr, armature);
    EXPECT_TRUE(log.contains("Engine2d: CCSkin: no sprite frame named ghost.png"));
    CCSkin* skin = dynamic_cast<CCSkin*>(manager->getDisplayRenderNode());
    ASSERT_NE(nullptr, skin);
    EXPECT_EQ(nullptr, skin->getTextureAtlas());
    // The draw counter is global and keeps its value from earlier work, so the test compares it
    // before and after one frame.
    const unsigned int drawsBefore = g_uNumberOfDraws;
    spritekit::drawFrame(armature);
    EXPECT_EQ(drawsBefore, g_uNumberOfDraws);
}

TEST_F(DisplayManager, SwitchingAwayFromAChildArmatureKeepsItForLater)
{
    loadSheet("inner", {{"tip.png", 0, 0, 1, 1}});
    readExport("inner.ExportJson",
               "{\"armature_data\": [{\"name\": \"inner\", \"version\": 0.3, \"bone_data\": [{\"name\": \"tip\", "
               "\"display_data\": [" + spriteDisplay("tip.png") + "]}]}], \"animation_data\": [{\"name\": \"inner\", "
               "\"mov_data\": [{\"name\": \"wave\", \"dr\": 10, \"mov_bone_data\": [{\"name\": \"tip\", "
               "\"frame_data\": [{\"fi\": 0}, {\"fi\": 10, \"x\": 1}]}]}]}]}");
    ASSERT_NE(nullptr, buildRack("{\"displayType\": 1, \"name\": \"inner\"}," + spriteDisplay("dot.png")));
    CCArmature* inner = slot->getChildArmature();
    ASSERT_NE(nullptr, inner);
    // The playing movement serves as a marker: if the child were rebuilt on the way back to
    // display 0, its current movement would not be "wave".
    inner->getAnimation()->play("wave", 0);

    slot->changeDisplayByIndex(1, false);
    // The child is reported only while its display is the current one, although the slot goes on
    // holding it.
    EXPECT_EQ(nullptr, slot->getChildArmature());
    slot->changeDisplayByIndex(0, false);
    EXPECT_EQ(inner, slot->getChildArmature());
    EXPECT_EQ("wave", inner->getAnimation()->getCurrentMovementID());
}

TEST_F(DisplayManager, AChildArmatureIsAdvancedOnlyByItsBone)
{
    loadSheet("inner", {{"tip.png", 0, 0, 1, 1}});
    readExport("inner.ExportJson",
               "{\"armature_data\": [{\"name\": \"inner\", \"version\": 0.3, \"bone_data\": [{\"name\": \"tip\", "
               "\"display_data\": [" + spriteDisplay("tip.png") + "]}]}], \"animation_data\": [{\"name\": \"inner\", "
               "\"mov_data\": [{\"name\": \"wave\", \"dr\": 10, \"mov_bone_data\": [{\"name\": \"tip\", "
               "\"frame_data\": [{\"fi\": 0}, {\"fi\": 10, \"x\": 10}]}]}]}]}");
    CCArmature* outer = buildRack("{\"displayType\": 1, \"name\": \"inner\"}");
    ASSERT_NE(nullptr, outer);
    CCArmature* inner = slot->getChildArmature();
    ASSERT_NE(nullptr, inner);
    // The tip moves from x = 0 to x = 10 over 10 frames, so its x tells directly which frame the
    // child has reached.
    inner->getAnimation()->play("wave", 0);

    // The scheduler holds no update of the child: waking it there advances nothing.
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    scheduler->resumeTarget(inner);
    for (int i = 0; i < 4; i++)
    {
        scheduler->update(frameTime());
    }
    EXPECT_FLOAT_EQ(0.0f, inner->getBone("tip")->getTweenData()->x);

    advance(outer, 4);
    // Four steps of the outer armature bring the child to frame 3, as the first step lands on
    // frame 0. A second source of updates would push x beyond 3.
    EXPECT_FLOAT_EQ(3.0f, inner->getBone("tip")->getTweenData()->x);
}

TEST_F(DisplayManager, AnArmatureShowingItselfIsRefused)
{
    testkit::LogCapture log;
    CCArmature* armature = buildRack("{\"displayType\": 1, \"name\": \"rack\"}");
    ASSERT_NE(nullptr, armature);
    // Building the child would need "rack" again inside itself without end, so the display is
    // refused while the outer armature is still built.
    EXPECT_TRUE(log.contains("Engine2d: CCDisplayFactory: armature rack cannot show itself on bone slot"));
    EXPECT_EQ(nullptr, slot->getChildArmature());
}

TEST_F(DisplayManager, HidingBeforeAnyDisplayIsShownHasNoEffect)
{
    ASSERT_NE(nullptr, buildRack(threeSprites()));
    manager->changeDisplayByIndex(-1, false);
    // With nothing shown there is no node to hide, and the request is not remembered: the display
    // shown afterwards is visible.
    manager->setVisible(false);
    EXPECT_TRUE(manager->isVisible());
    manager->changeDisplayByIndex(1, false);
    ASSERT_NE(nullptr, manager->getDisplayRenderNode());
    EXPECT_TRUE(manager->getDisplayRenderNode()->isVisible());
}

TEST_F(DisplayManager, AParticleDisplayRestartsAndFollowsItsBone)
{
    particlekit::ParticleFile file;
    file.integer("maxParticles", 8).real("duration", -1).integer("emitterType", 0).real("particleLifespan", 0.05)
        .real("startParticleSize", 1).real("finishParticleSize", 1)
        .integer("blendFuncSource", GL_ONE).integer("blendFuncDestination", GL_ONE_MINUS_SRC_ALPHA)
        .text("textureFileName", "dots.png");
    dir.writeFile("spark.plist", file.xml());
    // Slot 0 is a sprite and is shown first, so the later change to index 1 is a real switch that
    // has to start the particle system.
    CCArmature* armature = buildRack(spriteDisplay("dot.png") + ",{\"displayType\": 2, \"plist\": \"spark.plist\"}");
    ASSERT_NE(nullptr, armature);

    slot->changeDisplayByIndex(1, false);
    CCParticleSystemQuad* system = dynamic_cast<CCParticleSystemQuad*>(manager->getDisplayRenderNode());
    ASSERT_NE(nullptr, system);
    EXPECT_TRUE(system->isActive());
    // The bone is marked as changed so that the single update below carries its position (2, 3)
    // over to the particle system.
    slot->setTransformDirty(true);
    armature->update(frameTime());
    EXPECT_FLOAT_EQ(2.0f, system->getPosition().x);
    EXPECT_FLOAT_EQ(3.0f, system->getPosition().y);
    EXPECT_GT(system->getParticleCount(), 0u);
}

} // namespace

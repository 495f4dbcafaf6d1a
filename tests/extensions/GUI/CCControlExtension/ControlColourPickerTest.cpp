/*
 * Tests the combined colour picker on a sprite sheet made for the occasion. SetUp writes a plist
 * and a PNG into a temporary directory and adds that directory to the search paths, so the picker
 * created afterwards can build its panel, hue ring and colour square. Two journals record value
 * changes, one for the whole picker and one for its inner hue ring, so a test can tell who
 * reported. TearDown empties the shared frame cache and file utilities before the base fixture is
 * torn down.
 */
#include <gtest/gtest.h>

#include <string>

#include "ControlTestKit.h"
#include "GUI/CCControlExtension/CCControlColourPicker.h"
#include "GUI/CCControlExtension/CCControlHuePicker.h"
#include "GUI/CCControlExtension/CCControlSaturationBrightnessPicker.h"
#include "ImageFixtures.h"
#include "TempDir.h"
#include "platform/CCFileUtils.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const int kSheetSide = 256;
const CCPoint kPickerOrigin(240, 160);

// Builds one plist entry. A side of 10 gives the textureRect {{0,0},{10,10}}; both sizes are equal
// and the offset is zero, so the frame counts as untrimmed. Frames may overlap in the sheet's
// corner because the sheet is white throughout, but a side must stay within kSheetSide.
std::string frame(const std::string& name, int side)
{
    const std::string size = "{" + std::to_string(side) + "," + std::to_string(side) + "}";
    return "<key>" + name + "</key><dict><key>spriteOffset</key><string>{0,0}</string><key>spriteSize</key><string>" +
           size + "</string><key>spriteSourceSize</key><string>" + size +
           "</string><key>textureRect</key><string>{{0,0}," + size +
           "}</string><key>textureRotated</key><false/><key>aliases</key><array/></dict>";
}

// A stand-in for the picker's sheet: every frame is a white square of its own size.
class ControlColourPickerTest : public controlkit::ControlSceneTest
{
protected:
    void SetUp() override
    {
        controlkit::ControlSceneTest::SetUp();
        // A skipped test leaves picker null; gtest then passes over the test body but still calls
        // TearDown.
        if (IsSkipped()) return;
        dir.makeDir("extensions");
        dir.writeFile("extensions/CCControlColourPickerSpriteSheet.plist",
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" +
                          frame("menuColourPanelBackground.png", 200) + frame("huePickerBackground.png", 150) +
                          frame("colourPickerBackground.png", 100) + frame("colourPickerOverlay.png", 100) +
                          frame("colourPickerShadow.png", 100) + frame("colourPicker.png", 10) +
                          "</dict><key>metadata</key><dict><key>format</key><integer>3</integer>"
                          "<key>textureFileName</key><string>CCControlColourPickerSpriteSheet.png</string></dict>"
                          "</dict></plist>\n");
        imagefixtures::PngFile png;
        png.width = kSheetSide;
        png.height = kSheetSide;
        png.samples.assign(kSheetSide * kSheetSide * 4, 255);
        imagefixtures::writeFile(dir.pathOf("extensions/CCControlColourPickerSpriteSheet.png"), png.bytes());
        CCFileUtils::sharedFileUtils()->addSearchPath(dir.path().c_str());

        picker = CCControlColourPicker::create();
        picker->setPosition(kPickerOrigin);
        scene->addChild(picker);
        journal.listenTo(picker, CCControlEventValueChanged);
        hueJournal.listenTo(picker->getHuePicker(), CCControlEventValueChanged);
    }

    void TearDown() override
    {
        // Both are shared by the whole process, so this test's frames and search path would
        // otherwise reach later tests.
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCFileUtils::purgeFileUtils();
        controlkit::ControlSceneTest::TearDown();
    }

    testkit::TempDir dir;
    CCControlColourPicker* picker = nullptr;
    controlkit::EventJournal journal;
    controlkit::EventJournal hueJournal;
};

TEST_F(ControlColourPickerTest, IsBuiltFromItsSheet)
{
    ASSERT_NE(nullptr, picker->getBackground());
    ASSERT_NE(nullptr, picker->getHuePicker());
    ASSERT_NE(nullptr, picker->getcolourPicker());
    EXPECT_TRUE(picker->getContentSize().equals(CCSize(200, 200)));
    // Half the 200-point panel is 100, so the start points lie 8 and 28 points in from its lower
    // left corner at (-100, -100).
    EXPECT_TRUE(picker->getHuePicker()->getStartPos().equals(CCPoint(-92, -92)));
    EXPECT_TRUE(picker->getcolourPicker()->getStartPos().equals(CCPoint(-72, -72)));
}

TEST_F(ControlColourPickerTest, SettingAColourMovesThePickersWithoutAnEvent)
{
    // Pure blue has hue 240, and the square's background takes that hue at full strength, hence
    // blue at 255.
    picker->setColor(ccc3(0, 0, 255));
    EXPECT_FLOAT_EQ(240, picker->getHuePicker()->getHue());
    EXPECT_EQ(255, picker->getcolourPicker()->getBackground()->getColor().b);
    EXPECT_TRUE(journal.events.empty());
    EXPECT_TRUE(hueJournal.events.empty());
}

TEST_F(ControlColourPickerTest, DraggingTheRingReportsFromBothAndTintsThePicker)
{
    // The ring's touch zone is measured from (-10, 0) in the picker's space; both touches lie 70
    // points from there, one to the right and one above.
    touchBegin(kPickerOrigin.x - 10 + 70, kPickerOrigin.y);
    EXPECT_EQ(1u, hueJournal.events.size());
    EXPECT_EQ(1u, journal.events.size());
    touchMove(kPickerOrigin.x - 10, kPickerOrigin.y + 70);
    EXPECT_EQ(2u, hueJournal.events.size());
    EXPECT_EQ(2u, journal.events.size());
    touchEnd(kPickerOrigin.x - 10, kPickerOrigin.y + 70);
    // No saturation or brightness yet: the colour stays black whatever the hue.
    EXPECT_EQ(0, picker->getColor().r);
    EXPECT_GT(picker->getHuePicker()->getHue(), 0);
}

} // namespace

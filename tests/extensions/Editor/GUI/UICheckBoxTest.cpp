/*
 * Drives one check box with simulated touches and checks its state, its images and the order of
 * what it reports. The fixture builds the box with five images and hooks a single journal to both
 * its touch listeners and its select event, so touch entries and toggle entries land in one
 * ordered list. Tests act through taps or setters, then read the selected flag, the visibility and
 * scale of the separate renderers, or the journal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Editor/GUI/UICheckBox.h"
#include "WidgetTestKit.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;
using widgetkit::Journal;

namespace {

class CheckBoxJournal : public Journal
{
public:
    void onState(CCObject* sender, CheckBoxEventType type) { onEvent(sender, type); }
};

class UICheckBoxTest : public widgetkit::WidgetScreenTest
{
protected:
    UICheckBox* placedCheckBox()
    {
        UICheckBox* box = UICheckBox::create();
        // The images differ in size on purpose: a width of 40 can only come from a background, and
        // a cross of 20 needs twice the scale of a background to fill the same box.
        box->loadTextures(solidImage("bg.png", 40, 40, 100, 100, 100).c_str(),
                          solidImage("bg-sel.png", 50, 50, 150, 150, 150).c_str(),
                          solidImage("cross.png", 20, 20, 0, 255, 0).c_str(),
                          solidImage("bg-dis.png", 40, 40, 50, 50, 50).c_str(),
                          solidImage("cross-dis.png", 20, 20, 0, 80, 0).c_str());
        box->setPosition(CCPoint(160, 240));
        box->setTouchEnabled(true);
        layer->addWidget(box);
        journal.listenTo(box);
        box->addEventListener(&journal, checkboxselectedeventselector(CheckBoxJournal::onState));
        return box;
    }

    CheckBoxJournal journal;
};

TEST_F(UICheckBoxTest, ANewCheckBoxIsUnselectedAndSizedByItsBackground)
{
    UICheckBox* box = placedCheckBox();
    EXPECT_FALSE(box->getSelectedState());
    EXPECT_FALSE(box->getFrontCrossRenderer()->isVisible());
    EXPECT_FLOAT_EQ(40, box->getSize().width);
    // The selected background is 50 wide but keeps scale 1, because images are not fitted to the
    // box while its size follows the content.
    EXPECT_FLOAT_EQ(1, box->getBackGroundSelectedRenderer()->getScaleX());
    EXPECT_EQ("CheckBox", box->getDescription());
}

TEST_F(UICheckBoxTest, EachCompletedTapToggles)
{
    UICheckBox* box = placedCheckBox();
    tap(160, 240);
    EXPECT_TRUE(box->getSelectedState());
    EXPECT_TRUE(box->getFrontCrossRenderer()->isVisible());
    tap(165, 245);
    EXPECT_FALSE(box->getSelectedState());
    EXPECT_FALSE(box->getFrontCrossRenderer()->isVisible());
    // The toggle is reported after the release and its touch event, so a select listener runs
    // last. Selecting gives event 0, unselecting event 1.
    const std::vector<std::string> expected = {"push", "touch 0", "release", "touch 2", "event 0",
                                               "push", "touch 0", "release", "touch 2", "event 1"};
    EXPECT_EQ(expected, journal.entries);
}

TEST_F(UICheckBoxTest, ATouchThatSlidesOffTogglesNothingAndReportsNoCancel)
{
    UICheckBox* box = placedCheckBox();
    down(160, 240);
    EXPECT_TRUE(box->getBackGroundSelectedRenderer()->isVisible());
    // 140 points right of the centre, well past the 20 points of half the box's width.
    move(300, 240);
    up(300, 240);
    EXPECT_FALSE(box->getSelectedState());
    EXPECT_TRUE(box->getBackGroundRenderer()->isVisible());
    // The slide ends with the move's touch 1; lifting the finger outside adds no entry.
    const std::vector<std::string> expected = {"push", "touch 0", "move", "touch 1"};
    EXPECT_EQ(expected, journal.entries);
}

TEST_F(UICheckBoxTest, DisablingASelectedBoxShowsTheDisabledCrossUntilTheNextToggle)
{
    UICheckBox* box = placedCheckBox();
    box->setSelectedState(true);
    box->setBright(false);
    EXPECT_TRUE(box->getBackGroundDisabledRenderer()->isVisible());
    EXPECT_TRUE(box->getFrontCrossDisabledRenderer()->isVisible());
    EXPECT_FALSE(box->getFrontCrossRenderer()->isVisible());
    EXPECT_FALSE(box->getBackGroundRenderer()->isVisible());

    // Brightness restores the normal background, but neither cross is shown.
    box->setBright(true);
    EXPECT_TRUE(box->getBackGroundRenderer()->isVisible());
    EXPECT_FALSE(box->getFrontCrossDisabledRenderer()->isVisible());
    EXPECT_FALSE(box->getFrontCrossRenderer()->isVisible());
}

TEST_F(UICheckBoxTest, ACustomSizeStretchesEveryImage)
{
    UICheckBox* box = placedCheckBox();
    // The given size counts only once the box stops following its content.
    box->ignoreContentAdaptWithSize(false);
    box->setSize(CCSize(80, 20));
    // Each image is scaled from its own size: 80 / 40 = 2 and 20 / 40 = 0.5 for the background, 80
    // / 20 = 4 for the cross.
    EXPECT_FLOAT_EQ(2, box->getBackGroundRenderer()->getScaleX());
    EXPECT_FLOAT_EQ(0.5f, box->getBackGroundRenderer()->getScaleY());
    EXPECT_FLOAT_EQ(4, box->getFrontCrossRenderer()->getScaleX());
    box->setFlipX(true);
    EXPECT_TRUE(box->isFlipX());
    EXPECT_TRUE(box->getFrontCrossDisabledRenderer()->isFlipX());
}

} // namespace

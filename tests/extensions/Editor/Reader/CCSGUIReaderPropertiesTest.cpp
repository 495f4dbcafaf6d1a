// The keys of each widget class in a layout file, read into the widget they describe.

#include <gtest/gtest.h>

#include <string>

#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UICCLabelAtlas.h"
#include "Editor/GUI/UICCTextField.h"
#include "Editor/GUI/UICheckBox.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILabelAtlas.h"
#include "Editor/GUI/UILabelBMFont.h"
#include "Editor/GUI/UILoadingBar.h"
#include "Editor/GUI/UIPageView.h"
#include "Editor/GUI/UIScrollView.h"
#include "Editor/GUI/UISlider.h"
#include "Editor/GUI/UITextField.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "LayoutFileKit.h"
#include "LogCapture.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "layers_scenes_transitions_nodes/CCLayerGradient.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;
using layoutkit::json;
using layoutkit::node;
using resgen::LayoutWriter;

namespace {

// A bitmap font with the single glyph 65, "A", so test texts may use only that letter. It names
// page.png as its 2 x 2 page, which a test must create beside the font file.
const char kFontFile[] = "info face=\"Probe\" size=8\n"
                         "common lineHeight=8 base=6 scaleW=2 scaleH=2 pages=1 packed=0\n"
                         "page id=0 file=\"page.png\"\n"
                         "chars count=1\n"
                         "char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=1 xadvance=6 page=0 chnl=15\n";

// Images beside the layouts: "a.png" 40 x 20 and "b.png" 10 x 10; the cached frame
// "frame.png" is 50 x 20.
class CCSGUIReaderProperties : public layoutkit::LayoutFileTest
{
protected:
    void SetUp() override
    {
        layoutkit::LayoutFileTest::SetUp();
        // An assertion or skip in the base SetUp returns only from that function, so the outcome
        // is checked before images are written.
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        // The three widths 40, 10 and 50 differ on purpose: a test can tell from a width alone
        // which image a widget loaded.
        solidImage("ui/a.png", 40, 20, 255, 0, 0);
        solidImage("ui/b.png", 10, 10, 0, 255, 0);
        addFrame("frame.png", 50, 20);
    }

    // Reads a file whose root panel holds one widget of the class with those options.
    template <typename T>
    T* readOne(const std::string& classname, const char* options, const std::string& version = LayoutWriter::kVersion)
    {
        // The root panel is written first and "w" names it as its parent. The version goes into
        // the file because the reader expects other keys in older layouts; two reads of one class
        // in a test use the same file name.
        LayoutWriter writer(480, 320);
        writer.version(version);
        writer.widget(node("Panel_root", "Panel", "")).widget(node("w", classname, "Panel_root", json(options)));
        UIWidget* root = read(classname + ".json", writer.bytes());
        // ASSERT macros return void and cannot be used in a function with a result. Failures are
        // therefore only recorded here, and the caller must check the returned pointer before
        // using it.
        EXPECT_NE(nullptr, root);
        T* widget = root ? dynamic_cast<T*>(root->getChildByName("w")) : nullptr;
        EXPECT_NE(nullptr, widget) << classname;
        return widget;
    }
};

TEST_F(CCSGUIReaderProperties, CommonAndColourKeysReachEveryWidget)
{
    UIImageView* image = readOne<UIImageView>("ImageView", R"({"ignoreSize": false, "width": 40, "height": 30,
        "tag": 7, "actiontag": 9, "x": 11, "y": 12, "scaleX": 2, "scaleY": 3, "rotation": 45, "visible": false,
        "ZOrder": 4, "opacity": 100, "colorR": 10, "anchorPointX": 0.2, "flipX": true, "flipY": 1,
        "fileNameData": {"resourceType": 0, "path": "a.png"}})");
    ASSERT_NE(nullptr, image);
    // With ignoreSize false the file's size wins over the image's: the height is 30 although a.png
    // is 20 high.
    EXPECT_FALSE(image->isIgnoreContentAdaptWithSize());
    EXPECT_FLOAT_EQ(40, image->getSize().width);
    EXPECT_FLOAT_EQ(30, image->getSize().height);
    EXPECT_EQ(7, image->getTag());
    EXPECT_EQ(9, image->getActionTag());
    // The options carry no touch key, so the widget is not touchable.
    EXPECT_FALSE(image->isTouchEnabled());
    EXPECT_FLOAT_EQ(11, image->getPosition().x);
    EXPECT_FLOAT_EQ(12, image->getPosition().y);
    EXPECT_FLOAT_EQ(2, image->getScaleX());
    EXPECT_FLOAT_EQ(3, image->getScaleY());
    EXPECT_FLOAT_EQ(45, image->getRotation());
    EXPECT_FALSE(image->isVisible());
    EXPECT_EQ(4, image->getZOrder());
    EXPECT_EQ(100, image->getOpacity());
    EXPECT_EQ(10, image->getColor().r);
    // colorG is absent and reads as 255, so a file may name only the channels it changes. The
    // absent anchorPointY likewise leaves 0.5.
    EXPECT_EQ(255, image->getColor().g);
    EXPECT_FLOAT_EQ(0.2f, image->getAnchorPoint().x);
    EXPECT_FLOAT_EQ(0.5f, image->getAnchorPoint().y);
    EXPECT_TRUE(image->isFlipX());
    // A flag given as a number counts as false.
    EXPECT_FALSE(image->isFlipY());
}

TEST_F(CCSGUIReaderProperties, TextButtonTakesTheButtonKeysThenItsTitle)
{
    UIButton* button = readOne<UIButton>("TextButton", R"({"scale9Enable": true, "capInsetsX": 2, "capInsetsY": 3,
        "capInsetsWidth": 4, "capInsetsHeight": 5, "scale9Width": 90, "scale9Height": 44,
        "normalData": {"resourceType": 0, "path": "a.png"}, "pressedData": {"resourceType": 1, "path": "frame.png"},
        "disabledData": {"resourceType": 0, "path": "b.png"},
        "text": "OK", "textColorR": 12, "textColorB": 34, "fontSize": 18, "fontName": "Probe Sans"})");
    ASSERT_NE(nullptr, button);
    EXPECT_TRUE(button->isScale9Enabled());
    // The scale-nine size decides the widget's size, 90 x 44, while the texture size checked below
    // stays that of a.png, 40 wide.
    EXPECT_FLOAT_EQ(90, button->getSize().width);
    EXPECT_FLOAT_EQ(44, button->getSize().height);
    // With scale nine enabled the renderer is a CCScale9Sprite, which is where the cap insets can
    // be read back. One value from the origin and one from the size show that both parts arrived.
    CCScale9Sprite* normal = dynamic_cast<CCScale9Sprite*>(button->getNormalRenderer());
    ASSERT_NE(nullptr, normal);
    EXPECT_FLOAT_EQ(2, normal->getCapInsets().origin.x);
    EXPECT_FLOAT_EQ(5, normal->getCapInsets().size.height);
    EXPECT_FLOAT_EQ(40, button->getNormalTextureSize().width);
    EXPECT_STREQ("OK", button->getTitleText());
    EXPECT_EQ(12, button->getTitleColor().r);
    // The title's green key is left out and falls back to 255, like a widget's own colour.
    EXPECT_EQ(255, button->getTitleColor().g);
    EXPECT_EQ(34, button->getTitleColor().b);
    EXPECT_FLOAT_EQ(18, button->getTitleRenderer()->getFontSize());
    EXPECT_STREQ("Probe Sans", button->getTitleRenderer()->getFontName());
}

TEST_F(CCSGUIReaderProperties, OldButtonLoadsItsThreeImagesInOneCall)
{
    UIButton* button =
        readOne<UIButton>("Button", R"({"normal": "a.png", "pressed": "b.png", "disabled": "a.png"})", "0.2.4.9");
    ASSERT_NE(nullptr, button);
    EXPECT_FLOAT_EQ(40, button->getNormalTextureSize().width);
    EXPECT_FLOAT_EQ(10, button->getPressedRenderer()->getContentSize().width);
}

TEST_F(CCSGUIReaderProperties, CheckBoxLoadsItsFiveImages)
{
    UICheckBox* box = readOne<UICheckBox>("CheckBox", R"({
        "backGroundBoxData": {"resourceType": 0, "path": "a.png"},
        "backGroundBoxSelectedData": {"resourceType": 0, "path": "b.png"},
        "frontCrossData": {"resourceType": 1, "path": "frame.png"},
        "backGroundBoxDisabledData": {"resourceType": 0, "path": "b.png"},
        "frontCrossDisabledData": {"resourceType": 0, "path": "a.png"}})");
    ASSERT_NE(nullptr, box);
    // The widths show which image each slot received: 40 for a.png, 10 for b.png and 50 for the
    // frame, which comes from the sprite-frame cache because its resourceType is 1.
    EXPECT_FLOAT_EQ(40, box->getBackGroundRenderer()->getContentSize().width);
    EXPECT_FLOAT_EQ(10, box->getBackGroundSelectedRenderer()->getContentSize().width);
    EXPECT_FLOAT_EQ(50, box->getFrontCrossRenderer()->getContentSize().width);
    EXPECT_FLOAT_EQ(10, box->getBackGroundDisabledRenderer()->getContentSize().width);
    EXPECT_FLOAT_EQ(40, box->getFrontCrossDisabledRenderer()->getContentSize().width);
}

TEST_F(CCSGUIReaderProperties, LabelTakesTextFontAndColour)
{
    UILabel* label = readOne<UILabel>("Label", R"({"touchScaleEnable": true, "text": "hello", "fontSize": 22,
        "fontName": "Probe Sans", "colorG": 40})");
    ASSERT_NE(nullptr, label);
    EXPECT_TRUE(label->isTouchScaleChangeEnabled());
    EXPECT_STREQ("hello", label->getStringValue());
    EXPECT_FLOAT_EQ(22, label->getLabelRenderer()->getFontSize());
    EXPECT_STREQ("Probe Sans", label->getLabelRenderer()->getFontName());
    // Only green is given, so it is 40 while red stays at 255.
    EXPECT_EQ(40, label->getColor().g);
    EXPECT_EQ(255, label->getColor().r);
}

TEST_F(CCSGUIReaderProperties, TextAreaTakesItsAreaAndAlignmentsAndLeavesOutUnknownOnes)
{
    // The capture must exist before the file is read, since the message is logged during reading.
    testkit::LogCapture log;
    UILabel* area = readOne<UILabel>("TextArea", R"({"text": "a b c", "areaWidth": 120, "areaHeight": 60,
        "hAlignment": 2, "vAlignment": 9})");
    ASSERT_NE(nullptr, area);
    EXPECT_FLOAT_EQ(120, area->getLabelRenderer()->getDimensions().width);
    EXPECT_FLOAT_EQ(60, area->getLabelRenderer()->getDimensions().height);
    // Value 2 is a known alignment and becomes right. Value 9 is not, so the label keeps its top
    // alignment and the reader logs the key it dropped.
    EXPECT_EQ(kCCTextAlignmentRight, area->getLabelRenderer()->getHorizontalAlignment());
    EXPECT_EQ(kCCVerticalTextAlignmentTop, area->getLabelRenderer()->getVerticalAlignment());
    EXPECT_TRUE(log.contains("Engine2d: UI layout: vAlignment 9 is not a known value; the key is left out"));
}

// One set of LabelAtlas options and the string the widget should answer after reading them.
struct AtlasCase
{
    const char* name;
    const char* options;
    // The text from stringValue if the reader accepted the keys.
    const char* shown;
};

// Adds the case parameter to the reader fixture, so each row gets its own images and its own
// layout file.
class CCSGUIReaderLabelAtlas : public CCSGUIReaderProperties, public ::testing::WithParamInterface<AtlasCase>
{
};

TEST_P(CCSGUIReaderLabelAtlas, NeedsAllFiveKeysAndAFileMap)
{
    UILabelAtlas* atlas = readOne<UILabelAtlas>("LabelAtlas", GetParam().options);
    ASSERT_NE(nullptr, atlas);
    EXPECT_STREQ(GetParam().shown, atlas->getStringValue());
}

// The five keys are stringValue, charMapFile, itemWidth, itemHeight and startCharMap; the image
// itself comes from charMapFileData. In AllFive, b.png is 10 x 10 and splits into two cells of 5 x
// 10, which starting at "0" stand for "0" and "1", enough to show "10". The other rows lack one
// key or point to a cached frame, and their text is not taken.
INSTANTIATE_TEST_SUITE_P(
    Keys, CCSGUIReaderLabelAtlas,
    ::testing::Values(AtlasCase{"AllFive",
                                R"({"stringValue": "10", "charMapFile": "", "itemWidth": 5, "itemHeight": 10,
                                    "startCharMap": "0", "charMapFileData": {"resourceType": 0, "path": "b.png"}})",
                                "10"},
                      AtlasCase{"NoItemHeight",
                                R"({"stringValue": "10", "charMapFile": "", "itemWidth": 5, "startCharMap": "0",
                                    "charMapFileData": {"resourceType": 0, "path": "b.png"}})",
                                ""},
                      AtlasCase{"FrameMap",
                                R"({"stringValue": "10", "charMapFile": "", "itemWidth": 5, "itemHeight": 10,
                                    "startCharMap": "0", "charMapFileData": {"resourceType": 1, "path": "frame.png"}})",
                                ""}),
    [](const ::testing::TestParamInfo<AtlasCase>& info) { return std::string(info.param.name); });

TEST_F(CCSGUIReaderProperties, BitmapFontLabelTakesAFileFontAndRefusesAFrame)
{
    // The font and its page go into the same directory as the layout, because the path in the
    // options and the page name in the font are both relative.
    dir.writeFile("ui/probe.fnt", kFontFile);
    solidImage("ui/page.png", 2, 2, 255, 255, 255);
    UILabelBMFont* label = readOne<UILabelBMFont>(
        "LabelBMFont", R"({"fileNameData": {"resourceType": 0, "path": "probe.fnt"}, "text": "AA"})");
    ASSERT_NE(nullptr, label);
    EXPECT_STREQ("AA", label->getStringValue());

    // Created after the first read, so the message found below can only come from the second one.
    testkit::LogCapture log;
    label = readOne<UILabelBMFont>("LabelBMFont",
                                   R"({"fileNameData": {"resourceType": 1, "path": "probe.fnt"}, "text": "AA"})");
    ASSERT_NE(nullptr, label);
    // A font cannot come from a cached frame, so the reader refuses resourceType 1. The text key
    // is then without effect too.
    EXPECT_STREQ("", label->getStringValue());
    EXPECT_TRUE(log.contains("Engine2d: Wrong res type of LabelBMFont!"));
}

TEST_F(CCSGUIReaderProperties, LoadingBarTakesItsImageScaleNineDirectionAndPercent)
{
    UILoadingBar* bar = readOne<UILoadingBar>("LoadingBar", R"({"textureData": {"resourceType": 0, "path": "a.png"},
        "scale9Enable": true, "width": 200, "height": 30, "direction": 1, "percent": 40})");
    ASSERT_NE(nullptr, bar);
    EXPECT_TRUE(bar->isScale9Enabled());
    // Direction 1 in the file stands for a bar that is anchored to the right.
    EXPECT_EQ(LoadingBarTypeRight, bar->getDirection());
    EXPECT_EQ(40, bar->getPercent());
    // With scale nine enabled the width comes from the file, 200, and not from the 40 wide image.
    EXPECT_FLOAT_EQ(200, bar->getSize().width);

    // An older layout's scale9Enable is not applied to a loading bar, so its full length stays the
    // image's 40.
    UILoadingBar* old = readOne<UILoadingBar>("LoadingBar", R"({"texture": "a.png", "scale9Enable": true})", "0.2.4.9");
    ASSERT_NE(nullptr, old);
    EXPECT_FALSE(old->isScale9Enabled());
    EXPECT_FLOAT_EQ(40, old->getTotalLength());
}

TEST_F(CCSGUIReaderProperties, NewImageViewWithoutScaleNineKeyIsPlainAfterItsImage)
{
    UIImageView* plain = readOne<UIImageView>("ImageView", R"({"fileNameData": {"resourceType": 0, "path": "a.png"}})");
    ASSERT_NE(nullptr, plain);
    // Without the scale9Enable key the view ends up plain and takes its size from the image, 40
    // wide.
    EXPECT_FALSE(plain->isScale9Enabled());
    EXPECT_FLOAT_EQ(40, plain->getSize().width);

    // An older layout names its image in fileName and does honour the scale-nine keys here, unlike
    // the loading bar: the size becomes 100 wide and the left inset 3.
    UIImageView* old = readOne<UIImageView>("ImageView", R"({"fileName": "a.png", "scale9Enable": true,
        "scale9Width": 100, "scale9Height": 50, "capInsetsX": 3})", "0.2.4.9");
    ASSERT_NE(nullptr, old);
    EXPECT_TRUE(old->isScale9Enabled());
    EXPECT_FLOAT_EQ(100, old->getSize().width);
    CCScale9Sprite* image = dynamic_cast<CCScale9Sprite*>(old->getVirtualRenderer());
    ASSERT_NE(nullptr, image);
    EXPECT_FLOAT_EQ(3, image->getCapInsets().origin.x);
}

TEST_F(CCSGUIReaderProperties, NewSliderLoadsItsBarOnlyWithTheOldBarKeyPresent)
{
    // barFileNameData describes the bar image, but the key barFileName is absent. The reader takes
    // that key's presence as the condition for loading the bar, so the bar stays 0 wide while the
    // ball, progress image and percent are still read.
    const char* withoutKey = R"({"barFileNameData": {"resourceType": 0, "path": "a.png"}, "percent": 30,
        "ballNormalData": {"resourceType": 0, "path": "b.png"},
        "progressBarData": {"resourceType": 0, "path": "a.png"}})";
    UISlider* slider = readOne<UISlider>("Slider", withoutKey);
    ASSERT_NE(nullptr, slider);
    EXPECT_FLOAT_EQ(0, slider->getBarRenderer()->getContentSize().width);
    EXPECT_EQ(30, slider->getPercent());
    EXPECT_FLOAT_EQ(10, slider->getSlidBallNormalRenderer()->getContentSize().width);
    // The progress image shows 30 % of its 40 points.
    EXPECT_FLOAT_EQ(12, slider->getProgressBarRenderer()->getContentSize().width);
    // The percent shortens only the width; the height stays the full 20 of a.png.
    EXPECT_FLOAT_EQ(20, slider->getProgressBarRenderer()->getContentSize().height);

    // Here barFileName is present, so the bar loads. Its length key becomes the widget's width,
    // 150.
    UISlider* withKey = readOne<UISlider>("Slider", R"({"barFileName": "", "barTextureScale9Enable": true,
        "height": 20, "length": 150, "barFileNameData": {"resourceType": 0, "path": "a.png"}})");
    ASSERT_NE(nullptr, withKey);
    EXPECT_TRUE(withKey->isScale9Enabled());
    EXPECT_FLOAT_EQ(150, withKey->getSize().width);
    EXPECT_FLOAT_EQ(20, withKey->getSize().height);
}

TEST_F(CCSGUIReaderProperties, TextFieldTakesPlaceHolderLengthAndPassword)
{
    UITextField* field = readOne<UITextField>("TextField", R"({"placeHolder": "name", "text": "abcdef",
        "fontSize": 16, "touchSizeWidth": 100, "touchSizeHeight": 40, "maxLengthEnable": true, "maxLength": 4,
        "passwordEnable": true, "passwordStyleText": "#"})");
    ASSERT_NE(nullptr, field);
    EXPECT_TRUE(field->isMaxLengthEnabled());
    // The limit is 4 but the text has 6 characters: as the last check shows, the text from the
    // file is kept whole and not cut to the limit.
    EXPECT_EQ(4, field->getMaxLength());
    EXPECT_TRUE(field->isPasswordEnabled());
    EXPECT_STREQ("#", field->getTextFieldRenderer()->getPasswordStyleText());
    // The touch area is a setting of its own, given by touchSizeWidth and touchSizeHeight, and is
    // flagged as set once the file supplies it.
    EXPECT_TRUE(field->isTouchSizeSet());
    EXPECT_FLOAT_EQ(100, field->getTouchSize().width);
    EXPECT_STREQ("abcdef", field->getStringValue());
}

TEST_F(CCSGUIReaderProperties, PanelColourLayerWithoutOpacityIsInvisibleAndItsVectorIsZero)
{
    Layout* solid = readOne<Layout>("Panel", R"({"width": 100, "height": 50, "colorType": 1, "bgColorR": 200,
        "clipAble": true, "backGroundImageData": {"resourceType": 0, "path": "a.png"}})");
    ASSERT_NE(nullptr, solid);
    EXPECT_TRUE(solid->isClippingEnabled());
    ASSERT_NE(nullptr, solid->getColorRender());
    // Unlike a widget's own colour and opacity, the panel's background keys read as 0 when absent.
    // A layer without bgColorOpacity is therefore fully transparent, and the missing green is 0,
    // not 255.
    EXPECT_EQ(0, solid->getColorRender()->getOpacity());
    EXPECT_EQ(200, solid->getColorRender()->getColor().r);
    EXPECT_EQ(0, solid->getColorRender()->getColor().g);
    EXPECT_FLOAT_EQ(40, solid->getBackGroundImageTextureSize().width);

    Layout* gradient = readOne<Layout>("Panel", R"({"colorType": 2, "bgColorOpacity": 90, "bgStartColorG": 7})");
    ASSERT_NE(nullptr, gradient);
    ASSERT_NE(nullptr, gradient->getGradientRender());
    // No vector keys are given, so both components read as 0. The gradient still takes its opacity
    // of 90 and the green 7 of its start colour.
    EXPECT_FLOAT_EQ(0, gradient->getGradientRender()->getVector().x);
    EXPECT_FLOAT_EQ(0, gradient->getGradientRender()->getVector().y);
    EXPECT_EQ(7, gradient->getGradientRender()->getStartColor().g);
    EXPECT_EQ(90, gradient->getGradientRender()->getOpacity());
    // clipAble is absent here, so this panel does not clip, in contrast to the solid one above.
    EXPECT_FALSE(gradient->isClippingEnabled());
}

TEST_F(CCSGUIReaderProperties, ScrollingContainersKeepTheirClippingAndTakeTheirOwnKeys)
{
    UIScrollView* scroll = readOne<UIScrollView>("ScrollView", R"({"width": 100, "height": 80, "clipAble": false,
        "innerWidth": 300, "innerHeight": 50, "direction": 2.7})");
    ASSERT_NE(nullptr, scroll);
    // The file says clipAble false, but a scroll view must clip to hide the part of its content
    // outside the view, so the key does not switch clipping off.
    EXPECT_TRUE(scroll->isClippingEnabled());
    EXPECT_FLOAT_EQ(300, scroll->getInnerContainerSize().width);
    // The inner container is never smaller than the view: 50 is raised to the view's 80, while the
    // width of 300 exceeds 100 and is kept.
    EXPECT_FLOAT_EQ(80, scroll->getInnerContainerSize().height);
    // The direction is read as an integer, so 2.7 becomes 2, which is horizontal.
    EXPECT_EQ(SCROLLVIEW_DIR_HORIZONTAL, scroll->getDirection());

    UIDragPanel* panel = readOne<UIDragPanel>("DragPanel", R"({"width": 100, "height": 80, "bounceEnable": true,
        "innerWidth": 200, "innerHeight": 300, "autoMoveDuration": 0.25, "autoMoveEaseRate": 3,
        "bounceDuration": 0.75, "bounceEaseRate": 4})");
    ASSERT_NE(nullptr, panel);
    EXPECT_TRUE(panel->isClippingEnabled());
    EXPECT_TRUE(panel->isBounceEnabled());
    EXPECT_FLOAT_EQ(200, panel->getInnerContainerSize().width);
    EXPECT_FLOAT_EQ(0.25f, panel->getAutoMoveDuration());
    EXPECT_FLOAT_EQ(3, panel->getAutoMoveEaseRate());
    EXPECT_FLOAT_EQ(0.75f, panel->getBounceDuration());
    EXPECT_FLOAT_EQ(4, panel->getBounceEaseRate());
    // No direction key is given; a drag panel moves both ways.
    EXPECT_EQ(DRAGPANEL_DIR_BOTH, panel->getDirection());

    UIPageView* pages = readOne<UIPageView>("PageView", R"({"width": 100, "height": 80, "colorType": 1})");
    ASSERT_NE(nullptr, pages);
    // A page view reads the panel's background keys as well, so colorType 1 creates a colour
    // layer.
    EXPECT_NE(nullptr, pages->getColorRender());
}

TEST_F(CCSGUIReaderProperties, ChildrenOfAScrollViewGoToItsInnerContainer)
{
    LayoutWriter writer(480, 320);
    // Each widget is written after the parent it names: the panel, then the list, then the row
    // inside the list.
    writer.widget(node("Panel_root", "Panel", ""))
        .widget(node("list", "ScrollView", "Panel_root", json(R"({"width": 100, "height": 80, "innerHeight": 400})")))
        .widget(node("row", "Button", "list"));
    UIWidget* root = read("List.json", writer.bytes());
    ASSERT_NE(nullptr, root);
    UIScrollView* list = dynamic_cast<UIScrollView*>(root->getChildByName("list"));
    ASSERT_NE(nullptr, list);
    // The file names "list" as the row's parent, but the scroll view passes children on to its
    // inner container, which is what scrolls. The lookup from the root still finds the row, since
    // the search goes down through that container.
    EXPECT_EQ(list->getInnerContainer(), root->getChildByName("row")->getParent());
}

} // namespace

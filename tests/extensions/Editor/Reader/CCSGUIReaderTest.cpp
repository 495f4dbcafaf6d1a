// Layout files as whole documents: versions and texture references, the file's sheets
// and design size, malformed files, and the nodes that make no widget.

#include <gtest/gtest.h>

#include <string>

#include "Editor/Action/ActionManager.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/Json/CSJsonDictionary.h"
#include "Editor/Reader/CCSGUIReader.h"
#include "Editor/Reader/LayoutDocumentCache.h"
#include "LayoutFileKit.h"
#include "LogCapture.h"
#include "PlistValue.h"
#include "PlistWriter.h"
#include "PngWriter.h"
#include "cocoa/CCArray.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;
using namespace engine2d::extension;
using layoutkit::json;
using layoutkit::node;
using resgen::LayoutWriter;

namespace {

class CCSGUIReaderTest : public layoutkit::LayoutFileTest
{
protected:
    void SetUp() override
    {
        layoutkit::LayoutFileTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns only from that function, so it has
        // to be checked here before the directory and the texture cache are used.
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        // The file is 60 wide and the cached frame 50, so the width of a loaded texture tells
        // which of the two a widget took.
        solidImage("ui/btn.png", 60, 30, 255, 0, 0);
        addFrame("frame.png", 50, 20);
    }

    // A layout of a root panel holding one button with the given options.
    static std::string buttonLayout(const std::string& version, const Json::Value& options)
    {
        LayoutWriter writer(480, 320);
        writer.version(version);
        writer.widget(node("Panel_root", "Panel", "")).widget(node("btn", "Button", "Panel_root", options));
        return writer.bytes();
    }

    // A sheet of one 16 x 8 frame named "sheet_frame.png" over "sheet.png", beside the layouts.
    void writeSheet()
    {
        dir.writeFile("ui/sheet.png", resgen::PngWriter::flat(16, 8, resgen::Rgba{0, 0, 255, 255}));
        resgen::PlistValue frame = resgen::PlistValue::dictionary();
        frame.set("frame", resgen::PlistValue::string("{{0,0},{16,8}}"));
        // With no offset, no rotation and a source size equal to the rectangle, the frame shows at
        // its full 16 x 8, the width that the sheet test checks.
        frame.set("offset", resgen::PlistValue::string("{0,0}"));
        frame.set("rotated", resgen::PlistValue::boolean(false));
        frame.set("sourceSize", resgen::PlistValue::string("{16,8}"));
        resgen::PlistValue frames = resgen::PlistValue::dictionary();
        frames.set("sheet_frame.png", frame);
        resgen::PlistValue metadata = resgen::PlistValue::dictionary();
        metadata.set("format", resgen::PlistValue::integer(2));
        // The picture's name is relative to the plist, so the two files must stay in the same
        // folder.
        metadata.set("textureFileName", resgen::PlistValue::string("sheet.png"));
        resgen::PlistValue root = resgen::PlistValue::dictionary();
        root.set("frames", frames).set("metadata", metadata);
        dir.writeFile("ui/sheet.plist", resgen::PlistWriter::bytes(root));
    }
};

struct VersionCase
{
    const char* name;
    const char* version;
    int expected;
};

// Version parsing needs no screen and no files, so this fixture stands on plain googletest and has
// to purge the shared reader itself.
class CCSGUIReaderVersion : public ::testing::TestWithParam<VersionCase>
{
protected:
    void TearDown() override { CCSGUIReader::purgeCCSGUIReader(); }
};

TEST_P(CCSGUIReaderVersion, FourDotSeparatedNumbersWeighThousandsToUnits)
{
    EXPECT_EQ(GetParam().expected, CCSGUIReader::shareReader()->getVersionInteger(GetParam().version));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CCSGUIReaderVersion,
    ::testing::Values(VersionCase{"FirstDataReferences", "0.2.5.0", 250}, VersionCase{"OneZero", "1.0.0.0", 1000},
                      VersionCase{"JustBefore", "0.2.4.9", 249}, VersionCase{"ShortText", "1.0.0", 0},
                      VersionCase{"TwoDigitParts", "12.34.56.78", 16038},
                      VersionCase{"LettersCountAsNothing", "1.2.3.x9", 1230}, VersionCase{"NoDots", "1-2-3-4", 0},
                      VersionCase{"HugePartDoesNotOverflow", "99999999999999.0.0.0", 1000000000}),
    [](const ::testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

// A button's options under a given layout version, and the width its normal texture must end up
// with; 0 means that no texture was loaded.
struct TextureCase
{
    const char* name;
    const char* version;
    const char* options;
    float normalWidth;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class CCSGUIReaderTextures : public CCSGUIReaderTest, public ::testing::WithParamInterface<TextureCase>
{
};

// "btn.png" (60 wide) lies beside the layout; the frame "frame.png" (50 wide) is cached.
TEST_P(CCSGUIReaderTextures, VersionDecidesHowATextureIsReferenced)
{
    UIWidget* root = read("Button.json", buttonLayout(GetParam().version, json(GetParam().options)));
    ASSERT_NE(nullptr, root);
    UIButton* button = dynamic_cast<UIButton*>(root->getChildByName("btn"));
    ASSERT_NE(nullptr, button);
    EXPECT_FLOAT_EQ(GetParam().normalWidth, button->getNormalTextureSize().width);
}

INSTANTIATE_TEST_SUITE_P(
    References, CCSGUIReaderTextures,
    ::testing::Values(
        TextureCase{"OldFileNameFromTheLayoutsFolder", "0.2.4.9", R"({"normal": "btn.png"})", 60},
        TextureCase{"EmptyVersionIsOld", "", R"({"normal": "btn.png"})", 60},
        TextureCase{"OldMergedTextureIsAFrameName", "0.2.4.9", R"({"normal": "frame.png", "useMergedTexture": true})",
                    50},
        TextureCase{"NewIgnoresThePlainKey", "1.0.0.0", R"({"normal": "btn.png"})", 0},
        TextureCase{"NewFileObject", "1.0.0.0", R"({"normalData": {"resourceType": 0, "path": "btn.png"}})", 60},
        TextureCase{"NewFrameObject", "0.2.5.0", R"({"normalData": {"resourceType": 1, "path": "frame.png"}})", 50},
        TextureCase{"NewUnknownResourceTypeLoadsNothing", "1.0.0.0",
                    R"({"normalData": {"resourceType": 2, "path": "btn.png"}})", 0},
        TextureCase{"NewReferenceOfAWrongTypeLoadsNothing", "1.0.0.0", R"({"normalData": "btn.png"})", 0},
        TextureCase{"MissingFrameLoadsNothing", "1.0.0.0", R"({"normalData": {"resourceType": 1, "path": "gone.png"}})",
                    0}),
    [](const ::testing::TestParamInfo<TextureCase>& info) { return std::string(info.param.name); });

TEST_F(CCSGUIReaderTest, FileWithoutVersionUsesPlainTextureNames)
{
    UIWidget* root = read("NoVersion.json", R"({"designWidth": 100, "designHeight": 100,
        "widgetTree": {"classname": "Button", "options": {"normal": "btn.png"}}})");
    ASSERT_NE(nullptr, dynamic_cast<UIButton*>(root));
    // A file with no version key counts as older than the data references, so "normal" is read as
    // a file name beside the layout.
    EXPECT_TRUE(CCSGUIReader::shareReader()->isOlderVersion());
    EXPECT_FLOAT_EQ(60, static_cast<UIButton*>(root)->getNormalTextureSize().width);
    EXPECT_EQ(dir.pathOf("ui/"), CCSGUIReader::shareReader()->getFilePath());
}

TEST_F(CCSGUIReaderTest, SheetsAreLoadedFromTheLayoutsFolder)
{
    writeSheet();
    LayoutWriter writer(480, 320);
    // The sheet is listed twice so that a repeated entry is covered too; its frame must still
    // load.
    writer.texture("sheet.plist").texture("sheet.plist");
    writer.widget(node("Panel_root", "Panel", ""))
        .widget(node("img", "ImageView", "Panel_root",
                     json(R"({"fileNameData": {"resourceType": 1, "path": "sheet_frame.png"}})")));
    UIWidget* root = read("Sheets.json", writer.bytes());
    ASSERT_NE(nullptr, root);
    EXPECT_NE(nullptr, CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("sheet_frame.png"));
    // The node's options give no size, so the view can have the 16 only from the frame.
    EXPECT_FLOAT_EQ(16, root->getChildByName("img")->getSize().width);
}

// Every picture file a widget names, at any depth, is decoded ahead; frames of sheets,
// fonts, missing files and files of layouts too old for the data references are not.
TEST_F(CCSGUIReaderTest, PicturesAheadAreTheFilesTheWidgetsWouldLoad)
{
    // These exist on disk like "btn.png" from SetUp, while "gone.png" and "font.fnt" are never
    // written. Since "old.png" does exist, only its layout's version can keep it from being
    // decoded.
    solidImage("ui/bg.png", 8, 8, 0, 0, 255);
    solidImage("ui/pic.png", 8, 8, 0, 255, 0);
    solidImage("ui/old.png", 8, 8, 255, 255, 0);
    // The pictures sit at three depths: "bg.png" on the root, "btn.png" on its child and "pic.png"
    // below the button, so a walk that stops early misses one. The button's other two references
    // name a cached frame and an absent file.
    LayoutWriter writer(480, 320);
    writer
        .widget(node("Panel_root", "Panel", "",
                     json(R"({"backGroundImageData": {"resourceType": 0, "path": "bg.png"}})")))
        .widget(node("btn", "Button", "Panel_root",
                     json(R"({"normalData": {"resourceType": 0, "path": "btn.png"},
                              "pressedData": {"resourceType": 1, "path": "frame.png"},
                              "disabledData": {"resourceType": 0, "path": "gone.png"}})")))
        .widget(node("img", "ImageView", "btn",
                     json(R"({"fileNameData": {"resourceType": 0, "path": "pic.png"}})")))
        .widget(node("font", "LabelBMFont", "btn",
                     json(R"({"fileNameData": {"resourceType": 0, "path": "font.fnt"}})")));
    const std::string path = writeLayout("Ahead.json", writer.bytes());
    LayoutWriter old(480, 320);
    // This version weighs 249, just below the 250 at which data references begin, so the picture
    // under "normal" is passed over.
    old.version("0.2.4.9");
    old.widget(node("btn", "Button", "", json(R"({"normal": "old.png"})")));
    const std::string oldPath = writeLayout("Old.json", old.bytes());

    // The decodes are asked for before any tree is made. A missing layout and a null path must
    // pass quietly, and neither may disturb what the earlier calls started.
    CCSGUIReader::shareReader()->decodePicturesAhead(oldPath.c_str());
    CCSGUIReader::shareReader()->decodePicturesAhead(path.c_str());
    CCSGUIReader::shareReader()->decodePicturesAhead(dir.pathOf("ui/Missing.json").c_str());
    CCSGUIReader::shareReader()->decodePicturesAhead(nullptr);
    CCTextureCache* textures = CCTextureCache::sharedTextureCache();
    for (const char* picture : {"ui/bg.png", "ui/btn.png", "ui/pic.png"})
    {
        EXPECT_TRUE(textures->isDecodingAhead(dir.pathOf(picture).c_str())) << picture;
    }
    for (const char* notAPicture : {"ui/old.png", "ui/frame.png", "ui/gone.png", "ui/font.fnt"})
    {
        EXPECT_FALSE(textures->isDecodingAhead(dir.pathOf(notAPicture).c_str())) << notAPicture;
    }

    UIWidget* root = UIHelper::instance()->createWidgetFromJsonFile(path.c_str());
    ASSERT_NE(nullptr, root);
    EXPECT_FLOAT_EQ(60, static_cast<UIButton*>(root->getChildByName("btn"))->getNormalTextureSize().width);
    EXPECT_FALSE(textures->isDecodingAhead(dir.pathOf("ui/btn.png").c_str())) << "the tree took what was decoded";
}

TEST_F(CCSGUIReaderTest, DesignSizeGoesToTheHelperAndAnEmptyRootPanel)
{
    // The panel's options hold no size, so node() passes width and height 0 and the root has to
    // take its 640 x 960 from the file.
    LayoutWriter writer(640, 960);
    writer.widget(node("Panel_root", "Panel", ""));
    UIWidget* root = read("Design.json", writer.bytes());
    ASSERT_NE(nullptr, root);
    EXPECT_FLOAT_EQ(640, UIHelper::instance()->getFileDesignWidth());
    EXPECT_FLOAT_EQ(960, UIHelper::instance()->getFileDesignHeight());
    EXPECT_FLOAT_EQ(640, root->getSize().width);
    EXPECT_FLOAT_EQ(960, root->getSize().height);
}

TEST_F(CCSGUIReaderTest, InvalidDesignSizeFallsBackToTheWindowForTheHelperOnly)
{
    // One bad side is enough: with width 0 the helper drops the valid 960 as well and takes both
    // sides from the window. The root panel still gets the file's own 0 x 960, so the two sizes
    // differ afterwards.
    LayoutWriter writer(0, 960);
    writer.widget(node("Panel_root", "Panel", ""));
    testkit::LogCapture log;
    UIWidget* root = read("NoWidth.json", writer.bytes());
    ASSERT_NE(nullptr, root);
    EXPECT_TRUE(log.contains("Engine2d: Read design size error!"));
    EXPECT_FLOAT_EQ(kWidth, UIHelper::instance()->getFileDesignWidth());
    EXPECT_FLOAT_EQ(kHeight, UIHelper::instance()->getFileDesignHeight());
    EXPECT_FLOAT_EQ(0, root->getSize().width);
    EXPECT_FLOAT_EQ(960, root->getSize().height);
}

TEST_F(CCSGUIReaderTest, OnlyALayoutRootTakesTheDesignSize)
{
    // The design size is valid and the button has no size of its own, as in the panel's case; the
    // class of the root alone makes the difference, and the width stays 0.
    LayoutWriter writer(640, 960);
    writer.widget(node("btn", "Button", ""));
    UIWidget* root = read("ButtonRoot.json", writer.bytes());
    ASSERT_NE(nullptr, root);
    EXPECT_FLOAT_EQ(0, root->getSize().width);
}

TEST_F(CCSGUIReaderTest, NodesThatMakeNoWidgetAreDroppedWithTheirSubtreeAndLogged)
{
    // Two nodes cannot be made: "list", which has a child, and "odd", which stands between good
    // siblings. "btn_after" shows that reading goes on past them.
    LayoutWriter writer(480, 320);
    writer.widget(node("Panel_root", "Panel", ""))
        .widget(node("list", "ListView", "Panel_root"))
        .widget(node("btn_in_list", "Button", "list"))
        .widget(node("odd", "NoSuchWidget", "Panel_root"))
        .widget(node("btn_after", "Button", "Panel_root"));
    testkit::LogCapture log;
    UIWidget* root = read("Dropped.json", writer.bytes());
    ASSERT_NE(nullptr, root);
    // One child is left of three: "btn_in_list" goes with its list and is not moved up to the
    // panel.
    EXPECT_EQ(1u, root->getChildren()->count());
    EXPECT_NE(nullptr, root->getChildByName("btn_after"));
    EXPECT_EQ(nullptr, root->getChildByName("btn_in_list"));
    EXPECT_TRUE(log.contains("Engine2d: UI layout: no widget class \"NoSuchWidget\"; the node and its children are left out"));
    EXPECT_TRUE(log.contains("Engine2d: UI layout: no widget class \"ListView\"; the node and its children are left out"));
}

TEST_F(CCSGUIReaderTest, TruncatedFileKeepsWhatCameBeforeTheCut)
{
    // The text ends inside the second child's first key. The first child is complete by then, so
    // the root and "btn" must survive. The path is kept because the log line names it.
    const std::string path = writeLayout("Cut.json", R"({"version": "1.0.0.0", "widgetTree": {"classname": "Panel",
        "options": {"name": "Panel_root"}, "children": [{"classname": "Button", "options": {"name": "btn"}}, {"class)");
    testkit::LogCapture log;
    UIWidget* root = UIHelper::instance()->createWidgetFromJsonFile(path.c_str());
    EXPECT_TRUE(log.contains("Engine2d: UI layout file " + path
                             + " is not valid JSON; only what comes before the error is read"));
    ASSERT_NE(nullptr, root);
    EXPECT_NE(nullptr, root->getChildByName("btn"));
}

TEST_F(CCSGUIReaderTest, MissingKeysTakeTheirDefaults)
{
    // The first child has no options at all and the second a number where the object belongs; both
    // must come out with the same defaults. The root keeps its own 10 x 20 against the design size
    // of 100 x 100.
    UIWidget* root = read("Bare.json", R"({"version": "1.0.0.0", "designWidth": 100, "designHeight": 100,
        "widgetTree": {"classname": "Panel", "options": {"width": 10, "height": 20},
                       "children": [{"classname": "Button"}, {"classname": "Label", "options": 5}]}})");
    ASSERT_NE(nullptr, root);
    EXPECT_FLOAT_EQ(10, root->getSize().width);
    ASSERT_EQ(2u, root->getChildren()->count());
    for (unsigned int i = 0; i < 2; ++i)
    {
        UIWidget* child = static_cast<UIWidget*>(root->getChildren()->objectAtIndex(i));
        EXPECT_TRUE(child->isVisible());
        EXPECT_FALSE(child->isTouchEnabled());
        EXPECT_EQ(0, child->getTag());
        EXPECT_EQ(0, child->getActionTag());
        EXPECT_STREQ("default", child->getName());
        EXPECT_FLOAT_EQ(1, child->getScaleX());
        EXPECT_FLOAT_EQ(0.5f, child->getAnchorPoint().x);
        EXPECT_EQ(255, child->getColor().g);
    }
}

// A file that makes no tree, and the log line it must leave; "%s" in that line stands for the
// path, which is known only when the test runs.
struct BrokenFile
{
    const char* name;
    const char* bytes; // null: no file at all
    const char* line;
};

class CCSGUIReaderBrokenFile : public CCSGUIReaderTest, public ::testing::WithParamInterface<BrokenFile>
{
};

TEST_P(CCSGUIReaderBrokenFile, MakesNoTreeAndSaysSo)
{
    const std::string path = GetParam().bytes ? writeLayout("Broken.json", GetParam().bytes) : dir.pathOf("ui/Absent.json");
    testkit::LogCapture log;
    EXPECT_EQ(nullptr, UIHelper::instance()->createWidgetFromJsonFile(path.c_str()));
    std::string expected = GetParam().line;
    const size_t at = expected.find("%s");
    if (at != std::string::npos)
    {
        // Replaces the two characters of "%s" with the path; a line without them, as for the tree
        // of a wrong type, is searched for as it stands.
        expected.replace(at, 2, path);
    }
    EXPECT_TRUE(log.contains(expected)) << expected;
}

// Missing and empty files share one line, including the newline at its end. "<layout/>" fails in
// the parser, "[1, 2]" parses but is not an object, and a "widgetTree" that is an array is taken
// as a node without a class name, hence the empty quotes in its line.
INSTANTIATE_TEST_SUITE_P(
    Files, CCSGUIReaderBrokenFile,
    ::testing::Values(
        BrokenFile{"Missing", nullptr, "Engine2d: read json file[%s] error!\n"},
        BrokenFile{"Empty", "", "Engine2d: read json file[%s] error!\n"},
        BrokenFile{"NotJson", "<layout/>",
                   "Engine2d: UI layout file %s is not valid JSON; only what comes before the error is read"},
        BrokenFile{"AnArray", "[1, 2]", "Engine2d: UI layout file %s is not a JSON object"},
        BrokenFile{"TreeOfAWrongType", R"({"widgetTree": ["Panel"], "designWidth": 1, "designHeight": 1})",
                   "Engine2d: UI layout: no widget class \"\"; the node and its children are left out"}),
    [](const ::testing::TestParamInfo<BrokenFile>& info) { return std::string(info.param.name); });

TEST_F(CCSGUIReaderTest, EveryReadMakesAFreshTreeAndAChangedFileIsReadAgain)
{
    LayoutWriter first(480, 320);
    first.widget(node("Panel_root", "Panel", "")).widget(node("btn", "Button", "Panel_root"));
    const std::string path = writeLayout("Cached.json", first.bytes());
    UIWidget* one = UIHelper::instance()->createWidgetFromJsonFile(path.c_str());
    ASSERT_NE(nullptr, one);
    // The button is taken out of the first tree before the second read, which would lack it too if
    // the two trees shared their widgets.
    one->getChildByName("btn")->removeFromParent();
    UIWidget* two = UIHelper::instance()->createWidgetFromJsonFile(path.c_str());
    ASSERT_NE(nullptr, two);
    EXPECT_NE(one, two);
    EXPECT_NE(nullptr, two->getChildByName("btn")) << "a change to one tree leaves the next whole";
    EXPECT_EQ(nullptr, one->getChildByName("btn"));

    LayoutWriter second(480, 320);
    second.widget(node("Panel_root", "Panel", "")).widget(node("image_instead", "ImageView", "Panel_root"));
    writeLayout("Cached.json", second.bytes());
    UIWidget* three = UIHelper::instance()->createWidgetFromJsonFile(path.c_str());
    ASSERT_NE(nullptr, three);
    EXPECT_EQ(nullptr, three->getChildByName("btn"));
    EXPECT_NE(nullptr, three->getChildByName("image_instead")) << "the rewritten file is parsed again";
}

TEST_F(CCSGUIReaderTest, TheDocumentCacheParsesAFileOnceAndForgetsMissingFiles)
{
    const std::string path = writeLayout("Once.json", R"({"designWidth": 10, "designHeight": 10})");
    LayoutDocumentCache cache;
    cs::CSJsonDictionary* document = cache.document(path);
    ASSERT_NE(nullptr, document);
    // The same pointer twice means that the second call returned the stored document instead of
    // parsing the file anew.
    EXPECT_EQ(document, cache.document(path));
    EXPECT_EQ(10, document->getItemIntValue("designWidth", 0));
    EXPECT_EQ(nullptr, cache.document(dir.pathOf("ui/Missing.json")));
    // The failed lookup left no entry behind, so only "Once.json" is counted.
    EXPECT_EQ(1u, cache.size());
    cache.clear();
    EXPECT_EQ(0u, cache.size());
}

} // namespace

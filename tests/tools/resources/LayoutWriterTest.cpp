// Layout files from the writer, read through the layout reader's JSON dictionary.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "Editor/Json/CSJsonDictionary.h"
#include "LayoutWriter.h"

using cs::CSJsonDictionary;
using resgen::LayoutWriter;

namespace {

// Builds widget trees in the layout writer, serialises them with bytes() and parses the result
// with the dictionary class the layout reader uses, so what is checked is what a reader would see
// and not the writer's own state. A separate group of cases checks that a widget which cannot join
// the tree is refused when it is added. This helper fills in only name, class and parent; an empty
// parent marks the root.
LayoutWriter::Widget widget(const std::string& name, const std::string& classname, const std::string& parent)
{
    LayoutWriter::Widget out;
    out.name = name;
    out.classname = classname;
    out.parent = parent;
    return out;
}

TEST(LayoutWriting, TreeNestsChildrenUnderTheirParentsWithTheirOptions)
{
    // Prepared first but added only after img_bg, because a parent must already be in the writer
    // when its child arrives.
    LayoutWriter::Widget title = widget("txt_title", "Label", "img_bg");
    title.x = 12;
    title.y = -30;
    title.options["text"] = "标题";
    LayoutWriter writer(640, 960);
    writer.texture("ui.plist").widget(widget("Panel_root", "Panel", "")).widget(widget("img_bg", "ImageView", "Panel_root"));
    writer.widget(title).widget(widget("btn_close", "Button", "Panel_root"));

    CSJsonDictionary file;
    file.initWithDescription(writer.bytes().c_str());
    EXPECT_STREQ(LayoutWriter::kVersion, file.getItemStringValue("version"));
    // The fallback of 0 differs from the expected value, so a missing key fails here.
    EXPECT_EQ(640, file.getItemIntValue("designWidth", 0));
    EXPECT_EQ(960, file.getItemIntValue("designHeight", 0));
    EXPECT_STREQ("ui.plist", file.getStringValueFromArray("textures", 0));

    // Sub-dictionaries are handed to the caller to delete, hence the unique_ptr around each one.
    std::unique_ptr<CSJsonDictionary> root(file.getSubDictionary("widgetTree"));
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ("Panel", root->getItemStringValue("classname"));
    // Four widgets were added, but the root has two children: img_bg at 0 and btn_close at 1. The
    // title was added between them and sits inside img_bg.
    ASSERT_EQ(2, root->getArrayItemCount("children"));
    std::unique_ptr<CSJsonDictionary> image(root->getSubItemFromArray("children", 0));
    std::unique_ptr<CSJsonDictionary> button(root->getSubItemFromArray("children", 1));
    std::unique_ptr<CSJsonDictionary> buttonOptions(button->getSubDictionary("options"));
    EXPECT_STREQ("btn_close", buttonOptions->getItemStringValue("name"));
    // Neither widget sets touchAble: the writer turns it on for a Button and off for a Label. Each
    // read passes the opposite value as its fallback, so an unwritten option cannot pass.
    EXPECT_TRUE(buttonOptions->getItemBoolvalue("touchAble", false));
    std::unique_ptr<CSJsonDictionary> label(image->getSubItemFromArray("children", 0));
    std::unique_ptr<CSJsonDictionary> labelOptions(label->getSubDictionary("options"));
    EXPECT_STREQ("txt_title", labelOptions->getItemStringValue("name"));
    EXPECT_STREQ("标题", labelOptions->getItemStringValue("text"));
    EXPECT_FLOAT_EQ(12, labelOptions->getItemFloatValue("x", 0));
    EXPECT_FLOAT_EQ(-30, labelOptions->getItemFloatValue("y", 0));
    EXPECT_FALSE(labelOptions->getItemBoolvalue("touchAble", true));
    EXPECT_TRUE(labelOptions->getItemBoolvalue("visible", false));
}

TEST(LayoutWriting, VersionAndTimelinesAreWrittenAsGiven)
{
    Json::Value animation(Json::objectValue);
    // Indexing turns the empty member into an array with one object, giving a single timeline
    // named "show".
    animation["actionlist"][0]["name"] = "show";
    LayoutWriter writer(640, 960);
    writer.version("0.2.4.9").animation(animation).widget(widget("Panel_root", "Panel", ""));

    CSJsonDictionary file;
    file.initWithDescription(writer.bytes().c_str());
    EXPECT_STREQ("0.2.4.9", file.getItemStringValue("version"));
    std::unique_ptr<CSJsonDictionary> written(file.getSubDictionary("animation"));
    ASSERT_NE(nullptr, written);
    std::unique_ptr<CSJsonDictionary> timeline(written->getSubItemFromArray("actionlist", 0));
    ASSERT_NE(nullptr, timeline);
    EXPECT_STREQ("show", timeline->getItemStringValue("name"));
}

// A widget that must be refused once Panel_root is in the writer.
struct BadTree
{
    const char* name;
    LayoutWriter::Widget second;
};

class LayoutWritingRefusal : public ::testing::TestWithParam<BadTree>
{
};

TEST_P(LayoutWritingRefusal, TreeThatCannotBeBuiltIsRefused)
{
    LayoutWriter writer(640, 960);
    // Stays outside the expectation, so a refusal of the valid root fails the test instead of
    // satisfying it.
    writer.widget(widget("Panel_root", "Panel", ""));
    // The exception must come from adding the widget, not from a later bytes() call.
    EXPECT_THROW(writer.widget(GetParam().second), std::invalid_argument);
}

// Each case breaks one rule: a second widget with an empty parent, a parent never added, and a
// name already taken, even though its class differs and its parent exists.
INSTANTIATE_TEST_SUITE_P(Trees, LayoutWritingRefusal,
                         ::testing::Values(BadTree{"SecondRoot", widget("Panel_other", "Panel", "")},
                                           BadTree{"UnknownParent", widget("btn_ok", "Button", "img_missing")},
                                           BadTree{"NameUsedTwice", widget("Panel_root", "Button", "Panel_root")}),
                         [](const ::testing::TestParamInfo<BadTree>& info) { return std::string(info.param.name); });

} // namespace

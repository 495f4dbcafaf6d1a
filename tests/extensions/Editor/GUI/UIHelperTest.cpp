/*
 * Checks the shared helper object: its searches through a widget tree, its memory of the sprite
 * sheets it has loaded and its design size. The fixture builds a small tree for the searches and
 * can write a one-frame sheet. The sheet test works with two shared objects, the helper and the
 * sprite frame cache, and tells them apart by emptying one while the other keeps its state.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Editor/GUI/Layout.h"
#include "Editor/GUI/RelativeLayoutParameter.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UIWidget.h"
#include "WidgetTestKit.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

class UIHelperTest : public widgetkit::WidgetScreenTest
{
protected:
    // root ("root", tag 1) > a ("a", action tag 7) > a1 (no name, no tag); root > b ("b")
    void SetUp() override
    {
        widgetkit::WidgetScreenTest::SetUp();
        // A fatal failure or a skip in the base set-up only returns from that function. Without
        // this check the code below would go on and use a layer that may not be there.
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        root = named(nullptr, "root");
        root->setTag(1);
        a = named(root, "a");
        a->setActionTag(7);
        a->setTag(2);
        a1 = UIWidget::create();
        a->addChild(a1);
        b = named(root, "b");
        b->setTag(3);
        layer->addWidget(root);
    }

    static UIWidget* named(UIWidget* parent, const char* name)
    {
        UIWidget* widget = UIWidget::create();
        widget->setName(name);
        if (parent != nullptr)
        {
            parent->addChild(widget);
        }
        return widget;
    }

    // A sheet of one 2 x 2 frame named "dot.png" cut from a new image.
    std::string writeSheet()
    {
        solidImage("dot-sheet.png", 2, 2, 255, 255, 255);
        const std::string path = dir.pathOf("dot.plist");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                               "<key>frames</key><dict><key>dot.png</key><dict><key>frame</key>"
                               "<string>{{0,0},{2,2}}</string><key>offset</key><string>{0,0}</string>"
                               "<key>sourceSize</key><string>{2,2}</string></dict></dict>"
                               "<key>metadata</key><dict><key>format</key><integer>1</integer>"
                               "<key>textureFileName</key><string>dot-sheet.png</string></dict>"
                               "</dict></plist>\n";
        return path;
    }

    UIWidget* root = nullptr;
    UIWidget* a = nullptr;
    UIWidget* a1 = nullptr;
    UIWidget* b = nullptr;
};

TEST_F(UIHelperTest, SearchesGoDepthFirstFromTheRoot)
{
    UIHelper* helper = UIHelper::instance();
    EXPECT_EQ(root, helper->seekWidgetByName(root, "root"));
    EXPECT_EQ(b, helper->seekWidgetByName(root, "b"));
    // a1 was not given a name and answers to "default", the name a new widget carries.
    EXPECT_EQ(a1, helper->seekWidgetByName(root, "default"));
    EXPECT_EQ(nullptr, helper->seekWidgetByName(root, "missing"));
    EXPECT_EQ(nullptr, helper->seekWidgetByName(nullptr, "root"));

    // -1 is the tag of a widget that was not given one. Root, a and b have theirs set, which
    // leaves a1.
    EXPECT_EQ(a1, helper->seekWidgetByTag(root, -1));
    EXPECT_EQ(b, helper->seekWidgetByTag(root, 3));
    EXPECT_EQ(a, helper->seekActionWidgetByActionTag(root, 7));
    // Action tags are kept apart from plain tags: root has tag 1 but still action tag 0. It is
    // looked at before its children, so it is the match.
    EXPECT_EQ(root, helper->seekActionWidgetByActionTag(root, 0));
}

TEST_F(UIHelperTest, RelativeNamesAreSoughtAmongDirectChildrenOnly)
{
    // A relative name belongs to the layout parameter, not to the widget, so each widget sought
    // this way needs a parameter of its own. This one goes to a grandchild of root, out of the
    // search's reach.
    RelativeLayoutParameter* deep = RelativeLayoutParameter::create();
    deep->setRelativeName("deep");
    a1->setLayoutParameter(deep);
    RelativeLayoutParameter* near = RelativeLayoutParameter::create();
    near->setRelativeName("near");
    b->setLayoutParameter(near);
    UIHelper* helper = UIHelper::instance();
    EXPECT_EQ(b, helper->seekWidgetByRelativeName(root, "near"));
    EXPECT_EQ(nullptr, helper->seekWidgetByRelativeName(root, "deep"));
    EXPECT_EQ(nullptr, helper->seekWidgetByRelativeName(nullptr, "near"));
}

TEST_F(UIHelperTest, ASheetIsGivenToTheFrameCacheOncePerHelper)
{
    const std::string sheet = writeSheet();
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    UIHelper::instance()->addSpriteFrame(sheet.c_str());
    ASSERT_NE(nullptr, frames->spriteFrameByName("dot.png"));

    // Empties the cache without telling the helper. The helper still counts the sheet as loaded,
    // so the next call does not bring the frame back.
    frames->removeSpriteFrames();
    UIHelper::instance()->addSpriteFrame(sheet.c_str());
    EXPECT_EQ(nullptr, frames->spriteFrameByName("dot.png")) << "a second file naming the sheet loads nothing";

    // Purging drops the helper together with its list of sheets; the instance made next loads the
    // sheet again.
    UIHelper::purgeUIHelper();
    UIHelper::instance()->addSpriteFrame(sheet.c_str());
    EXPECT_NE(nullptr, frames->spriteFrameByName("dot.png"));
    // Empty and null names must simply be survived; there is no result to check.
    UIHelper::instance()->addSpriteFrame("");
    UIHelper::instance()->addSpriteFrame(nullptr);
}

TEST_F(UIHelperTest, TheDesignSizeStartsAtTheWindowSize)
{
    UIHelper* helper = UIHelper::instance();
    EXPECT_FLOAT_EQ(kWidth, helper->getFileDesignWidth());
    EXPECT_FLOAT_EQ(kHeight, helper->getFileDesignHeight());
    // Values unlike the window's show that the setters replace the starting size.
    helper->setFileDesignWidth(960);
    helper->setFileDesignHeight(640);
    EXPECT_FLOAT_EQ(960, helper->getFileDesignWidth());
    EXPECT_FLOAT_EQ(640, helper->getFileDesignHeight());
}

} // namespace

/*
 * Opens the hero choice layer through a Lua call and checks its rows, its selection and what
 * confirming does. Heroes are added to the player before open(), and the layer is then found by
 * its tag in the running scene. Taps go to the centres of widgets. Confirming removes the layer
 * and runs the recruit script with the chosen hero, and the tests read the globals that script
 * leaves behind through run(). Where a test needs other data or another script, it puts its own
 * files on the search path before the layer opens.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCDirector.h"
#include "Common/StringManager.h"
#include "Common/ResManager.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Hero.h"
#include "Game/SLayer/LuaChoseLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "LogCapture.h"
#include "tolua/ScriptModuleFixture.h"
#include "TempDir.h"
#include "DesignTableWriter.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCFileUtils.h"
#include "sprite_nodes/CCSprite.h"
#include "textures/CCTextureCache.h"

extern "C" {
#include "lua.h"
}

using namespace engine2d;
using namespace engine2d::extension;
using resgen::DesignTableWriter;
using resgen::HeroRow;

namespace {

// Returns the direct children of the given widget type, subclasses included, in child order. A
// null child array gives an empty result.
template <class Widget>
std::vector<Widget*> childrenOf(UIWidget* parent)
{
    std::vector<Widget*> found;
    CCArray* children = parent->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        if (Widget* widget = dynamic_cast<Widget*>(static_cast<UIWidget*>(children->objectAtIndex(i))))
        {
            found.push_back(widget);
        }
    }
    return found;
}

// The retain count of the layer while the recruit script runs; reading it after the layer
// were freed would be caught by the address sanitizer.
LuaChoseLayer* g_confirmed = nullptr;
// Starts at 0, so a script that never ran cannot pass for a layer that was still alive.
unsigned int g_referencesDuringScript = 0;
int g_scriptCalls = 0;

// Takes the place of the recruit script. g_confirmed has to be set before the confirm button is
// pressed, since it is read here without a check.
void probeScript(const LuaChoseLayer::Choice&)
{
    ++g_scriptCalls;
    g_referencesDuringScript = g_confirmed->retainCount();
}

class LuaChoseLayerTest : public ScriptModuleFixture
{
protected:
    void SetUp() override
    {
        ScriptModuleFixture::SetUp();
        if (!view)
        {
            GTEST_SKIP() << "no GL surface";
        }
        // These globals outlive a test, so each one starts by clearing them.
        g_confirmed = nullptr;
        g_referencesDuringScript = 0;
        g_scriptCalls = 0;
    }

    // Line-up: hero 31 (star 4, linked), hero 4 (not linked), hero 3 (star 3, linked); pack:
    // hero 5 (not linked), hero 32 (star 5, linked).
    void addCandidates()
    {
        addLineupHero(31, "u31");
        addLineupHero(4, "u4");
        addLineupHero(3, "u3");
        addPackHero(5, "u5");
        addPackHero(32, "u32");
    }

    // The shared layers exist by the time scripts run.
    LuaChoseLayer* open()
    {
        // Called for its effect: it creates the shared layers before the script adds this one.
        manager();
        run("LuaLayer:addChoseLayer()");
        // Null when the scene has no child with this tag or the child is of another class, so
        // tests assert the result before using it.
        return dynamic_cast<LuaChoseLayer*>(CCDirector::sharedDirector()->getRunningScene()->getChildByTag(LuaChoseLayer::kTag));
    }

    std::vector<UIWidget*> rows(LuaChoseLayer* layer) { return childrenOf<UIWidget>(layer->dragPanel()); }

    // Keeps the child order, in which the hero's name comes first.
    std::vector<std::string> texts(UIWidget* row)
    {
        std::vector<std::string> found;
        for (UILabel* label : childrenOf<UILabel>(row))
        {
            found.push_back(label->getStringValue());
        }
        return found;
    }

    // The texture cache hands out the same texture object for the same path, so comparing pointers
    // is enough to tell which image the button shows.
    bool shows(UIButton* button, const char* image)
    {
        CCSprite* sprite = dynamic_cast<CCSprite*>(button->getNormalRenderer());
        return sprite &&
               sprite->getTexture() ==
                   CCTextureCache::sharedTextureCache()->addImage(ResManager::GetSingletonPtr()->GetImagePath(image));
    }

    UIWidget* confirmButton(LuaChoseLayer* layer) { return layer->panel()->getWidgetByName("btn_LingJiang"); }

    // Sends a real tap and doesn't call the handler, so the widget also has to be where it can be
    // touched.
    void press(UIWidget* widget) { tap(centreOf(widget)); }
};

TEST_F(LuaChoseLayerTest, NoCandidateListsNothingAndConfirmCloses)
{
    addLineupHero(4, "u4");
    LuaChoseLayer* layer = open();
    ASSERT_NE(nullptr, layer);
    // The layer asks for the margin alone; a drag panel never makes its inner container
    // smaller than itself.
    EXPECT_FLOAT_EQ(std::max(70.0f, layer->dragPanel()->getSize().height),
                    layer->dragPanel()->getInnerContainerSize().height);
    EXPECT_TRUE(rows(layer).empty());
    // The shared info board hangs under this layer while it is open and has to be detached when it
    // closes.
    ASSERT_EQ(layer, manager()->GetLayer(SL_SelfInfoBoard)->getParent());
    press(confirmButton(layer));
    EXPECT_EQ(nullptr, CCDirector::sharedDirector()->getRunningScene()->getChildByTag(LuaChoseLayer::kTag));
    EXPECT_EQ(nullptr, manager()->GetLayer(SL_SelfInfoBoard)->getParent());
    // The counter is nil and not 0, because the script that sets it never ran.
    EXPECT_EQ("nil", run("result = zhaomu_runs"));
}

TEST_F(LuaChoseLayerTest, LineupCandidatesComeFirstAndAreMarked)
{
    addCandidates();
    LuaChoseLayer* layer = open();
    ASSERT_NE(nullptr, layer);
    // Rows hang from the top of the inner container, which is never smaller than the panel.
    const float inner = std::max(3 * 130.0f + 70.0f, layer->dragPanel()->getSize().height);
    EXPECT_FLOAT_EQ(inner, layer->dragPanel()->getInnerContainerSize().height);
    const std::vector<UIWidget*> listed = rows(layer);
    ASSERT_EQ(3u, listed.size());
    // Heroes 4 and 5 are not linked and so get no row. The two from the line-up come before the
    // one from the pack.
    const char* names[] = {"u31", "u3", "u32"};
    for (int i = 0; i < 3; ++i)
    {
        const Hero* hero = player()->getHeroByUniqueId(names[i]);
        const std::vector<std::string> shown = texts(listed[i]);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(hero->GetHeroName(), shown[0]) << "row " << i;
        // The first row stands 70 below the top and each further one 130 lower: with an inner
        // height of 460 that gives 390, 260 and 130.
        EXPECT_FLOAT_EQ(inner - 70.0f - 130.0f * i, listed[i]->getPosition().y) << "row " << i;
        // The mark is a label with the text of A103, found anywhere in the row. Rows 0 and 1 come
        // from the line-up and must have it; row 2 must not.
        const bool marked = std::find(shown.begin(), shown.end(), StringManager::GetSingletonPtr()->GetString("A103")) != shown.end();
        EXPECT_EQ(i < 2, marked) << "row " << i;
    }
}

TEST_F(LuaChoseLayerTest, StarFourHeroShowsItsFrameAndFourStars)
{
    addLineupHero(31, "u31");
    LuaChoseLayer* layer = open();
    ASSERT_NE(nullptr, layer);
    std::vector<float> starsX;
    bool framed = false;
    for (UIImageView* view : childrenOf<UIImageView>(rows(layer)[0]))
    {
        const std::string texture = view->getTextureName();
        framed = framed || texture == "res/S_wk9.png";
        if (texture == "res/Cg0016.png")
        {
            starsX.push_back(view->getPosition().x);
        }
    }
    EXPECT_TRUE(framed);
    // Stars stand 35 points apart from -100 on, so four of them end at 5. The outer parentheses
    // keep the macro from splitting the list at its commas.
    EXPECT_EQ((std::vector<float>{-100, -65, -30, 5}), starsX);
}

// Every hero of the sample set has a framed star, so the heroes of stars without a frame
// (below 2 and above 6) come from a hero table of the test's own, found ahead of the sample's.
TEST_F(LuaChoseLayerTest, StarsWithoutAFrameShowNone)
{
    DesignTableWriter heroes;
    HeroRow row;
    const std::vector<int> stars = {1, 7};
    for (int star : stars)
    {
        // Gives ids 901 and 907, the two heroes added to the line-up below.
        row.id = 900 + star;
        row.star = star;
        row.linkedId = 1;
        heroes.hero(row);
    }
    testkit::TempDir tables;
    tables.writeFile("res/hero.bin", heroes.bytes());
    CCFileUtils::sharedFileUtils()->setSearchPaths({tables.path()});
    // The data manager is built again after the search path has changed, so that the new one reads
    // the test's hero table. The heroes are added after that.
    CDataManager::Destory();
    CDataManager::Create();
    addLineupHero(901, "u1");
    addLineupHero(907, "u7");
    LuaChoseLayer* layer = open();
    ASSERT_NE(nullptr, layer);
    const std::vector<UIWidget*> listed = rows(layer);
    ASSERT_EQ(stars.size(), listed.size());
    for (size_t i = 0; i < listed.size(); ++i)
    {
        int shownStars = 0;
        for (UIImageView* view : childrenOf<UIImageView>(listed[i]))
        {
            const std::string texture = view->getTextureName();
            EXPECT_EQ(std::string::npos, texture.find("S_wk")) << "row " << i << ": " << texture;
            // The stars themselves are still drawn one by one, 1 and 7 of them, even though the
            // frame is left out.
            shownStars += texture == "res/Cg0016.png" ? 1 : 0;
        }
        EXPECT_EQ(stars[i], shownStars) << "row " << i;
    }
}

TEST_F(LuaChoseLayerTest, OnlyTheLastSelectedRowIsMarked)
{
    addCandidates();
    LuaChoseLayer* layer = open();
    ASSERT_NE(nullptr, layer);
    const std::vector<UIButton*>& buttons = layer->buttons();
    ASSERT_EQ(3u, buttons.size());
    // Row 2 is selected first so that its button has to change back when row 0 is chosen. Gy60.png
    // marks the selected row and Gy61.png the others.
    press(buttons[2]);
    EXPECT_EQ(2, layer->selectedIndex());
    press(buttons[0]);
    EXPECT_EQ(0, layer->selectedIndex());
    EXPECT_TRUE(shows(buttons[0], "Gy60.png"));
    EXPECT_TRUE(shows(buttons[1], "Gy61.png"));
    EXPECT_TRUE(shows(buttons[2], "Gy61.png"));
}

TEST_F(LuaChoseLayerTest, ConfirmRunsTheRecruitScriptWithTheChosenHero)
{
    addCandidates();
    LuaChoseLayer* layer = open();
    ASSERT_NE(nullptr, layer);
    press(layer->buttons()[2]);
    // Empties the recorded effects, so that the count after the confirm holds that press alone.
    takeEffects();
    ASSERT_EQ(layer, manager()->GetLayer(SL_SelfInfoBoard)->getParent());
    press(confirmButton(layer));
    EXPECT_EQ(nullptr, CCDirector::sharedDirector()->getRunningScene()->getChildByTag(LuaChoseLayer::kTag));
    EXPECT_EQ(1u, takeEffects().size());
    const Hero* hero = player()->getHeroByUniqueId("u32");
    // Hero 32 is linked to hero 5. The script gets the unique id, the hero's image, the linked id
    // and the linked hero's image, in that order.
    const std::string linkedImage = CDataManager::Instance()->GetImageSById(5);
    EXPECT_EQ("1", run("result = zhaomu_runs"));
    EXPECT_EQ("u32|" + std::string(hero->GetImageName()) + "|5|" + linkedImage,
              run("result = table.concat(zhaomu_choice, '|')"));
    EXPECT_EQ(nullptr, manager()->GetLayer(SL_SelfInfoBoard)->getParent());
}

TEST_F(LuaChoseLayerTest, TheLayerLivesUntilTheScriptReturns)
{
    addCandidates();
    LuaChoseLayer* layer = open();
    ASSERT_NE(nullptr, layer);
    LuaChoseLayer::setRecruitScript(&probeScript);
    g_confirmed = layer;
    // A row has to be selected and the probe set up before the confirm, because pressing that
    // button runs the script.
    press(layer->buttons()[0]);
    press(confirmButton(layer));
    EXPECT_EQ(1, g_scriptCalls);
    EXPECT_GE(g_referencesDuringScript, 1u);
}

TEST_F(LuaChoseLayerTest, AHeroGoneBeforeConfirmIsNotRecruited)
{
    addCandidates();
    LuaChoseLayer* layer = open();
    ASSERT_NE(nullptr, layer);
    press(layer->buttons()[1]);
    // Row 1 is u3, and it is selected when its hero goes. The layer therefore has to look the hero
    // up again on confirm: it logs the loss once, closes and does not run the script.
    player()->RemoveAllHero();
    testkit::LogCapture log;
    press(confirmButton(layer));
    EXPECT_EQ(nullptr, CCDirector::sharedDirector()->getRunningScene()->getChildByTag(LuaChoseLayer::kTag));
    EXPECT_EQ("nil", run("result = zhaomu_runs"));
    EXPECT_EQ(1, log.countContaining("LuaChoseLayer: hero u3 is no longer the player's"));
}

// A test name and the text that takes the place of the recruit script's file.
struct BrokenScript
{
    const char* name;
    const char* content;
};

class LuaChoseLayerBrokenScript : public LuaChoseLayerTest, public ::testing::WithParamInterface<BrokenScript>
{
};

TEST_P(LuaChoseLayerBrokenScript, IsLoggedOnceAndTheHookStillRuns)
{
    testkit::TempDir scripts;
    scripts.writeFile("res/ZhaoMuLayer.lua", GetParam().content);
    std::vector<std::string> paths = CCFileUtils::sharedFileUtils()->getSearchPaths();
    // Put in front, so the broken script is found first, while the other paths stay for the rest
    // of the resources.
    paths.insert(paths.begin(), scripts.path() + "/");
    CCFileUtils::sharedFileUtils()->setSearchPaths(paths);
    // Defined beforehand. One script doesn't compile and the other fails without defining a
    // function of its own, so this one is still there to be called.
    run("function ChoseHeroOk(uniqueId) hook_called_with = uniqueId end");
    addCandidates();
    LuaChoseLayer* layer = open();
    ASSERT_NE(nullptr, layer);
    press(layer->buttons()[0]);
    testkit::LogCapture log;
    press(confirmButton(layer));
    EXPECT_EQ(1, log.countContaining("[LUA ERROR]"));
    EXPECT_EQ("u31", run("result = hook_called_with"));
    // Both the failed script and the hook must leave the Lua stack empty; a leftover error message
    // would show here.
    EXPECT_EQ(0, lua_gettop(L()));
}

// One script fails while it is loaded and the other while it runs, and each must give exactly one
// error in the log.
INSTANTIATE_TEST_SUITE_P(Scripts, LuaChoseLayerBrokenScript,
                         ::testing::Values(BrokenScript{"LoadError", "function ChoseHeroOk(\n"},
                                           BrokenScript{"RunError", "error('the recruit script fails')\n"}),
                         [](const ::testing::TestParamInfo<BrokenScript>& info) { return std::string(info.param.name); });

} // namespace

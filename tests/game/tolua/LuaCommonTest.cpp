/*
 * Runs small Lua chunks against the game's script bindings and checks from C++ what they did to
 * the layers, labels and shared services. The LuaCommon fixture installs the engine over a running
 * scene, opens the modules and publishes the scene as a Lua global; tests publish their own labels
 * the same way and read answers back through the global "result". Several tests pass wrong
 * arguments on purpose and expect the binding to do nothing. The InviteText cases at the end need
 * neither Lua nor a scene and call the formatter directly.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Common/GameFont.h"
#include "Common/InviteText.h"
#include "Common/ScrollNumberLayer.h"
#include "Common/SocialShare.h"
#include "Common/StringManager.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/ToastLayer.h"
#include "ImageFixtures.h"
#include "InstalledLuaEngine.h"
#include "LabelSearch.h"
#include "LogCapture.h"
#include "LuaWelfareScriptHook.h"
#include "SceneShellFixture.h"
#include "TempDir.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "label_nodes/CCLabelAtlas.h"
#include "label_nodes/CCLabelTTF.h"
#include "platform/CCFileUtils.h"
#include "tolua/LuaClient.h"
#include "tolua/LuaCommon.h"
#include "tolua/LuaDataManager.h"
#include "tolua/LuaEngine2d.h"
#include "tolua_fix.h"

extern "C" {
#include "lua.h"
}

using namespace engine2d;

namespace {

// The size of one digit cell. The image written by LuaReel and the arguments of setAtlasNum both
// use these constants, so the cells match the picture.
const unsigned int kGlyphWidth = 16;
const unsigned int kGlyphHeight = 24;

// The game's script modules over a running scene of the sample resources, with the Lua
// engine installed and the modules opened as at launch.
class LuaCommon : public SceneShellFixture
{
protected:
    void SetUp() override
    {
        SceneShellFixture::SetUp();
        // L() reads the state through the installed engine, so this has to come before the modules
        // are opened and the scene is pushed.
        lua.install();
        tolua_engine2d_open(L());
        tolua_Client_open(L());
        tolua_common_open(L());
        // Chunks reach the running scene through this global, for example in scene:addChild(reel).
        toluafix_pushccobject(L(), scene, "CCScene");
        lua_setglobal(L(), "scene");
    }

    // Undoes the set-up in reverse. The overlay and the share service are kept in static
    // instances, so without close() and purge() a shown overlay or recorded share calls would
    // carry over into the next test. Lua goes before the base fixture takes the scene down.
    void TearDown() override
    {
        LoadingLayer::close();
        lua.remove();
        SocialShare::purge();
        SceneShellFixture::TearDown();
    }

    lua_State* L() { return lua.L(); }
    std::string run(const std::string& chunk) { return lua.run(chunk); }

    InstalledLuaEngine lua;
};

struct LoadingCase
{
    const char* name;
    // The colon passes the class itself as the first value, so LoadingLayer:show(0, 1, 2) hands
    // over four values and LoadingLayer:show() one.
    const char* call;
    bool shown;
    // Looked at only when shown is true; the 0 in the refused cases is a filler and not an
    // expected style, even though kLoadingNormal is 0 too.
    int type;
};

class LuaLoadingShapes : public LuaCommon, public ::testing::WithParamInterface<LoadingCase>
{
};

TEST_P(LuaLoadingShapes, ShowTakesItsStyleFromTheValuesGiven)
{
    testkit::LogCapture log;
    run(GetParam().call);
    // Fatal, because the style is read through m_instance next. Refused arguments have to leave no
    // overlay and also raise no Lua error.
    ASSERT_EQ(GetParam().shown, LoadingLayer::m_instance != nullptr);
    if (GetParam().shown)
    {
        EXPECT_EQ(GetParam().type, LoadingLayer::m_instance->getLoadingType());
    }
    EXPECT_EQ(0, log.countContaining("[LUA ERROR]"));
    // Runs in the refused cases as well, so closing must also work when nothing was shown.
    run("LoadingLayer:close()");
    EXPECT_EQ(nullptr, LoadingLayer::m_instance);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, LuaLoadingShapes,
    ::testing::Values(LoadingCase{"ClassOnlyIsTheGirl", "LoadingLayer:show()", true, LoadingLayer::kLoadingGirl},
                      LoadingCase{"TypeGiven", "LoadingLayer:show(kLoadingNormal)", true, LoadingLayer::kLoadingNormal},
                      LoadingCase{"TypeAndSeconds", "LoadingLayer:show(kLoadingNormal, 3)", true,
                                  LoadingLayer::kLoadingNormal},
                      LoadingCase{"SecondsNotANumber", "LoadingLayer:show(kLoadingNormal, 'x')", false, 0},
                      LoadingCase{"TypeNotANumber", "LoadingLayer:show({})", false, 0},
                      LoadingCase{"FourValues", "LoadingLayer:show(0, 1, 2)", false, 0}),
    [](const ::testing::TestParamInfo<LoadingCase>& info) { return std::string(info.param.name); });

TEST_F(LuaCommon, ConstantsNameTheLoadingStyles)
{
    EXPECT_EQ("1 0", run("result = kLoadingGirl .. ' ' .. kLoadingNormal"));
}

class LuaReel : public LuaCommon
{
protected:
    void SetUp() override
    {
        LuaCommon::SetUp();
        imagefixtures::PngFile map;
        // Ten cells side by side, 160 by 24 pixels, with four samples a pixel: 15360 bytes of 255,
        // which is opaque white.
        map.width = kGlyphWidth * 10;
        map.height = kGlyphHeight;
        map.samples.assign(map.width * map.height * 4, 255);
        const std::string charMap = dir.path() + "/digits.png";
        imagefixtures::writeFile(charMap, map.bytes());
        // Scripts read images only from the game's folders.
        engine2d::CCFileUtils::sharedFileUtils()->addSearchPath(dir.path().c_str());
        run("reel = ScrollNumberLayer:create()\n"
            "scene:addChild(reel)\n"
            "reel:setAtlasNum(9, '" + charMap + "', " + std::to_string(kGlyphWidth) + ", " +
            std::to_string(kGlyphHeight) + ", 48)");
        // The script has just added the reel, so it is the scene's last child. If the chunk failed
        // the cast gives null, which is why the tests assert the pointer before using it.
        reel = dynamic_cast<ScrollNumberLayer*>(scene->getChildren() ? scene->getChildren()->lastObject() : nullptr);
    }

    void TearDown() override
    {
        // The file utilities are shared by the tests, so the folder is taken off the search path
        // before the fixture's TempDir member goes.
        engine2d::CCFileUtils::sharedFileUtils()->removeSearchPath(dir.path().c_str());
        LuaCommon::TearDown();
    }

    testkit::TempDir dir;
    ScrollNumberLayer* reel = nullptr;
};

TEST_F(LuaReel, NineShowsNineOverZero)
{
    ASSERT_NE(nullptr, reel);
    EXPECT_STREQ("9", reel->getUpperLabel()->getString());
    // The lower label holds the digit that follows, and after 9 that wraps round to 0.
    EXPECT_STREQ("0", reel->getLowerLabel()->getString());
    // The text compared is just the chunk's own marker for a match: it comes back when tolua names
    // the type ScrollNumberLayer.
    EXPECT_EQ("CCLayerColor", run("result = tolua.type(reel) == 'ScrollNumberLayer' and 'CCLayerColor' or 'other'"));
}

TEST_F(LuaReel, DigitOnlyRollsForTwoSeconds)
{
    ASSERT_NE(nullptr, reel);
    run("reel:scrollToNum(3)");
    EXPECT_TRUE(reel->isRolling());
    // Brackets the two seconds instead of hitting them exactly. At sixty frames a second 108
    // frames make 1.8 seconds, still rolling, and 60 more make 2.8 seconds, when it must have
    // stopped.
    frames(60 * 2 - 12);
    EXPECT_TRUE(reel->isRolling());
    frames(60);
    EXPECT_FALSE(reel->isRolling());
}

TEST_F(LuaReel, ZeroSecondsOrDigitTenDoNothing)
{
    // The reel is checked after each call, so a roll started by one refused call cannot be
    // mistaken for the effect of another.
    ASSERT_NE(nullptr, reel);
    run("reel:scrollToNum(3, 0)");
    EXPECT_FALSE(reel->isRolling());
    run("reel:scrollToNum(10, 1)");
    EXPECT_FALSE(reel->isRolling());
    run("reel:scrollToNum(3, 'x')");
    EXPECT_FALSE(reel->isRolling());
}

TEST_F(LuaCommon, InviteWithNoFriendsFormatsZeroAndADoneShareShowsItsToast)
{
    PlayerRecord::GetSingletonPtr()->setLevel(12);
    // Sets the outcome in advance, so that the share made by the chunk ends as done.
    SocialShare::getInstance()->script({SocialShare::kStatusDone, ""});
    run("shareInviteFriend()");
    ASSERT_EQ(1u, SocialShare::getInstance()->calls().size());
    const SocialShare::Call call = SocialShare::getInstance()->calls()[0];
    EXPECT_EQ(0, call.platform);
    // The level 12 contains no 0, so it cannot pass for the count of friends. The check for "%"
    // shows that the format was really filled in, since InviteText returns an unsuitable one as it
    // is.
    EXPECT_NE(std::string::npos, call.text.find("0")) << call.text;
    EXPECT_NE(std::string::npos, call.text.find("12")) << call.text;
    EXPECT_EQ(std::string::npos, call.text.find("%")) << call.text;
    frames(2);
    ASSERT_NE(nullptr, ToastLayer::m_instance);
    EXPECT_STREQ(StringManager::GetSingletonPtr()->GetString("A430"),
                 ToastLayer::m_instance->getLabel()->getStringValue());
}

TEST_F(LuaCommon, TextBorderSitsBehindTheLabelAndAnEmptyLabelGetsNone)
{
    CCLabelTTF* label = CCLabelTTF::create("border", "Arial", 24);
    CCLabelTTF* empty = CCLabelTTF::create("", "Arial", 24);
    scene->addChild(label);
    scene->addChild(empty);
    toluafix_pushccobject(L(), label, "CCLabelTTF");
    lua_setglobal(L(), "label");
    toluafix_pushccobject(L(), empty, "CCLabelTTF");
    lua_setglobal(L(), "empty");
    run("addTextBorder(label) addTextBorder(empty) addTextBorder(label, 1) addTextBorder(scene)");
    // One child after four calls: the plain call adds the border, while the call with an extra
    // value must not add a second and the scene is refused as no label. Order -1 draws the child
    // behind its parent.
    ASSERT_EQ(1u, label->getChildrenCount());
    EXPECT_EQ(-1, static_cast<CCNode*>(label->getChildren()->objectAtIndex(0))->getZOrder());
    EXPECT_EQ(0u, empty->getChildrenCount());
}

TEST_F(LuaCommon, TextBorderFromAScriptDrawsADarkRim)
{
    // One pixel a point, white text on grey: only the outline is darker than the grey.
    view->setDesignResolutionSize(kWidth, kHeight, kResolutionExactFit);
    scene->addChild(CCLayerColor::create(ccColor4B{128, 128, 128, 255}));
    CCLabelTTF* label = CCLabelTTF::create("HH", GameFont::kHeading, 48.0f);
    label->setPosition(CCPoint(kWidth / 2, kHeight / 2));
    scene->addChild(label);
    toluafix_pushccobject(L(), label, "CCLabelTTF");
    lua_setglobal(L(), "label");
    run("addTextBorder(label)");
    // The frame has to be drawn before the surface is read.
    seenFrame();
    const std::vector<unsigned char> pixels = gl.surface().readPixels();
    // The start of the middle row, at four bytes a pixel. The label is centred on it, so the row
    // cuts through the letters. Reading the first channel is enough, as the background is an even
    // grey.
    const size_t row = static_cast<size_t>(kHeight / 2) * kWidth * 4;
    int darkest = 255;
    for (int x = 0; x < kWidth; ++x)
    {
        darkest = std::min<int>(darkest, pixels[row + static_cast<size_t>(x) * 4]);
    }
    // The background is 128 and the text is white, so a value below 90 can only come from the rim.
    EXPECT_LT(darkest, 90);
}

TEST_F(LuaCommon, SpriteInitWithFileReturnsNothing)
{
    // select('#', ...) counts the values returned. A nil would count as 1, so 0 tells no return
    // value apart from nil, here for both forms of the call.
    EXPECT_EQ("0 0", run("local s = CCSprite:create()\n"
                         "result = select('#', s:initWithFile('missing.png')) .. ' ' ..\n"
                         "  select('#', s:initWithFile('missing.png', 1))"));
}

TEST_F(LuaCommon, LabelColourTakesOnlyAColour)
{
    CCLabelTTF* label = CCLabelTTF::create("colour", "Arial", 24);
    scene->addChild(label);
    toluafix_pushccobject(L(), label, "CCLabelTTF");
    lua_setglobal(L(), "label");
    testkit::LogCapture log;
    run("label:setColor(ccc3(10, 20, 30))");
    EXPECT_EQ(10, label->getColor().r);
    EXPECT_EQ(30, label->getColor().b);
    // A number, an object of another type and a missing value are each ignored. An error in the
    // first statement would stop the chunk before the others, which the check for "[LUA ERROR]"
    // below would show.
    run("label:setColor(5) label:setColor(label) label:setColor()");
    EXPECT_EQ(10, label->getColor().r);
    EXPECT_EQ(0, log.countContaining("[LUA ERROR]"));
}

// The sample resources' welfare script, found where the application's launch puts the
// script folder.
TEST_F(LuaCommon, WelfareStandInScriptEndsTheLoadingOverlay)
{
    std::vector<std::string> paths = CCFileUtils::sharedFileUtils()->getSearchPaths();
    paths.push_back("res/script/");
    CCFileUtils::sharedFileUtils()->setSearchPaths(paths);
    testkit::LogCapture log;
    // Put up first, so that its absence after runMain() is the script's doing.
    LoadingLayer::show(LoadingLayer::kLoadingGirl, 0);
    ASSERT_NE(nullptr, LoadingLayer::m_instance);
    // The program opens the record's module for its scripts as well.
    tolua_DataManager_open(L());
    LuaWelfareScriptHook welfare;
    welfare.runMain();
    EXPECT_EQ(nullptr, LoadingLayer::m_instance);
    EXPECT_EQ(0, log.countContaining("[LUA ERROR]"));
    // The page has nothing of its own yet and says so on the page itself, so nothing is left
    // blank once a pop-up would be gone; it tells where the daily reward the announcements and
    // the notice bar promise is taken, so it does not deny it.
    EXPECT_EQ(nullptr, MessageLayer::m_instance);
    for (const char* key : {"FL_NONE", "FL_DAILY"})
    {
        const std::string note = StringManager::GetSingletonPtr()->GetString(key);
        // Makes sure the string table has a real text for the key; otherwise the search below
        // would look for the key itself.
        EXPECT_NE(key, note);
        EXPECT_TRUE(testkit::showsText(scene, note)) << key;
    }
}

struct InviteCase
{
    const char* name;
    const char* format;
    const char* expected;
};

class InviteTextFormats : public ::testing::TestWithParam<InviteCase>
{
};

// The format comes from the downloaded string table: only two integer conversions make it
// a format.
TEST_P(InviteTextFormats, UsesTheFormatOnlyWithTwoIntegerConversions)
{
    // The two numbers are the friends and the level, 3 and 45. A format that is refused comes back
    // unchanged, so those cases expect their own format.
    EXPECT_EQ(GetParam().expected, InviteText::compose(GetParam().format, 3, 45));
}

// In FlagsAndWidth %-3d pads 3 on the right to "3  ", %03i turns 45 into "045" and %% prints one
// percent sign without counting as a conversion. The refused formats do not fit two int arguments:
// %s would read an int as a pointer, %n would write through one, %ld expects a long, and %*d takes
// one more argument for its width.
INSTANTIATE_TEST_SUITE_P(
    Formats, InviteTextFormats,
    ::testing::Values(InviteCase{"TwoIntegers", "friends %d level %d", "friends 3 level 45"},
                      InviteCase{"FlagsAndWidth", "%-3d|%03i%%", "3  |045%"},
                      InviteCase{"Text", "friends %s level %d", "friends %s level %d"},
                      InviteCase{"OneInteger", "friends %d", "friends %d"},
                      InviteCase{"ThreeIntegers", "%d %d %d", "%d %d %d"},
                      InviteCase{"WriteBack", "%d %n %d", "%d %n %d"},
                      InviteCase{"LengthModifier", "%ld %d", "%ld %d"},
                      InviteCase{"StarWidth", "%*d %d", "%*d %d"},
                      InviteCase{"TrailingPercent", "%d %d %", "%d %d %"},
                      InviteCase{"HugeWidth", "%999999999d %d", "%999999999d %d"},
                      InviteCase{"NoConversion", "A594", "A594"}),
    [](const ::testing::TestParamInfo<InviteCase>& info) { return std::string(info.param.name); });

} // namespace

// Every class that builds itself from a layout declares the widgets it looks up there;
// the sample resources must hold them, under the names and classes declared.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Scene/LayoutContract.h"
#include "Common/ResManager.h"
#include "LayoutContractCheck.h"
#include "SampleResourceMaker.h"
#include "SpriteTestKit.h"
#include "TempDir.h"

namespace {

// Runs the layout check along two paths. The real declarations are checked against the sample
// resources already built, and any problem fails the test with the joined text from this helper.
// The other tests write an inline manifest to a temporary directory, let the resource maker turn
// it into layouts under "out", and check one hand-written declaration against "out/root",
// expecting exactly one problem with an exact text. All of them share a GL fixture, because
// checking reads layouts into real widgets.
std::string lines(const std::vector<std::string>& problems)
{
    std::string out;
    for (const std::string& problem : problems)
    {
        out += problem + "\n";
    }
    return out;
}

// The layouts are read by the game's layout reader, whose widgets need a GL surface.
class LayoutContractTest : public spritekit::GLTest
{
protected:
    void TearDown() override
    {
        // Comes before the base teardown, so the manager is destroyed while the GL fixture is
        // still up.
        ResManager::destroy();
        spritekit::GLTest::TearDown();
    }
};

TEST_F(LayoutContractTest, SampleResourcesHoldEveryDeclaredWidget)
{
    // An empty list would yield no problems and let the test pass without checking anything.
    ASSERT_FALSE(LayoutContract::declarations().empty());
    const std::vector<std::string> problems =
        layoutcontract::check(LayoutContract::declarations(), std::string(SAMPLE_RESOURCE_DIR) + "/root");
    EXPECT_TRUE(problems.empty()) << lines(problems);
}

// One declaration that the fixture layout cannot satisfy, with the single problem it must produce.
struct BrokenContract
{
    // Becomes the suffix of the test's name, so it must be unique among the cases and hold only
    // letters, digits or underscores.
    const char* name;
    LayoutDeclaration declaration;
    // Compared with the whole problem line, so a change of wording in the check must be repeated
    // here.
    std::string expectedProblem;
};

// Adds only the parameter interface, since the fixture already derives from the test base;
// TestWithParam would bring in a second one.
class LayoutContractFailure : public LayoutContractTest, public ::testing::WithParamInterface<BrokenContract>
{
};

// A manifest of one small layout: a root panel with a button and a label.
const char kFixtureManifest[] = R"({
  "layouts": [{"name": "Fixture.json", "widgets": [
    {"name": "Panel_root", "class": "Panel", "width": 640, "height": 960},
    {"name": "btn_ok", "class": "Button", "parent": "Panel_root"},
    {"name": "txt_title", "class": "Label", "parent": "Panel_root"},
    {"name": "lst_hidden", "class": "ListView", "parent": "Panel_root"},
    {"name": "btn_inside_list", "class": "Button", "parent": "lst_hidden"}]}]
})";

// Makes the manifest's layouts in a temporary directory and checks one declaration against them.
// The problems are returned by value, so they outlive the directory object.
std::vector<std::string> problemsOfFixture(const char* manifestText, const LayoutDeclaration& declaration)
{
    testkit::TempDir dir;
    const std::string manifestPath = dir.writeFile("manifest.json", manifestText);
    const Json::Value manifest = resgen::SampleResourceMaker::loadManifest(manifestPath);
    resgen::SampleResourceMaker(manifest, dir.path()).make(dir.pathOf("out"));
    return layoutcontract::check({declaration}, dir.pathOf("out/root"));
}

// The maker draws every button whose entry sets no picture of its own; one that names an
// empty picture and has no title is left blank, and only that one is reported.
TEST_F(LayoutContractTest, ButtonWithNeitherPictureNorTitleIsReported)
{
    const char manifest[] = R"({
      "strings": [["T1", "关闭"]],
      "layouts": [{"name": "Fixture.json", "widgets": [
        {"name": "Panel_root", "class": "Panel", "width": 640, "height": 960},
        {"name": "btn_drawn", "class": "Button", "parent": "Panel_root", "width": 100, "height": 40},
        {"name": "btn_titled", "class": "Button", "parent": "Panel_root", "titleKey": "T1",
         "options": {"normalData": {"path": "", "resourceType": 0}}},
        {"name": "btn_bare", "class": "Button", "parent": "Panel_root",
         "options": {"normalData": {"path": "", "resourceType": 0}}}]}]
    })";
    // The declaration lists no widgets, so the one problem cannot come from a name lookup: the
    // check also inspects buttons that nobody declared.
    const std::vector<std::string> problems = problemsOfFixture(manifest, {"FixtureLayer", "Fixture.json", {}});
    ASSERT_EQ(1u, problems.size()) << lines(problems);
    EXPECT_EQ("layout Fixture.json (res/CH_Fixture.json.ljs, declared by FixtureLayer): button \"btn_bare\" has "
              "neither a picture nor a title",
              problems[0]);
}

// Each case runs the same manifest through the maker and varies only the declaration.
TEST_P(LayoutContractFailure, NamesTheLayoutTheWidgetAndTheDeclaringClass)
{
    testkit::TempDir dir;
    const std::string manifestPath = dir.writeFile("manifest.json", kFixtureManifest);
    const Json::Value manifest = resgen::SampleResourceMaker::loadManifest(manifestPath);
    resgen::SampleResourceMaker(manifest, dir.path()).make(dir.pathOf("out"));

    const std::vector<std::string> problems = layoutcontract::check({GetParam().declaration}, dir.pathOf("out/root"));
    // Stops the test before problems[0] is read from an empty list, and also proves that the valid
    // parts of a declaration stay unreported.
    ASSERT_EQ(1u, problems.size()) << lines(problems);
    EXPECT_EQ(GetParam().expectedProblem, problems[0]);
}

// In MissingWidget, btn_ok exists, so only btn_close is reported. In WrongClass, the manifest's
// "Label" is read as a UILabel. The button inside the list is in the manifest, yet it is lost
// together with its ListView parent. An absent layout gives one problem for the layout itself and
// none for its btn_ok.
INSTANTIATE_TEST_SUITE_P(
    Fixture, LayoutContractFailure,
    ::testing::Values(
        BrokenContract{"MissingWidget",
                       {"FixtureLayer", "Fixture.json", {{"btn_ok", "UIButton"}, {"btn_close", "UIButton"}}},
                       "layout Fixture.json (res/CH_Fixture.json.ljs, declared by FixtureLayer): no widget named "
                       "\"btn_close\""},
        BrokenContract{"WrongClass",
                       {"FixtureLayer", "Fixture.json", {{"txt_title", "UIButton"}}},
                       "layout Fixture.json (res/CH_Fixture.json.ljs, declared by FixtureLayer): widget \"txt_title\" "
                       "is a UILabel, not a UIButton"},
        BrokenContract{"WidgetUnderANodeTheReaderDrops",
                       {"FixtureLayer", "Fixture.json", {{"btn_inside_list", "UIButton"}}},
                       "layout Fixture.json (res/CH_Fixture.json.ljs, declared by FixtureLayer): no widget named "
                       "\"btn_inside_list\""},
        BrokenContract{"MissingLayout",
                       {"FixtureLayer", "Absent.json", {{"btn_ok", "UIButton"}}},
                       "layout Absent.json (res/CH_Absent.json.ljs, declared by FixtureLayer): missing or not JSON"}),
    [](const ::testing::TestParamInfo<BrokenContract>& info) { return std::string(info.param.name); });

} // namespace

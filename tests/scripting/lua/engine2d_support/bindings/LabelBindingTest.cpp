// The text nodes, the atlas nodes and the camera as scripts see them: create overloads and
// their defaults, the constructors and collectors of the collected classes, the colour a
// bitmap-font label hands out, the camera's three-number functions and the text field fed by
// the platform's text input.

#include <string>

#include "SurfaceScriptTestKit.h"
#include "label_nodes/CCLabelBMFont.h"
#include "label_nodes/CCLabelTTF.h"
#include "text_input_node/CCTextFieldTTF.h"

using namespace engine2d;
using surfacekit::SurfaceScriptTest;
using testkit::LuaCase;
using testkit::fails;
using testkit::returns;

namespace {

// A printf format whose one placeholder is the version, so a literal percent sign added here would
// have to be doubled. The character 48 is the digit 0 in ASCII, which is why the atlas labels
// below are made of digits.
const char* const kCharMap =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
    "<key>version</key><integer>%d</integer><key>textureFilename</key><string>digits.png</string>"
    "<key>itemWidth</key><integer>2</integer><key>itemHeight</key><integer>2</integer>"
    "<key>firstChar</key><integer>48</integer></dict></plist>";

// The number of engine objects the script engine holds by object id.
const char* const kRecordedObjects =
    "local function recorded() local n = 0 "
    "for _ in pairs(test_registry.toluafix_refid_ptr_mapping) do n = n + 1 end return n end ";

// The template is under 300 characters long, so the 512-byte buffer holds it with any int.
// snprintf would cut a longer text short without an error, leaving a broken property list.
std::string charMap(int version)
{
    char text[512];
    snprintf(text, sizeof text, kCharMap, version);
    return text;
}

// Serves the tables through TEST_P and the longer scenarios through TEST_F. The scenarios must not
// call GetParam(), as they have no parameter.
class LabelBindingTest : public SurfaceScriptTest, public ::testing::WithParamInterface<LuaCase>
{
protected:
    void SetUp() override
    {
        SurfaceScriptTest::SetUp();
        // A skip in the base SetUp ends just that function, so control comes back here. Without
        // this check the setup would go on after the test had been called off.
        if (IsSkipped())
            return;
        exposeRegistry();
        writeFont();
        // Both property lists name this image, and one row passes it to CCLabelAtlas directly, so
        // the file name has to match in all three places.
        writeSolidPng("digits.png", 20, ccc4(255, 255, 255, 255));
        // The two lists differ in the version number alone: version 1 loads, while version 2 must
        // be refused with the engine's message.
        resources.writeFile("digits.plist", charMap(1));
        resources.writeFile("old.plist", charMap(2));
    }
};

TEST_P(LabelBindingTest, RunsAsTheTableSays)
{
    expectCase(GetParam());
}

// Argument numbers in the errors count the class itself as #1, so a missing font size after text
// and font name is #4. Where a label is deleted inside the chunk, its values are first stored in a
// table, because it cannot be asked afterwards. An atlas label draws one quad per character, so
// '345' gives 3. Its colour is read before setColor and still shows 255 afterwards, which proves
// the getter returned a copy.
const LuaCase kCreateCases[] = {
    returns("ttf_without_arguments_is_an_empty_helvetica_label",
            "local l = CCLabelTTF:create() return l:getString(), l:getFontName(), l:getFontSize()",
            {"", "Helvetica", "12"}),
    returns("ttf_with_three_arguments",
            "local l = CCLabelTTF:create('hi', 'DejaVu Sans', 10) "
            "return l:getString(), l:getFontName(), l:getFontSize(), l:getHorizontalAlignment()",
            {"hi", "DejaVu Sans", "10", "1"}),
    returns("ttf_with_dimensions_and_both_alignments",
            "local l = CCLabelTTF:create('hi', 'DejaVu Sans', 10, CCSize(30, 20), kCCTextAlignmentRight, "
            "kCCVerticalTextAlignmentBottom) local d = l:getDimensions() "
            "return l:getHorizontalAlignment(), l:getVerticalAlignment(), d.width, d.height",
            {"2", "2", "30", "20"}),
    fails("ttf_without_size_matches_no_form", "CCLabelTTF:create('hi', 'DejaVu Sans')",
          "error in function 'create'.\n     argument #4 is '[no object]'; 'number' expected."),
    returns("ttf_init_makes_an_empty_helvetica_label",
            "local l = CCLabelTTF:new() local ok = l:init() local r = {ok, l:getFontName(), l:getFontSize()} "
            "l:delete() return unpack(r)",
            {"true", "Helvetica", "12"}),
    returns("bitmap_font_without_arguments_is_empty",
            "return CCLabelBMFont:create():getString()", {""}),
    returns("bitmap_font_keeps_its_font_file",
            "local l = CCLabelBMFont:create('AB', 'font.fnt') return l:getString(), l:getFntFile()",
            {"AB", "font.fnt"}),
    returns("bitmap_font_set_string_forms",
            "local l = CCLabelBMFont:create('AB', 'font.fnt') l:setString('BA') local a = l:getString() "
            "l:setString('AA', true) return a, l:getString()",
            {"BA", "AA"}),
    returns("char_map_from_its_property_list",
            "local l = CCLabelAtlas:create('12', 'digits.plist') return l:getString(), l:getQuadsToDraw()",
            {"12", "2"}),
    returns("char_map_from_its_image",
            "local l = CCLabelAtlas:create('345', 'digits.png', 2, 2, 48) return l:getString(), l:getQuadsToDraw()",
            {"345", "3"}),
    fails("char_map_of_another_version", "CCLabelAtlas:create('1', 'old.plist')",
          "Unsupported version. Upgrade engine2d version"),
    returns("atlas_node_colour_is_a_copy",
            "local l = CCLabelAtlas:create('1', 'digits.png', 2, 2, 48) local c = l:getColor() "
            "l:setColor(ccc3(1, 2, 3)) return c.r, l:getColor().g",
            {"255", "2"}),
};
INSTANTIATE_TEST_SUITE_P(Create, LabelBindingTest, ::testing::ValuesIn(kCreateCases), testkit::luaCaseName);

// The getters demand three numbers because the C++ functions write through three output
// parameters; the values passed in are ignored and the results come back as return values. The
// default eye distance is FLT_EPSILON, 2 to the power -23, as Lua prints it with 14 significant
// digits. Setters mark the camera dirty, while init, locate and restore leave it clean. A camera
// from new() is released by its script, after the description has been read.
const LuaCase kCameraCases[] = {
    fails("eye_getter_wants_three_numbers", "CCCamera:new_local():getEyeXYZ()",
          "error in function 'getEyeXYZ'.\n     argument #2 is '[no object]'; 'number' expected."),
    returns("eye_getter_returns_the_eye_whatever_it_is_given",
            "local c = CCCamera() c:setEyeXYZ(1, 2, 3) return c:getEyeXYZ(7, 8, 9)", {"1", "2", "3"}),
    returns("setting_the_eye_marks_the_camera_dirty",
            "local c = CCCamera() local before = c:isDirty() c:setEyeXYZ(1, 2, 3) return before, c:isDirty()",
            {"false", "true"}),
    returns("restore_gives_the_defaults_and_a_clean_camera",
            "local c = CCCamera() c:setEyeXYZ(1, 2, 3) c:setCenterXYZ(4, 5, 6) c:setUpXYZ(1, 0, 0) c:restore() "
            "local ex, ey, ez = c:getEyeXYZ(0, 0, 0) local cx, cy, cz = c:getCenterXYZ(0, 0, 0) "
            "local ux, uy, uz = c:getUpXYZ(0, 0, 0) return ex, ey, ez, cx, cy, cz, ux, uy, uz, c:isDirty()",
            {"0", "0", "1.1920928955078e-07", "0", "0", "0", "0", "1", "0", "false"}),
    returns("dirty_flag_is_written_as_given",
            "local c = CCCamera() c:setDirty(true) local a = c:isDirty() c:init() return a, c:isDirty()",
            {"true", "false"}),
    returns("locate_clears_the_flag", "local c = CCCamera() c:setUpXYZ(0, 1, 0) c:locate() return c:isDirty()",
            {"false"}),
    returns("eye_distance_of_a_fresh_camera", "return CCCamera:getZEye()", {"1.1920928955078e-07"}),
    returns("description_names_the_centre",
            "local c = CCCamera:new() c:setCenterXYZ(1, 2.5, -3) local d = c:description() c:release() return d",
            {"<CCCamera | center = (1.00,2.50,-3.00)>"}),
};
INSTANTIATE_TEST_SUITE_P(Camera, LabelBindingTest, ::testing::ValuesIn(kCameraCases), testkit::luaCaseName);

// The two-argument form lays the text out without a width limit; the four-argument form
// breaks it at the given width and aligns its lines.
TEST_F(LabelBindingTest, BitmapFontLabelTakesWidthAndAlignmentWhenGiven)
{
    // The labels are stored as Lua globals so that the host can fetch them by name once the chunk
    // has ended.
    run("free = CCLabelBMFont:create('AB AB', 'font.fnt') "
        "boxed = CCLabelBMFont:create('AB AB', 'font.fnt', 5, kCCTextAlignmentRight)");
    CCLabelBMFont* free = global<CCLabelBMFont>("free");
    CCLabelBMFont* boxed = global<CCLabelBMFont>("boxed");
    // An ASSERT leaves the test at once, so a failed lookup does not lead to a null pointer being
    // used below.
    ASSERT_NE(nullptr, free);
    ASSERT_NE(nullptr, boxed);
    // One line of this font is 4 high. Without a limit 'AB AB' stays on one line; a width of 5
    // breaks it in two, giving 8.
    EXPECT_FLOAT_EQ(4.0f, free->getContentSize().height);
    EXPECT_FLOAT_EQ(8.0f, boxed->getContentSize().height);

    // A label built natively from the same arguments supplies the expected width, so the check
    // follows the engine's own layout instead of a fixed number.
    CCLabelBMFont* expected = CCLabelBMFont::create("AB AB", "font.fnt", 5, kCCTextAlignmentRight);
    EXPECT_EQ(expected->getContentSize().width, boxed->getContentSize().width);
}

// The colour is fetched before setColor and still reads 9, 8, 7 afterwards: the script holds a
// const reference into the label, not a copy as with CCLabelAtlas. Such a value is good just as
// long as its label lives.
TEST_F(LabelBindingTest, BitmapFontColourIsTheLabelsOwn)
{
    EXPECT_EQ((std::vector<std::string>{"const ccColor3B", "9", "8", "7"}),
              run("local l = CCLabelBMFont:create('AB', 'font.fnt') local c = l:getColor() "
                  "l:setColor(ccc3(9, 8, 7)) return tolua.type(c), c.r, c.g, c.b"));
}

// Typing reaches the field through the surface's text input once the field is attached.
TEST_F(LabelBindingTest, TextFieldCountsCharactersTypedThroughTheTextInput)
{
    run("field = CCTextFieldTTF:textFieldWithPlaceHolder('type here', 'DejaVu Sans', 12)");
    CCTextFieldTTF* field = global<CCTextFieldTTF>("field");
    ASSERT_NE(nullptr, field);
    EXPECT_EQ((std::vector<std::string>{"", "0", "type here"}),
              run("return field:getString(), field:getCharCount(), field:getPlaceHolder()"));
    // The qualified call bypasses the field's own getString and reads the text the label displays.
    // While nothing is typed the two differ: the field reports an empty string and the label shows
    // the placeholder.
    EXPECT_STREQ("type here", field->CCLabelTTF::getString());

    EXPECT_EQ((std::vector<std::string>{"true"}), run("return field:attachWithIME()"));
    // These six bytes are two characters of three bytes each in UTF-8. The expected count of 2
    // shows that the field counts characters and not bytes.
    gl.surface().insertText("\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ((std::vector<std::string>{"\xE4\xB8\xAD\xE6\x96\x87", "2"}),
              run("return field:getString(), field:getCharCount()"));
    EXPECT_STREQ("\xE4\xB8\xAD\xE6\x96\x87", field->CCLabelTTF::getString());

    // Emptying the field brings the placeholder back on display. Detaching ends the link to the
    // text input before the test is over.
    run("field:setString('') field:detachWithIME()");
    EXPECT_STREQ("type here", field->CCLabelTTF::getString());
}

// Here the getter returns a copy: the type has no const, and c.r stays 1 after the field's colour
// has changed to 200. The chunk also covers the creation form that takes dimensions and an
// alignment before the font.
TEST_F(LabelBindingTest, TextFieldPlaceHolderColourIsACopy)
{
    EXPECT_EQ((std::vector<std::string>{"ccColor3B", "1", "200"}),
              run("local f = CCTextFieldTTF:textFieldWithPlaceHolder('p', CCSize(40, 10), kCCTextAlignmentLeft, "
                  "'DejaVu Sans', 8) f:setColorSpaceHolder(ccc3(1, 2, 3)) local c = f:getColorSpaceHolder() "
                  "f:setColorSpaceHolder(ccc3(200, 2, 3)) return tolua.type(c), c.r, f:getColorSpaceHolder().r"));
}

// A label made with new_local belongs to the script and goes when Lua collects it; one made
// with new stays until it is released, whatever Lua collects.
TEST_F(LabelBindingTest, NewLocalLabelsAreCollectedAndNewOnesStay)
{
    // The second pass picks up what the finalizers of the first one let go, since Lua frees a
    // userdata with a finalizer a cycle after running it. The spaces at both ends keep the words
    // apart when the pieces are joined.
    const std::string collect = " collectgarbage('collect') collectgarbage('collect') ";
    // The count rises to 1 while a label is held and falls to 0 once its variable is nil and Lua
    // has collected, for new_local and for the call form alike. The variable before is a global on
    // purpose, because the later chunks subtract it too.
    EXPECT_EQ((std::vector<std::string>{"1", "0", "1", "0"}),
              run(std::string(kRecordedObjects) + "before = recorded() "
                  "local temporary = CCLabelTTF:new_local() local a = recorded() - before temporary = nil" + collect +
                  "local b = recorded() - before "
                  "local called = CCLabelTTF() local c = recorded() - before called = nil" + collect +
                  "return a, b, c, recorded() - before"));

    run("kept = CCLabelBMFont:new() kept:setString('AB')");
    // The pointer is taken while the global still exists; after kept = nil the script has no way
    // left to reach the label.
    CCLabelBMFont* kept = global<CCLabelBMFont>("kept");
    ASSERT_NE(nullptr, kept);
    // Dropping the last Lua reference and collecting must leave the label recorded, hence 1 and
    // not 0.
    EXPECT_EQ((std::vector<std::string>{"1"}),
              run(std::string(kRecordedObjects) + "kept = nil" + collect + "return recorded() - before"));
    EXPECT_STREQ("AB", kept->getString());
    // The one reference left is the one that new gave out, so the release below destroys the label
    // and its record goes with it. The pointer must not be used after that.
    EXPECT_EQ(1u, kept->retainCount());
    kept->release();
    EXPECT_EQ((std::vector<std::string>{"0"}), run(std::string(kRecordedObjects) + "return recorded() - before"));
}

// The variable l survives the delete, but the binding no longer accepts it as self. The call ends
// in a logged error instead of reaching the freed label.
TEST_F(LabelBindingTest, DeletedLabelRefusesItsMethods)
{
    // Cleared so that the single matching line counted below can come from this chunk alone.
    log.clear();
    runChunk("local l = CCLabelBMFont:new() l:delete() return l:getString()");
    EXPECT_EQ(1u, linesContaining("invalid 'self' in function 'getString'").size());
}

} // namespace
